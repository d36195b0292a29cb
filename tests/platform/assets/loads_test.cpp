// Loads by address from a built-in package: types, dependencies, the
// decryption hook, reference counts and unloading.
#include "platform/assets/crc32.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "tests/platform/assets/package_fixture.h"

namespace assets_test {
namespace {

using assets::AssetObject;
using assets::EOperationStatus;
using assets::TemplateAsset;
using assets::TextAsset;

// Delivers at most `piece` bytes per read and records what was opened.
class ShortReadStream : public assets::XorFileStream {
 public:
  // The key goes straight to the base stream, so decoding is unchanged and only the size of each
  // read differs.
  ShortReadStream(const std::string& path, uint8_t key, int64_t piece)
      : XorFileStream(path, key), piece_(piece) {}
  // Only the count is clamped; the offset passes through. With a piece of 7, a request for 20
  // bytes brings at most 7, so a reader that takes one call for the whole content would be left
  // with a truncated bundle.
  int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override {
    return XorFileStream::Read(buffer, offset, std::min(count, piece_));
  }

 private:
  int64_t piece_;
};

// Stands in for the application's decryption hook. The list of names shows which bundles were
// opened and in what order, and that is how the tests tell a fresh read from a reuse.
class RecordingDecryption : public assets::IDecryptionServices {
 public:
  // Key and piece are read at each call, so a test can change them between two loads. The name is
  // recorded before the stream is made, so an open whose content later fails its check is counted
  // too. The result owns the stream.
  assets::DecryptResult LoadBundle(const assets::DecryptFileInfo& info) override {
    opened.push_back(info.bundleName);
    assets::DecryptResult result;
    result.stream = std::make_unique<ShortReadStream>(info.path, key, piece);
    return result;
  }
  std::vector<std::string> opened;
  uint8_t key = assets::kBundleXorKey;
  int64_t piece = 7;
};

class LoadsTest : public PackageTest {
 protected:
  // The built-in package has to be on disk before InitializeAsync, because offline mode takes its
  // version and manifest from the streaming folder. Waiting on the operation completes it without
  // running frames. The hook is kept in a member as well, so tests can inspect the same object the
  // package uses.
  void SetUp() override {
    PackageTest::SetUp();
    ShipBuiltin(SamplePackage("1.0.0"));
    decryption_ = std::make_shared<RecordingDecryption>();
    package_ = assets::PackageManager::CreatePackage(kPackage);
    assets::OfflinePlayModeParameters params;
    params.streamingRoot = StreamingDir().string();
    params.decryptionServices = decryption_;
    auto init = package_->InitializeAsync(params);
    init->WaitForAsyncComplete();
    ASSERT_EQ(init->Status(), EOperationStatus::Succeed) << init->Error();
    ASSERT_EQ(package_->GetPackageVersion(), "1.0.0");
  }

  std::shared_ptr<RecordingDecryption> decryption_;
  std::shared_ptr<assets::Package> package_;
};

// The class is given as a pointer to its StaticClass function, which lets one table hold different
// types and ask for the class only when a case runs.
struct TypeCase {
  const char* address;
  const assets::AssetClass& (*type)();
  bool loads;
};

TEST_F(LoadsTest, LoadChecksTheTypeOrABaseOfIt) {
  // Type checks follow the class hierarchy and not the exact class. "data/blob" was packed as
  // Bytes yet loads as TextAsset, while "ui/icon", packed as Sprite, loads as BytesAsset but not
  // as TextAsset.
  const TypeCase cases[] = {
      {"text/greeting", &TextAsset::StaticClass, true},
      {"text/greeting", &AssetObject::StaticClass, true},
      {"data/blob", &TextAsset::StaticClass, true},
      {"ui/icon", &assets::BytesAsset::StaticClass, true},
      {"ui/panel", &TemplateAsset::StaticClass, true},
      {"text/greeting", &TemplateAsset::StaticClass, false},
      {"ui/panel", &TextAsset::StaticClass, false},
      {"ui/icon", &TextAsset::StaticClass, false},
      {"no/such", &AssetObject::StaticClass, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " as " + std::string(c.type().name));
    auto handle = package_->LoadAssetSync(c.address, c.type());
    ASSERT_TRUE(handle->IsDone());
    EXPECT_EQ(handle->Status(), c.loads ? EOperationStatus::Succeed : EOperationStatus::Failed) << handle->Error();
    // A failed load still returns a finished handle, so callers have to look at the status or the
    // object and can't rely on a null handle.
    EXPECT_EQ(handle->AssetObject() != nullptr, c.loads);
    if (!c.loads) {
      EXPECT_FALSE(handle->Error().empty());
      EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "loading '" + std::string(c.address) +
                                                            "' failed: " + handle->Error()));
    }
  }
}

