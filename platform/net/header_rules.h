#pragma once
// What a caller may put into a request header. Header names and values often
// come from scripts, so anything that could split or reframe the request on
// the wire is refused before it reaches the transport.
#include <optional>
#include <string>
#include <string_view>

namespace net {

// A token as HTTP defines it: one or more of the visible ASCII characters
// other than the separators "(),/:;<=>?@[\]{} and double quote.
bool IsHttpToken(std::string_view text);

// Why the field may not be sent, or nothing when it may: a name that is not a
// token, CR, LF or NUL in the name or value, or a framing field
// (Content-Length, Transfer-Encoding) that the transport computes itself.
std::optional<std::string> HeaderRefusal(std::string_view name, std::string_view value);

}  // namespace net
