// The streaming-asset file reader (disk and the Android asset branch over a
// fake asset manager) and the shipped bundle manifest's dependencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "boot/asset_manifest_data.h"
#include "boot/file_reader.h"
#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "platform/android/simulated_java.h"
#include "platform/android/streaming_assets_preset.h"
#include "platform/assets/bundle_container.h"
#include "runtime/errors.h"
#include "tests/boot/boot_fixture.h"

namespace boot_test {
namespace {

using GameFramework::Libs::FileReader;
using GameFramework::Libs::IAndroidAssets;
using GameFramework::Libs::IAssetInputStream;

// Reports only part of the file as available and hands out small pieces.
class TrickleStream : public IAssetInputStream {
 public:
  explicit TrickleStream(std::string bytes) : bytes_(std::move(bytes)) {}
  // At most 3 bytes are reported however many remain, so a reader that sizes its result by this
  // number would cut the file short.
  int64_t Available() override { return std::min<int64_t>(3, bytes_.size() - at_); }
  // The end is signalled by -1, as Java's InputStream does, and each call gives 5 bytes at most.
  // The 44-character text used below therefore takes nine reads, eight of 5 bytes and one of 4,
  // before the -1.
  int64_t Read(std::span<uint8_t> buffer) override {
    if (at_ >= bytes_.size()) return -1;
    const size_t n = std::min<size_t>({buffer.size(), 5, bytes_.size() - at_});
    std::copy_n(bytes_.begin() + at_, n, buffer.begin());
    at_ += n;
    return static_cast<int64_t>(n);
  }
  void Close() override { closed = true; }
  bool closed = false;

 private:
  std::string bytes_;
  size_t at_ = 0;
};

class FakeAssets : public IAndroidAssets {
 public:
  std::unique_ptr<IAssetInputStream> Open(const std::string& path) override {
    // The path is recorded before the lookup, so attempts to open a missing file are listed as
    // well.
    opened.push_back(path);
    auto it = files.find(path);
    if (it == files.end()) throw std::runtime_error("FileNotFoundException: " + path);
    return std::make_unique<TrickleStream>(it->second);
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> opened;
};

class FileReaderTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    assets_ = std::make_shared<FakeAssets>();
    FileReader::SetAndroidAssets(assets_);
    // As on a device: the streaming folder is a path inside the package.
    engine::App::SetStreamingAssetsPath("jar:file:///data/app/base.apk!/assets");
  }
  void TearDown() override {
    // The reader holds the asset manager in static state, so it is cleared here to keep the fake
    // from reaching later tests.
    FileReader::SetAndroidAssets(nullptr);
    BootTest::TearDown();
  }
  static std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
    // The marker keeps a failed read distinct from a file that exists but is empty.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<null>";
  }
  std::shared_ptr<FakeAssets> assets_;
};

TEST_F(FileReaderTest, AndroidReadLoopsUntilTheEndOfTheStream) {
  assets_->files["cfg/a.json"] = "a file longer than what is available at once";
  EXPECT_EQ(Text(FileReader::ReadStreamingFile("cfg/a.json")), "a file longer than what is available at once");
  // A name already in the streaming folder is used as it is.
  EXPECT_EQ(Text(FileReader::Read("jar:file:///data/app/base.apk!/assets/cfg/a.json")),
            "a file longer than what is available at once");
  // Both forms of the name reach the asset manager as the same path relative to the assets folder.
  EXPECT_EQ(assets_->opened, (std::vector<std::string>{"cfg/a.json", "cfg/a.json"}));
}

TEST_F(FileReaderTest, AndroidFailuresAreLoggedAndGiveNothing) {
  // On Android a failed read is logged and returns nothing. The disk branch raises an error
  // instead, so callers have to be ready for both.
  EXPECT_EQ(FileReader::ReadStreamingFile("missing.json"), std::nullopt);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "FileNotFoundException"));
  FileReader::SetAndroidAssets(nullptr);
  EXPECT_EQ(FileReader::ReadStreamingFile("x"), std::nullopt);
}

