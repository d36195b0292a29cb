# Fonts of the engine stand-in (FreeType).
target_sources(tavrin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/font_face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp)
