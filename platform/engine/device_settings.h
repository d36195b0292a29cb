#pragma once
// Device settings of the stand-in: the system language (a setting, or the
// LANG environment value at first use) and an in-memory clipboard.
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Arabic, Chinese, ChineseSimplified, ChineseTraditional, Dutch, English, French, German, Indonesian,
  Italian, Japanese, Korean, Portuguese, Russian, Spanish, Thai, Turkish, Vietnamese, Unknown,
};

class DeviceSettings {
 public:
  static SystemLanguage Language();
  static void SetLanguage(SystemLanguage language);
  // The language a locale text names: "zh_CN" and "zh_SG" Simplified,
  // "zh_TW" and "zh_HK" Traditional, a bare "zh" Chinese, "en_US.UTF-8"
  // English, ...; Unknown for anything else.
  static SystemLanguage FromLocale(std::string_view locale);
  // The language's name ("ChineseSimplified").
  static const char* Name(SystemLanguage language);

  static std::string Clipboard();
  static void SetClipboard(std::string text);
};

}  // namespace engine