// With no asset manager of its own the reader goes through the Java access
// interface, as on a phone; the simulated Java side serves the folder.
TEST_F(FileReaderTest, AndroidReadGoesThroughTheJavaAssetManager) {
  auto java = std::make_shared<android::SimulatedJava>();
  android::PublisherSdkPreset device(*java);  // the running activity
  const std::filesystem::path folder = root_ / "base.apk!" / "assets";
  std::filesystem::create_directories(folder / "cfg");
  std::ofstream(folder / "cfg" / "b.json", std::ios::binary) << "through Java";
  // This file stands two levels above the assets folder, exactly where "../../secret.txt" leads,
  // so the refusal below cannot be put down to the file not existing.
  std::ofstream(root_ / "secret.txt") << "outside";
  android::StreamingAssetsPreset::Install(*java, folder.string());
  android::JavaRuntime::Install(java);
  // Clearing the fake set by the fixture is what sends the reader to the Java interface. The
  // streaming path must then name the folder that the simulated side serves.
  FileReader::SetAndroidAssets(nullptr);
  engine::App::SetStreamingAssetsPath(folder.string());

  EXPECT_EQ(Text(FileReader::ReadStreamingFile("cfg/b.json")), "through Java");
  std::vector<std::string> steps;
  for (const android::JavaCall& call : java->Calls()) {
    // Class lookups are left out, so the expected list holds only the field access and the method
    // calls, in order.
    if (call.kind != android::JavaCallKind::FindClass) steps.push_back(call.member + call.signature);
  }
  // There are two reads because the first delivers all 12 bytes and the second reports the end.
  // The close comes last, after the whole stream has been used up.
  EXPECT_EQ(steps, (std::vector<std::string>{"currentActivity" + android::ClassDescriptor("android.app.Activity"),
                                             "getAssets()Landroid/content/res/AssetManager;",
                                             "open(Ljava/lang/String;)Ljava/io/InputStream;", "available()I",
                                             "read([B)I", "read([B)I", "close()V"}));
  // Nothing outside the folder, nothing missing.
  EXPECT_EQ(FileReader::ReadStreamingFile("../../secret.txt"), std::nullopt);
  EXPECT_EQ(FileReader::ReadStreamingFile("cfg/none.json"), std::nullopt);
  // One exception is logged for each of the two reads above. A path that leaves the folder is
  // reported in the same way as a missing file.
  EXPECT_EQ(log().Count("java.io.FileNotFoundException"), 2u);
  // The Java runtime is installed for the whole process, so it has to be removed before other
  // tests run.
  android::JavaRuntime::Uninstall();
}

TEST_F(FileReaderTest, RelativePathTable) {
  // The result is the text after the first "assets/", up to the next one if there is a second.
  // Without any marker there is no relative path at all, and the result is empty instead of the
  // name unchanged.
  struct Case {
    const char* name;
    std::optional<std::string> relative;
  } cases[] = {
      {"jar:file:///x.apk!/assets/a/b.txt", "a/b.txt"},
      {"/assets/sub/assets/c.txt", "sub/"},  // cut at a second "assets/"
      {"/no/marker.txt", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FileReader::AndroidRelativePath(c.name), c.relative) << c.name;
}

TEST_F(FileReaderTest, OtherPlatformsReadTheDiskAndRaiseForMissingFiles) {
  // The fixture prepares the Android branch, so the platform and the streaming folder are both
  // switched here to reach the disk branch.
  engine::App::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  engine::App::SetStreamingAssetsPath((root_ / "streaming").string());
  WriteStreamingFile("b.txt", "disk bytes");
  EXPECT_EQ(Text(FileReader::Read("b.txt")), "disk bytes");
  EXPECT_EQ(Text(FileReader::Read((root_ / "streaming" / "b.txt").string())), "disk bytes");
  EXPECT_THROW(FileReader::Read("absent.txt"), std::runtime_error);
}

TEST_F(FileReaderTest, ManifestDependenciesAreTransitive) {
  AssetManifestData data;
  // Asking before a manifest has been loaded raises an error. An empty list would wrongly say that
  // the bundle has no dependencies.
  EXPECT_THROW(data.Find("a.bundle"), runtime::NullReferenceError);
  // The bundles a and b depend on each other, so the search must remember what it has visited in
  // order to end. Starting from a it finds b, then c through b, and leaves a itself out of the
  // result.
  const std::string json = R"({"a.bundle":["b.bundle"],"b.bundle":["c.bundle","a.bundle"],"c.bundle":[]})";
  std::vector<assets::BundleEntry> entries{
      {AssetManifestData::kManifestEntry, assets::AssetType::Text, std::vector<uint8_t>(json.begin(), json.end())}};
  auto bytes = assets::EncodeBundle(entries);
  engine::App::SetDataPath((root_ / "data").string());
  std::filesystem::create_directories(root_ / "data!assets");  // the package's folder in this layout
  // The suffix is appended as plain text because it continues the last part of the data path.
  // Joining it as a path would put a separator after "data" and miss the "data!assets" folder.
  std::ofstream((root_ / "data").string() + AssetManifestData::kManifestBundleSuffix, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  data.LoadManifest();
  ASSERT_TRUE(data.IsLoaded());
  EXPECT_EQ(data.Find("a.bundle"), (std::vector<std::string>{"b.bundle", "c.bundle"}));
  EXPECT_TRUE(data.Find("c.bundle").empty());
  AssetManifestData absent;
  // A missing manifest file does not raise an error. The object just stays unloaded, so IsLoaded
  // has to be checked before Find is used.
  absent.LoadManifestFrom((root_ / "none").string());
  EXPECT_FALSE(absent.IsLoaded());
}

}  // namespace
}  // namespace boot_test
