#include "runtime/text/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace text {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kReverse = MakeReverse();

// Twelve input bits to two symbols at once, and each symbol of a quad to its
// bits already in place (a bit above the 24 marks a symbol outside the
// alphabet): the save texts pass through two Base64 layers whole.
constexpr std::array<char, 8192> MakePairs() {
  std::array<char, 8192> pairs{};
  for (int v = 0; v < 4096; ++v) {
    pairs[2 * v] = kAlphabet[v >> 6];
    pairs[2 * v + 1] = kAlphabet[v & 63];
  }
  return pairs;
}
constexpr auto kPairs = MakePairs();

constexpr uint32_t kBadSymbol = 1u << 24;
constexpr std::array<uint32_t, 256> MakePlaced(int shift) {
  std::array<uint32_t, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = kReverse[i] < 0 ? kBadSymbol : static_cast<uint32_t>(kReverse[i]) << shift;
  return table;
}
constexpr auto kPlaced0 = MakePlaced(18), kPlaced1 = MakePlaced(12), kPlaced2 = MakePlaced(6),
               kPlaced3 = MakePlaced(0);

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out(bytes.size() / 3 * 4, '\0');
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  char* o = out.data();
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    std::memcpy(o, &kPairs[2 * (v >> 12)], 2);
    std::memcpy(o + 2, &kPairs[2 * (v & 4095)], 2);
    o += 4;
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = at(i) << 16;
    out.push_back(kAlphabet[v >> 18]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.append("==");
  } else if (rest == 2) {
    uint32_t v = at(i) << 16 | at(i + 1) << 8;
    out.push_back(kAlphabet[v >> 18]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  // Sized once and written through a pointer: decoding is on the save-load path.
  std::string out(text.size() / 4 * 3 - pad, '\0');
  char* o = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  // Every quad but the last has four symbols: decode those without branches.
  const size_t full = text.empty() ? 0 : text.size() - 4;
  size_t i = 0;
  for (; i < full; i += 4) {
    const uint32_t v = kPlaced0[in[i]] | kPlaced1[in[i + 1]] | kPlaced2[in[i + 2]] | kPlaced3[in[i + 3]];
    if (v & kBadSymbol) return std::nullopt;
    o[0] = static_cast<char>(v >> 16);
    o[1] = static_cast<char>((v >> 8) & 0xFF);
    o[2] = static_cast<char>(v & 0xFF);
    o += 3;
  }
  for (; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    size_t symbols = last ? 4 - pad : 4;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      int d = 0;
      if (k < symbols) {
        d = kReverse[in[i + k]];
        if (d < 0) return std::nullopt;  // '=' in the middle lands here too
      }
      v = v << 6 | static_cast<uint32_t>(d);
    }
    *o++ = static_cast<char>(v >> 16);
    if (symbols >= 3) *o++ = static_cast<char>((v >> 8) & 0xFF);
    if (symbols == 4) *o++ = static_cast<char>(v & 0xFF);
    // Non-zero bits under the padding mean the text was not made by an encoder.
    if (symbols == 2 && (v & 0xFFFF) != 0) return std::nullopt;
    if (symbols == 3 && (v & 0xFF) != 0) return std::nullopt;
  }
  return out;
}

}  // namespace text
