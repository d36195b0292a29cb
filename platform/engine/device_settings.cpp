/*
 * Keeps two process-wide device values, the system language and a text clipboard, behind static
 * methods. The language is worked out from the LANG environment variable when Language() is first
 * called, then remembered until SetLanguage() replaces it or an engine reset clears it.
 * FromLocale() does the parsing and touches no shared state, so it can be called on its own.
 */
#include "platform/engine/device_settings.h"

#include <cstdlib>
#include <optional>

#include "platform/engine/engine.h"

namespace engine {
namespace {

struct DeviceState {
  // Empty means not decided yet. A reset empties it again, so the next Language() call reads LANG
  // afresh.
  std::optional<SystemLanguage> language;
  std::string clipboard;
};

DeviceState& State() {
  // Never deleted, so it can still be used while other static objects are being destroyed.
  static auto* s = new DeviceState();
  return *s;
}

// Runs during static initialisation, so the reset step is registered once and no caller has to do
// it.
const bool kResetRegistered = [] {
  AddResetStep([] { State() = DeviceState{}; });
  return true;
}();

constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},  {"vi", SystemLanguage::Vietnamese},
};

// Name() indexes this by the enum's value, so the order must match SystemLanguage exactly.
constexpr const char* kNames[] = {
    "Arabic",  "Chinese",  "ChineseSimplified", "ChineseTraditional", "Dutch",   "English", "French",
    "German",  "Indonesian", "Italian",         "Japanese",           "Korean",  "Portuguese", "Russian",
    "Spanish", "Thai",     "Turkish",           "Vietnamese",         "Unknown",
};

}  // namespace

SystemLanguage DeviceSettings::FromLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));  // "zh_CN.UTF-8", "de_DE@euro"
  const std::string_view lang = locale.substr(0, locale.find_first_of("_-"));
  // For "zh_CN" lang is 2 characters long and the region starts at index 3, past the separator. A
  // bare "zh" has an empty region and ends up as Chinese.
  const std::string_view region = lang.size() < locale.size() ? locale.substr(lang.size() + 1) : std::string_view{};
  if (lang == "zh") {
    if (region == "CN" || region == "SG" || region == "Hans") return SystemLanguage::ChineseSimplified;
    if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  for (const auto& [code, language] : kCodes) {
    if (lang == code) return language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage DeviceSettings::Language() {
  auto& s = State();
  if (!s.language) {
    const char* lang = std::getenv("LANG");
    s.language = lang ? FromLocale(lang) : SystemLanguage::Unknown;
  }
  return *s.language;
}

void DeviceSettings::SetLanguage(SystemLanguage language) { State().language = language; }

const char* DeviceSettings::Name(SystemLanguage language) {
  const auto i = static_cast<size_t>(language);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

std::string DeviceSettings::Clipboard() { return State().clipboard; }
void DeviceSettings::SetClipboard(std::string text) { State().clipboard = std::move(text); }

}  // namespace engine
