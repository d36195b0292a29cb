/*
 * Keeps the state behind one package: the active manifest, the folders its files come from, the
 * table of loaded bundles and the running operations. Initialize chooses folders and a first
 * manifest by play mode. A load then runs from AcquireByAddress through AcquireBundles and
 * ReadBundle to AcquireAsset, and the chain of bundles it returns is what keeps them loaded. A
 * cached file that fails its check is moved aside and, where remote services allow, fetched again.
 * Update steps the operations once per pass, and Destroy lets them see the end before the bundles
 * and manifest go.
 */
#include "platform/assets/package_core.h"

#include <algorithm>
#include <system_error>

#include "platform/assets/builtin_query.h"
#include "platform/assets/cache_files.h"
#include "platform/assets/crc32.h"
#include "platform/assets/format_error.h"
#include "platform/assets/hash_file.h"
#include "platform/assets/resource_downloader.h"
#include "platform/assets/set_aside.h"
#include "platform/assets/typed_assets.h"
#include "platform/assets/version_file.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_description.h"

namespace assets::detail {
namespace {

// Bundles are read in pieces of at least this size, whatever the service asks:
// a small read size only multiplies the calls (and 1 MiB measured fastest).
constexpr int64_t kMinReadPiece = 1024 * 1024;
// A damaged cached file fetched again while the game runs.
constexpr int kRefetchRetries = 3;
constexpr int kRefetchTimeoutSec = 15;

// Does not follow links, so a dangling link counts as present. So does a path whose status cannot
// be read, because its type is then none and not not_found.
bool fs_exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::string Root(const std::string& given, std::string fallback) {
  return given.empty() ? std::move(fallback) : given;
}

std::unique_ptr<AssetObject> MakeAsset(const ManifestAsset& asset, std::span<const uint8_t> payload,
                                       std::string* error) {
  // The payload is only a view of the bundle's bytes, so the asset kinds that keep raw bytes take
  // this copy.
  std::vector<uint8_t> bytes(payload.begin(), payload.end());
  const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
  switch (asset.type) {
    case AssetType::Text:
    case AssetType::Bytes:
      return std::make_unique<TextAsset>(asset.name, asset.address, asset.type, std::move(bytes));
    case AssetType::Template: {
      std::string why;
      auto description = engine::ParseObjectDescription(text, &why);
      if (!description) {
        *error = "asset '" + asset.address + "' is not a valid template: " + why;
        return nullptr;
      }
      description->source = asset.address;
      return std::make_unique<TemplateAsset>(asset.name, asset.address, engine::Template(std::move(*description)));
    }
    case AssetType::Scene: {
      std::string why;
      auto description = engine::ParseSceneDescription(text, &why);
      if (!description) {
        *error = "asset '" + asset.address + "' is not a valid scene: " + why;
        return nullptr;
      }
      description->source = asset.address;
      return std::make_unique<SceneAsset>(asset.name, asset.address, std::move(*description));
    }
    default: {
      bool typed = false;
      auto made = MakeTypedAsset(asset.type, asset.name, asset.address, payload, error, &typed);
      // When typed is set the result stands even if it is null, and the caller reports the error.
      // Otherwise the type has no class of its own here and the raw bytes are kept.
      if (typed) return made;
      return std::make_unique<BytesAsset>(asset.name, asset.address, asset.type, std::move(bytes));
    }
  }
}

}  // namespace

// Unloads whatever objects remain, regardless of their handle counts, once the last holder of the
// bundle lets go.
LoadedBundle::~LoadedBundle() { DropAssets(true); }

void LoadedBundle::DropAssets(bool force) {
  for (auto it = assets.begin(); it != assets.end();) {
    if (force || it->second.handles <= 0) {
      if (it->second.object) it->second.object->Unload();
      it = assets.erase(it);
    } else {
      ++it;
    }
  }
}

// Only lowers the count; the object stays until DropAssets runs. Two loads of one asset give 2, a
// first release leaves 1 and UnloadUnused keeps it, a second leaves 0 and the next UnloadUnused
// drops it. An entry already dropped by UnloadAll is simply not found.
void LoadedBundle::ReleaseAsset(const std::string& entryName) {
  auto it = assets.find(entryName);
  if (it != assets.end() && it->second.handles > 0) --it->second.handles;
}

// Returns an empty string on success and the problem otherwise. Success does not promise an active
// manifest: except in EditorSimulateMode, a package may start without one and get it from a later
// update.
std::string PackageCore::Initialize(EPlayMode mode, const InitializeParameters& params,
                                    std::shared_ptr<IBuiltinQueryServices> builtin,
                                    std::shared_ptr<IRemoteServices> remote, const std::string& simulatePath) {
  mode_ = mode;
  limits_ = params.limits;
  const std::string persistent = Root(params.persistentRoot, engine::App::PersistentDataPath());
  const std::string streaming = Root(params.streamingRoot, engine::App::StreamingAssetsPath());
  decryption_ = params.decryptionServices ? params.decryptionServices
                                          : std::make_shared<XorDecryptionServices>();
  builtin_ = std::move(builtin);
  remote_ = std::move(remote);
  builtinRoot_ = BuiltinRoot(streaming, name_);

  if (mode == EPlayMode::EditorSimulateMode) {
    auto text = ReadWholeFile(simulatePath);
    if (!text) return "cannot read the simulated manifest '" + simulatePath + "'";
    try {
      Manifest manifest = ParseManifest(*text);
      // Bundles are looked for beside the manifest: "sim/demo.json" makes "sim" the folder
      // BundleFilePath searches.
      folderRoot_ = std::filesystem::path(simulatePath).parent_path();
      Activate(std::move(manifest), ManifestSource::Folder);
    } catch (const FormatError& e) {
      return e.what();
    }
    return {};
  }
  if (mode == EPlayMode::OfflinePlayMode) {
    // layout_ stays unset on this path, and its empty root is how the other methods know there is
    // no cache to read or write.
    if (auto manifest = BuiltinQuery::LoadBuiltinManifest(streaming, name_)) {
      Activate(std::move(*manifest), ManifestSource::Builtin);
    }
    return {};
  }

  if (!remote_) return "no remote services for " + std::string(PlayModeName(mode));
  if (persistent.empty()) return "no persistent folder for the package cache";
  layout_ = DeviceLayout::ForPackage(persistent, name_);
  // Must come before the folders are created, since create_directories cannot make a folder where
  // a plain file has the name.
  SetAsideUnusableLayout();
  std::error_code ec;
  for (const auto& dir : {layout_.ManifestsDir(), layout_.BundlesDir()}) {
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
      return "the package cache folder " + dir.string() + " cannot be used" + (ec ? ": " + ec.message() : "");
    }
  }