TEST_F(LoadsTest, ContentsSurviveShortReadsThroughTheHook) {
  auto text = package_->LoadAssetSync<TextAsset>("text/greeting");
  ASSERT_EQ(text->Status(), EOperationStatus::Succeed) << text->Error();
  EXPECT_EQ(text->GetAssetObject<TextAsset>()->Text(), "hello");
  auto blob = package_->LoadAssetSync<TextAsset>("data/blob");
  auto bytes = blob->GetAssetObject<TextAsset>()->Bytes();
  // The blob starts with a zero byte, so comparing all three bytes shows that the content is
  // carried by length and doesn't end at the first NUL.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), (std::vector<uint8_t>{0, 1, 2}));
  auto raw = package_->LoadRawFileSync("ui/icon");
  ASSERT_EQ(raw->Status(), EOperationStatus::Succeed) << raw->Error();
  EXPECT_EQ(raw->GetRawFileText(), "png?");
  EXPECT_TRUE(package_->CheckLocationValid("ui/panel"));
  EXPECT_FALSE(package_->CheckLocationValid("ui/panel2"));
}

TEST_F(LoadsTest, DependenciesLoadFirstAndBundlesOpenOnce) {
  auto panel = package_->LoadAssetSync<TemplateAsset>("ui/panel");
  ASSERT_EQ(panel->Status(), EOperationStatus::Succeed) << panel->Error();
  // ui.bundle depends on common.bundle, so asking for the panel opens common first. The greeting
  // lives in common, which is why the next load leaves the count at 2.
  EXPECT_EQ(decryption_->opened, (std::vector<std::string>{"common.bundle", "ui.bundle"}));
  auto text = package_->LoadAssetSync<TextAsset>("text/greeting");
  EXPECT_EQ(decryption_->opened.size(), 2u) << "common.bundle is already loaded";

  engine::SceneObject* copy = panel->GetAssetObject<TemplateAsset>()->Instantiate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Panel");
}

TEST_F(LoadsTest, DecodedContentMustMatchItsCrc) {
  // Flipping the lowest bit of the key flips the lowest bit of each decoded byte. The file on disk
  // stays intact, so the damage shows only in the decoded content.
  decryption_->key ^= 0x01;  // decodes every byte wrongly
  auto handle = package_->LoadAssetSync<TextAsset>("text/greeting");
  EXPECT_EQ(handle->Status(), EOperationStatus::Failed);
  EXPECT_NE(handle->Error().find("content CRC"), std::string::npos) << handle->Error();
  // The same XOR a second time restores the key. The second load has to open the bundle again to
  // see it, so a failed bundle must not stay cached.
  decryption_->key ^= 0x01;
  EXPECT_EQ(package_->LoadAssetSync<TextAsset>("text/greeting")->Status(), EOperationStatus::Succeed)
      << "a failed read is not kept";
}

TEST_F(LoadsTest, AsyncLoadCompletesInALaterFrame) {
  // The load may not finish inside the call, even though the data is local. The callback is
  // registered before the first frame and runs during it.
  auto handle = package_->LoadAssetAsync<TextAsset>("text/greeting");
  std::vector<std::string> seen;
  handle->Completed([&](assets::AssetHandle& h) { seen.push_back(h.GetAssetObject<TextAsset>()->Name()); });
  EXPECT_FALSE(handle->IsDone());
  EXPECT_EQ(handle->AssetObject(), nullptr);
  Frame();
  ASSERT_TRUE(handle->IsDone());
  EXPECT_EQ(seen, (std::vector<std::string>{"greeting"}));
  handle->Completed([&](assets::AssetHandle&) { seen.push_back("late"); });
  EXPECT_EQ(seen.size(), 2u) << "a callback added when done runs at once";

  auto forced = package_->LoadAssetAsync<TemplateAsset>("ui/panel");
  // Waiting finishes the load at once, without a frame in between.
  forced->WaitForAsyncComplete();
  EXPECT_EQ(forced->Status(), EOperationStatus::Succeed) << forced->Error();
  auto wrong = package_->LoadAssetAsync<TemplateAsset>("text/greeting");
  Frame();
  EXPECT_EQ(wrong->Status(), EOperationStatus::Failed);
}

