#pragma once
// The package manager: packages by name and the per-frame step that advances
// every operation. Main thread only.
#include <memory>
#include <string>

#include "platform/assets/package.h"

namespace assets {

class PackageManager {
 public:
  // Installs Update() as a pre-frame hook (and the web request poll). A second
  // call does nothing.
  static void Initialize();
  static bool IsInitialized();
  // Destroys every package and removes the hook.
  static void Destroy();

  // Null (logged) when the manager is not initialised or the name is taken.
  static std::shared_ptr<Package> CreatePackage(const std::string& packageName);
  static std::shared_ptr<Package> TryGetPackage(const std::string& packageName);
  // As TryGetPackage, logging an error when there is none.
  static std::shared_ptr<Package> GetPackage(const std::string& packageName);
  static bool ContainsPackage(const std::string& packageName);
  // Unloads everything the package holds and fails its running operations.
  static void DestroyPackage(const std::string& packageName);

  static void SetDefaultPackage(const std::shared_ptr<Package>& package);
  static std::shared_ptr<Package> DefaultPackage();

  // The manifest path the editor-simulation mode reads for a package: the
  // built-in copy's manifest. Empty when there is none.
  static std::string SimulateBuild(const std::string& buildPipelineName, const std::string& packageName);

  // Advances every running operation once. Runs as a pre-frame hook.
  static void Update();
};

}  // namespace assets
