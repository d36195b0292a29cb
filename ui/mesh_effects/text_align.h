#pragma once
// Lays its text's glyphs out on a circle: glyph g becomes an upright
// width x height box whose bottom-left corner lies at angle 360 / G x g
// degrees clockwise from three o'clock, radius from the centre (G glyph
// quads). Only positions change, written back to the indexed mesh
// (mesh_builder.h); it acts whether enabled or not.
//
// Sound form: with no whole glyph quad (G = 0) it stops before dividing.
#include "platform/engine/ui/mesh_effect.h"

class TextAlign : public engine::MeshEffect {
 public:
  float width = 13;
  float height = 13;
  float radius = 100;

  void ModifyMesh(engine::MeshBuilder& vh) override;
};
