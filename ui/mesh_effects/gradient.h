#pragma once
// Recolours every quad of its graphic's mesh with a gradient through colour
// stops, laid from a start side to the opposite side; n stops cut each quad
// into n - 1 bands. The quads are read from the mesh's triangle list, six
// entries each (mesh_builder.h), whose corners q0, q1, q2, q4 are top-left,
// top-right, bottom-right and bottom-left on texts and images alike.
//
// Sound forms: with fewer than two stops or fewer than six stream entries the
// mesh is left as it was (not emptied); a trailing part of fewer than six
// entries is kept unchanged after the recoloured quads.
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui/mesh_effect.h"

class Gradient : public engine::MeshEffect {
 public:
  enum class EGradientDir { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };

  EGradientDir GradientDir() const { return m_GradientDir; }
  void SetGradientDir(EGradientDir dir);
  const std::vector<engine::Color32>& ColorArray() const { return m_ColorArray; }
  void SetColorArray(std::vector<engine::Color32> colors);

  void ModifyMesh(engine::MeshBuilder& vh) override;

  // Authored in scene descriptions; set through the properties at run time.
  EGradientDir m_GradientDir = EGradientDir::TopToBottom;
  std::vector<engine::Color32> m_ColorArray{{0, 0, 0, 255}, {255, 255, 255, 255}};

 protected:
  void OnDestroy() override;

 private:
  void BuildQuad(const engine::MeshVertex* quad);

  std::vector<engine::MeshVertex> m_VertexCache;
  std::vector<engine::MeshVertex> m_VertexList;
};
