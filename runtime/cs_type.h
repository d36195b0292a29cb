#pragma once
// The value kinds by which host services pick type-specific behaviour (the
// timer value options choose their class by it). Fourteen kinds, in this
// order; CSTypeOf<T> names the kind of a host value type.
#include <cstdint>
#include <string_view>

#include "platform/engine/math.h"

enum class CSType : uint8_t {
  Vector2,
  Vector3,
  Vector4,
  Rect,
  RectOffset,
  Quaternion,
  Float,
  Int,
  Uint,
  Long,
  Ulong,
  Double,
  Color,
  Color32,
};

inline constexpr int kCSTypeCount = 14;

// The kind's text form (its name), as written in diagnostics.
constexpr std::string_view CSTypeName(CSType type) {
  constexpr std::string_view kNames[kCSTypeCount] = {
      "Vector2", "Vector3", "Vector4", "Rect",   "RectOffset", "Quaternion", "Float",
      "Int",     "Uint",    "Long",    "Ulong",  "Double",     "Color",      "Color32"};
  auto i = static_cast<int>(type);
  return i >= 0 && i < kCSTypeCount ? kNames[i] : std::string_view("Unknown");
}

// CSTypeOf<T>::value is the kind of T; undefined for types that have none.
template <class T>
struct CSTypeOf;

#define TAVRIN_CS_TYPE_OF(CppType, Kind) \
  template <>                            \
  struct CSTypeOf<CppType> {             \
    static constexpr CSType value = CSType::Kind; \
  }
TAVRIN_CS_TYPE_OF(engine::Vector2, Vector2);
TAVRIN_CS_TYPE_OF(engine::Vector3, Vector3);
TAVRIN_CS_TYPE_OF(engine::Vector4, Vector4);
TAVRIN_CS_TYPE_OF(engine::Rect, Rect);
TAVRIN_CS_TYPE_OF(engine::Quaternion, Quaternion);
TAVRIN_CS_TYPE_OF(float, Float);
TAVRIN_CS_TYPE_OF(int32_t, Int);
TAVRIN_CS_TYPE_OF(uint32_t, Uint);
TAVRIN_CS_TYPE_OF(int64_t, Long);
TAVRIN_CS_TYPE_OF(uint64_t, Ulong);
TAVRIN_CS_TYPE_OF(double, Double);
TAVRIN_CS_TYPE_OF(engine::Color, Color);
TAVRIN_CS_TYPE_OF(engine::Color32, Color32);
#undef TAVRIN_CS_TYPE_OF

template <class T>
inline constexpr CSType CSTypeOf_v = CSTypeOf<T>::value;
