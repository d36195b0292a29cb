/*
 * Settles the game's language at initialisation and serves its texts, font and scale from one
 * shared record per language. ReadConfig builds the records, ChooseLanguage picks one, and the
 * asynchronous loads later attach a text table and a font to the record, where they stay cached.
 * Nearly everything goes through curLanguage, so it must name a record before texts, fonts or
 * loads are asked for. A switch sets it first, then loads, then refreshes the texts registered in
 * languageSet.
 */
#include "ui/language_manager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "boot/resource_mgr.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/device_settings.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/render/screen.h"
#include "runtime/errors.h"
#include "runtime/player_prefs_ex.h"
#include "sdk/sdk_mgr.h"
#include "ui/auto_translate.h"

using engine::EngineLog;
using engine::SystemLanguage;
using VQ::SDK::EAreaType;
using VQ::SDK::EChannelType;
using VQ::SDK::SdkMgr;

namespace {

// The order must follow the enum's values 0 to 12, because LanguageName indexes this array with
// the value itself.
constexpr const char* kLanguageNames[] = {
    "Chinese_Simplified", "Chinese_Traditional", "English", "Thai",    "Korean", "Indonesia", "Vietnamese",
    "Japanese",           "Spanish",             "Portuguese", "French", "German", "Russian",
};

// Every member read by name; a missing member is an empty string.
InScirptLanguageObject ReadRecord(const nlohmann::json& v) {
  // A record that is not a JSON object contains nothing, so its fields all come out empty and the
  // language counts as closed. A member present with a non-string value throws instead, and
  // ReadConfig turns that into a FormatError.
  auto field = [&](const char* name) { return v.contains(name) ? v.at(name).get<std::string>() : std::string(); };
  return {field("type"),    field("isOpen"),          field("fontName"),        field("configName"),
          field("title"),   field("content"),         field("sure"),            field("quit"),
          field("loadingProgress"), field("loadingCheckNet"), field("loadingLogining"), field("loadingLoadingScren")};
}

// A member name read as a decimal integer, like the configuration's reader.
int ParseIndex(const std::string& name) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(name, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The whole name must be consumed: "12abc" stops after 2 of 5 characters and is refused. Forms
  // such as "03" pass and mean 3, so two different names can give the same number.
  if (name.empty() || used != name.size())
    throw runtime::FormatError("the language configuration's member \"" + name + "\" is not a number");
  return value;
}

}  // namespace

std::string LanguageName(LanguageIndex language) {
  int value = static_cast<int>(language);
  if (language == LanguageIndex::None) return "None";
  if (language == LanguageIndex::Count) return "Count";
  return value >= 0 && value < 13 ? kLanguageNames[value] : std::to_string(value);
}

std::map<LanguageIndex, std::shared_ptr<LangInfo>> LanguageManager::ReadConfig(const std::string& text) {
  // The ordered form keeps the members in document order, which decides the winner when two names
  // such as "3" and "03" give one number.
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(text);
  } catch (const std::exception& e) {
    throw runtime::FormatError(std::string("the language configuration is not JSON: ") + e.what());
  }
  if (!doc.is_object()) throw runtime::FormatError("the language configuration is not a JSON object");
  std::map<LanguageIndex, std::shared_ptr<LangInfo>> records;
  // Each index scans from the first member and stops at its match. With the members "0" and "x",
  // index 0 matches at once, but index 1 finds no match, reaches "x" and throws. An index without
  // a member simply gets no record.
  for (int index = 0; index < 13; ++index) {
    for (const auto& [name, value] : doc.items()) {
      if (ParseIndex(name) != index) continue;
      try {
        records.emplace(static_cast<LanguageIndex>(index), std::make_shared<LangInfo>(ReadRecord(value)));
      } catch (const nlohmann::json::exception& e) {
        throw runtime::FormatError("the language configuration's member \"" + name + "\": " + e.what());
      }
      break;
    }
  }
  return records;
}

