/*
 * Turns the built-in JSON text into an SDKAsset by way of a private integer record, and throws if
 * the text is missing or yields no record.
 */
#include "sdk/sdk_asset.h"

#include "platform/engine/builtin_resources.h"
#include "runtime/errors.h"

namespace VQ::SDK {
namespace {

// Holds plain integers for the JSON mapping; LoadBuiltin casts them to the enums, so a gameChannel
// of 2 becomes EChannelType::O_Orvi.
struct AssetFields {
  int32_t gameChannel = 0;
  int32_t gameArea = 0;
  static constexpr auto Members() {
    return std::tuple{Json::Field("gameChannel", &AssetFields::gameChannel),
                      Json::Field("gameArea", &AssetFields::gameArea)};
  }
};

}  // namespace

SDKAsset SDKAsset::LoadBuiltin() {
  std::optional<std::string> text = engine::BuiltinResources::LoadText(kResourceName);
  if (!text) throw runtime::NullReferenceError("the built-in resource \"SDKAsset\" is missing from this build");
  std::optional<AssetFields> fields = Json::FromJsonEngine<AssetFields>(*text, "SDKAsset");
  if (!fields) throw runtime::FormatError("the built-in resource \"SDKAsset\" is empty");
  SDKAsset asset;
  asset.gameChannel = static_cast<EChannelType>(fields->gameChannel);
  asset.gameArea = static_cast<EAreaType>(fields->gameArea);
  return asset;
}

}  // namespace VQ::SDK
