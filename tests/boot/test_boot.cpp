// The start-up object: configuration read, applied and reported; the
// framework root and its systems; the per-frame pump; quit.
#include <gtest/gtest.h>

#include <vector>

#include "boot/boot.h"
#include "boot/framework_events.h"
#include "boot/res_system.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"
#include "sdk/sdk_mgr.h"
#include "tests/boot/boot_fixture.h"
#include "ui/language_manager.h"

namespace boot_test {
namespace {

using GameFramework::Boot;
using GameFramework::Core;
using namespace GameFramework::CoreSystem;
using engine::LogLevel;

const std::string kRuleLine = "[Debug.Info] " + std::string(110, '-');

class BootConfigTest : public BootTest {
 protected:
  // Adding the component to an active object runs its creation at once, so the Boot returned has
  // already built the framework root. It lives on its scene object and must not be used after that
  // object is destroyed.
  Boot* StartBoot() {
    engine::SceneObject* holder = engine::SceneObject::Create("Boot");
    return holder->Add<Boot>();
  }
  // Runs until the configuration request has been answered either way.
  void AwaitConfig() {
    // One of these lines appears whichever way the request ends. The result of the wait is not
    // checked here, so a configuration that never arrives shows up only in the caller's
    // expectations.
    FramesUntil([&] {
      return log().Contains("After trim, length: ") || log().Contains("miss local stream asset config file");
    });
  }
};

struct ConfigCase {
  const char* label;
  std::string text;
  // An empty optional means that the field itself must be empty afterwards, which is different
  // from still holding its default.
  std::optional<std::string> host, package, version;  // expected AssetConfig afterwards
  std::vector<std::pair<LogLevel, std::string>> lines;  // expected log lines (fragments)
  bool started;                                         // the package start was reached
};

// The rows separate two outcomes. A parsed object replaces the settings, so a missing HostServer
// leaves the host empty, not at its default, and unknown keys are ignored. A text that is null,
// malformed or not an object leaves all the defaults in place and the package start is not
// reached. In the first row two invisible marks of 3 bytes each stand at both ends, so 88 bytes
// are stored and the trimmed length is 76.
std::vector<ConfigCase> ConfigCases() {
  const std::string full = R"({"HostServer":"http://cdn.test","DefaultPackageName":"Game","Version":"2.5"})";
  return {
      {"bom_and_zero_width_space", "\xEF\xBB\xBF\xE2\x80\x8B" + full + "\xE2\x80\x8B\xEF\xBB\xBF",
       "http://cdn.test", "Game", "2.5",
       {{LogLevel::Plain, "After trim, length: " + std::to_string(full.size())},
        {LogLevel::Plain, "[Debug.Info] ------------------------------(Url: http://cdn.test)---------------------------------"},
        {LogLevel::Plain, "[Debug.Info] PlayMode: HostPlayMode | IsDebug: False | IsJeskDebug: False | Config.Version2.5"},
        {LogLevel::Plain, kRuleLine}},
       true},
      {"no_host_server", R"({"DefaultPackageName":"Game","Version":"3","Extra":1})", std::nullopt, "Game", "3",
       {{LogLevel::Plain, "(Url: )"}}, true},
      {"json_null", "null", "http://127.0.0.1:8080", "DefaultPackage", "V1.0",
       {{LogLevel::Error, "Failed to parse JSON: config is null"}}, false},
      {"malformed", R"({"HostServer": )", "http://127.0.0.1:8080", "DefaultPackage", "V1.0",
       {{LogLevel::Error, "JSON parse error: "}, {LogLevel::Error, "Stack trace: "},
        {LogLevel::Error, R"(JSON string: {"HostServer": )"}},
       false},
      {"array", R"([{"HostServer":"x"}])", "http://127.0.0.1:8080", "DefaultPackage", "V1.0",
       {{LogLevel::Error, "JSON parse error: "}, {LogLevel::Error, R"(JSON string: [{"HostServer":"x"}])"}}, false},
  };
}

TEST_F(BootConfigTest, ConfigurationTextsTable) {
  for (const ConfigCase& c : ConfigCases()) {
    SCOPED_TRACE(c.label);
    // Each row gets a fresh fixture. The framework has already called SetUp once and calls
    // TearDown after the loop, so tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    WriteStreamingFile("config.versioncfg", c.text);
    Boot* boot = StartBoot();
    // No frame has run yet, so this is the value set before the configuration is applied. Rows
    // that fail must still show it at the end.
    EXPECT_EQ(VQ::SDK::SdkMgr::AssetBundleVersion, "Sandbox");
    AwaitConfig();
    // The text is logged as it was read, before trimming, so the invisible marks are part of the
    // expected line.
    EXPECT_TRUE(log().Contains(LogLevel::Plain, "Boot.LoadLocalConfigs = " + c.text));
    for (auto& [level, line] : c.lines) EXPECT_TRUE(log().Contains(level, line)) << line;
    EXPECT_EQ(boot->AssetConfig.HostServerIp, c.host);
    EXPECT_EQ(boot->AssetConfig.DefaultPackageName, c.package);
    EXPECT_EQ(boot->AssetConfig.Version, c.version);
    EXPECT_EQ(log().Contains("[Debug.Info] PlayMode: "), c.started);
    if (c.started) {
      EXPECT_EQ(VQ::SDK::SdkMgr::AssetBundleVersion, c.version);
      EXPECT_EQ(boot->AssetConfig.PlayMode, EPlayMode::HostPlayMode);
      EXPECT_EQ(engine::FrameTime::TargetFrameRate(), 60);
    } else {
      EXPECT_EQ(VQ::SDK::SdkMgr::AssetBundleVersion, "Sandbox");
    }
  }
}

TEST_F(BootConfigTest, MissingConfigurationFileStopsWithBothErrors) {
  StartBoot();
  AwaitConfig();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "res url err = "));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "miss local stream asset config file => config.versioncfg"));
  // None of the report lines may appear, which shows that the start-up ended at the missing file.
  EXPECT_FALSE(log().Contains("[Debug.Info]"));
}