LanguageIndex LanguageManager::FromSystemLanguage(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return LanguageIndex::Chinese_Simplified;
    case SystemLanguage::ChineseTraditional: return LanguageIndex::Chinese_Traditional;
    case SystemLanguage::English: return LanguageIndex::English;
    case SystemLanguage::Thai: return LanguageIndex::Thai;
    case SystemLanguage::Korean: return LanguageIndex::Korean;
    case SystemLanguage::Indonesian: return LanguageIndex::Indonesia;
    case SystemLanguage::Vietnamese: return LanguageIndex::Vietnamese;
    case SystemLanguage::Japanese: return LanguageIndex::Japanese;
    case SystemLanguage::Spanish: return LanguageIndex::Spanish;
    case SystemLanguage::Portuguese: return LanguageIndex::Portuguese;
    case SystemLanguage::French: return LanguageIndex::French;
    case SystemLanguage::German: return LanguageIndex::German;
    case SystemLanguage::Russian: return LanguageIndex::Russian;
    // None tells ChooseLanguage that the device's language is not supported, and it then takes
    // English.
    default: return LanguageIndex::None;
  }
}

// A failure is logged and does not leave this method. If the configuration is missing or
// malformed, LanguageData stays empty, so later lookups of the current language throw a
// KeyNotFoundError.
void LanguageManager::OnInit() {
  try {
    ChooseLanguage();
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  }
}

void LanguageManager::ChooseLanguage() {
  SdkMgr::LoadSDKAsset();
  LanguageData.clear();
  std::optional<std::string> config = engine::BuiltinResources::LoadText(kConfigName);
  if (!config) throw runtime::NullReferenceError("the built-in resource \"InScriptLanguageConfig\" is missing");
  LanguageData = ReadConfig(*config);
  // The default -1 equals LanguageIndex::None, so a preference that was never stored leads to the
  // device's language below.
  auto stored = static_cast<LanguageIndex>(PlayerPrefsEx::GetInt(kPrefKey, -1));
  curLanguage = stored;
  // Outside the one channel, or in either of these areas, the language is fixed to simplified
  // Chinese. The preference is overwritten too, so an earlier choice is lost. Whether a record
  // exists is not checked here.
  if (SdkMgr::GameChannel != EChannelType::O_Orvi || SdkMgr::GameArea == EAreaType::MainLand ||
      SdkMgr::GameArea == EAreaType::Dravik) {
    curLanguage = LanguageIndex::Chinese_Simplified;
    PlayerPrefsEx::SetInt(kPrefKey, 0);
  } else if (stored != LanguageIndex::None && HasRecord(stored)) {
    // Kept as stored. A value without a record (damaged, or from another
    // build) falls through to the device's language instead.
  } else {
    LanguageIndex device = FromSystemLanguage(engine::DeviceSettings::Language());
    // Only the device's language has to be open; a stored one needs just a record. A device set to
    // Thai with a closed Thai record gives English, and that result is stored, so the next start
    // takes it as the stored choice.
    curLanguage = device == LanguageIndex::None ? LanguageIndex::English : CheckSystemLanguage(device);
    PlayerPrefsEx::SetInt(kPrefKey, static_cast<int32_t>(curLanguage));
  }
  EngineLog::Info("[Get.Info] 系统语言: " + LanguageName(curLanguage));
}

// A language without a record counts as closed.
LanguageIndex LanguageManager::CheckSystemLanguage(LanguageIndex language) {
  auto found = LanguageData.find(language);
  return found != LanguageData.end() && found->second && found->second->IsOpen() ? language : LanguageIndex::English;
}

std::shared_ptr<LangInfo> LanguageManager::GetAllLanguageConfig(LanguageIndex language) {
  auto found = LanguageData.find(language);
  if (found == LanguageData.end() || !found->second)
    throw runtime::KeyNotFoundError("the language " + LanguageName(language) + " has no record");
  return found->second;
}

task::Task<bool> LanguageManager::LoadLanguageText() {
  // The record taken now is the one filled, even if the language changes meanwhile.
  std::shared_ptr<LangInfo> info = GetAllLanguageConfig(curLanguage);
  // The table stays on the record, so switching back to a language loaded before needs no second
  // load.
  if (info->GameText) co_return true;
  std::string key = info->GameTextKey();
  assets::TextAsset* asset = co_await AAHelper::ResourceMgr::LoadTextAssetAsync_Tessar(key);
  if (!asset) {
    EngineLog::Error("LanguageManager: the text table \"" + key + "\" could not be loaded");
    co_return false;
  }
  try {
    // The assignment happens only after the whole table has parsed and converted. One value that
    // is not a string therefore leaves GameText empty, and a later call tries again.
    info->GameText = nlohmann::json::parse(asset->Text()).get<std::map<std::string, std::string>>();
  } catch (const std::exception& e) {
    EngineLog::Error("LanguageManager: the text table \"" + key + "\" is not a flat JSON object of texts: " +
                     e.what());
    co_return false;
  }
  co_return true;
}

