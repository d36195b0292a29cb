/*
 * Puts a simulated Java side under the host and lets a JSON file decide what its SDK methods
 * answer. The constructor ties the publisher preset to one SimulatedJava, Install makes that same
 * object the host's runtime, and LoadAnswers queues texts on the preset.
 */
#include "app/simulated_device.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/android/simulated_java.h"
#include "platform/android/streaming_assets_preset.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace app {

// java_ is declared before preset_, so it exists when the preset is built on it and outlives it on
// destruction.
SimulatedDevice::SimulatedDevice()
    : java_(std::make_shared<android::SimulatedJava>()),
      preset_(std::make_unique<android::PublisherSdkPreset>(*java_)) {}

// Defined here because the header only forward-declares the preset, and unique_ptr needs the full
// type to delete it.
SimulatedDevice::~SimulatedDevice() = default;

void SimulatedDevice::Install() {
  // The package's assets are the streaming-assets folder, read the way a
  // phone reads them: through the activity's asset manager.
  android::StreamingAssetsPreset::Install(*java_, engine::App::StreamingAssetsPath());
  android::JavaRuntime::Install(java_);
}

bool SimulatedDevice::LoadAnswers(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // A failed open leaves the stream in a failed state, so one check after the read is enough.
  if (!in) {
    engine::EngineLog::Error("cannot read the SDK answers file: " + path);
    return false;
  }
  try {
    auto doc = nlohmann::json::parse(text.str());
    for (const auto& a : doc.at("answers"))
      preset_->QueueAnswers(a.at("class").get<std::string>(), a.at("method").get<std::string>(),
                            a.at("texts").get<std::vector<std::string>>());
  } catch (const std::exception& e) {
    // Answers queued before the faulty entry stay queued.
    engine::EngineLog::Error("bad SDK answers file " + path + ": " + e.what());
    return false;
  }
  return true;
}

}  // namespace app
