#pragma once
// Start-up asset settings shown on the boot object.
#include <optional>
#include <string>

#include "platform/assets/play_mode.h"

namespace GameFramework::CoreSystem {

// How the asset package is initialised (the package manager's own modes); the
// start-up object always forces HostPlayMode.
using EPlayMode = assets::EPlayMode;
using assets::PlayModeName;

// Text fields are optional because the configuration file may copy a missing
// (null) value over a default; a null concatenates as "".
struct AssetConfig {
  EPlayMode PlayMode = EPlayMode::EditorSimulateMode;
  std::optional<std::string> HostServerIp = "http://127.0.0.1:8080";
  std::optional<std::string> DebugHostServerIp = "http://127.0.0.1:8080";  // kept for the editor only
  std::optional<std::string> DefaultPackageName = "DefaultPackage";
  std::optional<std::string> Version = "V1.0";
};

}  // namespace GameFramework::CoreSystem
