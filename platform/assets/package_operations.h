#pragma once
// The package's remote operations: initialisation, the version request and
// the manifest update.
#include <memory>
#include <string>

#include "platform/assets/operation.h"

namespace assets {

class Package;
namespace detail {
class PackageCore;
}

// Succeeds with the cached manifest, else the built-in one, else none (loads
// then fail until a manifest is updated). Fails only when the cache folder
// cannot be used, or when a mode's required service is missing.
class InitializationOperation : public Operation {
 public:
  ~InitializationOperation() override;

 protected:
  friend class Package;
  InitializationOperation() = default;
};

// Fetches "P.version" (with "?t=<ticks>" when asked). Fails on a connection
// error, an HTTP error, an empty or malformed version text, or the time-out.
class RequestPackageVersionOperation : public Operation {
 public:
  ~RequestPackageVersionOperation() override;
  // Valid once succeeded.
  const std::string& PackageVersion() const { return version_; }

 protected:
  friend class Package;
  RequestPackageVersionOperation() = default;
  std::string version_;
};

// Makes a version's manifest the active one: at once when it is already
// active; from the cache when the cached manifest matches its cached hash;
// otherwise fetches "P_V.hash" and "P_V.manifest.json", accepting the manifest
// only when its SHA-256 matches and it passes every format check (file names
// included). With autoSave the two files are stored in the cache.
class UpdatePackageManifestOperation : public Operation {
 public:
  ~UpdatePackageManifestOperation() override;
  // Writes the version file (atomically) once the operation succeeded, so the
  // next start uses this version. False (logged) otherwise.
  bool SavePackageVersion();

 protected:
  friend class Package;
  UpdatePackageManifestOperation() = default;
  std::weak_ptr<detail::PackageCore> core_;
  std::string version_;
};

}  // namespace assets
