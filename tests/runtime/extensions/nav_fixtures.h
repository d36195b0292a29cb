#pragma once
// Navigation meshes and scripted draws for the extension library tests.
//
// The L: a 4 x 1 arm along +x and a 1 x 3 arm along +y meeting in the unit
// square at the origin, so a walk from one arm's end to the other turns at
// the inner corner (1, 1). The island: the square [6, 7] x [6, 7], joined to
// nothing. Areas per triangle: the corner square 0, the x arm 3, the y arm 5,
// the island 33 (its mask bit is 1) and 0.
#include <deque>

#include "platform/nav/random_source.h"
#include "platform/nav/triangulation.h"

namespace extensions_test {

inline nav::Triangulation LMesh(bool withIsland = false) {
  nav::Triangulation mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 4, 0}, {1, 4, 0}};
  mesh.indices = {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 5, 4, 7, 5, 7, 6};
  mesh.areas = {0, 0, 3, 3, 5, 5};
  if (withIsland) {
    mesh.vertices.insert(mesh.vertices.end(), {{6, 6, 0}, {7, 6, 0}, {7, 7, 0}, {6, 7, 0}});
    mesh.indices.insert(mesh.indices.end(), {8, 9, 10, 8, 10, 11});
    mesh.areas.insert(mesh.areas.end(), {33, 0});
  }
  return mesh;
}

// The same mesh lying flat in 3D space (+Y up): (x, y) becomes (x, 0, y).
inline nav::Triangulation LMesh3D(bool withIsland = false) {
  nav::Triangulation mesh = LMesh(withIsland);
  for (auto& v : mesh.vertices) v = {v.x, 0, v.y};
  return mesh;
}

// Hands out the draws it is given, in order, repeating the last ones when
// they run out; counts the triangle draws.
class ScriptedRandom final : public nav::RandomSource {
 public:
  ScriptedRandom(std::deque<int> ranges, std::deque<float> values) : ranges_(ranges), values_(values) {}
  int Range(int count) override {
    ++rangeDraws;
    lastCount = count;
    return Next(ranges_);
  }
  float Value01() override { return Next(values_); }

  int rangeDraws = 0;
  int lastCount = -1;

 private:
  template <class T>
  static T Next(std::deque<T>& queue) {
    const T value = queue.front();
    if (queue.size() > 1) queue.pop_front();
    return value;
  }
  std::deque<int> ranges_;
  std::deque<float> values_;
};

}  // namespace extensions_test
