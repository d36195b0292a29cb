# Cameras, the screen and render data of the engine stand-in.
target_sources(tavrin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sorting_layers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/legacy_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_texture.cpp)

# The painter fills every pixel of the screen each frame; unoptimised (the
# sanitizer build is a debug build) that alone slows the game's frames enough
# to change what timed input meets. Its loops are optimised in every build.
if(TAVRIN_SANITIZE)
  set_source_files_properties(
    ${CMAKE_CURRENT_LIST_DIR}/painter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../ui/canvas_painter.cpp
    TARGET_DIRECTORY tavrin_engine
    PROPERTIES COMPILE_OPTIONS "-O2")
endif()
