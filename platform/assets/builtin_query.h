#pragma once
// Whether a file ships with the application: the built-in folder
// (streaming/brava/P, laid out as on the server) holds it, and the built-in
// manifest lists it with that stored-file CRC.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/manifest.h"

namespace assets {

class IBuiltinQueryServices {
 public:
  virtual ~IBuiltinQueryServices() = default;
  virtual bool Query(const std::string& packageName, const std::string& fileName, uint32_t fileCrc) = 0;
};

class BuiltinQuery : public IBuiltinQueryServices {
 public:
  // An empty streaming folder means engine::App::StreamingAssetsPath() at query time.
  explicit BuiltinQuery(std::string streamingRoot = {}) : streamingRoot_(std::move(streamingRoot)) {}
  bool Query(const std::string& packageName, const std::string& fileName, uint32_t fileCrc) override;

  // The built-in manifest of a package (version file, manifest and hash all
  // present and consistent), or nothing. Logs why a present one is refused.
  static std::optional<Manifest> LoadBuiltinManifest(const std::string& streamingRoot,
                                                     const std::string& packageName);

 private:
  std::string streamingRoot_;
  // Read once per package: the built-in folder does not change while running.
  std::map<std::string, std::optional<Manifest>> manifests_;
};

}  // namespace assets
