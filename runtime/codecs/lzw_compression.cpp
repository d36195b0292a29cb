#include "runtime/codecs/lzw_compression.h"

#include <charconv>
#include <unordered_map>

#include "runtime/errors.h"
#include "runtime/text/utf.h"

namespace {

constexpr int32_t kFirstFreeCode = 256;

std::u16string CodableUnits(std::string_view text) {
  std::u16string units = text::Utf8ToUtf16(text);
  for (char16_t u : units)
    if (u > 255)
      throw runtime::KeyNotFoundError("LZW: character code " + std::to_string(static_cast<int>(u)) +
                                      " is not in the dictionary (only 0..255 can be coded)");
  return units;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal 32-bit integer with optional surrounding blanks and sign.
int32_t ParseCode(std::string_view piece) {
  size_t b = 0, e = piece.size();
  while (b < e && IsBlank(piece[b])) ++b;
  while (e > b && IsBlank(piece[e - 1])) --e;
  std::string_view s = piece.substr(b, e - b);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw runtime::FormatError("LZW: \"" + std::string(piece) + "\" is not a number");
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw runtime::FormatError("LZW: \"" + std::string(piece) + "\" is not a number");
    value = value * 10 + (c - '0');
    if (value > int64_t{INT32_MAX} + 1) throw runtime::OverflowError("LZW: code \"" + std::string(piece) + "\" is out of range");
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN)
    throw runtime::OverflowError("LZW: code \"" + std::string(piece) + "\" is out of range");
  return static_cast<int32_t>(value);
}

// Units 128..255 become two UTF-8 bytes again.
std::string Latin1ToUtf8(const std::string& units) {
  std::string out;
  out.reserve(units.size());
  for (unsigned char u : units) text::AppendUtf8(out, u);
  return out;
}

}  // namespace

std::vector<int32_t> LZWCompression::Compress(std::string_view uncompressed) {
  std::u16string units = CodableUnits(uncompressed);
  // A phrase is (code of its prefix, last unit); single units are their own code.
  std::unordered_map<uint64_t, int32_t> phrases;
  auto keyOf = [](int32_t prefix, char16_t unit) { return static_cast<uint64_t>(prefix) << 8 | unit; };
  std::vector<int32_t> out;
  int32_t next = kFirstFreeCode;
  int32_t w = -1;  // -1: the empty phrase
  for (char16_t c : units) {
    if (w < 0) {
      w = c;
      continue;
    }
    auto it = phrases.find(keyOf(w, c));
    if (it != phrases.end()) {
      w = it->second;
      continue;
    }
    out.push_back(w);
    phrases.emplace(keyOf(w, c), next++);
    w = c;
  }
  if (w >= 0) out.push_back(w);
  return out;
}

std::string LZWCompression::CompressToString(std::string_view uncompressed) {
  std::string out;
  for (int32_t code : Compress(uncompressed)) {
    if (!out.empty()) out.push_back(',');
    out += std::to_string(code);
  }
  return out;
}

std::string LZWCompression::DecompressByString(std::string_view compressed) {
  if (compressed.empty()) return "";
  std::vector<int32_t> codes;
  size_t start = 0;
  for (;;) {
    size_t comma = compressed.find(',', start);
    codes.push_back(ParseCode(compressed.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return Decompress(codes);
}

std::string LZWCompression::Decompress(const std::vector<int32_t>& compressed) {
  if (compressed.empty()) throw runtime::ArgumentOutOfRangeError("LZW: the code list is empty");
  // Entries hold units 0..255, one byte each.
  std::vector<std::string> entries;
  entries.reserve(kFirstFreeCode + compressed.size());
  for (int i = 0; i < kFirstFreeCode; ++i) entries.emplace_back(1, static_cast<char>(i));
  auto unknown = [](int32_t code) {
    return runtime::KeyNotFoundError("LZW: code " + std::to_string(code) + " is not in the dictionary");
  };
  int32_t first = compressed[0];
  if (first < 0 || first >= kFirstFreeCode) throw unknown(first);
  std::string out = entries[first];
  int32_t previous = first;
  for (size_t i = 1; i < compressed.size(); ++i) {
    int32_t k = compressed[i];
    auto nextCode = static_cast<int64_t>(entries.size());
    if (k < 0 || k > nextCode) throw unknown(k);
    const std::string& prev = entries[previous];
    std::string entry = k < nextCode ? entries[k] : prev + prev[0];
    out += entry;
    entries.push_back(prev + entry[0]);
    previous = k;
  }
  return Latin1ToUtf8(out);
}
