#pragma once
// One vertex of a UI mesh: what a graphic's rebuilt mesh holds per corner.
#include <cmath>
#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector4 tangent;
  Color32 color{255, 255, 255, 255};
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;

  // A vertex with every attribute zero (colour included) and z 0: the start
  // of the vertices that mesh effects make from nothing.
  static MeshVertex Zero() {
    MeshVertex v;
    v.color = Color32(0, 0, 0, 0);
    return v;
  }
};

// A float colour channel as a byte: clamped to 0..1, times 255, to the
// nearest integer with halves going to the even neighbour.
inline uint8_t ColorChannelByte(float v) {
  if (!(v > 0)) return 0;  // negative and NaN
  if (v >= 1) return 255;
  return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
}

inline Color32 ColorBytes(Color c) {
  return {ColorChannelByte(c.r), ColorChannelByte(c.g), ColorChannelByte(c.b), ColorChannelByte(c.a)};
}

}  // namespace engine
