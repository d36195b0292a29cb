// Damaged and unusable files in the device cache: each is found, said in the
// log, moved out of the cache, and fetched again; the start goes on.
#include <fstream>

#include "platform/assets/crc32.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/manifest.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/xor_transform.h"
#include "tests/platform/assets/package_fixture.h"

namespace assets_test {
namespace {

using assets::EOperationStatus;
using assets::TextAsset;
namespace fs = std::filesystem;

// Each test begins with a complete cache, damages one part of it on disk, and then starts the
// package again to see how the damage is noticed and repaired.
class DamagedCacheTest : public PackageTest {
 protected:
  // Version 2.0.0 published, fetched and stored whole, as after a first start.
  void CompleteFirstStart() {
    // Kept in built_, because the tests take file names, sizes and checksums from its manifest.
    built_ = Publish(SamplePackage("2.0.0"));
    auto package = StartHost();
    ASSERT_TRUE(UpdateToRemote(*package));
    // The second argument is the number of retries. With 0 a single failed transfer fails the
    // download, so the setup cannot hide one.
    auto downloader = package->CreateResourceDownloader(10, 0, 5);
    ASSERT_TRUE(Download(*downloader));
    ASSERT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
  }
  // The bundle that holds text/greeting. The reference points into built_, so it is valid only
  // after CompleteFirstStart has filled that.
  const assets::ManifestBundle& Common() const { return built_.manifest.bundles[0]; }
  fs::path CommonPath() const { return Layout().BundlePath(Common().file); }
  fs::path DamagedDir() const { return Layout().root / "damaged"; }
  size_t Requests(const std::string& file) { return Server().RequestCount("/" + file); }

  // Changes one byte in place and leaves the file size alone, so a check by size cannot notice it.
  // Opening for both reading and writing matters, as writing alone would empty the file.
  void FlipByte(const fs::path& path, std::streamoff at) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(at);
    char c = 0;
    file.get(c);
    // Reading moved the shared position one byte on, and a file stream needs a seek between
    // reading and writing.
    file.seekp(at);
    file.put(static_cast<char>(c ^ 0x20));
  }

  // Returns the handle once it is done, or after a reported timeout; whether the load succeeded is
  // left to the caller.
  std::shared_ptr<assets::AssetHandle> LoadGreeting(assets::Package& package) {
    auto handle = package.LoadAssetAsync<TextAsset>("text/greeting");
    EXPECT_TRUE(FramesUntil([&] { return handle->IsDone(); }));
    return handle;
  }

