#pragma once
// The base URL of a package on the content server, by platform. The "1.0.0"
// folder is fixed: the configured version never enters a URL.
#include <string>
#include <string_view>

#include "platform/engine/app.h"

namespace GameFramework::CoreSystem {

struct HostUrlRule {
  engine::RuntimePlatform platform;
  std::string_view folder;  // between the host and the package name
  bool versioned;           // whether "/1.0.0" follows the package name
};

inline constexpr std::string_view kFixedPackageFolderVersion = "1.0.0";

inline constexpr HostUrlRule kHostUrlRules[] = {
    {engine::RuntimePlatform::Android, "/StreamingAssets/brava/", false},
    {engine::RuntimePlatform::IPhone, "/StreamingAssets/brava/", false},
    {engine::RuntimePlatform::WebGL, "/StreamingAssets/brava/", true},
};
// Every platform not in the table.
inline constexpr HostUrlRule kOtherPlatformsRule = {engine::RuntimePlatform::WindowsPlayer, "/PC/", true};

std::string HostServerURL(engine::RuntimePlatform platform, const std::string& host, const std::string& package);

}  // namespace GameFramework::CoreSystem
