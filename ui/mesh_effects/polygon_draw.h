#pragma once
// Draws a value polygon (a radar chart) in place of its graphic's mesh: a
// regular polygon whose corner i lies value i x radius_x_100 from the
// centre, filled as a fan from the centre, coloured from inColor (centre,
// value 0) towards outColor (value 100 and above), with a 6 x 6 dot in
// outColor at alpha 153 on every corner. Nine vertices per side: the fan
// triangle, then the dot's two triangles. It draws whether enabled or not.
//
// Sound forms: a value missing from abiValues counts as 0; RefreshValues
// grows a shorter array to six values; a negative sideCount draws as 0.
// abiValues is shared: UpdateView keeps the caller's array, so a later change
// to it shows at the next rebuild.
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui/mesh_effect.h"

class PolygonDraw : public engine::MeshEffect {
 public:
  float radius_x_100 = 2;
  int sideCount = 6;
  engine::Color inColor{1, 235.0f / 255, 4.0f / 255, 1};
  engine::Color outColor{1, 235.0f / 255, 4.0f / 255, 1};
  std::shared_ptr<std::vector<int>> abiValues = std::make_shared<std::vector<int>>(6, 50);

  void RefreshValues(int a, int b, int c, int d, int e, int f);
  void UpdateView(std::shared_ptr<std::vector<int>> values);
  void ModifyMesh(engine::MeshBuilder& vh) override;

  // Value i, 0 when the array has none.
  int ValueAt(int i) const;

 private:
  std::vector<engine::MeshVertex> _vertexList;
};
