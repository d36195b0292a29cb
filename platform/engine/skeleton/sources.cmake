# The skeletal-animation runtime of the engine stand-in, as data.
target_sources(tavrin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_component.cpp)
