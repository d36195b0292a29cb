#pragma once
// The SDK request/reply bus: settings the rest of the host and the scripts read.
#include <optional>
#include <string>

namespace VQ::SDK {

class SdkMgr {
 public:
  // The asset-bundle version text: "Sandbox" from the boot object's creation
  // until the local configuration is applied, then the configured version
  // (null when the configuration has none).
  static inline std::optional<std::string> AssetBundleVersion;
};

}  // namespace VQ::SDK
