#pragma once
// How much a package lets a server send, and how slowly. Every answer read
// into memory stops at its limit with a clear error, so a broken or hostile
// server costs no more memory than these allow.
#include <cstdint>

namespace assets {

struct TransferLimits {
  // The version answer: one short line.
  std::uint64_t versionBytes = 4 * 1024;
  // A manifest or its hash file.
  std::uint64_t manifestBytes = 8 * 1024 * 1024;
  // Bundle downloads slower than this on average over the downloader's
  // time-out fail the attempt; a stalled transfer is the slowest case of it.
  long minDownloadBytesPerSecond = 1024;
};

}  // namespace assets
