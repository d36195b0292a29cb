/*
 * Turns JSON save text into a keyed binary file and back, and adds colour setters, camera point
 * conversions and a hook for memory collection. Saving parses the text, turns it into stream
 * bytes, XORs them and replaces the file; loading runs the same steps backwards and returns JSON
 * text. The file key and the collector are process-wide statics, so a file loads properly only
 * while the key it was saved under is in force.
 */
#include "runtime/extensions/quorv_object_extends_ex.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/engine_log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/graphic.h"
#include "runtime/errors.h"
#include "runtime/extensions/missing_object.h"
#include "runtime/extensions/object_stream.h"

namespace {

using Json = nlohmann::ordered_json;

// Built from the default on first use, then shared by reference, so a key change reaches the next
// Xor call without further wiring.
std::string& FileKey() {
  static std::string key(QuorvObjectExtends_Ex::kDefaultFileKey);
  return key;
}

void Xor(std::vector<uint8_t>& bytes) {
  const std::string& key = FileKey();
  // The key repeats along the data: with a 3-byte key, byte 4 is XORed with key byte 1. The modulo
  // needs a non-empty key, which SetFileKey guarantees.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<uint8_t>(key[i % key.size()]);
}

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Writes beside the target, flushes to disk, then renames over it.
void WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw QuorvObjectExtends_Ex::FileError(SystemError("cannot create", temp));
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Each call stands left of the && so it runs even after an earlier failure; otherwise a short
  // write would leave the file open.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    // The message is built before std::remove, which can overwrite errno.
    std::string message = SystemError("cannot write", path);
    std::remove(temp.c_str());
    throw QuorvObjectExtends_Ex::FileError(message);
  }
}

}  // namespace

void QuorvObjectExtends_Ex::SetFileKey(std::string_view key) {
  if (key.empty()) throw runtime::ArgumentError("the file key must not be empty");
  FileKey() = std::string(key);
}
void QuorvObjectExtends_Ex::ResetFileKey() { FileKey() = std::string(kDefaultFileKey); }
size_t QuorvObjectExtends_Ex::FileKeyLength() { return FileKey().size(); }

void QuorvObjectExtends_Ex::SetTextColor(engine::Text* com, float r, float g, float b, float a) {
  if (extensions::IsMissing(com)) return;
  com->color = engine::Color(r, g, b, a);
  com->SetVerticesDirty();
}
void QuorvObjectExtends_Ex::SetImageColor(engine::Image* com, float r, float g, float b, float a) {
  if (extensions::IsMissing(com)) return;
  com->color = engine::Color(r, g, b, a);
  com->SetVerticesDirty();
}

void QuorvObjectExtends_Ex::WorldPosToScreenPos(engine::Camera* sceneCamera, float wldPosX, float wldPosY,
                                                float wldPosZ, float& screenPosX, float& screenPosY) {
  engine::Vector3 p = extensions::Require(sceneCamera, "camera")->WorldToScreenPoint({wldPosX, wldPosY, wldPosZ});
  screenPosX = p.x;
  screenPosY = p.y;
}

void QuorvObjectExtends_Ex::ScreenPosToWorldPos(engine::Camera* sceneCamera, float screenPosX, float screenPosY,
                                                float& wldPosX, float& wldPosY, float& wldPosZ) {
  // The caller cannot choose a depth: 0 is passed here, while WorldPosToScreenPos drops the z it
  // gets.
  engine::Vector3 p = extensions::Require(sceneCamera, "camera")->ScreenToWorldPoint({screenPosX, screenPosY, 0});
  wldPosX = p.x;
  wldPosY = p.y;
  wldPosZ = p.z;
}

void QuorvObjectExtends_Ex::SaveTextToBinary(const std::string& path, std::string_view content) {
  Json data;
  try {
    data = Json::parse(content);
  } catch (const Json::parse_error& e) {
    throw runtime::FormatError(std::string("the save text is not JSON: ") + e.what());
  }
  // Null is let through on purpose, so that Serialize logs its error before the throw below. An
  // array such as [1,2] stops here, because loading reads back a dictionary.
  if (!data.is_null() && !data.is_object()) throw runtime::FormatError("the save text is not a JSON object");
  std::optional<std::vector<uint8_t>> bytes = Serialize(&data);
  if (!bytes) throw runtime::NullReferenceError("the save text is the JSON null");
  EncryptFile(*bytes);
  WriteReplacing(path, *bytes);
}

std::string QuorvObjectExtends_Ex::LoadBinaryFromText(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, so a directory or a path that cannot be examined also
  // yields "".
  if (!std::filesystem::is_regular_file(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("cannot read " + path);
  if (bytes.empty()) return "";
  DeEncrypthFile(bytes);
  // The text is rebuilt from the parsed data and dumped without indentation, so the spacing of the
  // saved text is not kept.
  return Deserialize(bytes).dump();
}

std::optional<std::vector<uint8_t>> QuorvObjectExtends_Ex::Serialize(const Json* targetObj) {
  // Discarded and binary JSON values are turned away together with null, ahead of the stream
  // writer.
  if (!targetObj || targetObj->is_null() || targetObj->is_discarded() || targetObj->is_binary()) {
    engine::EngineLog::Error(std::string(kSerializableError));
    return std::nullopt;
  }
  return extensions::object_stream::WriteValue(*targetObj);
}

Json QuorvObjectExtends_Ex::Deserialize(const std::vector<uint8_t>& data) {
  return extensions::object_stream::ReadDictionary(
      std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

namespace {
std::function<void()>& Collector() {
  static std::function<void()> collector;
  return collector;
}
}  // namespace

void QuorvObjectExtends_Ex::SetCollector(std::function<void()> collector) { Collector() = std::move(collector); }

void QuorvObjectExtends_Ex::GC_Collect() {
  // Calling an empty std::function would throw, so with no collector set this does nothing.
  if (Collector()) Collector()();
}

void QuorvObjectExtends_Ex::EncryptFile(std::vector<uint8_t>& bytes) { Xor(bytes); }
void QuorvObjectExtends_Ex::DeEncrypthFile(std::vector<uint8_t>& bytes) { Xor(bytes); }
