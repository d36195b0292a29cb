/*
 * Decides whether a header field may go into a request and words the reason when it may not. Line
 * breaks and NUL are looked for first, in name and value, then the name's characters, then the
 * names reserved for the transport.
 */
#include "platform/net/header_rules.h"

#include <array>

#include "platform/net/header_list.h"

namespace net {

namespace {

constexpr std::string_view kSeparators = "\"(),/:;<=>?@[\\]{}";

// Fields whose value must agree with the body libcurl sends; a caller's value
// could desynchronise the connection.
constexpr std::array<std::string_view, 2> kFramingFields = {"Content-Length", "Transfer-Encoding"};

bool IsTokenChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The unsigned cast puts bytes from 0x80 up above the range even where char is signed.
  return u > 0x20 && u < 0x7f && kSeparators.find(c) == std::string_view::npos;
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length 3 keeps the NUL in the set; a plain C string would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

bool IsHttpToken(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsTokenChar(c)) return false;
  }
  return true;
}

std::optional<std::string> HeaderRefusal(std::string_view name, std::string_view value) {
  if (HasLineBreakOrNul(name) || HasLineBreakOrNul(value)) {
    // The name is cut at its first break, so the message stays on one line.
    return "header \"" + std::string(name.substr(0, name.find_first_of(std::string_view("\r\n\0", 3)))) +
           "\" holds a line break or NUL";
  }
  if (!IsHttpToken(name)) return "header name \"" + std::string(name) + "\" is not a valid token";
  for (std::string_view framing : kFramingFields) {
    if (HeaderNamesEqual(name, framing)) return "header \"" + std::string(name) + "\" is set by the transport";
  }
  return std::nullopt;
}

}  // namespace net
