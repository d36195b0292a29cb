/*
 * Joins host, folder, package and optional version: "H" and "P" give "H/StreamingAssets/brava/P"
 * on Android, "H/StreamingAssets/brava/P/1.0.0" on WebGL and "H/PC/P/1.0.0" on Windows.
 */
#include "boot/host_server_url.h"

namespace GameFramework::CoreSystem {

std::string HostServerURL(engine::RuntimePlatform platform, const std::string& host, const std::string& package) {
  const HostUrlRule* rule = &kOtherPlatformsRule;
  for (const HostUrlRule& r : kHostUrlRules)
    if (r.platform == platform) rule = &r;
  std::string url = host + std::string(rule->folder) + package;
  if (rule->versioned) url += "/" + std::string(kFixedPackageFolderVersion);
  return url;
}

}  // namespace GameFramework::CoreSystem
