/*
 * Drives start-up through callbacks rather than in one run. OnCreate requests the local
 * configuration and registers two framework events; the parsed configuration fills AssetConfig and
 * starts package initialisation. BravaPackageInit then starts the language manager, and GameStart
 * requests the "main" script text and switches on the per-frame pump.
 */
#include "boot/boot.h"

#include "boot/core.h"
#include "boot/framework_events.h"
#include "boot/local_asset_config.h"
#include "boot/resource_mgr.h"
#include "boot/web_request_mgr.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "runtime/text/utf.h"
#include "script/js_env_mgr.h"
#include "script/mgrs.h"
#include "sdk/sdk_mgr.h"
#include "ui/language_manager.h"

namespace GameFramework {
namespace {

using engine::EngineLog;
using VQ::SDK::SdkMgr;

constexpr const char* kConfigFileName = "config.versioncfg";
const std::string kRule(110, '-');

const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

Boot::Boot() : engine::Component(engine::StepMask::Frame) {}

kit::IArchitecture* Boot::GetArchitecture() const { return Core::Interface(); }

void Boot::OnCreate() {
  SdkMgr::AssetBundleVersion = "Sandbox";
  Core::Behaviour = this;
  Core::IsDebug = IsDebug;
  Core::IsJeskDebug = IsJeskDebug;
  LoadLocalConfig();
  // The first registration creates the framework root and its three systems.
  RegisterEvent<CoreSystem::BravaPackageInit>([this](const auto&) { OnBravaPackageInit(); })
      .UnRegisterWhenDestroyed(GetSceneObject());
  RegisterEvent<CoreSystem::GameStart>([this](const auto&) { OnGameStart(); })
      .UnRegisterWhenDestroyed(GetSceneObject());
  quitListener_ = engine::App::AddQuitListener([this] { OnApplicationQuit(); });
}

// The quit listener captures a raw this, so it has to be removed before the object goes away. Zero
// means none is registered, which makes a second call harmless.
void Boot::OnDestroy() {
  if (quitListener_) engine::App::RemoveListener(quitListener_);
  quitListener_ = 0;
}

void Boot::LoadLocalConfig() {
  std::string url = engine::App::PathCombine(engine::App::StreamingAssetsPath(), kConfigFileName);
  // The request takes a URL, so on iOS the joined path gets a file scheme; other platforms use the
  // path as it comes.
  if (engine::App::Platform() == engine::RuntimePlatform::IPhone) url = "file://" + url;
  // The reply can arrive after this object is destroyed. The callbacks hold a Ref instead of this,
  // and a null Get() drops the reply.
  engine::Ref<Boot> self(this);
  Mgrs::WebRequest()->StartHttpRequest(
      url,
      [self](const std::string& s) {
        if (Boot* boot = self.Get()) boot->OnLocalConfig(s);
      },
      [self] {
        if (Boot* boot = self.Get()) boot->OnLocalConfigFailed();
      });
}

void Boot::OnLocalConfig(const std::string& s) {
  // Declared outside the try block so the handler can log it; it is still empty if the trimming
  // itself threw.
  std::string trimmed;
  try {
    EngineLog::Info("Boot.LoadLocalConfigs = " + s);
    trimmed = TrimConfigText(s);
    EngineLog::Info("After trim, length: " + std::to_string(text::Utf16Length(trimmed)));
    auto config = ReadLocalAssetConfig(trimmed);
    if (!config) {
      EngineLog::Error("Failed to parse JSON: config is null");
      return;
    }
    // These values replace the editor's, missing ones included, so a field can become empty here.
    // They must be in place before GameStart(), which passes AssetConfig on to the package.
    AssetConfig.Version = config->Version;
    AssetConfig.DefaultPackageName = config->DefaultPackageName;
    AssetConfig.HostServerIp = config->HostServer;
    SdkMgr::AssetBundleVersion = config->Version;
    GameStart();
  } catch (const std::exception& e) {
    // One guarded block: a failure in the game's start is reported the same way.
    EngineLog::Error(std::string("JSON parse error: ") + e.what());
    EngineLog::Error("Stack trace:    at GameFramework.Boot.LoadLocalConfigs");
    EngineLog::Error("JSON string: " + trimmed);
  }
}

void Boot::OnLocalConfigFailed() {
  EngineLog::Error(std::string("miss local stream asset config file => ") + kConfigFileName);
}

void Boot::GameStart() {
  // Until this assignment the pointer is null, so quitting earlier destroys nothing.
  _resSystem = GetSystem<CoreSystem::IResSystem>();
  // Overrides whatever debug flags and play mode the editor set, ahead of the log lines and the
  // package initialisation that read them.
  Core::IsDebug = false;
  Core::IsJeskDebug = false;
  AssetConfig.PlayMode = CoreSystem::EPlayMode::HostPlayMode;
  EngineLog::Info("[Debug.Info] ------------------------------(Url: " + AssetConfig.HostServerIp.value_or("") +
                  ")---------------------------------");
  EngineLog::Info(std::string("[Debug.Info] PlayMode: ") + CoreSystem::PlayModeName(AssetConfig.PlayMode) +
                  " | IsDebug: " + BoolText(Core::IsDebug) + " | IsJeskDebug: " + BoolText(Core::IsJeskDebug) +
                  " | Config.Version" + AssetConfig.Version.value_or(""));
  EngineLog::Info("[Debug.Info] " + kRule);
  engine::FrameTime::SetTargetFrameRate(AppFrameRate);
  // The configuration goes in by value, so changing AssetConfig afterwards does not affect the
  // running initialisation.
  StartRoutine(_resSystem->BravaAssetSystem()->InitializePackage(AssetConfig));
}

void Boot::OnBravaPackageInit() { LanguageManager::GetInstance()->StartInit(); }

void Boot::OnGameStart() {
  EngineLog::Info("开始初始化ts代码集");
  engine::Ref<Boot> self(this);
  // The boot object owns the script bundle: it stays loaded while the boot object lives.
  AAHelper::ResourceMgr::LoadAssetAsync<assets::TextAsset>("main", this, [self](assets::TextAsset* asset) {
    if (!self) return;
    if (!asset) {
      EngineLog::Error("script bundle \"main\" is missing or is not a text asset; scripts not started");
      return;
    }
    EngineLog::Info("加载ts代码...");
    JsEnvMgr* env = JsEnvMgr::GetInstance();
    // The text is copied out of the asset and stored before StartMainTs(), so the environment has
    // its code when it starts.
    env->_jsCode = std::string(asset->Text());
    env->StartMainTs();
    EngineLog::Info("ts代码加载完成, 进入游戏逻辑");
  });
  // Set when the load has been requested, not when it ends, so the resource system is already
  // pumped while "main" may still be loading. It stays set even if the script turns out to be
  // missing.
  _bIsStart = true;
}

void Boot::OnFrame() {
  if (_bIsStart) StartRoutine(DoUpdate());
}

// Has no suspension point, so once it runs it completes a whole update in one step.
engine::Routine Boot::DoUpdate() {
  if (_resSystem) _resSystem->DoUpdate(static_cast<float>(engine::FrameTime::DeltaTime()));
  co_return;
}

void Boot::OnApplicationQuit() {
  // Destroy() is reached through a cast to ICanDestroySystem. A null pointer or a system without
  // that interface gives a null result and is skipped.
  if (auto destroyable = std::dynamic_pointer_cast<CoreSystem::ICanDestroySystem>(_resSystem))
    destroyable->Destroy();
}

}  // namespace GameFramework
