#pragma once
// The state behind a Package, shared (weakly) with its operations and handles
// so that they fail cleanly once the package is destroyed. Internal.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_object.h"
#include "platform/assets/bundle_container.h"
#include "platform/assets/initialize_parameters.h"
#include "platform/assets/manifest.h"
#include "platform/assets/operation.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/play_mode.h"

namespace assets::detail {

// One loaded bundle: its decoded bytes and the asset objects made from them.
struct LoadedBundle {
  struct Asset {
    std::unique_ptr<AssetObject> object;
    int handles = 0;
  };

  ~LoadedBundle();
  // Destroys the objects no handle holds (all of them with force).
  void DropAssets(bool force);
  void ReleaseAsset(const std::string& entryName);

  std::string name;
  std::string file;
  std::string path;
  std::vector<uint8_t> decoded;
  BundleView view;
  std::map<std::string, Asset> assets;  // by entry name
};

// Where the active manifest's bundle files are read from.
enum class ManifestSource { None, Cache, Builtin, Folder };

class PackageCore : public std::enable_shared_from_this<PackageCore> {
 public:
  explicit PackageCore(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  EPlayMode Mode() const { return mode_; }
  EOperationStatus InitStatus() const { return initStatus_; }
  bool Destroyed() const { return destroyed_; }

  // Initialisation, run by the initialisation operation. Empty on success.
  std::string Initialize(EPlayMode mode, const InitializeParameters& params,
                         std::shared_ptr<IBuiltinQueryServices> builtin,
                         std::shared_ptr<IRemoteServices> remote, const std::string& simulatePath);
  void SetInitStatus(EOperationStatus status) { initStatus_ = status; }
  // Empty when the package may talk to a server, else why not.
  std::string RemoteProblem() const;

  const DeviceLayout& Layout() const { return layout_; }
  const TransferLimits& Limits() const { return limits_; }
  IRemoteServices* Remote() const { return remote_.get(); }
  IBuiltinQueryServices* Builtin() const { return builtin_.get(); }

  const Manifest* ActiveManifest() const { return manifest_ ? &*manifest_ : nullptr; }
  void Activate(Manifest manifest, ManifestSource source);
  // The cached manifest of a version when it matches its cached hash.
  std::optional<Manifest> LoadCachedManifest(const std::string& version) const;
  // Writes manifest and hash text into the cache. Empty on success.
  std::string SaveManifestFiles(const std::string& version, const std::string& manifestText,
                                const std::string& hashText) const;
  bool SaveVersion();
  // The active manifest was contradicted by the server: its cached copy goes,
  // and the next update of its version asks the server again.
  void DistrustManifest();
  bool ManifestDistrusted() const { return manifestDistrusted_; }

  // Whether the stored file is in the cache with the manifest's size.
  bool IsCached(const ManifestBundle& bundle) const;
  std::vector<ManifestBundle> FilesToDownload() const;

  // Loads (or finds) the bundle and its dependencies, dependencies first.
  // Null with *error set on failure. A cached file found damaged is set aside;
  // when the package is online its download starts at once and, if `refetch`
  // is given, is handed out there so that the caller can try again after it.
  std::vector<std::shared_ptr<LoadedBundle>> AcquireBundles(const std::string& bundleName, bool async,
                                                            std::string* error,
                                                            std::shared_ptr<Operation>* refetch = nullptr);
  // The asset object of an entry, made on first use; counts one more handle.
  AssetObject* AcquireAsset(LoadedBundle& bundle, const ManifestAsset& asset, std::string* error);

  struct Acquired {
    std::vector<std::shared_ptr<LoadedBundle>> chain;
    const ManifestAsset* asset = nullptr;
    AssetObject* object = nullptr;  // not made when makeObject is false
  };
  // The asset at an address, checked against the wanted class, with its bundles.
  std::optional<Acquired> AcquireByAddress(const std::string& address, const AssetClass& type, bool async,
                                           bool makeObject, std::string* error,
                                           std::shared_ptr<Operation>* refetch = nullptr);

  void UnloadUnused();
  void UnloadAll();

  void Track(std::shared_ptr<Operation> operation);
  void Update();
  // Fails every running operation and unloads everything.
  void Destroy();

 private:
  std::optional<std::filesystem::path> BundleFilePath(const ManifestBundle& bundle, std::string* error) const;
  // *damaged: the file, when it was read but its content is wrong.
  std::shared_ptr<LoadedBundle> ReadBundle(const ManifestBundle& bundle, bool async, std::string* error,
                                           std::filesystem::path* damaged);
  // A cached bundle file whose content failed its check: out of the cache,
  // and fetched again at once when the package can reach its server.
  std::shared_ptr<Operation> DropDamaged(const ManifestBundle& bundle, const std::filesystem::path& path,
                                         const std::string& reason);
  // After a failed read: a damaged file of the cache (not a built-in one,
  // which is read-only) is dropped (see AcquireBundles) and the error says so.
  void ReadFailed(const ManifestBundle& bundle, const std::filesystem::path& damaged, std::string& error,
                  std::shared_ptr<Operation>* refetch);
  // Folders or unreadable entries where the cache keeps its files.
  void SetAsideUnusableLayout();

  std::string name_;
  EPlayMode mode_ = EPlayMode::HostPlayMode;
  EOperationStatus initStatus_ = EOperationStatus::None;
  bool destroyed_ = false;

  DeviceLayout layout_;
  TransferLimits limits_;
  std::filesystem::path builtinRoot_;
  std::filesystem::path folderRoot_;  // editor simulation: the manifest's folder
  std::shared_ptr<IDecryptionServices> decryption_;
  std::shared_ptr<IBuiltinQueryServices> builtin_;
  std::shared_ptr<IRemoteServices> remote_;

  std::optional<Manifest> manifest_;
  ManifestSource source_ = ManifestSource::None;
  bool manifestDistrusted_ = false;
  std::map<std::string, std::shared_ptr<LoadedBundle>> bundles_;  // by stored file name

  std::vector<std::shared_ptr<Operation>> running_;
  std::map<std::string, std::shared_ptr<Operation>> refetches_;  // by stored file name
};

// Operations reach their package through this; null (and a failure) once gone.
inline std::shared_ptr<PackageCore> Lock(const std::weak_ptr<PackageCore>& core) {
  auto locked = core.lock();
  return locked && !locked->Destroyed() ? locked : nullptr;
}

}  // namespace assets::detail
