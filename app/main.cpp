// tavrin-host: runs the first scene headless, frame by frame at the target
// frame rate, until the scripts quit, a limit is reached or a signal arrives.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/host_components.h"
#include "app/host_options.h"
#include "app/signal_watcher.h"
#include "app/simulated_device.h"
#include "platform/engine/app.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/description_refs.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input/input_timeline.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/scene.h"
#include "platform/engine/text/font.h"
#include "platform/net/http_service.h"
#include "script/js_env_mgr.h"
#include "script/loader/mixer_loader.h"
#include "sdk/android_util/quorv_dispatcher.h"
#include "sdk/orvi/sdk_adapter_orvi.h"
#include "sdk/screen_capture/screen_capture_mgr.h"

namespace {

constexpr const char* kBuiltinFontAddress = "builtin/font";

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

// The scene files beside the first scene (*.json), registered by their
// stems as the first one is, so a scene can load the next by name.
void RegisterSiblingScenes(const std::filesystem::path& firstScene) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(firstScene, ec).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& path = entry.path();
    if (!entry.is_regular_file(ec) || path.extension() != ".json" ||
        std::filesystem::equivalent(path, firstScene, ec)) {
      continue;
    }
    std::string text;
    if (ReadFile(path.string(), &text)) engine::Scenes::Register(path.stem().string(), text);
  }
}

int Run(const app::HostOptions& options) {
  using engine::EngineLog;
  EngineLog::SetMinLevel(options.logLevel);
  std::error_code ec;
  std::filesystem::create_directories(options.persistentData, ec);
  engine::App::SetStreamingAssetsPath(std::filesystem::absolute(options.streamingAssets).string());
  engine::App::SetPersistentDataPath(std::filesystem::absolute(options.persistentData).string());
  engine::App::SetVersion(options.appVersion);

  engine::BuiltinResources::SetFolder(std::filesystem::absolute(options.builtinResources).string());
  // The first scene is built before any package is on the device, so its
  // texts (the loading panel's) can name only the application's own font.
  engine::SceneAssets::Add(kBuiltinFontAddress, engine::Font::Default());
  app::SimulatedDevice device;
  device.Install();
  if (!options.sdkAnswers.empty()) device.LoadAnswers(options.sdkAnswers);
  if (!options.galleryFolder.empty()) ScreenCaptureMgr::SetGalleryFolder(options.galleryFolder);
  JsEnvMgr::DebuggerPort = options.debuggerPort;
  JsEnvMgr::ScriptHeapLimitMb = options.scriptHeapMb;
  if (options.moduleKind == "extension")
    JsEnvMgr::ModuleKindMode = XOR::MixerLoader::Original | XOR::MixerLoader::FileExtension | XOR::MixerLoader::Content;

  if (!options.inputFile.empty()) {
    std::string inputText, error;
    if (!ReadFile(options.inputFile, &inputText)) {
      EngineLog::Error("cannot read the input file: " + options.inputFile);
      return 1;
    }
    auto timeline = engine::InputTimeline::Parse(inputText, &error);
    if (!timeline) {
      EngineLog::Error("input file " + options.inputFile + " refused: " + error);
      return 1;
    }
    engine::InputTimeline::Play(std::make_shared<engine::InputTimeline>(std::move(*timeline)));
  }

  app::RegisterHostComponents();
  // Every frame is painted, so the scripts can capture what the game shows.
  engine::Painter::EnsureInstalled();
  engine::FrameDriver::AddPreFrameHook([] { net::HttpService::Poll(); });
  // The SDK adapter binds its keys before the first scene loads; the
  // main-thread dispatcher is made once it has.
  VQ::SDK::SDKAdapter_Orvi::OnCreate();
  VQ::SDK::QuorvDispatcher::InstallStartupHook();

  std::string sceneText;
  if (!ReadFile(options.firstScene, &sceneText)) {
    EngineLog::Error("cannot read the first scene: " + options.firstScene);
    return 1;
  }
  const std::string sceneName = std::filesystem::path(options.firstScene).stem().string();
  if (!engine::Scenes::Register(sceneName, sceneText, options.firstScene)) return 1;  // the parser logged why
  RegisterSiblingScenes(options.firstScene);
  engine::Scenes::Load(sceneName);

  engine::FrameDriver::RealTimeLimits limits;
  limits.stop = [] { return engine::App::QuitRequested() || engine::App::ExitRequested().has_value(); };
  limits.maxFrames = options.maxFrames;
  limits.maxSeconds = options.maxSeconds;
  int64_t frames = engine::FrameDriver::RunRealTime(limits);
  app::SignalWatcher::LoopEnded();

  // Whatever ended the run, quit cleanly: quit notices run and preferences are saved.
  if (!engine::App::QuitRequested()) engine::App::Quit();
  // The script environment goes before the process does, so the engine under
  // it is torn down in order rather than abandoned at exit.
  if (auto* env = engine::Scenes::FindFirstActive<JsEnvMgr>()) env->DisposeEnv();
  const int status = engine::App::ExitRequested().value_or(0);
  EngineLog::Info("host stopped after " + std::to_string(frames) + " frames" +
                  (status ? " (exit status " + std::to_string(status) + ")" : ""));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  app::SignalWatcher::Start();
  engine::EngineLog::AddSink(std::make_shared<engine::StderrSink>());
  std::string error;
  auto options = app::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "tavrin-host: " << error << "\n" << app::HostUsage();
    return 2;
  }
  if (options->showHelp) {
    std::cout << app::HostUsage();
    return 0;
  }
  return Run(*options);
}
