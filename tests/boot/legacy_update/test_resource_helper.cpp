// The older bundle loader over bundle files in the persistent folder, and the
// fixed-step poller it waits with.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "boot/legacy_update/async_operation_manager.h"
#include "boot/legacy_update/resource_helper.h"
#include "platform/assets/atlas_payload.h"
#include "platform/assets/bundle_container.h"
#include "platform/engine/app.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/testing.h"
#include "tests/platform/engine/media_samples.h"

namespace {

namespace fs = std::filesystem;
using assets::AssetType;
using assets::BundleEntry;
using Utils::AsyncOperationManager;
using Utils::ResourceHelper;

// Copies the characters alone, with no terminating zero, so entries hold exactly the given text.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
// The picture is always 8 x 4 pixels, so sprite rectangles in the table have to fit inside that.
std::vector<uint8_t> Atlas(std::string_view table) { return assets::JoinAtlasPayload(table, media_samples::Png(8, 4)); }

// Bundles are written as real files into a folder of the test's own, which serves as the
// persistent path. Loads then run through the shared helper, and StepsUntil drives frames until
// the callbacks arrive.
class ResourceHelperTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = fs::temp_directory_path() / ("tavrin-reshelper-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    engine::App::SetPersistentDataPath(dir_.string());
    // The helper is shared by the whole process; releasing it keeps bundles opened by an earlier
    // test from answering here.
    ResourceHelper::Release();
    WriteBundle("ui", {{"ui/Panels/main.txt", AssetType::Text, Bytes("main text")},
                       {"hero", AssetType::Template, Bytes(R"({"name":"hero"})")},
                       {"clip", AssetType::Audio, Bytes("pcm")}});
    WriteBundle("icon", {{"A", AssetType::Atlas, Atlas(R"({"sprites":[{"name":"coin","rect":[0,0,8,4]}]})")},
                         {"B", AssetType::Atlas, Atlas(R"({"sprites":[{"name":"gem","rect":[0,0,2,2]}]})")}});
  }
  void TearDown() override {
    // Released before the folder goes, so that the helper lets go of its bundles while their files
    // still exist.
    ResourceHelper::Release();
    EngineTest::TearDown();
    fs::remove_all(dir_);
  }
  // The file name is the bundle name with nothing added. The temporary stream closes at the end of
  // the statement, so a load may follow directly.
  void WriteBundle(const std::string& name, std::vector<BundleEntry> entries) {
    auto bytes = assets::EncodeBundle(entries);
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
  }
  // Fixed-step frames until cond holds; the file read runs on the worker.
  template <class F>
  bool StepsUntil(F cond) {
    // The limit is real time, since the worker's file read takes real time, while each frame moves
    // the game clock by 0.02 s. The condition is tested once more at the end, so a timeout returns
    // false.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!cond() && std::chrono::steady_clock::now() < deadline) {
      Frame(0.02);
      std::this_thread::yield();
    }
    return cond();
  }
  fs::path dir_;
};

TEST_F(ResourceHelperTest, LoadsOfOneBundleInOneFrameShareItsOpenAndCallBackAtOneStep) {
  auto helper = ResourceHelper::GetInstance();
  ResourceHelper::Asset text, prefab;
  int64_t textStep = -1, prefabStep = -1;
  // No frame runs between the two requests, so the second one arrives while the bundle is still
  // opening and has to join that open.
  helper->LoadTextAssetAsync("main", "ui", [&](ResourceHelper::Asset a) {
    text = a;
    textStep = engine::FrameTime::FrameCount();
  });
  helper->LoadPrefabAsync("hero", "ui", [&](ResourceHelper::Asset a) {
    prefab = a;
    prefabStep = engine::FrameTime::FrameCount();
  });
  // Opening: a synchronous load returns none at once, its callback comes later.
  EXPECT_EQ(helper->LoadTextSync("main", "ui"), "");
  ASSERT_TRUE(StepsUntil([&] { return text && prefab; }));
  // Equal frame numbers show that both callbacks came from the same step.
  EXPECT_EQ(textStep, prefabStep);
  EXPECT_EQ(std::string(dynamic_cast<assets::TextAsset&>(*text).Text()), "main text");
  EXPECT_TRUE(prefab->IsA(assets::TemplateAsset::StaticClass()));
  // The bundle stays open: now the synchronous forms answer at once.
  EXPECT_EQ(helper->LoadTextSync("main", "ui"), "main text");
  EXPECT_EQ(helper->LoadPrefabSync("hero", "ui"), prefab);
  EXPECT_EQ(helper->LoadKindSync("clip", "ui", ResourceHelper::OfType(AssetType::Audio))->Type(), AssetType::Audio);
  // A name that exists with another type gives null. A name the bundle does not hold at all raises
  // instead, as the last line of this test shows.
  EXPECT_EQ(helper->LoadKindSync("clip", "ui", ResourceHelper::OfType(AssetType::Font)), nullptr);
  EXPECT_EQ(helper->LoadAudioSync("clip", "ui")->Name(), "clip");
  EXPECT_EQ(helper->LoadFontSync("clip", "ui"), nullptr);
  EXPECT_NE(helper->LoadObjectSync("hero", "ui"), nullptr);
  EXPECT_THROW(helper->LoadTextSync("nothing", "ui"), std::runtime_error);
}

