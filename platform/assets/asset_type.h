#pragma once
// Kinds of asset a bundle holds. The tag is stored in the container; the name is
// used in manifests and recipes. Tags are never reused: new kinds get new tags.
#include <cstdint>
#include <optional>
#include <string_view>

namespace assets {

enum class AssetType : uint8_t {
  Text = 1,
  Bytes = 2,
  Template = 3,  // JSON description of a scene object tree, stored as text
  Scene = 4,     // JSON description of a whole scene, stored as text
  Sprite = 5,
  Texture = 6,
  Font = 7,
  Curve = 8,
  Audio = 9,
  Material = 10,
  NavMesh = 11,
  Skeleton = 12,
  Atlas = 13,
};

struct AssetTypeInfo {
  AssetType type;
  std::string_view name;
};

inline constexpr AssetTypeInfo kAssetTypes[] = {
    {AssetType::Text, "text"},         {AssetType::Bytes, "bytes"},
    {AssetType::Template, "template"}, {AssetType::Scene, "scene"},
    {AssetType::Sprite, "sprite"},     {AssetType::Texture, "texture"},
    {AssetType::Font, "font"},         {AssetType::Curve, "curve"},
    {AssetType::Audio, "audio"},       {AssetType::Material, "material"},
    {AssetType::NavMesh, "navmesh"},   {AssetType::Skeleton, "skeleton"},
    {AssetType::Atlas, "atlas"},
};

std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromName(std::string_view name);
std::optional<AssetType> AssetTypeFromTag(uint8_t tag);

}  // namespace assets
