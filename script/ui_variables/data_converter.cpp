/*
 * Turns plain values into bytes, lowest byte first, and those into Base64 text, and back again.
 * The readers go through Decode, which settles whether the text is usable and long enough, so the
 * code after it can index the bytes without further checks. Bytes are placed by shifting rather
 * than by copying memory, so the stored text does not depend on the byte order of the machine.
 * There is no shared state.
 */
#include "script/ui_variables/data_converter.h"

#include <array>
#include <bit>
#include <cstring>

#include "runtime/text/base64.h"

namespace {

// Appends four bytes per float in list order; 1.0f has the bits 0x3F800000 and becomes 00 00 80
// 3F.
std::string FloatsToBytes(std::initializer_list<float> values) {
  std::string bytes;
  for (float f : values) {
    uint32_t bits = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }
  return bytes;
}

// The caller must make sure that offset + 3 is inside bytes; the need passed to Decode does that.
// The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300.
uint32_t U32At(const std::string& bytes, size_t offset) {
  uint32_t v = 0;
  // The step through unsigned char matters where char is signed: a byte such as 0x80 would
  // otherwise be sign-extended and set all the higher bits of the result.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return v;
}

// The decoded bytes when the text is Base64 and holds at least `need` bytes.
std::optional<std::string> Decode(const DataConverter::Text& text, size_t need) {
  if (!text || text->empty()) return std::nullopt;
  std::string compact;
  compact.reserve(text->size());
  for (char c : *text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  }
  auto bytes = text::Base64Decode(compact);
  // The length is tested after decoding, because need counts decoded bytes, not characters of
  // text.
  if (!bytes || bytes->size() < need) return std::nullopt;
  return bytes;
}

// Reads N floats or none: a Vector3 needs 12 bytes, so a text holding only 8 gives nullopt rather
// than a half-filled array.
template <size_t N>
std::optional<std::array<float, N>> Floats(const DataConverter::Text& text) {
  auto bytes = Decode(text, 4 * N);
  if (!bytes) return std::nullopt;
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = std::bit_cast<float>(U32At(*bytes, 4 * i));
  return out;
}

}  // namespace

// The string is built with an explicit length of 1, so false is a real zero byte ("AA==") and not
// an empty text; true is "AQ==".
std::string DataConverter::Encode(bool value) { return text::Base64Encode(std::string(1, value ? '\1' : '\0')); }

std::string DataConverter::Encode(int32_t value) {
  // Shifting is done on the unsigned form, so negative numbers keep their two's complement bits:
  // -2 becomes FE FF FF FF, and ToInt casts them back.
  auto bits = static_cast<uint32_t>(value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return text::Base64Encode(bytes);
}

std::string DataConverter::Encode(float value) { return text::Base64Encode(FloatsToBytes({value})); }
// Null and "" share one encoding, so a stored null reads back through ToString as an empty string.
std::string DataConverter::Encode(const std::optional<std::string>& value) {
  return text::Base64Encode(value.value_or(""));
}
std::string DataConverter::Encode(const engine::Color& c) { return text::Base64Encode(FloatsToBytes({c.r, c.g, c.b, c.a})); }
std::string DataConverter::Encode(const engine::Vector2& v) { return text::Base64Encode(FloatsToBytes({v.x, v.y})); }
std::string DataConverter::Encode(const engine::Vector3& v) { return text::Base64Encode(FloatsToBytes({v.x, v.y, v.z})); }
std::string DataConverter::Encode(const engine::Vector4& v) {
  return text::Base64Encode(FloatsToBytes({v.x, v.y, v.z, v.w}));
}
std::string DataConverter::Encode(const engine::Rect& r) {
  return text::Base64Encode(FloatsToBytes({r.x, r.y, r.width, r.height}));
}

bool DataConverter::ToBool(const Text& text) {
  auto bytes = Decode(text, 1);
  // Only the first byte counts, and any non-zero value of it is true.
  return bytes && (*bytes)[0] != 0;
}

int32_t DataConverter::ToInt(const Text& text) {
  auto bytes = Decode(text, 4);
  return bytes ? static_cast<int32_t>(U32At(*bytes, 0)) : 0;
}

float DataConverter::ToFloat(const Text& text) {
  auto f = Floats<1>(text);
  return f ? (*f)[0] : 0.0f;
}

std::string DataConverter::ToString(const Text& text) {
  // A need of 0 lets a decoded text of any length through.
  auto bytes = Decode(text, 0);
  return bytes ? *bytes : std::string();
}

engine::Color DataConverter::ToColor(const Text& text) {
  auto f = Floats<4>(text);
  // The order r, g, b, a must stay the same as in the matching Encode, since nothing in the text
  // names the channels.
  return f ? engine::Color{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : engine::Color::White();
}

engine::Vector2 DataConverter::ToVector2(const Text& text) {
  auto f = Floats<2>(text);
  return f ? engine::Vector2{(*f)[0], (*f)[1]} : engine::Vector2::Zero();
}

engine::Vector3 DataConverter::ToVector3(const Text& text) {
  auto f = Floats<3>(text);
  return f ? engine::Vector3{(*f)[0], (*f)[1], (*f)[2]} : engine::Vector3::Zero();
}

engine::Vector4 DataConverter::ToVector4(const Text& text) {
  auto f = Floats<4>(text);
  return f ? engine::Vector4{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : engine::Vector4{};
}

engine::Rect DataConverter::ToRect(const Text& text) {
  auto f = Floats<4>(text);
  return f ? engine::Rect{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : engine::Rect{};
}
