# The extension libraries the scripts call on scene objects, components and
# transforms (included from the runtime layer's CMakeLists.txt).
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/missing_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_transforms.cpp)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_object_extends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transform_extension_origin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transform_extension_origin_hierarchy.cpp)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_ids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_children.cpp)
target_link_libraries(tavrin_runtime PUBLIC OpenSSL::Crypto)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_ui.cpp)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/transform_extension_origin_effects.cpp)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_tweens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_tweens.cpp)
target_link_libraries(tavrin_runtime PUBLIC tavrin_tween)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/object_stream_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_stream_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_ex.cpp)
target_sources(tavrin_runtime PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_picking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_extention_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_ex_nav.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quorv_object_extends_ex_text.cpp)
target_link_libraries(tavrin_runtime PUBLIC tavrin_nav)
