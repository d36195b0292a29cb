/*
 * Answers the package's request for a bundle with an open BundleStream and the buffer size to read
 * it with.
 */
#include "boot/file_stream_decryption.h"

#include <memory>

#include "boot/bundle_stream.h"

namespace GameFramework::CoreSystem {

assets::DecryptResult FileStreamDecryption::LoadBundle(const assets::DecryptFileInfo& fileInfo) {
  assets::DecryptResult result;
  result.stream = std::make_unique<BundleStream>(fileInfo.path);
  result.managedReadBufferSize = GetManagedReadBufferSize();
  return result;
}

// Nothing is deferred here: the result is as complete as the blocking one.
assets::DecryptResult FileStreamDecryption::LoadBundleAsync(const assets::DecryptFileInfo& fileInfo) {
  return LoadBundle(fileInfo);
}

}  // namespace GameFramework::CoreSystem
