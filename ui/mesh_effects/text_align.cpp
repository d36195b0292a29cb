/*
 * Moves glyph quads by walking the expanded triangle stream, six entries per glyph, and writing
 * each computed corner to the indexed vertex it came from.
 */
#include "ui/mesh_effects/text_align.h"

#include <cmath>

void TextAlign::ModifyMesh(engine::MeshBuilder& vh) {
  if (vh.IndexCount() == 0) return;
  const std::vector<engine::MeshVertex> stream = vh.ReadStream();
  const int glyphs = static_cast<int>(stream.size()) / 6;
  if (glyphs == 0) return;
  constexpr float kDegrees = 3.14159265358979f / 180.0f;
  const float step = 360.0f / static_cast<float>(glyphs);
  for (int k = 0; k < static_cast<int>(stream.size()); ++k) {
    // A negative target marks a stream entry with nothing to write back.
    const int target = engine::QuadWriteBackVertex(k);
    if (target < 0 || target >= vh.VertexCount()) continue;
    const float theta = step * static_cast<float>(k / 6) * kDegrees;
    // The minus sign makes the turn clockwise: with 4 glyphs and radius 100, glyph 1 lands at (0,
    // -100).
    const float px = radius * std::cos(theta), py = -radius * std::sin(theta);
    engine::MeshVertex v = stream[static_cast<size_t>(k)];
    switch (k % 6) {
      case 0: v.position = {px, py + height, 0}; break;
      case 1: v.position = {px + width, py + height, 0}; break;
      case 2: v.position = {px + width, py, 0}; break;
      default: v.position = {px, py, 0}; break;  // position 4
    }
    vh.SetVertex(target, v);
  }
}
