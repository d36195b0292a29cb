/*
 * Splits an option text from the right into path, value and optional count, then checks the value
 * against the limits of its kind. Each error quotes the whole option text, so the caller can tell
 * which one failed.
 */
#include "tools/content-server/fault.h"

#include <charconv>
#include <stdexcept>

namespace content_server {
namespace {

// Only plain digits pass: from_chars accepts no leading space or sign here, reports a value beyond
// 64 bits, and the end check rejects leftovers such as the "x" of "12x".
uint64_t Number(std::string_view text, std::string_view option) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("not a whole number \"" + std::string(text) + "\" in \"" +
                                std::string(option) + "\"");
  }
  return value;
}

}  // namespace

std::string_view FaultKindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::Delay: return "delay";
    case FaultKind::Status: return "status";
    case FaultKind::Cut: return "cut";
    case FaultKind::Corrupt: return "corrupt";
    case FaultKind::Oversize: return "oversize";
    case FaultKind::Trickle: return "trickle";
    case FaultKind::Endless: return "endless";
  }
  return "fault";
}

Fault ParseFault(FaultKind kind, std::string_view option) {
  // The last '=' splits, so a path may hold one: "a=b=5" gives "/a=b" and 5. An empty path is
  // refused before front() reads it.
  size_t eq = option.rfind('=');
  if (eq == std::string_view::npos || eq == 0) {
    throw std::invalid_argument("expected PATH=VALUE, got \"" + std::string(option) + "\"");
  }
  Fault fault;
  fault.kind = kind;
  std::string_view path = option.substr(0, eq);
  fault.path = path.front() == '/' ? std::string(path) : "/" + std::string(path);
  std::string_view value = option.substr(eq + 1);
  if (size_t at = value.find('@'); at != std::string_view::npos) {
    // Read before value is shortened: "503@2" gives times 2, then value 503.
    fault.times = Number(value.substr(at + 1), option);
    value = value.substr(0, at);
  }
  fault.value = Number(value, option);
  if (kind == FaultKind::Status && (fault.value < 200 || fault.value > 599)) {
    throw std::invalid_argument("status must be 200-599 in \"" + std::string(option) + "\"");
  }
  if (kind == FaultKind::Trickle && fault.value == 0) {
    throw std::invalid_argument("trickle needs at least 1 byte per second in \"" + std::string(option) + "\"");
  }
  if (kind == FaultKind::Endless && fault.value > 255) {
    throw std::invalid_argument("endless needs a byte value 0-255 in \"" + std::string(option) + "\"");
  }
  return fault;
}

}  // namespace content_server
