/*
 * Delegates reading and descrambling to ReadXor, passing the bundle key along.
 */
#include "boot/bundle_stream.h"

namespace GameFramework::CoreSystem {

int64_t BundleStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
  return ReadXor(buffer, offset, count, KEY);
}

}  // namespace GameFramework::CoreSystem
