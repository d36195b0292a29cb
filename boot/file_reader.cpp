/*
 * Turns a path into the bytes of a shipped file. Read tries the path on disk as given, then falls
 * back to ReadStreamingFile, which first anchors it in the streaming folder. On Android the part
 * after "assets/" is opened through the installed asset manager, a process-wide pointer that
 * SetAndroidAssets replaces, and the stream is drained to its end.
 */
#include "boot/file_reader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "boot/java_android_assets.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"

namespace GameFramework::Libs {
namespace {

constexpr std::string_view kAssetsMarker = "assets/";
constexpr int64_t kMinReadChunk = 4096;

// The Java side's asset manager unless another was installed.
std::shared_ptr<IAndroidAssets>& AndroidAssets() {
  static std::shared_ptr<IAndroidAssets> assets = std::make_shared<JavaAndroidAssets>();
  return assets;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("could not find file '" + path + "'");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void FileReader::SetAndroidAssets(std::shared_ptr<IAndroidAssets> assets) {
  AndroidAssets() = assets ? std::move(assets) : std::make_shared<JavaAndroidAssets>();
}

std::optional<std::vector<uint8_t>> FileReader::Read(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, so a path that cannot be examined simply falls through
  // to the streaming assets.
  if (std::filesystem::is_regular_file(path, ec)) return ReadWholeFile(path);
  return ReadStreamingFile(path);
}

// A path already inside the streaming folder is kept, so callers may pass either a full or a
// relative one.
std::string FileReader::InStreamingFolder(const std::string& path) {
  const std::string streaming = engine::App::StreamingAssetsPath();
  return path.starts_with(streaming) ? path : streaming + "/" + path;
}

std::optional<std::vector<uint8_t>> FileReader::ReadStreamingFile(const std::string& path) {
  const std::string full = InStreamingFolder(path);
  if (engine::App::Platform() != engine::RuntimePlatform::Android) return ReadWholeFile(full);
  return ReadAndroidAssetsFile(full);
}

// For example "x.apk!/assets/brava/a.txt" gives "brava/a.txt", and "assets/one/assets/two" gives
// "one/".
std::optional<std::string> FileReader::AndroidRelativePath(const std::string& name) {
  const size_t first = name.find(kAssetsMarker);
  if (first == std::string::npos) return std::nullopt;
  const size_t start = first + kAssetsMarker.size();
  const size_t second = name.find(kAssetsMarker, start);
  return name.substr(start, second == std::string::npos ? std::string::npos : second - start);
}

std::optional<std::vector<uint8_t>> FileReader::ReadAndroidAssetsFile(const std::string& name) {
  try {
    auto relative = AndroidRelativePath(name);
    if (!relative) throw std::runtime_error("no \"assets/\" in " + name);
    auto& assets = AndroidAssets();
    if (!assets) throw std::runtime_error("no Android asset manager");
    std::unique_ptr<IAssetInputStream> stream = assets->Open(*relative);
    if (!stream) throw std::runtime_error("cannot open asset " + *relative);
    // "Available" may be less than the whole file: read until the end of the stream.
    std::vector<uint8_t> bytes;
    // The chunk has at least 4096 bytes even when Available reports 0, since reads into an empty
    // buffer might never reach the end of the stream.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::max(stream->Available(), kMinReadChunk)));
    while (true) {
      const int64_t read = stream->Read(chunk);
      if (read < 0) break;
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + std::min<int64_t>(read, chunk.size()));
    }
    stream->Close();
    return bytes;
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
    return std::nullopt;
  }
}

}  // namespace GameFramework::Libs