  pack::BuiltPackage built_;
};

TEST_F(DamagedCacheTest, FlippedByteIsLoggedSetAsideAndFetchedAgainAtOnceWhenOnline) {
  CompleteFirstStart();
  FlipByte(CommonPath(), 40);
  auto package = StartHost();
  // The size still fits the manifest, so nothing is counted as missing here; the damage comes to
  // light when the bundle is loaded.
  EXPECT_EQ(package->CreateResourceDownloader()->TotalDownloadCount(), 0) << "the start-up check stays cheap";
  // Taken just before the load, so the difference afterwards is the repair alone.
  const size_t before = Requests(Common().file);

  auto handle = LoadGreeting(*package);
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
  EXPECT_EQ(handle->GetAssetObject<TextAsset>()->Text(), "hello");
  EXPECT_EQ(Requests(Common().file), before + 1);
  // The expected value is contentCrc, which is taken over the decoded bytes and not over the file
  // as stored.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "does not match the expected " + assets::FormatCrc(Common().contentCrc)));
  EXPECT_TRUE(log().Contains(CommonPath().string()));
  EXPECT_TRUE(fs::exists(DamagedDir() / Common().file)) << "kept aside, out of the cache";
  ExpectCacheVerified({&built_.manifest});
}

TEST_F(DamagedCacheTest, FlippedByteOfflineFailsWithItsReasonAndIsFetchedOnTheNextStart) {
  CompleteFirstStart();
  FlipByte(CommonPath(), 40);
  // A start without the server: the package cannot fetch the file now.
  assets::PackageManager::DestroyPackage(kPackage);
  auto offline = assets::PackageManager::CreatePackage(kPackage);
  assets::HostPlayModeParameters host;
  host.persistentRoot = PersistentDir().string();
  host.streamingRoot = StreamingDir().string();
  // Main and fallback both point at a local port where no server is expected, so the repair has
  // nowhere to fetch from.
  host.remoteServices = std::make_shared<assets::BaseUrlRemoteServices>("http://127.0.0.1:1", "http://127.0.0.1:1");
  offline->InitializeAsync(host)->WaitForAsyncComplete();
  auto sync = offline->LoadAssetSync<TextAsset>("text/greeting");
  EXPECT_EQ(sync->Status(), EOperationStatus::Failed);
  // The error has to carry both halves: what was wrong with the file, and that replacing it
  // failed.
  EXPECT_NE(sync->Error().find("content CRC"), std::string::npos) << sync->Error();
  EXPECT_NE(sync->Error().find("fetching it again failed"), std::string::npos) << sync->Error();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "loading 'text/greeting' failed: "));
  EXPECT_FALSE(fs::exists(CommonPath())) << "a file that failed once is never trusted again";

  auto package = StartHost();
  auto downloader = package->CreateResourceDownloader(10, 0, 5);
  // One file, because the damaged bundle left the cache during the offline start while the others
  // stayed.
  ASSERT_EQ(downloader->TotalDownloadCount(), 1);
  EXPECT_EQ(downloader->Files()[0].file, Common().file);
  ASSERT_TRUE(Download(*downloader));
  auto handle = LoadGreeting(*package);
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
}

// A cached file of the wrong size is not on the device: counted, fetched, loaded.
class CachedSizeTest : public DamagedCacheTest, public ::testing::WithParamInterface<int> {};

TEST_P(CachedSizeTest, PaddedOrTruncatedBundleIsFetchedAgain) {
  CompleteFirstStart();
  const uint64_t size = fs::file_size(CommonPath());
  // The parameter is added to the size: 7 pads the file, -1 and -30 cut it. A negative int wraps
  // when converted to uint64_t, and the sum wraps back, so size + -1 is size - 1.
  fs::resize_file(CommonPath(), size + GetParam());
  auto package = StartHost();
  auto downloader = package->CreateResourceDownloader(10, 0, 5);
  // Unlike a flipped byte, a wrong size is seen when the downloader is created, before anything is
  // loaded.
  ASSERT_EQ(downloader->TotalDownloadCount(), 1);
  EXPECT_EQ(downloader->Files()[0].file, Common().file);
  ASSERT_TRUE(Download(*downloader));
  ASSERT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
  EXPECT_EQ(fs::file_size(CommonPath()), size);
  auto handle = LoadGreeting(*package);
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
}

INSTANTIATE_TEST_SUITE_P(Cases, CachedSizeTest, ::testing::Values(7, -1, -30));

// A stored file that has become a folder: set aside, and the start goes on as
// a first start does, up to a complete download.
enum class Unusable { VersionFolder, ManifestFolder, HashFolder, BundlesFolderIsAFile };

