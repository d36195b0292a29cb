# UI rectangles, layout, graphics and event hooks of the engine stand-in.
target_sources(tavrin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rect_utility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas_update.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selectable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selectable_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_player.cpp)
