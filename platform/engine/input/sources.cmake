# Input state of the engine stand-in.
target_sources(tavrin_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/input.cpp)
