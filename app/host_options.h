#pragma once
// Command-line options of tavrin-host.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine_log.h"

namespace app {

struct HostOptions {
  std::string streamingAssets = "StreamingAssets";
  std::string persistentData = "PersistentData";
  std::string firstScene;          // a scene description file
  std::string builtinResources = "Builtin";  // the folder of the shipped resources
  std::string sdkAnswers;          // canned answers of the simulated SDK (optional)
  std::string inputFile;           // a timed list of pointer and key events (optional)
  std::string galleryFolder;       // where screenshots are saved; empty: the device's own
  int debuggerPort = 9229;         // the script debugger; -1 turns it off
  long long maxFrames = -1;        // -1: no limit
  double maxSeconds = -1;          // -1: no limit
  engine::LogLevel logLevel = engine::LogLevel::Plain;
  // How bundle modules get their kind: "content" (the text decides) or
  // "extension" (".cjs" and ".mjs" names decide first, then the text).
  std::string moduleKind = "content";
  // The application's version text (sent as "X-ORVI-VERSION" until the scripts set one).
  std::string appVersion = "1.0.0";
  // The script heap's limit in MiB; 0 keeps the engine's default.
  size_t scriptHeapMb = 0;
  bool showHelp = false;
};

// Parses argv; on a bad option returns nullopt and sets *error.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error);

const char* HostUsage();

}  // namespace app
