#pragma once
// Plain values stored as text: the value's little-endian bytes in standard
// Base64 (floats are 32-bit IEEE 754). Decoding never fails: a null, empty,
// malformed or too-short text gives the kind's default (white for colours);
// bytes beyond those needed are ignored. White space in the text is skipped.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/math.h"

class DataConverter {
 public:
  static std::string Encode(bool value);
  static std::string Encode(int32_t value);
  static std::string Encode(float value);
  // A null text encodes as the empty text.
  static std::string Encode(const std::optional<std::string>& value);
  static std::string Encode(const engine::Color& value);
  static std::string Encode(const engine::Vector2& value);
  static std::string Encode(const engine::Vector3& value);
  static std::string Encode(const engine::Vector4& value);
  static std::string Encode(const engine::Rect& value);

  using Text = std::optional<std::string>;
  static bool ToBool(const Text& text);
  static int32_t ToInt(const Text& text);
  static float ToFloat(const Text& text);
  static std::string ToString(const Text& text);
  static engine::Color ToColor(const Text& text);
  static engine::Vector2 ToVector2(const Text& text);
  static engine::Vector3 ToVector3(const Text& text);
  static engine::Vector4 ToVector4(const Text& text);
  static engine::Rect ToRect(const Text& text);
};
