#pragma once
// Reads a file shipped with the application: from the file system when it is
// there, otherwise from the streaming assets; on Android those live inside
// the application package and are read through its asset manager.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace GameFramework::Libs {

// An open asset of the application package.
class IAssetInputStream {
 public:
  virtual ~IAssetInputStream() = default;
  // Bytes that can be read without blocking; may be fewer than the whole file.
  virtual int64_t Available() = 0;
  // Up to buffer.size() bytes; -1 at the end of the stream.
  virtual int64_t Read(std::span<uint8_t> buffer) = 0;
  virtual void Close() = 0;
};

// The application package's asset manager (the current activity's assets).
class IAndroidAssets {
 public:
  virtual ~IAndroidAssets() = default;
  // Throws when the asset cannot be opened.
  virtual std::unique_ptr<IAssetInputStream> Open(const std::string& relativePath) = 0;
};

class FileReader {
 public:
  // Outside Android a missing file throws std::runtime_error; on Android a
  // file that cannot be read is logged and gives nothing.
  static std::optional<std::vector<uint8_t>> Read(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadStreamingFile(const std::string& path);

  // The asset manager the Android branch reads through; by default (and
  // after null) the Java side's, through the Java access interface.
  static void SetAndroidAssets(std::shared_ptr<IAndroidAssets> assets);

  // The part of name after its first "assets/", up to a second one; nothing
  // when there is no "assets/".
  static std::optional<std::string> AndroidRelativePath(const std::string& name);

 private:
  static std::optional<std::vector<uint8_t>> ReadAndroidAssetsFile(const std::string& name);
  static std::string InStreamingFolder(const std::string& path);
};

}  // namespace GameFramework::Libs