  // The saved version comes first, as it may be newer than what shipped with the program. If its
  // file is missing or refused, or its manifest does not verify, the built-in manifest is tried
  // below.
  if (auto saved = ReadWholeFile(layout_.VersionPath())) {
    try {
      std::string version = ParseVersionFile(*saved);
      if (auto manifest = LoadCachedManifest(version)) {
        Activate(std::move(*manifest), ManifestSource::Cache);
        return {};
      }
      engine::EngineLog::Warning("package " + name_ + ": saved version " + version +
                                 " has no verified cached manifest");
    } catch (const FormatError& e) {
      engine::EngineLog::Warning("package " + name_ + ": saved version refused: " + e.what());
    }
  }
  if (auto manifest = BuiltinQuery::LoadBuiltinManifest(streaming, name_)) {
    Activate(std::move(*manifest), ManifestSource::Builtin);
  }
  return {};
}

// is_directory follows links, so a link to a real folder is kept, while a plain file or a dangling
// link in a folder's place is moved out of the way.
void PackageCore::SetAsideUnusableLayout() {
  std::error_code ec;
  for (const auto& dir : {layout_.ManifestsDir(), layout_.BundlesDir()}) {
    if (fs_exists(dir) && !std::filesystem::is_directory(dir, ec)) SetAside(layout_.root, dir, "is not a folder");
  }
  SetAsideIfUnusable(layout_.root, layout_.VersionPath());
}

// Empty when network work may start. The destroyed state is tested first, so operations stepped by
// Destroy report that and not a lesser problem.
std::string PackageCore::RemoteProblem() const {
  if (destroyed_) return "package destroyed";
  if (initStatus_ != EOperationStatus::Succeed) return "package " + name_ + " is not initialised";
  if (!remote_) return "package " + name_ + " has no remote services in " + PlayModeName(mode_);
  return {};
}

