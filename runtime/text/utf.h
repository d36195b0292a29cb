#pragma once
// Conversions between the host's UTF-8 strings and the UTF-16 code units that
// script-facing lengths, indices and character codes are counted in.
//
// Reading never fails: every ill-formed UTF-8 sequence becomes one U+FFFD per
// maximal ill-formed subpart, and every lone surrogate becomes U+FFFD, so the
// result of each function is always well-formed.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes one code point starting at bytes[*pos] and advances *pos past it.
// An ill-formed subpart yields kReplacementChar.
char32_t DecodeUtf8At(std::string_view bytes, size_t* pos);

// Appends the UTF-8 form of a code point; surrogates and values above
// U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// The bytes read as UTF-8: a copy with every ill-formed sequence replaced.
std::string SanitizeUtf8(std::string_view bytes);
// The same, reusing the string's storage when it is valid already.
std::string SanitizeUtf8(std::string&& bytes);
bool IsValidUtf8(std::string_view bytes);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The number of UTF-16 code units of the UTF-8 text (after replacement).
size_t Utf16Length(std::string_view utf8);

}  // namespace text
