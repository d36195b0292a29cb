#pragma once
// Stored bundle files have every byte XORed with a one-byte key. The key is a
// build setting (TAVRIN_BUNDLE_XOR_KEY) shared by the host and tavrin-pack.
#include <cstddef>
#include <cstdint>
#include <span>

#ifndef TAVRIN_BUNDLE_XOR_KEY
#error "TAVRIN_BUNDLE_XOR_KEY comes from the tavrin_assets_format target"
#endif

namespace assets {

inline constexpr uint8_t kBundleXorKey = static_cast<uint8_t>(TAVRIN_BUNDLE_XOR_KEY);

// The transform is its own inverse: the same call scrambles and unscrambles.
void XorBytes(std::span<uint8_t> bytes, uint8_t key = kBundleXorKey);

// dst[i] = src[i] XOR key for n bytes, in one pass (the stream's read copies
// and descrambles at once). Any alignment of either side; they must not overlap.
void XorCopy(uint8_t* dst, const uint8_t* src, size_t n, uint8_t key = kBundleXorKey);

}  // namespace assets
