#pragma once
// A read-only file stream over a stored bundle file that undoes the scramble:
// every byte a read delivers is XORed with KEY.
#include <cstdint>
#include <string>

#include "platform/assets/file_stream.h"
#include "platform/assets/xor_transform.h"

namespace GameFramework::CoreSystem {

class BundleStream : public assets::FileStream {
 public:
  // The build's key, shared with the tool that writes the bundle files.
  static constexpr uint8_t KEY = assets::kBundleXorKey;

  explicit BundleStream(const std::string& path) : assets::FileStream(path) {}

  // As the file stream's read; only the bytes delivered are descrambled, the
  // rest of the buffer is left as it was.
  int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override;
};

}  // namespace GameFramework::CoreSystem
