#pragma once
// The build's SDK settings: the built-in resource "SDKAsset", a JSON object
// {"gameChannel": <EChannelType>, "gameArea": <EAreaType>} made per build.
#include "sdk/records/record_json.h"
#include "sdk/sdk_enums.h"

namespace VQ::SDK {

class SDKAsset {
 public:
  static constexpr const char* kResourceName = "SDKAsset";

  EChannelType gameChannel = EChannelType::Editor;
  EAreaType gameArea = EAreaType::MainLand;

  // The shipped asset; runtime::NullReferenceError when the build has none,
  // FormatError when its text is not such an object.
  static SDKAsset LoadBuiltin();
};

}  // namespace VQ::SDK
