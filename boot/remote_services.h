/*
 * Builds two download addresses for a file by plain joining, one on the main host and one on the
 * fallback; choosing between them is left to the caller.
 */
#pragma once
// Where the package fetches its files: host + "/" + file name.
#include <string>

#include "platform/assets/remote_services.h"

namespace GameFramework::CoreSystem {

class RemoteServices : public assets::IRemoteServices {
 public:
  RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
      : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

  // No slash is trimmed: "host" and "a.bin" give "host/a.bin", while "host/" gives "host//a.bin".
  std::string GetRemoteMainURL(const std::string& fileName) override { return _defaultHostServer + "/" + fileName; }
  std::string GetRemoteFallbackURL(const std::string& fileName) override {
    return _fallbackHostServer + "/" + fileName;
  }

 private:
  std::string _defaultHostServer;
  std::string _fallbackHostServer;
};

}  // namespace GameFramework::CoreSystem
