#pragma once
// The current language, its text table and font. The language is settled
// once, when the manager is created, from the SDK's channel and area, the
// "gameLanguageSetup" preference and the device's language.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/text/font.h"
#include "platform/task/task.h"
#include "runtime/singletons/mono_singleton.h"
#include "ui/lang_info.h"
#include "platform/engine/ui/ui_assets.h"
#include "ui/language_index.h"

class AutoTranslate;

namespace engine {
enum class SystemLanguage;
}  // namespace engine

class LanguageManager : public Utils::MonoSingleton<LanguageManager> {
 public:
  static constexpr const char* TypeFullName() { return "LanguageManager"; }
  static constexpr const char* kConfigName = "InScriptLanguageConfig";
  static constexpr const char* kPrefKey = "gameLanguageSetup";

  LanguageIndex curLanguage = LanguageIndex::None;
  std::map<LanguageIndex, std::shared_ptr<LangInfo>> LanguageData;
  std::set<AutoTranslate*> languageSet;
  std::map<std::string, engine::Ref<engine::Sprite>> languagePicInfos;  // the scripts' own

  // A missing record is a KeyNotFoundError.
  std::shared_ptr<LangInfo> GetAllLanguageConfig(LanguageIndex language);
  // Loads the current language's text table, then its font; runs on.
  void StartInit();
  // Switches, loads what is missing, refreshes every registered text, then
  // calls back. A language without a record is refused (logged) before
  // anything is stored.
  void ChangeLanguage(LanguageIndex toLanguage, std::function<void()> callBack);
  // "" before the table is loaded (and for no key); the key when missing.
  std::string GetGameText(const std::string* key);
  std::string GetGameText(const std::string& key) { return GetGameText(&key); }
  std::shared_ptr<engine::Font> GetGameFont();
  float GetPropertyTextScale() const;
  void SetTextScale();

  // The registered manager, or none; never creates one.
  static LanguageManager* Existing() { return s_Instance.Get(); }

  bool InitStarted() const { return initStarted_; }

  // The records of a configuration text, index 0 to 12 in ascending order,
  // the first member of each number. Throws a FormatError for a text that is
  // not such an object or a non-numeric name met before a match.
  static std::map<LanguageIndex, std::shared_ptr<LangInfo>> ReadConfig(const std::string& text);
  // The device-language table.
  static LanguageIndex FromSystemLanguage(engine::SystemLanguage language);

 protected:
  void OnInit() override;

 private:
  void ChooseLanguage();
  LanguageIndex CheckSystemLanguage(LanguageIndex language);
  bool HasRecord(LanguageIndex language) const { return LanguageData.contains(language); }
  task::Task<bool> LoadLanguageText();
  task::Task<bool> LoadLanguageFont();
  task::Task<bool> StartInitAsync();
  task::Task<bool> ChangeLanguageAsync(std::function<void()> callBack);

  bool initStarted_ = false;
};