// The manifest stays active, so loads go on working; only the flag is set and the cached copy
// removed. The flag lasts until the next Activate.
void PackageCore::DistrustManifest() {
  if (!manifest_) return;
  manifestDistrusted_ = true;
  if (layout_.root.empty()) return;
  std::error_code ignored;
  // The hash is removed first: if the work stops between the two removals, the manifest left
  // behind has no hash and LoadCachedManifest will not take it.
  std::filesystem::remove(layout_.HashPath(name_, manifest_->version), ignored);
  std::filesystem::remove(layout_.ManifestPath(name_, manifest_->version), ignored);
  engine::EngineLog::Warning("package " + name_ + ": manifest " + manifest_->version +
                             " was contradicted by the server; it will be fetched again");
}

// Leaves bundles_ alone, so bundles loaded under the previous manifest stay usable. Nothing is
// written either; the choice outlives this run only after SaveVersion.
void PackageCore::Activate(Manifest manifest, ManifestSource source) {
  manifestDistrusted_ = false;
  manifest_ = std::move(manifest);
  source_ = source;
}

std::optional<Manifest> PackageCore::LoadCachedManifest(const std::string& version) const {
  if (layout_.root.empty()) return std::nullopt;
  try {
    SetAsideIfUnusable(layout_.root, layout_.ManifestPath(name_, version));
    SetAsideIfUnusable(layout_.root, layout_.HashPath(name_, version));
    auto text = ReadWholeFile(layout_.ManifestPath(name_, version));
    auto hash = ReadWholeFile(layout_.HashPath(name_, version));
    if (!text || !hash) return std::nullopt;
    if (!ManifestMatchesHash(*text, *hash)) {
      engine::EngineLog::Warning("package " + name_ + ": cached manifest " + version + " does not match its hash");
      return std::nullopt;
    }
    Manifest manifest = ParseManifest(*text);
    // A matching hash shows only that the two files belong together, so the manifest must also
    // name this package and the version asked for.
    if (manifest.package != name_ || manifest.version != version) return std::nullopt;
    return manifest;
  } catch (const FormatError& e) {
    engine::EngineLog::Warning("package " + name_ + ": cached manifest " + version + " refused: " + e.what());
    return std::nullopt;
  }
}

std::string PackageCore::SaveManifestFiles(const std::string& version, const std::string& manifestText,
                                           const std::string& hashText) const {
  std::string error;
  // The hash goes last: a manifest without its hash is never taken from the cache.
  if (!WriteFileAtomically(layout_.ManifestPath(name_, version), manifestText, &error)) return error;
  if (!WriteFileAtomically(layout_.HashPath(name_, version), hashText, &error)) return error;
  return {};
}

bool PackageCore::SaveVersion() {
  if (!manifest_) {
    engine::EngineLog::Error("package " + name_ + ": no active manifest, so no version to save");
    return false;
  }
  // Offline and simulated packages have no cache layout and end here.
  if (layout_.root.empty()) {
    engine::EngineLog::Error("package " + name_ + ": no cache folder to save the version in");
    return false;
  }
  std::string error;
  if (!WriteFileAtomically(layout_.VersionPath(), WriteVersionFile(manifest_->version), &error)) {
    engine::EngineLog::Error("package " + name_ + ": saving the version failed: " + error);
    return false;
  }
  return true;
}

// Compares the size only, which is cheap enough to do for a whole manifest. A file of the right
// size with wrong contents passes here and is caught by the CRC in ReadBundle.
bool PackageCore::IsCached(const ManifestBundle& bundle) const {
  if (layout_.root.empty()) return false;
  auto size = RegularFileSize(layout_.BundlePath(bundle.file));
  return size && *size == bundle.size;
}

std::vector<ManifestBundle> PackageCore::FilesToDownload() const {
  std::vector<ManifestBundle> files;
  if (!manifest_ || !remote_) return files;
  for (const auto& bundle : manifest_->bundles) {
    if (IsCached(bundle)) continue;
    // A file that the built-in query reports for this name and CRC needs no download, as
    // BundleFilePath also searches the built-in folder.
    if (builtin_ && builtin_->Query(name_, bundle.file, bundle.fileCrc)) continue;
    files.push_back(bundle);
  }
  return files;
}

