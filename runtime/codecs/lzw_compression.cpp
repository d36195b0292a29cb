/*
 * Codes text as a list of LZW codes and turns such a list back into text. Compress extends the
 * current phrase while the table knows it, then emits its code and records the phrase one unit
 * longer. Decompress rebuilds the same dictionary from the codes alone, one step behind, so both
 * sides must number new phrases in the same order from 256. The string forms only add the decimal,
 * comma-joined text around these two.
 */
#include "runtime/codecs/lzw_compression.h"

#include <algorithm>
#include <bit>

#include <charconv>

#include "runtime/errors.h"
#include "runtime/text/utf.h"

namespace {

constexpr int32_t kFirstFreeCode = 256;

// The whole text is checked before any code is made. Units up to 255 also keep PhraseKey unique,
// as it leaves eight bits for the unit.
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
    // Checked at each digit so that a long run cannot overflow the 64-bit value. The extra one
    // lets "-2147483648" through; the same digits without the minus are refused after the loop.
    if (value > int64_t{INT32_MAX} + 1) throw runtime::OverflowError("LZW: code \"" + std::string(piece) + "\" is out of range");
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN)
    throw runtime::OverflowError("LZW: code \"" + std::string(piece) + "\" is out of range");
  return static_cast<int32_t>(value);
}

// (prefix code, unit) packed into one key; never 0, since a prefix code is >= 0
// and the key is stored plus one.
uint64_t PhraseKey(int32_t prefix, char16_t unit) { return (static_cast<uint64_t>(prefix) << 8 | unit) + 1; }

// An open-addressing table of phrases: no node per phrase, and it doubles
// when half full, so compression stays linear in the text's length.
class PhraseTable {
 public:
  // The capacity must be a power of two for the mask to work: 5 units give 26, rounded up to 32.
  // Long texts start at 65536 slots and grow from there.
  explicit PhraseTable(size_t units) { Allocate(std::min<size_t>(std::bit_ceil(units * 2 + 16), size_t{1} << 16)); }

  // The code stored for the key, or -1 in a slot that Insert then fills.
  int32_t Find(uint64_t key) const { return entries_[SlotOf(key)].code; }

  // The key must not be in the table yet, or used_ would count it twice. Growing comes first
  // because it moves the entries.
  void Insert(uint64_t key, int32_t code) {
    if ((used_ + 1) * 2 > entries_.size()) Grow();
    Entry& e = entries_[SlotOf(key)];
    e = {key, code};
    ++used_;
  }

 private:
  struct Entry {
    uint64_t key = 0;
    int32_t code = -1;
  };

  size_t SlotOf(uint64_t key) const {
    // Linear probing ends because at least half the slots stay empty.
    size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    while (entries_[i].key != 0 && entries_[i].key != key) i = (i + 1) & mask_;
    return i;
  }
  void Allocate(size_t capacity) {
    entries_.assign(capacity, Entry{});
    mask_ = capacity - 1;
  }
  void Grow() {
    std::vector<Entry> old = std::move(entries_);
    // A slot depends on the mask, so each phrase is placed anew; used_ stays the same.
    Allocate(old.size() * 2);
    for (const Entry& e : old)
      if (e.key != 0) entries_[SlotOf(e.key)] = e;
  }

  std::vector<Entry> entries_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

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
  PhraseTable phrases(units.size());
  std::vector<int32_t> out;
  int32_t next = kFirstFreeCode;
  int32_t w = -1;  // -1: the empty phrase
  // For "ababab" this emits 97 and 98 while making 256 "ab" and 257 "ba", then 256 while making
  // 258 "aba", and the last 256 after the loop.
  for (char16_t c : units) {
    if (w < 0) {
      w = c;
      continue;
    }
    const uint64_t key = PhraseKey(w, c);
    if (int32_t code = phrases.Find(key); code >= 0) {
      w = code;
      continue;
    }
    out.push_back(w);
    phrases.Insert(key, next++);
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
  // Matches CompressToString of an empty text; Decompress itself refuses an empty list.
  if (compressed.empty()) return "";
  std::vector<int32_t> codes;
  size_t start = 0;
  for (;;) {
    size_t comma = compressed.find(',', start);
    // An empty piece, as in "97,,98" or after a trailing comma, fails in ParseCode.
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
  // No phrase exists yet, so the first code must be a single unit.
  if (first < 0 || first >= kFirstFreeCode) throw unknown(first);
  std::string out = entries[first];
  int32_t previous = first;
  for (size_t i = 1; i < compressed.size(); ++i) {
    int32_t k = compressed[i];
    auto nextCode = static_cast<int64_t>(entries.size());
    if (k < 0 || k > nextCode) throw unknown(k);
    const std::string& prev = entries[previous];
    // A code equal to nextCode names the phrase being made in this very step, which must be the
    // previous one plus its own first unit. "aaa" is coded as 97, 256: at 256 the previous phrase
    // is "a", so the entry is "aa".
    std::string entry = k < nextCode ? entries[k] : prev + prev[0];
    out += entry;
    // The first code adds no entry and each later one adds one, which keeps the numbering level
    // with Compress.
    entries.push_back(prev + entry[0]);
    previous = k;
  }
  return Latin1ToUtf8(out);
}
