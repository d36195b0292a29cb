#include "platform/assets/xor_transform.h"

#include <cstring>

namespace assets {

void XorBytes(std::span<uint8_t> bytes, uint8_t key) {
  // Eight bytes at a time: bundles run to tens of MiB and are decoded on load.
  uint64_t wide = 0x0101010101010101ULL * key;
  size_t i = 0;
  uint8_t* p = bytes.data();
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    word ^= wide;
    std::memcpy(p + i, &word, 8);
  }
  for (; i < bytes.size(); ++i) p[i] ^= key;
}

}  // namespace assets
