# Input state of the engine stand-in, and timed lists of injected input.
target_sources(tavrin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_timeline.cpp)