TEST_F(BootConfigTest, CreationBuildsTheRootAndItsSystemsInOrder) {
  StartBoot();
  ASSERT_TRUE(Core::Exists());
  auto* root = Core::Interface();
  const auto systems = root->SystemsInInitOrder();
  ASSERT_EQ(systems.size(), 3u);
  // Both sides are cast to the common base so that the pointers can be compared. The check is for
  // the same object, not just for the same type.
  EXPECT_EQ(systems[0], std::static_pointer_cast<kit::ISystem>(root->GetSystem<IResSystem>()));
  EXPECT_EQ(systems[1], std::static_pointer_cast<kit::ISystem>(root->GetSystem<IHotUpdateSystem>()));
  EXPECT_EQ(systems[2], std::static_pointer_cast<kit::ISystem>(root->GetSystem<IBravaAssetSystem>()));
  EXPECT_NE(dynamic_cast<ResSystem*>(systems[0].get()), nullptr);
  EXPECT_EQ(log().Count("resource system"), 1u);
  EXPECT_NE(Core::Behaviour.Get(), nullptr);
}

TEST_F(BootConfigTest, EditorDebugFlagsAreCopiedThenSwitchedOff) {
  WriteStreamingFile("config.versioncfg", R"({"Version":"1"})");
  engine::SceneObject* holder = engine::SceneObject::Create("Boot");
  // An inactive holder puts off the component's creation. Without this, creation would run inside
  // Add and copy the flags before the test could set them.
  holder->SetActive(false);
  Boot* boot = holder->Add<Boot>();
  boot->IsDebug = true;
  boot->IsJeskDebug = true;
  boot->AssetConfig.PlayMode = EPlayMode::OfflinePlayMode;
  holder->SetActive(true);  // creation runs now, with the editor values set
  EXPECT_TRUE(Core::IsDebug);
  EXPECT_TRUE(Core::IsJeskDebug);
  AwaitConfig();
  // The flags are already off when the settings are reported, while the copies in Core were taken
  // earlier, at creation. PlayMode is likewise overwritten, whatever was set on the object.
  EXPECT_TRUE(log().Contains("| IsDebug: False | IsJeskDebug: False |"));
  EXPECT_EQ(boot->AssetConfig.PlayMode, EPlayMode::HostPlayMode);
}

