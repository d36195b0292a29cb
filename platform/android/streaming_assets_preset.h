#pragma once
// The simulated device's application-package assets: the activity's
// "getAssets" answers an asset manager whose "open" reads a file of the
// streaming-assets folder as a java.io.InputStream with "available",
// "read" ("([B)I") and "close", as a phone's asset manager serves the
// assets packed into the application.
#include <string>

namespace android {

class SimulatedJava;

class StreamingAssetsPreset {
 public:
  static inline constexpr const char* kContextClass = "android.content.Context";
  static inline constexpr const char* kAssetManagerClass = "android.content.res.AssetManager";
  static inline constexpr const char* kInputStreamClass = "java.io.InputStream";

  // Paths given to "open" are relative to `folder`; an absolute one, one with
  // a ".." step or a missing file raises java.io.FileNotFoundException, so no
  // path leaves the folder.
  static void Install(SimulatedJava& java, std::string folder);
};

}  // namespace android
