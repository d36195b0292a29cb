/*
 * Converts bytes to padded Base64 text and back. Encoding indexes the 64-character alphabet
 * directly, while decoding uses a reverse table built from it at compile time. The encoder packs
 * three bytes into a 24-bit group and cuts that into four 6-bit indexes; the decoder drops white
 * space, sets the padding aside and gathers 6-bit values until a byte is ready.
 */
#include "sdk/http_envelope/base64.h"

#include <array>

#include "sdk/http_envelope/envelope_error.h"

namespace VQ::SDK {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  // Zero is the value of 'A', so entries outside the alphabet need a mark that is not in 0 to 63.
  for (int& value : table) value = kNotInAlphabet;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

[[noreturn]] void Fail(const std::string& why) {
  throw EnvelopeError(EnvelopeError::Kind::Format, "invalid Base64 text: " + why);
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kAlphabet[group & 63];
  }
  std::size_t rest = bytes.size() - i;
  // One byte fills two characters: 0x41 becomes group 0x410000, whose top indexes are 16 and 16,
  // giving "QQ==".
  if (rest == 1) {
    std::uint32_t group = bytes[i] << 16;
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsWhiteSpace(c)) compact += c;
  }
  if (compact.size() % 4 != 0) Fail("length is not a multiple of four");

  // At most two '=' count as padding; a third stays in the data and fails the table lookup below.
  std::size_t padding = 0;
  while (padding < 2 && padding < compact.size() &&
         compact[compact.size() - 1 - padding] == '=') {
    ++padding;
  }
  std::size_t dataLength = compact.size() - padding;

  std::vector<std::uint8_t> out;
  out.reserve(compact.size() / 4 * 3);
  std::uint32_t group = 0;
  int bits = 0;
  for (std::size_t i = 0; i < dataLength; ++i) {
    // char may be signed, so the cast keeps bytes above 127 from becoming negative indexes.
    int value = kDecode[static_cast<unsigned char>(compact[i])];
    if (value == kNotInAlphabet) {
      Fail(compact[i] == '=' ? "padding inside the text" : "character outside the alphabet");
    }
    // For "QQ==", two values of 16 make group 1040 with 12 bits; shifting out the 4 spare bits
    // yields 65, or 0x41.
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
    }
  }
  return out;
}

}  // namespace VQ::SDK