task::Task<bool> LanguageManager::LoadLanguageFont() {
  std::shared_ptr<LangInfo> info = GetAllLanguageConfig(curLanguage);
  // A font object can be destroyed while the record still holds it, so a cached pointer alone is
  // not enough to skip the load.
  if (info->LangFont && !info->LangFont->IsDestroyed()) co_return true;
  std::shared_ptr<engine::Font> font = co_await AAHelper::ResourceMgr::LoadFontAsync_Tessar(info->GameFontKey());
  // A null result is stored as well and still answers true; the next call then loads again.
  info->LangFont = font;
  co_return true;
}

task::Task<bool> LanguageManager::StartInitAsync() {
  try {
    // The answer is ignored on purpose of order: a table that fails to load does not keep the font
    // from loading, while an exception skips the font and is logged.
    co_await LoadLanguageText();
    co_await LoadLanguageFont();
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  }
  co_return true;
}

void LanguageManager::StartInit() {
  // Set before the loads begin, so InitStarted tells that loading was started, not that texts are
  // ready.
  initStarted_ = true;
  StartInitAsync();  // runs on by itself
}

void LanguageManager::ChangeLanguage(LanguageIndex toLanguage, std::function<void()> callBack) {
  // Choosing the current language again returns without running callBack, as does a refused
  // language; callers must not wait for it in those cases.
  if (toLanguage == curLanguage) return;
  if (!HasRecord(toLanguage)) {
    EngineLog::Error("LanguageManager.ChangeLanguage: the language " + LanguageName(toLanguage) +
                     " has no record; the language stays " + LanguageName(curLanguage));
    return;
  }
  // Must precede the asynchronous part, because both loads pick their record from curLanguage.
  // Until the new table arrives, GetGameText answers an empty string.
  curLanguage = toLanguage;
  PlayerPrefsEx::SetInt(kPrefKey, static_cast<int32_t>(toLanguage));
  ChangeLanguageAsync(std::move(callBack));
}

task::Task<bool> LanguageManager::ChangeLanguageAsync(std::function<void()> callBack) {
  try {
    // A failed table load is logged by the load; the font, the refresh and
    // the callback still run.
    co_await LoadLanguageText();
    co_await LoadLanguageFont();
    // Refreshing a text may register or unregister others, so the loop walks a copy. The check
    // against the live set skips pointers removed meanwhile, which may no longer be valid; texts
    // added during the loop are not visited.
    for (AutoTranslate* text : std::set<AutoTranslate*>(languageSet)) {
      if (!languageSet.contains(text)) continue;
      text->ChangeLanguage();
      text->ChangeFont();
    }
    if (callBack) callBack();
  } catch (const std::exception& e) {
    EngineLog::Exception(e);
  }
  co_return true;
}

std::string LanguageManager::GetGameText(const std::string* key) {
  // The lookup comes first, so a current language without a record throws even for a null key.
  std::shared_ptr<LangInfo> info = GetAllLanguageConfig(curLanguage);
  if (!info->GameText || !key) return "";
  auto found = info->GameText->find(*key);
  return found != info->GameText->end() ? found->second : *key;
}

std::shared_ptr<engine::Font> LanguageManager::GetGameFont() { return GetAllLanguageConfig(curLanguage)->LangFont; }

float LanguageManager::GetPropertyTextScale() const {
  float w = static_cast<float>(engine::Screen::Width()) / LanguageDef::ReferenceScreenWith;
  float h = static_cast<float>(engine::Screen::Height()) / LanguageDef::ReferenceScreenHeight;
  return (w + h) * 0.5f;
}

void LanguageManager::SetTextScale() {
  float scale = GetPropertyTextScale();
  for (AutoTranslate* text : std::set<AutoTranslate*>(languageSet)) text->ScaleText(scale);
}