std::optional<std::filesystem::path> PackageCore::BundleFilePath(const ManifestBundle& bundle,
                                                                 std::string* error) const {
  std::vector<std::filesystem::path> candidates;
  if (mode_ == EPlayMode::EditorSimulateMode) {
    candidates.push_back(folderRoot_ / bundle.file);
  } else {
    // The cache is tried before the built-in folder. A candidate that is missing or has the wrong
    // size is passed over, so once a damaged cached file is moved aside, a built-in copy can serve
    // the next load.
    if (!layout_.root.empty()) candidates.push_back(layout_.BundlePath(bundle.file));
    candidates.push_back(builtinRoot_ / bundle.file);
  }
  for (const auto& path : candidates) {
    auto size = RegularFileSize(path);
    if (size && *size == bundle.size) return path;
  }
  *error = "bundle " + bundle.name + " (" + bundle.file + ") is not on the device";
  return std::nullopt;
}

// Sets damaged only when the bytes were read in full but fail the CRC or do not parse. Failures to
// find, open or read the file leave it empty, so a passing I/O problem does not cost the cache a
// file.
std::shared_ptr<LoadedBundle> PackageCore::ReadBundle(const ManifestBundle& bundle, bool async,
                                                      std::string* error, std::filesystem::path* damaged) {
  auto path = BundleFilePath(bundle, error);
  if (!path) return nullptr;
  DecryptFileInfo info{path->string(), bundle.contentCrc, bundle.name};
  DecryptResult opened;
  try {
    opened = async ? decryption_->LoadBundleAsync(info) : decryption_->LoadBundle(info);
  } catch (const std::exception& e) {
    *error = "bundle " + bundle.name + ": the decryption service failed: " + e.what();
    return nullptr;
  }
  if (!opened.stream || !opened.stream->IsOpen()) {
    *error = "bundle " + bundle.name + ": cannot open " + info.path +
             (opened.stream ? ": " + opened.stream->OpenError() : "");
    return nullptr;
  }
  auto loaded = std::make_shared<LoadedBundle>();
  loaded->name = bundle.name;
  loaded->file = bundle.file;
  loaded->path = info.path;
  // A service asking for 32 KiB still gets 1 MiB pieces, while one asking for 4 MiB gets 4 MiB.
  const int64_t piece = std::max(opened.managedReadBufferSize, kMinReadPiece);
  // Read to the end of the stream: a read may return fewer bytes than asked.
  std::vector<uint8_t>& bytes = loaded->decoded;
  // The length is only a first guess at the buffer size; a negative one counts as zero and the
  // loop grows the buffer as needed.
  bytes.resize(static_cast<size_t>(std::max<int64_t>(opened.stream->Length(), 0)));
  int64_t filled = 0;
  while (true) {
    // Keeps room for a full piece after the filled part. With 2.5 MiB of content and 1 MiB pieces,
    // the buffer grows to 3 MiB for the third read and to 3.5 MiB for the last, which returns 0
    // and ends the loop.
    if (static_cast<int64_t>(bytes.size()) - filled < piece) bytes.resize(static_cast<size_t>(filled + piece));
    int64_t n = opened.stream->Read(bytes.data(), filled, piece);
    if (n < 0) {
      *error = "bundle " + bundle.name + ": read error in " + info.path;
      return nullptr;
    }
    if (n == 0) break;
    filled += n;
  }
  opened.stream->Close();
  // The spare room must go before the check, or its zero bytes would be counted in the CRC.
  bytes.resize(static_cast<size_t>(filled));
  if (const uint32_t found = Crc32(bytes); found != bundle.contentCrc) {
    *error = "bundle " + bundle.name + " (" + info.path + "): decoded content CRC " + FormatCrc(found) +
             " does not match the expected " + FormatCrc(bundle.contentCrc);
    *damaged = *path;
    return nullptr;
  }
  try {
    // Parsed from the buffer inside the LoadedBundle, after its last resize, so that view and
    // bytes stay together in one object.
    loaded->view = BundleView::Parse(loaded->decoded);
  } catch (const FormatError& e) {
    *error = "bundle " + bundle.name + " (" + info.path + ") is damaged: " + e.what();
    *damaged = *path;
    return nullptr;
  }
  return loaded;
}