TEST_F(BootConfigTest, BravaPackageInitStartsTheLanguageManager) {
  StartBoot();
  // The event is sent by hand and no configuration file is written, so this relies on Boot having
  // subscribed during its creation.
  Core::Interface()->SendEvent(BravaPackageInit{});
  EXPECT_TRUE(LanguageManager::GetInstance()->InitStarted());
}

// Records the pump's ticks in place of the resource system.
class RecordingResSystem : public ResSystem {
 public:
  void DoUpdate(float ftick) override { ticks.push_back(ftick); }
  void Destroy() override { ++destroyed; }
  std::vector<float> ticks;
  int destroyed = 0;
};

class BootPumpTest : public BootConfigTest {
 protected:
  void SetUp() override {
    // The order matters. The file must exist before Boot asks for it, and creation registers a
    // resource system of its own, so the recorder can take that place only after StartBoot.
    BootConfigTest::SetUp();
    WriteStreamingFile("config.versioncfg", R"({"Version":"1"})");
    StartBoot();
    recorder_ = std::make_shared<RecordingResSystem>();
    Core::Interface()->RegisterSystem<IResSystem>(recorder_);
    AwaitConfig();
  }
  std::shared_ptr<RecordingResSystem> recorder_;
};

TEST_F(BootPumpTest, PumpsScaledTimeOnlyFromGameStart) {
  Frames(3);
  EXPECT_TRUE(recorder_->ticks.empty());
  Core::Interface()->SendEvent(GameStart{});
  EXPECT_TRUE(log().Contains("开始初始化ts代码集"));
  // Ticks are frame time multiplied by the time scale. At scale 1 a frame of 0.5 s gives 0.5, and
  // at scale 0 it gives 0. The pump still calls the system while paused, which is why the count
  // goes on to 4.
  Frames(2, 0.5);
  ASSERT_EQ(recorder_->ticks.size(), 2u);
  EXPECT_FLOAT_EQ(recorder_->ticks[1], 0.5f);
  engine::FrameTime::SetTimeScale(0);
  Frames(2, 0.5);
  ASSERT_EQ(recorder_->ticks.size(), 4u);
  EXPECT_FLOAT_EQ(recorder_->ticks[3], 0.0f);  // paused: the clean-up clocks stand still
}

TEST_F(BootPumpTest, MissingScriptBundleIsLoggedAndNothingStarts) {
  // The fixture provides no script bundle, so the GameStart handler must report the error and
  // return before it logs that loading has begun.
  Core::Interface()->SendEvent(GameStart{});
  EXPECT_TRUE(log().Contains(LogLevel::Error, "script bundle \"main\""));
  EXPECT_FALSE(log().Contains("加载ts代码..."));
}

TEST_F(BootPumpTest, QuitShutsTheResourceSystemDown) {
  engine::App::Quit();
  // Destroy has to be called exactly once, so quitting must not reach the same system by two
  // routes.
  EXPECT_EQ(recorder_->destroyed, 1);
}

TEST_F(BootConfigTest, QuitBeforeTheConfigurationIsAppliedDoesNothing) {
  WriteStreamingFile("config.versioncfg", R"({"Version":"1"})");
  // No frame runs between creation and Quit, so the configuration request is still unanswered and
  // the quit handler has to cope with a start-up that is only half done.
  StartBoot();
  EXPECT_NO_THROW(engine::App::Quit());
  EXPECT_FALSE(log().Contains(LogLevel::Error, ""));
}

TEST_F(BootConfigTest, DestroyedBootNoLongerReceivesEvents) {
  Boot* boot = StartBoot();
  // The boot pointer dangles from here on. The subscriptions must end together with the object, or
  // the next event would call into a destroyed Boot.
  engine::DestroyImmediate(boot->GetSceneObject());
  Core::Interface()->SendEvent(GameStart{});
  EXPECT_FALSE(log().Contains("开始初始化ts代码集"));
}

}  // namespace
}  // namespace boot_test
