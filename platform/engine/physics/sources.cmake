# 3D and 2D physics of the engine stand-in.
target_sources(tavrin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shape2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collider2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collider_mouse.cpp)
