#pragma once
// UTF-8 <-> UTF-16 for strings crossing into Java. JNI's own UTF-8 calls use
// a modified UTF-8 (NUL and characters beyond the basic plane are encoded
// differently), so Java strings are made and read as UTF-16 instead.
#include <string>
#include <string_view>

namespace android {

// Ill-formed UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace android
