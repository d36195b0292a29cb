// The language manager, its records and the translated text component.
// Languages cross as their integer values; a record's static texts cross as a
// plain object with their twelve members, its text table as a script Map.
#include <vector>

#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "script/binding/convert_media.h"
#include "ui/auto_translate.h"
#include "ui/language_manager.h"

namespace binding {

// Carries the record across by value in both directions. One member table drives both loops, so
// reading and writing cannot disagree about a key. For example, {type: "a", title: 5} becomes a
// record whose type is "a" and whose title is empty.
template <>
struct Converter<InScirptLanguageObject> {
  using R = InScirptLanguageObject;
  // Pairs a script key with a pointer to the member it fills. A new text member needs just a row
  // here, but every row must point to a std::string. The spelling of a key is what scripts use, so
  // correcting one such as loadingLoadingScren breaks them.
  static constexpr std::pair<const char*, std::string R::*> kMembers[] = {
      {"type", &R::type},
      {"isOpen", &R::isOpen},
      {"fontName", &R::fontName},
      {"configName", &R::configName},
      {"title", &R::title},
      {"content", &R::content},
      {"sure", &R::sure},
      {"quit", &R::quit},
      {"loadingProgress", &R::loadingProgress},
      {"loadingCheckNet", &R::loadingCheckNet},
      {"loadingLogining", &R::loadingLogining},
      {"loadingLoadingScren", &R::loadingLoadingScren},
  };
  // Looks at the kind of value and not at its keys, so {} fits as well and gives a record of empty
  // texts.
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return widgets::IsPlainObject(v); }
  // Members that are missing or not texts stay empty.
  static R From(HostState& s, v8::Local<v8::Value> v) {
    // Starts from a fresh record, so a partial object does not merge with an earlier one: what it
    // leaves out ends up empty.
    R out;
    auto o = v.As<v8::Object>();
    for (const auto& [name, member] : kMembers) {
      v8::Local<v8::Value> value = widgets::ReadKey(s, o, name);
      // The test comes before the conversion, so a number or null is skipped and not turned into
      // text.
      if (value->IsString()) out.*member = Converter<std::string>::From(s, value);
    }
    return out;
  }
  // Makes a new object on each call. A script that edits it changes just that copy and must assign
  // the whole object back to change the record.
  static v8::Local<v8::Value> To(HostState& s, const R& record) {
    auto o = v8::Object::New(s.Isolate());
    for (const auto& [name, member] : kMembers) widgets::WriteKey(s, o, name, Converter<std::string>::To(s, record.*member));
    return o;
  }
};

namespace widgets {

namespace {
using M = LanguageManager;
// Turns an absent key into a null pointer, which keeps it apart from an empty text. The pointer
// leads into the local optional, so it holds only during this call.
std::string GameTextOf(M& m, std::optional<std::string> key) { return m.GetGameText(key ? &*key : nullptr); }
// The two-argument member stays available under the same script name; this form fills its second
// argument with null.
void ChangeTo(M& m, LanguageIndex to) { m.ChangeLanguage(to, nullptr); }
// Copies the set into an array in the set's own order; pushing to that array does not register a
// component.
std::vector<AutoTranslate*> LanguageSet(M& m) { return {m.languageSet.begin(), m.languageSet.end()}; }
// Replaces the whole set, so components left out of the array are dropped. The array is a copy of
// its own, which keeps it intact through the clear. Null entries are skipped: [a, null, b] leaves
// a and b.
void SetLanguageSet(M& m, std::vector<AutoTranslate*> texts) {
  m.languageSet.clear();
  for (AutoTranslate* t : texts)
    if (t) m.languageSet.insert(t);
}
bool IsOpen(LangInfo& i) { return i.IsOpen(); }
std::string GameTextKey(LangInfo& i) { return i.GameTextKey(); }
std::string GameFontKey(LangInfo& i) { return i.GameFontKey(); }
}  // namespace

// Scripts can create this type, with no arguments. The three getters are registered without a
// setter.
BindingTable LangInfoTable() {
  return Class<LangInfo>("LangInfo")
      .Ctor<>()
      .Property<&IsOpen>("IsOpen")
      .Property<&GameTextKey>("GameTextKey")
      .Property<&GameFontKey>("GameFontKey")
      .Field<&LangInfo::LangFont>("LangFont")
      .Field<&LangInfo::StaticConfig>("StaticConfig")
      .Field<&LangInfo::GameText>("GameText")
      .Build();
}

BindingTable LanguageManagerTable() {
  return Class<M>("LanguageManager")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&M::GetAllLanguageConfig>("GetAllLanguageConfig")
      .Method<&M::StartInit>("StartInit")
      .Method<&ChangeTo>("ChangeLanguage")
      .Method<&M::ChangeLanguage>("ChangeLanguage")
      .Method<&GameTextOf>("GetGameText")
      .Method<&M::GetGameFont>("GetGameFont")
      .Method<&M::GetPropertyTextScale>("GetPropertyTextScale")
      .Method<&M::SetTextScale>("SetTextScale")
      .Field<&M::curLanguage>("curLanguage")
      .Field<&M::LanguageData>("LanguageData")
      .Property<&LanguageSet, &SetLanguageSet>("languageSet")
      .Field<&M::languagePicInfos>("languagePicInfos")
      .Build();
}

BindingTable AutoTranslateTable() {
  using A = AutoTranslate;
  return Class<A>("AutoTranslate")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&A::SetTextByKey>("SetTextByKey")
      .Method<&A::ChangeLanguage>("ChangeLanguage")
      .Method<&A::ChangeFont>("ChangeFont")
      .Method<&A::ScaleText>("ScaleText")
      .Field<&A::TextKey>("TextKey")
      .Build();
}

}  // namespace widgets
}  // namespace binding