class UnusableStoredFileTest : public DamagedCacheTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableStoredFileTest, IsSetAsideAndTheStartGoesOn) {
  CompleteFirstStart();
  fs::path victim;
  switch (GetParam()) {
    case Unusable::VersionFolder: victim = Layout().VersionPath(); break;
    case Unusable::ManifestFolder: victim = Layout().ManifestPath(kPackage, "2.0.0"); break;
    case Unusable::HashFolder: victim = Layout().HashPath(kPackage, "2.0.0"); break;
    case Unusable::BundlesFolderIsAFile: victim = Layout().BundlesDir(); break;
  }
  // The old entry has to go first, because a file cannot be created where a folder is, nor a
  // folder where a file is. For BundlesDir this also deletes the cached bundles.
  fs::remove_all(victim);
  if (GetParam() == Unusable::BundlesFolderIsAFile) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // package starts.
    std::ofstream(victim) << "not a folder";
  } else {
    // Creates victim itself as a folder too. The inner folder keeps it from being empty, so
    // removing an empty directory would not be enough to clear it.
    fs::create_directories(victim / "inside");
  }
  auto package = StartHost();
  // The fragment stops before the expected kind, so one check serves all four cases.
  EXPECT_TRUE(log().Contains(victim.string() + " is not a"));
  EXPECT_TRUE(fs::exists(DamagedDir() / victim.filename()));
  ASSERT_TRUE(UpdateToRemote(*package));
  auto downloader = package->CreateResourceDownloader(10, 0, 5);
  ASSERT_TRUE(Download(*downloader));
  ASSERT_EQ(downloader->Status(), EOperationStatus::Succeed) << downloader->Error();
  auto handle = LoadGreeting(*package);
  ASSERT_EQ(handle->Status(), EOperationStatus::Succeed) << handle->Error();
  // Started without another update, so the version must come from what the repaired cache has
  // stored.
  auto restarted = StartHost();
  EXPECT_EQ(restarted->GetPackageVersion(), "2.0.0");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableStoredFileTest,
                         ::testing::Values(Unusable::VersionFolder, Unusable::ManifestFolder, Unusable::HashFolder,
                                           Unusable::BundlesFolderIsAFile));

// A container damaged inside, published with matching checksums: the load
// fails, and the host log says where the container broke.
TEST_F(DamagedCacheTest, DamagedContainerSaysWhyInTheLog) {
  auto built = pack::BuildPackage(SamplePackage("1.0.0"));
  // The first bundle in the manifest and the first built file belong together and are changed in
  // step. Files 3 and 4, rewritten below, are the manifest and its hash.
  auto& bundle = built.manifest.bundles[0];
  auto& stored = built.files[0].bytes;
  // Keeps the header with its count of 3 and 12 bytes of index, where three entries need at least
  // 57.
  stored.resize(20);
  std::vector<uint8_t> decoded = stored;
  // Bundles are stored XOR-transformed. contentCrc covers the decoded bytes and fileCrc the stored
  // ones, so both must be recomputed for the load to get past the checksums to the container.
  assets::XorBytes(decoded);
  bundle.size = stored.size();
  bundle.contentCrc = assets::Crc32(decoded);
  bundle.fileCrc = assets::Crc32(stored);
  // The file name is derived from fileCrc, so it follows the new checksum, in the manifest and in
  // the file list alike.
  bundle.file = built.files[0].name = assets::BundleFileName(bundle.name, bundle.fileCrc);
  // Written after the last change to the bundle entry, and before the hash, which is computed from
  // this text.
  const std::string text = assets::WriteManifest(built.manifest);
  built.files[3].bytes.assign(text.begin(), text.end());
  const std::string hash = assets::WriteHashFile(text);
  built.files[4].bytes.assign(hash.begin(), hash.end());
  pack::WritePackage(built, BuiltinDir());

  auto package = assets::PackageManager::CreatePackage(kPackage);
  // Offline play is given no server and no cache folder, so the built-in file is the one source
  // and the failure stands.
  assets::OfflinePlayModeParameters params;
  params.streamingRoot = StreamingDir().string();
  package->InitializeAsync(params)->WaitForAsyncComplete();
  auto handle = package->LoadAssetSync<TextAsset>("text/greeting");
  EXPECT_EQ(handle->Status(), EOperationStatus::Failed);
  EXPECT_NE(handle->Error().find("is damaged: bundle: entry count 3 exceeds what 20 bytes can hold"), std::string::npos) << handle->Error();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "loading 'text/greeting' failed: " + handle->Error()));
  EXPECT_TRUE(fs::exists(BuiltinDir() / bundle.file)) << "a built-in file is read-only";
}

}  // namespace
}  // namespace assets_test
