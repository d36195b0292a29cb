#pragma once
// Events carried by the framework root's typed event bus. Only two carry fields.

namespace engine { class Component; }

namespace GameFramework::CoreSystem {

struct BravaPackageInit {};      // the package manifest is up to date
struct HotUpdatePrepared {};     // the whole-package downloader has been created
struct GameStart {};             // assets are up to date: start the scripts
struct PatchOperationDownloadProgress {
  int TotalDownloadCount = 0;
  int CurrentDownloadCount = 0;
};
struct PatchOperationStart {};
struct PatchOperationEnd {};
struct RestartGame {};
struct CleanAllFileCache {};
struct GameEnteredTS {};         // the scripts have entered the game proper

}  // namespace GameFramework::CoreSystem

// Sent when an input field that accepts input is clicked (true) or deselected (false).
struct InputFieldSelectEvent {
  bool bSelect = false;
  engine::Component* inputField = nullptr;
};
