/*
 * Turns configuration text into a record of three optional strings. TrimConfigText strips
 * invisible marks and is a separate step that ReadLocalAssetConfig does not call. Reading fails as
 * a whole: one member of the wrong kind throws and no partial record is returned.
 */
#include "boot/local_asset_config.h"

#include <nlohmann/json.hpp>

namespace GameFramework {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// A text shorter than the mark gives a shorter piece that simply differs; the check at the end of
// a text needs an explicit size test, or the subtraction would wrap.
bool StartsWithTrimmed(std::string_view s, size_t& len) {
  for (auto mark : {kBom, kZeroWidthSpace})
    if (s.substr(0, mark.size()) == mark) { len = mark.size(); return true; }
  return false;
}

bool EndsWithTrimmed(std::string_view s, size_t& len) {
  for (auto mark : {kBom, kZeroWidthSpace})
    if (s.size() >= mark.size() && s.substr(s.size() - mark.size()) == mark) { len = mark.size(); return true; }
  return false;
}

// A member is copied as text: strings as they are, numbers and booleans in
// their JSON form, null as null. Objects and arrays cannot be a text field.
std::optional<std::string> TextMember(const nlohmann::json& obj, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_object() || it->is_array())
    throw ConfigReadError(std::string("member \"") + name + "\" is not a text value");
  // A number 12 becomes "12" and true becomes "true".
  return it->dump();
}

}  // namespace

std::string TrimConfigText(std::string_view text) {
  size_t len = 0;
  while (StartsWithTrimmed(text, len)) text.remove_prefix(len);
  while (EndsWithTrimmed(text, len)) text.remove_suffix(len);
  return std::string(text);
}

std::optional<LocalAssetConfig> ReadLocalAssetConfig(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ConfigReadError(e.what());
  }
  // Must come before the object test, which would turn a plain null into an error.
  if (doc.is_null()) return std::nullopt;
  if (!doc.is_object()) throw ConfigReadError("the configuration is not a JSON object");
  return LocalAssetConfig{TextMember(doc, "HostServer"), TextMember(doc, "DefaultPackageName"),
                          TextMember(doc, "Version")};
}

}  // namespace GameFramework
