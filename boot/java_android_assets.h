#pragma once
// The application package's assets through the Java access interface: the
// current activity's "getAssets", the asset manager's "open", and the input
// stream's "available", "read" ("([B)I", declared on java.io.InputStream)
// and "close". On a phone that is JNI; on Linux the simulated Java side.
#include "boot/file_reader.h"

namespace GameFramework::Libs {

class JavaAndroidAssets : public IAndroidAssets {
 public:
  // Raises android::JavaException when there is no Java side, no running
  // activity, or the Java side fails.
  std::unique_ptr<IAssetInputStream> Open(const std::string& relativePath) override;
};

}  // namespace GameFramework::Libs
