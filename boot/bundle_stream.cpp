#include "boot/bundle_stream.h"

namespace GameFramework::CoreSystem {

int64_t BundleStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
  const int64_t read = assets::FileStream::Read(buffer, offset, count);
  for (int64_t i = 0; i < read; ++i) buffer[offset + i] ^= KEY;
  return read;
}

}  // namespace GameFramework::CoreSystem
