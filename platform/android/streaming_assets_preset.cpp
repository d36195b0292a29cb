/*
 * Serves files of a folder through simulated asset manager and input stream classes. Install
 * defines their methods as handlers on the Java side: "getAssets" hands out one shared manager,
 * "open" loads a whole file into memory under a new stream object, and "available", "read" and
 * "close" then work on that entry. The handlers share one table of open streams, guarded by its
 * own mutex.
 */
#include "platform/android/streaming_assets_preset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/android/java_exception.h"
#include "platform/android/simulated_java.h"

namespace android {
namespace {

constexpr const char* kFileNotFound = "java.io.FileNotFoundException";

// The open streams, by their Java object.
struct Streams {
  // The file's content and the position of the next byte to read; at never exceeds the size.
  struct Open {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
  };
  std::mutex mutex;
  std::map<const JavaHandle*, Open> open;

  // The caller holds the mutex and keeps it while using the reference. A stream that was closed
  // has no entry, so using it raises java.io.IOException.
  Open& Of(const JavaObjectRef& self) {
    auto it = open.find(self.handle.get());
    if (it == open.end()) throw JavaException("java.io.IOException", "Stream Closed");
    return it->second;
  }
};

std::vector<std::uint8_t> ReadAsset(const std::string& folder, const std::string& relative) {
  const std::filesystem::path path(relative);
  // Compares whole path steps: "a..b.txt" is accepted, while "a/../b.txt" is refused although it
  // would end up inside the folder.
  const bool escapes = std::any_of(path.begin(), path.end(), [](const auto& step) { return step == ".."; });
  if (relative.empty() || path.is_absolute() || escapes) throw JavaException(kFileNotFound, relative);
  std::ifstream in(std::filesystem::path(folder) / path, std::ios::binary);
  if (!in) throw JavaException(kFileNotFound, relative);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An absent argument and one that holds no string are both treated as a null path.
std::string TextOf(const std::vector<JavaValue>& args) {
  const auto* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
  if (!text) throw JavaException("java.lang.NullPointerException", "open of a null path");
  return *text;
}

}  // namespace

void StreamingAssetsPreset::Install(SimulatedJava& java, std::string folder) {
  // Shared ownership keeps the table alive for as long as a handler refers to it, well after
  // Install has returned.
  auto streams = std::make_shared<Streams>();
  java.DefineClass(kAssetManagerClass);
  java.DefineClass(kInputStreamClass);
  const JavaObjectRef manager = java.CreateObject(kAssetManagerClass);
  java.DefineMethod(kContextClass, "getAssets", "()Landroid/content/res/AssetManager;",
                    [manager](const JavaObjectRef&, const std::vector<JavaValue>&) -> JavaValue { return manager; });
  // A plain pointer is enough: the handler is stored inside this same object.
  SimulatedJava* side = &java;
  java.DefineMethod(kAssetManagerClass, "open", "(Ljava/lang/String;)Ljava/io/InputStream;",
                    [side, streams, folder](const JavaObjectRef&, const std::vector<JavaValue>& args) -> JavaValue {
                      std::vector<std::uint8_t> bytes = ReadAsset(folder, TextOf(args));
                      // CreateObject takes the Java side's mutex, which works because handlers are
                      // called with it released.
                      JavaObjectRef stream = side->CreateObject(kInputStreamClass);
                      std::lock_guard lock(streams->mutex);
                      streams->open[stream.handle.get()] = {std::move(bytes), 0};
                      return stream;
                    });
  java.DefineMethod(kInputStreamClass, "available", "()I",
                    [streams](const JavaObjectRef& self, const std::vector<JavaValue>&) -> JavaValue {
                      std::lock_guard lock(streams->mutex);
                      Streams::Open& s = streams->Of(self);
                      return static_cast<std::int32_t>(s.bytes.size() - s.at);
                    });
  java.DefineFillingMethod(kInputStreamClass, "read", [streams](const JavaObjectRef& self, JavaBytes& buffer) {
    std::lock_guard lock(streams->mutex);
    Streams::Open& s = streams->Of(self);
    // End of data is -1, as in Java. With 10 bytes and a buffer of 4, successive reads answer 4,
    // 4, 2 and -1; the third leaves the last two buffer bytes as they were.
    if (s.at >= s.bytes.size()) return std::int32_t{-1};
    const std::size_t n = std::min(buffer.size(), s.bytes.size() - s.at);
    std::copy_n(s.bytes.begin() + static_cast<std::ptrdiff_t>(s.at), n, buffer.begin());
    s.at += n;
    return static_cast<std::int32_t>(n);
  });
  java.DefineMethod(kInputStreamClass, "close", "()V",
                    [streams](const JavaObjectRef& self, const std::vector<JavaValue>&) -> JavaValue {
                      std::lock_guard lock(streams->mutex);
                      // Closing twice does no harm, as erasing a missing key does nothing.
                      streams->open.erase(self.handle.get());
                      return JavaNull{};
                    });
}

}  // namespace android
