/*
 * Keeps one process-wide table of packages and drives them from a pre-frame hook. Initialize must
 * run before CreatePackage; from then on each frame's Update is passed to every package's core.
 * Packages are shared, so a caller may still hold one after it leaves the table, which is why
 * removal also calls Destroy on its core instead of relying on the last reference going away.
 */
#include "platform/assets/package_manager.h"

#include <map>

#include "platform/assets/file_name.h"
#include "platform/assets/package_core.h"
#include "platform/assets/package_layout.h"
#include "platform/assets/version_file.h"
#include "platform/assets/cache_files.h"
#include "platform/assets/format_error.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"
#include "platform/net/frame_hook.h"

namespace assets {
namespace {

struct ManagerState {
  bool initialized = false;
  int hook = 0;
  std::map<std::string, std::shared_ptr<Package>> packages;
  std::shared_ptr<Package> defaultPackage;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

}  // namespace

void PackageManager::Initialize() {
  // The initialiser of a function-local static runs once, so calling Initialize again after
  // Destroy does not register a second reset step.
  static const bool resetStep = [] {
    // An engine reset clears the frame hooks and destroys engine objects, the
    // assets among them: the manager starts over with it.
    engine::AddResetStep([] {
      // The stored hook id is stale by now; with zero here, Destroy skips RemovePreFrameHook and
      // only tears down the packages.
      State().hook = 0;
      PackageManager::Destroy();
    });
    return true;
  }();
  (void)resetStep;
  auto& state = State();
  if (state.initialized) return;
  state.initialized = true;
  net::InstallFrameHook();
  state.hook = engine::FrameDriver::AddPreFrameHook([] { PackageManager::Update(); });
}

bool PackageManager::IsInitialized() { return State().initialized; }

void PackageManager::Destroy() {
  auto& state = State();
  if (!state.initialized) return;
  if (state.hook != 0) engine::FrameDriver::RemovePreFrameHook(state.hook);
  state.hook = 0;
  state.defaultPackage.reset();
  // The table and the default are emptied before any core is destroyed, so code that runs as
  // operations fail finds none of these packages by name.
  auto packages = std::move(state.packages);
  state.packages.clear();
  for (auto& [name, package] : packages) package->Core()->Destroy();
  state.initialized = false;
}

std::shared_ptr<Package> PackageManager::CreatePackage(const std::string& packageName) {
  auto& state = State();
  if (!state.initialized) {
    engine::EngineLog::Error("package manager is not initialised; cannot create package " + packageName);
    return nullptr;
  }
  // The name becomes part of file and folder names, so a bad one is refused here with a logged
  // reason.
  if (auto why = FileNameProblem(packageName)) {
    engine::EngineLog::Error("package name '" + packageName + "' refused: " + *why);
    return nullptr;
  }
  if (state.packages.contains(packageName)) {
    engine::EngineLog::Error("package " + packageName + " already exists");
    return nullptr;
  }
  auto package = std::make_shared<Package>(packageName);
  state.packages.emplace(packageName, package);
  return package;
}

std::shared_ptr<Package> PackageManager::TryGetPackage(const std::string& packageName) {
  auto& packages = State().packages;
  auto it = packages.find(packageName);
  return it == packages.end() ? nullptr : it->second;
}

std::shared_ptr<Package> PackageManager::GetPackage(const std::string& packageName) {
  auto package = TryGetPackage(packageName);
  if (!package) engine::EngineLog::Error("package " + packageName + " does not exist");
  return package;
}

bool PackageManager::ContainsPackage(const std::string& packageName) { return TryGetPackage(packageName) != nullptr; }

void PackageManager::DestroyPackage(const std::string& packageName) {
  auto& state = State();
  auto it = state.packages.find(packageName);
  if (it == state.packages.end()) return;
  // This reference keeps the package alive after the erase, until its core has been destroyed.
  auto package = it->second;
  state.packages.erase(it);
  if (state.defaultPackage == package) state.defaultPackage.reset();
  package->Core()->Destroy();
}

void PackageManager::SetDefaultPackage(const std::shared_ptr<Package>& package) { State().defaultPackage = package; }

std::shared_ptr<Package> PackageManager::DefaultPackage() { return State().defaultPackage; }

std::string PackageManager::SimulateBuild(const std::string& buildPipelineName, const std::string& packageName) {
  try {
    const auto root = BuiltinRoot(engine::App::StreamingAssetsPath(), packageName);
    // Without a version file the result is empty and nothing is logged; a FormatError is logged as
    // a warning. For package "P" at version "1.2" the result ends in "P_1.2.manifest.json", and
    // whether that manifest exists is not checked.
    auto version = detail::ReadWholeFile(root / VersionFileName(packageName));
    if (!version) return {};
    return (root / ManifestFileName(packageName, ParseVersionFile(*version))).string();
  } catch (const FormatError& e) {
    engine::EngineLog::Warning("no simulated build of " + packageName + " (" + buildPipelineName + "): " + e.what());
    return {};
  }
}

void PackageManager::Update() {
  // A copy: an operation's callback may create or destroy packages.
  auto packages = State().packages;
  // The copied pointers keep each package alive through the loop: one destroyed by a callback may
  // still get this frame's call, and one created gets its first call next frame.
  for (auto& [name, package] : packages) package->Core()->Update();
}

}  // namespace assets