TEST_F(LoadsTest, UnloadUnusedDestroysOnlyWhatNoHandleHolds) {
  auto kept = package_->LoadAssetSync<TemplateAsset>("ui/panel");
  auto dropped = package_->LoadAssetSync<TextAsset>("text/greeting");
  // These references observe the objects without keeping them alive, so they can show when the
  // package destroys them. A handle is what holds an asset.
  engine::Ref<AssetObject> keptRef = kept->AssetObject();
  engine::Ref<AssetObject> droppedRef = dropped->AssetObject();
  auto twice = package_->LoadAssetSync<TextAsset>("text/greeting");
  EXPECT_EQ(twice->AssetObject(), droppedRef.Get()) << "one object per asset";

  // Two handles hold the greeting. The first release leaves one, so the unload keeps the object;
  // the second leaves none and the next unload destroys it. Release clears its own handle
  // immediately, but destruction waits for UnloadUnusedAssets.
  dropped->Release();
  EXPECT_EQ(dropped->AssetObject(), nullptr);
  package_->UnloadUnusedAssets();
  EXPECT_TRUE(droppedRef) << "the second handle still holds it";
  twice->Release();
  package_->UnloadUnusedAssets();
  EXPECT_FALSE(droppedRef);
  EXPECT_TRUE(droppedRef.WasDestroyed());
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(decryption_->opened.size(), 2u) << "common.bundle stays: the panel's handle needs it";

  kept.reset();  // dropping the last reference releases it too
  package_->UnloadUnusedAssets();
  EXPECT_FALSE(keptRef);
  auto reloaded = package_->LoadAssetSync<TextAsset>("text/greeting");
  // The opens so far are common, ui and common again. Once the panel's handle was gone, nothing
  // needed common.bundle, so the unload dropped it along with ui.bundle.
  EXPECT_EQ(decryption_->opened.size(), 3u) << "the bundle was dropped and is read again";
  EXPECT_NE(reloaded->AssetObject(), nullptr);

  // Unlike UnloadUnusedAssets, this ignores handles: the reloaded asset is still held, and its
  // handle goes null all the same.
  package_->ForceUnloadAllAssets();
  EXPECT_EQ(reloaded->AssetObject(), nullptr);
}

TEST_F(LoadsTest, SceneLoadWaitsWhileSuspended) {
  // The last argument starts the load suspended. Progress then stops at 0.9 and no scene object
  // appears, however many frames run, until UnSuspend lets the next frame finish it.
  auto scene = package_->LoadSceneAsync("scenes/level1", engine::LoadMode::Single, true);
  Frames(3);
  EXPECT_FALSE(scene->IsDone());
  EXPECT_FLOAT_EQ(scene->Progress(), 0.9f);
  EXPECT_EQ(engine::FindFirstActive("Ground"), nullptr);
  EXPECT_TRUE(scene->UnSuspend());
  Frame();
  ASSERT_EQ(scene->Status(), EOperationStatus::Succeed) << scene->Error();
  EXPECT_TRUE(scene->SceneObject().IsValid());
  EXPECT_NE(engine::FindFirstActive("Ground"), nullptr);
  EXPECT_NE(engine::FindFirstActive("Sky"), nullptr);

  auto missing = package_->LoadSceneAsync("scenes/none");
  Frame();
  EXPECT_EQ(missing->Status(), EOperationStatus::Failed);
}

TEST_F(LoadsTest, DestroyedPackageFailsPendingLoadsAndDestroysAssets) {
  auto loaded = package_->LoadAssetSync<TextAsset>("text/greeting");
  engine::Ref<AssetObject> ref = loaded->AssetObject();
  auto pending = package_->LoadAssetAsync<TemplateAsset>("ui/panel");
  // Destroying the package settles the pending load right there, without a frame, so nobody is
  // left waiting on it. Handles may outlive the package: they lose their object but can still be
  // queried and released.
  assets::PackageManager::DestroyPackage(kPackage);
  EXPECT_EQ(pending->Status(), EOperationStatus::Failed);
  EXPECT_FALSE(ref);
  EXPECT_EQ(loaded->AssetObject(), nullptr);
  loaded->Release();  // after the package is gone: nothing to give back, no crash
}

}  // namespace
}  // namespace assets_test
