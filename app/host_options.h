#pragma once
// Command-line options of tavrin-host.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine_log.h"

namespace app {

struct HostOptions {
  std::string streamingAssets = "StreamingAssets";
  std::string persistentData = "PersistentData";
  std::string firstScene;          // a scene description file
  long long maxFrames = -1;        // -1: no limit
  double maxSeconds = -1;          // -1: no limit
  engine::LogLevel logLevel = engine::LogLevel::Plain;
  bool showHelp = false;
};

// Parses argv; on a bad option returns nullopt and sets *error.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error);

const char* HostUsage();

}  // namespace app
