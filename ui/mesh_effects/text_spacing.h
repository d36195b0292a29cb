#pragma once
// Adds Spacing between the letters of each line of its text, honouring the
// text's horizontal alignment (left: letter k moves by Spacing x k; right
// and centre: the line's letters move left so the line stays put on that
// side). Lines are cut at the line feeds of the shown text, one quad per
// unit, line feeds included (the text generator's quad rule), so a rich
// text's tags do not shift the count. Only x positions change, written back
// to the indexed mesh. It rests while disabled.
#include "platform/engine/ui/mesh_effect.h"

class TextSpacing : public engine::MeshEffect {
 public:
  class Line {
   public:
    Line(int startVertexIndex, int length)
        : StartVertexIndex(startVertexIndex),
          EndVertexIndex(startVertexIndex + length * 6 - 1),
          VertexCount(length * 6) {}
    const int StartVertexIndex;
    const int EndVertexIndex;
    const int VertexCount;
  };

  float Spacing = 1;

  void ModifyMesh(engine::MeshBuilder& vh) override;
};
