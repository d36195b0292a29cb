/*
 * Converts asset kinds to and from names and tags by scanning kAssetTypes, so a kind missing from
 * that table is unknown to all three lookups.
 */
#include "platform/assets/asset_type.h"

namespace assets {

std::string_view AssetTypeName(AssetType type) {
  for (const auto& info : kAssetTypes) {
    if (info.type == type) return info.name;
  }
  return "unknown";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
  for (const auto& info : kAssetTypes) {
    if (info.name == name) return info.type;
  }
  return std::nullopt;
}

// Checks a stored byte before it becomes an enum value: 13 gives Atlas, while 0 or 14 gives
// nullopt.
std::optional<AssetType> AssetTypeFromTag(uint8_t tag) {
  for (const auto& info : kAssetTypes) {
    if (static_cast<uint8_t>(info.type) == tag) return info.type;
  }
  return std::nullopt;
}

}  // namespace assets