TEST_F(ResourceHelperTest, AMissingBundleCallsBackWithNoneAndIsTriedAgainLater) {
  auto helper = ResourceHelper::GetInstance();
  // A flag is needed because the failed load also calls back, and a null result could not be told
  // from no call.
  bool called = false;
  ResourceHelper::Asset got;
  helper->LoadTextAssetAsync("late", "later", [&](ResourceHelper::Asset a) {
    called = true;
    got = a;
  });
  ASSERT_TRUE(StepsUntil([&] { return called; }));
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(helper->LoadKindSync("late", "later", ResourceHelper::TextKind()), nullptr);
  // The failure is not remembered: once the file exists, a synchronous load opens it within the
  // call, with no frame in between.
  WriteBundle("later", {{"late", AssetType::Text, Bytes("now here")}});
  EXPECT_EQ(helper->LoadTextSync("late", "later"), "now here");
}

TEST_F(ResourceHelperTest, TheFirstAtlasAnswersEveryIconLookup) {
  auto helper = ResourceHelper::GetInstance();
  std::shared_ptr<engine::Sprite> coin;
  bool called = false;
  helper->LoadIconAsync("coin", "A", "icon", [&](std::shared_ptr<engine::Sprite> s) {
    coin = s;
    called = true;
  });
  ASSERT_TRUE(StepsUntil([&] { return called; }));
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->PixelSize().x, 8);
  // Atlas B is never loaded: "gem" is looked up in A.
  EXPECT_EQ(helper->LoadIconSync("gem", "B", "icon"), nullptr);
  EXPECT_TRUE(log().Contains("<color=#ffff00>资源gem加载失败</color>"));
  EXPECT_EQ(helper->LoadIconSync("coin", "B", "icon"), coin);
}

TEST_F(ResourceHelperTest, NamesOfABundleAreBareAndUnusedAssetsUnload) {
  auto helper = ResourceHelper::GetInstance();
  // Folder and extension are dropped, so "ui/Panels/main.txt" is listed as "main", and the order
  // is that of the entries written.
  EXPECT_EQ(helper->GetFileNamesByBundleName("ui"), (std::vector<std::string>{"main", "hero", "clip"}));
  // Listing an absent bundle raises, whereas loading from one gives null.
  EXPECT_THROW(helper->GetFileNamesByBundleName("absent"), std::runtime_error);
  auto kept = helper->LoadPrefabSync("hero", "ui");
  // Only the raw pointer goes into the reference; the returned handle ends with this statement.
  // The test thus keeps hold of the prefab but not of the clip.
  engine::Ref<assets::AssetObject> dropped(helper->LoadKindSync("clip", "ui", ResourceHelper::ObjectKind()).get());
  helper->UnloadResources(true);
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_EQ(dropped.Get(), nullptr);
  // The bundle itself survives the unloading, so the clip can be loaded again.
  EXPECT_NE(helper->LoadKindSync("clip", "ui", ResourceHelper::ObjectKind()), nullptr);
  EXPECT_TRUE(helper->AssetExists("anything", "ui"));
}

TEST_F(ResourceHelperTest, PollerRemovalInsideAPassStillRunsOutsideItStops) {
  auto* poller = AsyncOperationManager::GetInstance();
  std::vector<std::string> ran;
  // Declared before the operations because the first one captures them by reference and reads
  // "second" only when it runs, after the assignment.
  std::shared_ptr<Utils::AsyncOperation> second, outside;
  poller->Add([&] {
    ran.push_back("first");
    poller->Remove(second);  // during the pass: second still runs in it
    // Added during a pass, so it waits for the next one. With no condition to test it counts as
    // finished, and its callback runs there.
    poller->Add(nullptr, [&] { ran.push_back("added"); });
    return true;
  }, nullptr);
  second = poller->Add([&] {
    ran.push_back("second");
    return false;
  }, nullptr);
  outside = poller->Add([&] {
    ran.push_back("outside");
    return false;
  }, [&] { ran.push_back("never"); });
  // A condition that throws is dropped without its completion callback, and the exception does not
  // leave RunPass.
  poller->Add([]() -> bool { throw std::runtime_error("dropped"); }, [&] { ran.push_back("never"); });
  poller->RunPass();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "outside"}));
  poller->Remove(outside);
  ran.clear();
  poller->RunPass();
  EXPECT_EQ(ran, (std::vector<std::string>{"added"}));
  // Nothing remains: "first" and "added" finished, "second" and "outside" were removed, and the
  // throwing one was dropped.
  EXPECT_EQ(poller->Count(), 0u);
}

}  // namespace
