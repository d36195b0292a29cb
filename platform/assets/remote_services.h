#pragma once
// Where the package fetches a file from: a main URL and a fallback URL per
// file name. Downloads alternate between the two on retries.
#include <string>

namespace assets {

class IRemoteServices {
 public:
  virtual ~IRemoteServices() = default;
  virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
  virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

// Both URLs are base + "/" + file name.
class BaseUrlRemoteServices : public IRemoteServices {
 public:
  BaseUrlRemoteServices(std::string mainBase, std::string fallbackBase)
      : main_(std::move(mainBase)), fallback_(std::move(fallbackBase)) {}
  std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
  std::string GetRemoteFallbackURL(const std::string& fileName) override {
    return fallback_ + "/" + fileName;
  }

 private:
  std::string main_;
  std::string fallback_;
};

}  // namespace assets
