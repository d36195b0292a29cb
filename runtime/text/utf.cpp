#include "runtime/text/utf.h"

#include <cstdint>
#include <cstring>

namespace text {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The allowed range of the second byte after a given lead byte; the later
// continuation bytes are always 80..BF. This excludes overlong forms,
// surrogates and values above U+10FFFF.
struct LeadInfo {
  int length;  // 0: not a lead byte
  unsigned char lo, hi;
};

LeadInfo InfoFor(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead >= 0xE1 && lead <= 0xEC) return {3, 0x80, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xEE && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

char32_t DecodeUtf8At(std::string_view bytes, size_t* pos) {
  size_t i = *pos;
  auto lead = static_cast<unsigned char>(bytes[i++]);
  if (lead < 0x80) {
    *pos = i;
    return lead;
  }
  LeadInfo info = InfoFor(lead);
  if (info.length == 0) {
    *pos = i;
    return kReplacementChar;
  }
  char32_t cp = lead & (0xFF >> (info.length + 1));
  for (int k = 1; k < info.length; ++k) {
    if (i >= bytes.size()) {
      *pos = i;
      return kReplacementChar;
    }
    auto b = static_cast<unsigned char>(bytes[i]);
    bool ok = k == 1 ? (b >= info.lo && b <= info.hi) : IsContinuation(b);
    if (!ok) {
      *pos = i;  // the failing byte starts the next sequence
      return kReplacementChar;
    }
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  *pos = i;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the ASCII skip reads little-endian words");

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  while (p < end) {
    // Save texts are mostly ASCII: skip such runs 32 bytes at a time, then find
    // the first other byte sixteen at a time.
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    while (end - p >= 32) {
      uint64_t w[4];
      std::memcpy(w, p, 32);
      if ((w[0] | w[1] | w[2] | w[3]) & kHigh) break;
      p += 32;
    }
    while (end - p >= 16) {
      uint64_t a, b;
      std::memcpy(&a, p, 8);
      std::memcpy(&b, p + 8, 8);
      if ((a | b) & kHigh) {
        // Straight to the first byte with its high bit set (little-endian words).
        p += (a & kHigh) ? __builtin_ctzll(a & kHigh) / 8 : 8 + __builtin_ctzll(b & kHigh) / 8;
        break;
      }
      p += 16;
    }
    if (p == end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    // One sequence, by its lead byte: the range of its second byte excludes
    // overlong forms, surrogates and values above U+10FFFF (as DecodeUtf8At).
    const LeadInfo info = InfoFor(*p);
    if (info.length == 0 || end - p < info.length) return false;
    if (p[1] < info.lo || p[1] > info.hi) return false;
    if (info.length >= 3 && !continuation(p[2])) return false;
    if (info.length == 4 && !continuation(p[3])) return false;
    p += info.length;
  }
  return true;
}

std::string SanitizeUtf8(std::string&& bytes) {
  if (IsValidUtf8(bytes)) return std::move(bytes);
  return SanitizeUtf8(std::string_view(bytes));
}

std::string SanitizeUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  size_t pos = 0;
  while (pos < bytes.size()) AppendUtf8(out, DecodeUtf8At(bytes, &pos));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = DecodeUtf8At(utf8, &pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < utf8.size()) n += DecodeUtf8At(utf8, &pos) >= 0x10000 ? 2 : 1;
  return n;
}

}  // namespace text
