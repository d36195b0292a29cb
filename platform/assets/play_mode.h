#pragma once
// How a package finds its files.
namespace assets {

enum class EPlayMode {
  // Reads a package straight from a built folder (the manifest path names it).
  EditorSimulateMode = 0,
  // Only the files shipped with the application (streaming assets).
  OfflinePlayMode = 1,
  // Cached and built-in files, brought up to date from a content server.
  HostPlayMode = 2,
  // As HostPlayMode; kept apart for callers that tell the two apart.
  WebPlayMode = 3,
};

const char* PlayModeName(EPlayMode mode);

}  // namespace assets
