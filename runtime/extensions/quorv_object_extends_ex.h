#pragma once
// QuorvObjectExtends_Ex: the binary save file, the file-key XOR codec, UI
// colour setters, camera point conversions and a 2D path into one shared
// path object for the scripts; text drawing into pixels for host code.
//
// The save file is the binary object stream of one text-keyed dictionary
// (object_stream.h), every byte XORed with the file key, byte i with key
// byte i mod key length. No header, length or check value. Saving writes a
// temporary file beside the target and renames it over the target, so a
// failure part way keeps the old save; the bytes on disk are the same as an
// in-place write.
//
// The file key is a setting (default kDefaultFileKey); it is never logged.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/nav/nav_path.h"
#include "runtime/extensions/glyph_font.h"
#include "runtime/extensions/pixel_buffer.h"

namespace nav {
class NavAgent2D;
}  // namespace nav
namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

class QuorvObjectExtends_Ex {
 public:
  QuorvObjectExtends_Ex() = delete;

  static constexpr std::array<std::string_view, 11> kMemberNames = {
      "GC_Collect", "SetTextColor", "SetImageColor", "WorldPosToScreenPos", "ScreenPosToWorldPos",
      "CalNav2dPath2", "SaveTextToBinary", "LoadBinaryFromText", "Serialize", "EncryptFile", "DeEncrypthFile"};
  static constexpr int kBindingEntries = static_cast<int>(kMemberNames.size()) + 1;

  static constexpr std::string_view kDefaultFileKey = "MirQaTuWo31847262FexLonBidKuz";
  // Replaces the file key; an empty key is refused (runtime::ArgumentError).
  static void SetFileKey(std::string_view key);
  static void ResetFileKey();
  static size_t FileKeyLength();

  // A file operation that failed (open, write, rename, read).
  struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Asks for a full collection of unused memory at once: the engine's
  // low-memory notice, which the script environment answers with a full
  // collection of the script heap (and the package with its unload pass).
  static void GC_Collect();
  // What GC_Collect asks: the script environment installs a full collection
  // of its heap. Null: nothing to collect.
  static void SetCollector(std::function<void()> collector);

  // Null-safe; the colour as given, 0..1 per channel.
  static void SetTextColor(engine::Text* com, float r, float g, float b, float a);
  static void SetImageColor(engine::Image* com, float r, float g, float b, float a);
  // Not null-safe (a missing camera raises engine::DestroyedObjectError).
  static void WorldPosToScreenPos(engine::Camera* sceneCamera, float wldPosX, float wldPosY, float wldPosZ,
                                  float& screenPosX, float& screenPosY);
  static void ScreenPosToWorldPos(engine::Camera* sceneCamera, float screenPosX, float screenPosY, float& wldPosX,
                                  float& wldPosY, float& wldPosZ);

  // Snaps the agent (warped there at once) and the destination to the
  // nearest point of the agent's mesh within kSnapDistance, any area, taking
  // (0, 0) for an end with no mesh point that near, then computes the path
  // into one path object shared by every call and returns it. A later call
  // overwrites it: callers that keep a path copy its corners. Not null-safe.
  static constexpr float kSnapDistance = 1.0f;
  static std::shared_ptr<nav::NavPath2D> CalNav2dPath2(nav::NavAgent2D* navAgent2D, float destX, float destY);

  // Host code: copies each character's glyph pixels from the font's atlas
  // into tx, side by side from (kDrawTextOrigin, kDrawTextOrigin), moving by
  // each glyph's advance. The font's table is the one for kDrawTextSize.
  // Characters without a glyph draw nothing and do not move the pen; pixels
  // past tx's edge are dropped.
  static constexpr int kDrawTextSize = 16;
  static constexpr int kDrawTextOrigin = 10;
  static void DrawText(extensions::PixelBuffer& tx, std::string_view sText, const extensions::GlyphFont& myFont);

  // content: a JSON object. Malformed JSON or a non-object: runtime::FormatError;
  // the JSON null: the Serialize error is logged, then runtime::NullReferenceError;
  // file failures: FileError. Nothing is written before the bytes are ready.
  static void SaveTextToBinary(const std::string& path, std::string_view content);
  // The JSON text of the file; "" when there is no file or it is empty. A
  // damaged file or one written under another key: runtime::FormatError.
  static std::string LoadBinaryFromText(const std::string& path);

  // The stream bytes of a value of the save subset: a dictionary (a JSON
  // object), an array, a text, a bool or a number. Null (absent or the JSON
  // null): logs kSerializableError on the engine log and returns nullopt.
  static constexpr std::string_view kSerializableError =
      "Serialize failed: the object is null or its type is not [Serializable]";
  static std::optional<std::vector<uint8_t>> Serialize(const nlohmann::ordered_json* targetObj);
  // Host code: the dictionary of the bytes (runtime::FormatError otherwise).
  static nlohmann::ordered_json Deserialize(const std::vector<uint8_t>& data);

  // XOR with the file key, in place; each is its own inverse.
  static void EncryptFile(std::vector<uint8_t>& bytes);
  static void DeEncrypthFile(std::vector<uint8_t>& bytes);
};

// The numeric value of an enumeration value.
class EnumEx {
 public:
  template <class E>
    requires std::is_enum_v<E>
  static int ToInt(E value) {
    return static_cast<int>(value);
  }
};
