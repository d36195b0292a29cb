/*
 * Turns a list of values into a mesh in two passes. RefreshValues and UpdateView only store values
 * and mark the graphic dirty; the next rebuild calls ModifyMesh, which first works out a position
 * and colour for each corner, then emits triangles that join each corner to the next. The vertex
 * list is a member, so its storage is reused from one rebuild to the next.
 */
#include "ui/mesh_effects/polygon_draw.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::MeshVertex;

constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kDotHalf = 3;
constexpr uint8_t kDotAlpha = 153;

MeshVertex At(float x, float y, engine::Color32 c) {
  MeshVertex v = MeshVertex::Zero();
  v.position = {x, y, 0};
  v.color = c;
  return v;
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

int PolygonDraw::ValueAt(int i) const {
  // Covers a null list as well as a short one, so sideCount may exceed the number of values; the
  // extra corners then fall on the centre.
  if (!abiValues || i < 0 || i >= static_cast<int>(abiValues->size())) return 0;
  return (*abiValues)[static_cast<size_t>(i)];
}

void PolygonDraw::RefreshValues(int a, int b, int c, int d, int e, int f) {
  if (!abiValues) abiValues = std::make_shared<std::vector<int>>();
  // Only grows: entries past the sixth keep their values. The write goes into the shared vector,
  // so other holders see it too.
  if (abiValues->size() < 6) abiValues->resize(6, 0);
  const int values[6] = {a, b, c, d, e, f};
  std::copy(values, values + 6, abiValues->begin());
  MarkGraphicDirty();
}

void PolygonDraw::UpdateView(std::shared_ptr<std::vector<int>> values) {
  abiValues = std::move(values);
  MarkGraphicDirty();
}

void PolygonDraw::ModifyMesh(engine::MeshBuilder& vh) {
  const int sides = std::max(sideCount, 0);
  // The floor of 1 avoids a division by zero when there are no sides.
  const float step = 360.0f / static_cast<float>(std::max(sides, 1));
  std::vector<engine::Vector2> corners(static_cast<size_t>(sides));
  std::vector<engine::Color32> colors(static_cast<size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    // The half step puts an edge, not a corner, across the top. With 6 sides, value 50 and
    // radius_x_100 2, corner 0 is at 30 degrees and distance 100, about (-50, 86.6); later corners
    // run anticlockwise.
    const float theta = step * (static_cast<float>(i) + 0.5f) * kDegrees;
    const float value = static_cast<float>(ValueAt(i));
    corners[static_cast<size_t>(i)] = {-std::sin(theta) * value * radius_x_100, std::cos(theta) * value * radius_x_100};
    // Only the colour is clamped; a value of 150 still lies at its full distance.
    const float t = std::clamp(value / 100.0f, 0.0f, 1.0f);
    colors[static_cast<size_t>(i)] = engine::ColorBytes(Lerp(inColor, outColor, t));
  }
  engine::Color32 dot = engine::ColorBytes(outColor);
  dot.a = kDotAlpha;
  const engine::Color32 centre = engine::ColorBytes(inColor);

  _vertexList.clear();
  _vertexList.reserve(static_cast<size_t>(sides) * 9);
  for (int i = 0; i < sides; ++i) {
    // Wraps to corner 0 so the last triangle closes the polygon.
    const size_t next = static_cast<size_t>((i + 1) % sides);
    const engine::Vector2 p = corners[static_cast<size_t>(i)];
    _vertexList.push_back(At(0, 0, centre));
    _vertexList.push_back(At(p.x, p.y, colors[static_cast<size_t>(i)]));
    _vertexList.push_back(At(corners[next].x, corners[next].y, colors[next]));
    const float h = kDotHalf;
    for (auto [dx, dy] : {std::pair{-h, h}, {h, h}, {h, -h}, {h, -h}, {-h, -h}, {-h, h}})
      _vertexList.push_back(At(p.x + dx, p.y + dy, dot));
  }
  vh.Clear();
  vh.WriteStream(_vertexList);
}
