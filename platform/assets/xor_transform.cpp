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

namespace {
// Sixteen bytes as one value; the compiler maps it to the machine's vector registers.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
}  // namespace

void XorCopy(uint8_t* dst, const uint8_t* src, size_t n, uint8_t key) {
  // Four vectors per step (a cache line), then words, then bytes. memcpy
  // through a vector value compiles to unaligned loads and stores.
  const Bytes16 wide = key - Bytes16{};  // key in every lane
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    Bytes16 a, b, c, d;
    std::memcpy(&a, src + i, 16);
    std::memcpy(&b, src + i + 16, 16);
    std::memcpy(&c, src + i + 32, 16);
    std::memcpy(&d, src + i + 48, 16);
    a ^= wide;
    b ^= wide;
    c ^= wide;
    d ^= wide;
    std::memcpy(dst + i, &a, 16);
    std::memcpy(dst + i + 16, &b, 16);
    std::memcpy(dst + i + 32, &c, 16);
    std::memcpy(dst + i + 48, &d, 16);
  }
  const uint64_t word = 0x0101010101010101ULL * key;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    std::memcpy(&v, src + i, 8);
    v ^= word;
    std::memcpy(dst + i, &v, 8);
  }
  for (; i < n; ++i) dst[i] = src[i] ^ key;
}

}  // namespace assets