std::shared_ptr<Operation> PackageCore::DropDamaged(const ManifestBundle& bundle, const std::filesystem::path& path,
                                                    const std::string& reason) {
  // The file is moved even when it cannot be fetched again, so that later lookups no longer find
  // it.
  SetAside(layout_.root, path, "failed its check (" + reason + ")");
  if (!RemoteProblem().empty()) return nullptr;
  auto& slot = refetches_[bundle.file];
  // One fetch per stored file: loads that fail on the same file while it is being fetched share
  // the running operation.
  if (slot && !slot->IsDone()) return slot;
  // The downloader gets a weak reference because refetches_ keeps it alive; a strong one would
  // form a cycle and the core would never be freed.
  auto downloader = std::make_shared<ResourceDownloaderOperation>(weak_from_this(), std::vector{bundle}, 1,
                                                                  kRefetchRetries, kRefetchTimeoutSec);
  downloader->BeginDownload();
  slot = downloader;
  return downloader;
}

void PackageCore::ReadFailed(const ManifestBundle& bundle, const std::filesystem::path& damaged, std::string& error,
                             std::shared_ptr<Operation>* refetch) {
  // Only the cache's own copy may be moved. Damaged files in the built-in or simulation folder
  // stay where they are, and the load just fails.
  if (damaged.empty() || damaged != layout_.BundlePath(bundle.file)) return;
  auto op = DropDamaged(bundle, damaged, error);
  error += "; the file was moved out of the cache";
  if (op) {
    error += " and is being fetched again";
    if (refetch) *refetch = std::move(op);
  }
}

// Returns the dependencies first and the requested bundle last, or an empty list on failure.
// Bundles read before the failure stay in bundles_ for a later attempt, until UnloadUnused finds
// that nobody holds them.
std::vector<std::shared_ptr<LoadedBundle>> PackageCore::AcquireBundles(const std::string& bundleName, bool async,
                                                                       std::string* error,
                                                                       std::shared_ptr<Operation>* refetch) {
  std::vector<std::shared_ptr<LoadedBundle>> chain;
  if (!manifest_) {
    *error = "package " + name_ + " has no active manifest";
    return {};
  }
  std::vector<std::string> names = manifest_->DependenciesOf(bundleName);
  names.push_back(bundleName);
  for (const auto& name : names) {
    const ManifestBundle* bundle = manifest_->FindBundle(name);
    if (!bundle) {
      *error = "bundle " + name + " is not in the manifest";
      return {};
    }
    // Keyed by stored file name and not bundle name, so a new manifest that still lists the same
    // file reuses the loaded bundle.
    auto& slot = bundles_[bundle->file];
    if (!slot) {
      std::filesystem::path damaged;
      slot = ReadBundle(*bundle, async, error, &damaged);
      if (!slot) {
        // The lookup above inserted an empty slot. It must be erased, because UnloadUnused and
        // UnloadAll call through every entry without a null test.
        bundles_.erase(bundle->file);
        ReadFailed(*bundle, damaged, *error, refetch);
        return {};
      }
    }
    chain.push_back(slot);
  }
  return chain;
}

// Makes the object on first use and shares it afterwards. Each success adds one to the handle
// count, to be given back through ReleaseAsset; a failure adds nothing.
AssetObject* PackageCore::AcquireAsset(LoadedBundle& bundle, const ManifestAsset& asset, std::string* error) {
  auto it = bundle.assets.find(asset.name);
  // An object can be destroyed while its entry remains, in which case it is built again from the
  // bundle's bytes.
  if (it == bundle.assets.end() || !it->second.object || it->second.object->IsDestroyed()) {
    const BundleIndexEntry* entry = bundle.view.Find(asset.name);
    if (!entry) {
      *error = "bundle " + bundle.name + " has no entry '" + asset.name + "'";
      return nullptr;
    }
    // AcquireByAddress judged the requested class by the manifest's type, so the bundle must agree
    // or the object could be of another class.
    if (entry->type != asset.type) {
      *error = "entry '" + asset.name + "' of bundle " + bundle.name + " is " +
               std::string(AssetTypeName(entry->type)) + ", the manifest says " +
               std::string(AssetTypeName(asset.type));
      return nullptr;
    }
    auto object = MakeAsset(asset, bundle.view.Payload(*entry), error);
    if (!object) return nullptr;
    auto& slot = bundle.assets[asset.name];
    slot.object = std::move(object);
    slot.handles = 0;
    it = bundle.assets.find(asset.name);
  }
  ++it->second.handles;
  return it->second.object.get();
}

