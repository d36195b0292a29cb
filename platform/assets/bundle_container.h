#pragma once
// The bundle container, in its decoded form (stored files are XORed, see
// xor_transform.h). Little-endian:
//   "SBN1", u32 count,
//   count x { u16 name length, UTF-8 name, u8 type tag, u64 offset, u64 size },
//   payloads (offsets are from the start of the file).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_type.h"

namespace assets {

inline constexpr char kBundleMagic[4] = {'S', 'B', 'N', '1'};

struct BundleEntry {
  std::string name;
  AssetType type = AssetType::Bytes;
  std::vector<uint8_t> data;
};

// Payloads follow the index in entry order. Throws FormatError on an entry the
// reader would refuse (empty, over-long or non-UTF-8 name, duplicate name).
std::vector<uint8_t> EncodeBundle(std::span<const BundleEntry> entries);

struct BundleIndexEntry {
  std::string name;
  AssetType type;
  uint64_t offset;
  uint64_t size;
};

// A checked index over decoded bytes that it does not own or copy.
class BundleView {
 public:
  // Throws FormatError on bad magic, a truncated index, an unknown type tag,
  // a payload outside the file or inside the index, overlapping payloads or a
  // duplicate name.
  static BundleView Parse(std::span<const uint8_t> decoded);

  const std::vector<BundleIndexEntry>& Entries() const { return entries_; }
  const BundleIndexEntry* Find(std::string_view name) const;
  std::span<const uint8_t> Payload(const BundleIndexEntry& entry) const {
    return bytes_.subspan(entry.offset, entry.size);
  }

 private:
  std::span<const uint8_t> bytes_;
  std::vector<BundleIndexEntry> entries_;
};

// Parses and copies every payload out.
std::vector<BundleEntry> DecodeBundle(std::span<const uint8_t> decoded);

bool IsValidUtf8(std::string_view text);

}  // namespace assets
