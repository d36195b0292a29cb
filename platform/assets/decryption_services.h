#pragma once
// The hook through which the package reads bundle files: the host opens the
// stored file and hands back a stream that delivers the decoded bytes. The
// package reads it to the end, checks the decoded bytes against contentCrc and
// then parses the container.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/file_stream.h"
#include "platform/assets/xor_transform.h"

namespace assets {

struct DecryptFileInfo {
  std::string path;         // the stored file (cache or built-in folder)
  uint32_t contentCrc = 0;  // CRC-32 the decoded bytes must have
  std::string bundleName;
};

struct DecryptResult {
  std::unique_ptr<FileStream> stream;  // null: the bundle cannot be read
  // The read size the service asks for; the package reads in pieces of at
  // least this size.
  int64_t managedReadBufferSize = 1024;
};

class IDecryptionServices {
 public:
  virtual ~IDecryptionServices() = default;
  virtual DecryptResult LoadBundle(const DecryptFileInfo& fileInfo) = 0;
  // The package reads asynchronously loaded bundles through this; by default
  // the same stream as LoadBundle.
  virtual DecryptResult LoadBundleAsync(const DecryptFileInfo& fileInfo) { return LoadBundle(fileInfo); }
};

// Ready-made service for files scrambled with the build's key.
class XorDecryptionServices : public IDecryptionServices {
 public:
  explicit XorDecryptionServices(uint8_t key = kBundleXorKey) : key_(key) {}
  DecryptResult LoadBundle(const DecryptFileInfo& fileInfo) override;

 private:
  uint8_t key_;
};

}  // namespace assets
