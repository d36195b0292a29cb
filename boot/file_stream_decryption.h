#pragma once
// The package's decryption hook: bundles are read through a BundleStream.
#include <cstdint>

#include "platform/assets/decryption_services.h"

namespace GameFramework::CoreSystem {

class FileStreamDecryption : public assets::IDecryptionServices {
 public:
  static constexpr int64_t kManagedReadBufferSize = 1024;
  static int64_t GetManagedReadBufferSize() { return kManagedReadBufferSize; }

  // The stream is handed to the package, which closes it.
  assets::DecryptResult LoadBundle(const assets::DecryptFileInfo& fileInfo) override;
  assets::DecryptResult LoadBundleAsync(const assets::DecryptFileInfo& fileInfo) override;
};

}  // namespace GameFramework::CoreSystem