// The returned asset pointer points into the active manifest, so it must not be used after another
// Activate or Destroy.
std::optional<PackageCore::Acquired> PackageCore::AcquireByAddress(const std::string& address,
                                                                  const AssetClass& type, bool async,
                                                                  bool makeObject, std::string* error,
                                                                  std::shared_ptr<Operation>* refetch) {
  if (!manifest_) {
    *error = "package " + name_ + " has no active manifest";
    return std::nullopt;
  }
  Acquired acquired;
  acquired.asset = manifest_->FindAsset(address);
  if (!acquired.asset) {
    *error = "no asset at address '" + address + "' in package " + name_;
    return std::nullopt;
  }
  const AssetClass& made = AssetClassFor(acquired.asset->type);
  // Checked before any file is opened, so a request for the wrong class costs no reading.
  if (!made.IsA(type)) {
    *error = "asset '" + address + "' is a " + std::string(made.name) + ", not a " + std::string(type.name);
    return std::nullopt;
  }
  acquired.chain = AcquireBundles(acquired.asset->bundle, async, error, refetch);
  // A successful chain holds at least the requested bundle, so an empty one can only mean failure.
  if (acquired.chain.empty()) return std::nullopt;
  if (makeObject) {
    // The requested bundle is the last in the chain. With makeObject false this step is skipped,
    // no handle is counted and the caller works from the loaded bundle.
    acquired.object = AcquireAsset(*acquired.chain.back(), *acquired.asset, error);
    if (!acquired.object) return std::nullopt;
  }
  return acquired;
}

void PackageCore::UnloadUnused() {
  // Assets go by handle count, bundles by shared ownership. A dependency whose own assets are
  // unused still stays while someone holds a chain that contains it.
  for (auto& [file, bundle] : bundles_) bundle->DropAssets(false);
  // A bundle held only by this table has no live handle.
  for (auto it = bundles_.begin(); it != bundles_.end();) {
    if (it->second.use_count() == 1) {
      it = bundles_.erase(it);
    } else {
      ++it;
    }
  }
}

// Clearing the table releases only its own references. A bundle still held through a chain lives
// on with no assets until its holder lets go, and a later load reads the file into a new one.
void PackageCore::UnloadAll() {
  for (auto& [file, bundle] : bundles_) bundle->DropAssets(true);
  bundles_.clear();
}

// Null and finished operations are ignored, so callers need not check first.
void PackageCore::Track(std::shared_ptr<Operation> operation) {
  if (operation && !operation->IsDone()) running_.push_back(std::move(operation));
}

void PackageCore::Update() {
  // Operations started during this pass wait for the next frame.
  std::vector<std::shared_ptr<Operation>> current;
  // Taking the list first also keeps the loop valid, since a step or callback may call Track and
  // grow running_.
  current.swap(running_);
  for (auto& op : current) {
    if (op->IsDone()) continue;
    try {
      op->Advance();
    } catch (const std::exception& e) {
      engine::EngineLog::Exception(e);
    }
    // An operation whose step threw is kept too unless it is done, so it gets another step next
    // frame.
    if (!op->IsDone()) running_.push_back(std::move(op));
  }
}

void PackageCore::Destroy() {
  // Set before the operations get their last step, as this flag is how they learn that the package
  // is gone.
  destroyed_ = true;
  std::vector<std::shared_ptr<Operation>> current;
  current.swap(running_);
  for (auto& op : current) {
    if (!op->IsDone()) op->Advance();  // sees the destroyed package and fails
  }
  // Comes after that last step, so operations can still reach their bundles and the manifest while
  // they fail.
  UnloadAll();
  manifest_.reset();
}

}  // namespace assets::detail
