#pragma once
// Faults the content server can inject on chosen paths, for tests of clients
// that must survive slow, failing, cut and damaged transfers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace content_server {

enum class FaultKind {
  Delay,    // value: milliseconds before the response starts
  Status,   // value: HTTP status answered instead of the file
  Cut,      // value: body bytes sent before the connection is closed
  Corrupt,  // value: body offset of the byte that is flipped
  // The faults of hostile servers; their bodies go out chunked, without an
  // announced length, so only the client's own limits end them.
  Oversize,  // value: bytes sent after the whole file
  Trickle,   // value: bytes per second (at least 1), in pieces up to ten times a second
  Endless,   // value: a byte value (0-255) repeated without end after the file
};

struct Fault {
  std::string path;  // request path, always starting with "/"
  FaultKind kind;
  uint64_t value = 0;
  std::optional<uint64_t> times;  // applies to this many requests, then stops; none = always
};

// Parses "PATH=VALUE" or "PATH=VALUE@TIMES"; PATH may omit its leading "/".
// Throws std::invalid_argument with the reason.
Fault ParseFault(FaultKind kind, std::string_view option);
std::string_view FaultKindName(FaultKind kind);

}  // namespace content_server
