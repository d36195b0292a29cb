/*
 * Draws numbers from a Mersenne twister and uses a random source to place a point on a triangle of
 * a mesh. The picker first gathers the triangles it may use, then asks its source for the
 * triangle, u and v in that order, so a scripted or seeded source gives repeatable points.
 */
#include "platform/nav/random_source.h"

#include <vector>

namespace nav {

int SeededRandom::Range(int count) {
  // Returns before any draw, so the generator's state does not move.
  if (count <= 1) return 0;
  // Multiply-shift keeps the result defined by the generator alone (the
  // standard distributions differ between library versions).
  const uint64_t draw = static_cast<uint32_t>(engine_());
  // With count 6, a draw of 0x80000000 gives 3 and the largest draw gives 5, so the result stays
  // below count.
  return static_cast<int>((draw * static_cast<uint64_t>(count)) >> 32);
}

float SeededRandom::Value01() {
  const uint32_t draw = static_cast<uint32_t>(engine_());
  return static_cast<float>(static_cast<double>(draw) / 4294967295.0);
}

RandomSource& DefaultRandom() {
  static SeededRandom source{std::random_device{}()};
  return source;
}

std::optional<engine::Vector3> RandomPointOnTriangles(const Triangulation& mesh,
                                                      const std::function<bool(int area)>& areaFilter,
                                                      RandomSource& random) {
  std::vector<int> candidates;
  const int count = mesh.TriangleCount();
  const int vertexCount = static_cast<int>(mesh.vertices.size());
  auto valid = [&](int t) {
    for (int k = 0; k < 3; ++k) {
      const int i = mesh.indices[t * 3 + k];
      if (i < 0 || i >= vertexCount) return false;
    }
    return true;
  };
  for (int t = 0; t < count && t < static_cast<int>(mesh.areas.size()); ++t) {
    if (valid(t) && (!areaFilter || areaFilter(mesh.areas[t]))) candidates.push_back(t);
  }
  if (candidates.empty()) return std::nullopt;
  int pick = random.Range(static_cast<int>(candidates.size()));
  // A source that answers out of range falls back to the first candidate.
  if (pick < 0 || pick >= static_cast<int>(candidates.size())) pick = 0;
  const int t = candidates[pick];
  const engine::Vector3 p1 = mesh.vertices[mesh.indices[t * 3]];
  const engine::Vector3 p2 = mesh.vertices[mesh.indices[t * 3 + 1]];
  const engine::Vector3 p3 = mesh.vertices[mesh.indices[t * 3 + 2]];
  const float u = engine::Clamp01(random.Value01());
  const float v = engine::Clamp01(random.Value01());
  const engine::Vector3 q = p1 + (p2 - p1) * u;
  return q + (p3 - q) * v;
}

}  // namespace nav
