// Localisation: the language chosen at creation over every branch, the text
// tables and fonts loaded through the script-facing loader, translated texts
// following language changes, text scaling, and the same from scripts.
#include <memory>
#include <string>

#include "boot/core.h"
#include "boot/res_system.h"
#include "boot/resource_mgr.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/device_settings.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/painter.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"
#include "runtime/player_prefs_ex.h"
#include "sdk/sdk_mgr.h"
#include "tests/boot/fake_package.h"
#include "tests/platform/engine/media_samples.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/auto_translate.h"
#include "ui/language_manager.h"

namespace bindingtest {
namespace {

using AAHelper::ResourceMgr;
using engine::SystemLanguage;
using GameFramework::Core;
using GameFramework::CoreSystem::IResSystem;
using GameFramework::CoreSystem::ResSystem;
using L = LanguageIndex;
using VQ::SDK::SdkMgr;

// Records for English, Korean (closed), Japanese (open unless told), French.
std::string Config(const std::string& japaneseOpen = "1") {
  // Builds one record whose paths all follow from the code: ja gives font/ja, text/ja and the
  // title "title ja". The open flag is the text 1 or 0, not a JSON boolean.
  auto record = [](const std::string& open, const std::string& code) {
    return R"({"type":"t","isOpen":")" + open + R"(","fontName":"font/)" + code + R"(","configName":"text/)" + code +
           R"(","title":"title )" + code + R"("})";
  };
  // The member names are the language numbers written as text. Simplified Chinese, number 0, has a
  // record as well, which makes five in all.
  return "{\"2\":" + record("1", "en") + ",\"4\":" + record("0", "ko") + ",\"7\":" + record(japaneseOpen, "ja") +
         ",\"10\":" + record("1", "fr") + ",\"0\":" + record("1", "zh") + "}";
}

// Gives each test a fresh core, loader and SDK state, with a fake package in place of real assets.
// Loads stay pending until the package is told to complete them, so a test can look at the state
// before, during and after a language change. The manager itself is created by the first call of
// Manager, or by the first component that asks for it, and picks its language at that moment;
// device language and preferences must be set before then.
class LanguageTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    Core::ResetForTests();
    ResourceMgr::ResetForTests();
    SdkMgr::ResetForTests();
    // The cast reaches SetAssetLoader on the concrete class. The system has to be fetched after
    // the core was reset, or the fixture would go on using the one of the previous core.
    res_ = std::dynamic_pointer_cast<ResSystem>(Core::Interface()->GetSystem<IResSystem>());
    package_ = std::make_shared<boot_test::FakePackage>();
    res_->SetAssetLoader(package_);
    // The gaps are used by the tests: French lacks bye_key, and Japanese has neither a text table
    // nor a font although its record is open.
    package_->AddText("text/en", R"({"hello_key":"Hello","bye_key":"Bye"})");
    package_->AddText("text/fr", R"({"hello_key":"Bonjour"})");
    package_->AddTyped("font/en", assets::AssetType::Font, media_samples::AsText(media_samples::FontBytes()));
    package_->AddTyped("font/fr", assets::AssetType::Font, media_samples::AsText(media_samples::FontBytes()));
    engine::BuiltinResources::Add(LanguageManager::kConfigName, Config());
    // Channel 2 with area 1 lets the stored or the device language decide. With channel 0, or with
    // area 0 or 3, Simplified Chinese would win whatever the device says.
    Sdk(2, 1);
  }
  void TearDown() override {
    // The script engine and the scene go first, while the resources they may still hold exist. The
    // fixture's own reference to the resource system is dropped before the core is reset, so
    // nothing here keeps the old system alive.
    BindingTest::TearDown();
    engine::BuiltinResources::ResetForTests();
    ResourceMgr::ResetForTests();
    SdkMgr::ResetForTests();
    res_.reset();
    Core::ResetForTests();
  }
  static void Sdk(int channel, int area) {
    engine::BuiltinResources::Add("SDKAsset", "{\"gameChannel\": " + std::to_string(channel) +
                                                  ", \"gameArea\": " + std::to_string(area) + "}");
  }
  // Completes the package's loads and the awaits they resume, a few rounds.
  void Settle() {
    // One round is not enough when resumed code asks for a further asset: CompleteAll finishes
    // what is pending, Frame lets the waiting code go on, and the next round finishes what that
    // code requested.
    for (int i = 0; i < 4; ++i) {
      package_->CompleteAll();
      Frame();
    }
  }
  LanguageManager& Manager() { return *LanguageManager::GetInstance(); }
  engine::Text* NewText(const std::string& key, int fontSize = 30) {
    // The order matters: AutoTranslate remembers the overflow mode the text has when the component
    // is added, so the mode is set first. The hand-set text lets a test tell a label that was
    // never translated from one that was translated to an empty string.
    auto* o = engine::SceneObject::Create<engine::UIRect>("label " + key);
    auto* text = o->Add<engine::Text>();
    text->SetText("set by hand");
    text->fontSize = fontSize;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    o->Add<AutoTranslate>()->SetTextByKey(key);
    return text;
  }

  std::shared_ptr<ResSystem> res_;
  std::shared_ptr<boot_test::FakePackage> package_;
};

TEST_F(LanguageTest, TheLanguageIsChosenAtCreationOverEveryBranch) {
  struct Case {
    const char* what;
    // A pref of -1 means that nothing is stored before the manager is created. The last two
    // members are the expected language and the number found under the preference key afterwards.
    int channel, area, pref;
    SystemLanguage device;
    std::string japaneseOpen;
    L language;
    int stored;
  };
  // The rows follow one order of decisions. A fixed channel or area gives Simplified Chinese and
  // overwrites the stored number, as 2 becomes 0 on the mainland. Otherwise a stored language that
  // has a record wins, open or not. Failing that the device language is taken if its record is
  // open, and English if not: a stored 12 has no record, so a French device gives 10, while a
  // stored 99 on a Thai device ends at English, 2.
  const Case cases[] = {
      {"editor channel, any preference", 0, 1, 7, SystemLanguage::Japanese, "1", L::Chinese_Simplified, 0},
      {"own channel on the mainland", 2, 0, 2, SystemLanguage::English, "1", L::Chinese_Simplified, 0},
      {"own channel, Dravik", 2, 3, 2, SystemLanguage::English, "1", L::Chinese_Simplified, 0},
      {"oversea, open device language", 2, 1, -1, SystemLanguage::Japanese, "1", L::Japanese, 7},
      {"oversea, closed device language", 2, 1, -1, SystemLanguage::Japanese, "0", L::English, 2},
      {"oversea Korea, unlisted device language", 2, 2, -1, SystemLanguage::Italian, "1", L::English, 2},
      {"device language without a record counts as closed", 2, 1, -1, SystemLanguage::German, "1", L::English, 2},
      {"stored language kept unchecked (Korean is closed)", 2, 1, 4, SystemLanguage::French, "1", L::Korean, 4},
      {"stored language without a record: the device decides", 2, 1, 12, SystemLanguage::French, "1", L::French, 10},
      {"stored number out of range: the device decides", 2, 2, 99, SystemLanguage::Thai, "1", L::English, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run: the next use creates the manager again.
    if (LanguageManager* old = LanguageManager::Existing()) engine::DestroyImmediate(old->GetSceneObject());
    // Everything the choice depends on is replaced before Manager is called below, because the
    // language is chosen on creation and a later change of these inputs would go unseen.
    SdkMgr::ResetForTests();
    Sdk(c.channel, c.area);
    engine::BuiltinResources::Add(LanguageManager::kConfigName, Config(c.japaneseOpen));
    PlayerPrefsEx::DeleteAll();
    if (c.pref != -1) PlayerPrefsEx::SetInt(LanguageManager::kPrefKey, c.pref);
    engine::DeviceSettings::SetLanguage(c.device);
    log().Clear();
    EXPECT_EQ(Manager().curLanguage, c.language);
    // The default of -1 keeps a missing entry apart from a stored 0, which is Simplified Chinese.
    EXPECT_EQ(PlayerPrefsEx::GetInt(LanguageManager::kPrefKey, -1), c.stored);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Plain, "[Get.Info] 系统语言: " + LanguageName(c.language)));
  }
}

TEST_F(LanguageTest, TheConfigurationTakesTheFirstMemberOfEachIndex) {
  auto records = LanguageManager::ReadConfig(
      R"({"02":{"configName":"first","isOpen":"1"},"2":{"configName":"second"},"13":{},"-1":{},"0":{"isOpen":"yes"}})");
  // Only languages 2 and 0 remain. The names 02 and 2 both read as 2, and the earlier one is kept;
  // 13 and -1 lie outside the known languages and are dropped. For 0 the flag yes does not count
  // as open, since only the text 1 is shown to do so.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.at(L::English)->GameTextKey(), "first");
  EXPECT_TRUE(records.at(L::English)->IsOpen());
  EXPECT_FALSE(records.at(L::Chinese_Simplified)->IsOpen());
  // A name that is not a number, met before a match, is a format error.
  EXPECT_THROW(LanguageManager::ReadConfig(R"({"x":{},"0":{}})"), runtime::FormatError);
  // The top level has to be an object; an array is refused with the same error as a bad name.
  EXPECT_THROW(LanguageManager::ReadConfig("[1]"), runtime::FormatError);
}

TEST_F(LanguageTest, TextsFontsAndLanguageChanges) {
  engine::DeviceSettings::SetLanguage(SystemLanguage::English);
  LanguageManager& m = Manager();
  ASSERT_EQ(m.curLanguage, L::English);
  engine::Text* hello = NewText("hello_key");
  engine::Text* shortKey = NewText("hi");
  // Before the table is loaded every key gives "".
  EXPECT_EQ(m.GetGameText("hello_key"), "");
  EXPECT_EQ(m.GetGameText("x"), "");
  EXPECT_EQ(hello->GetText(), "");
  EXPECT_EQ(m.GetGameFont(), nullptr);
  m.StartInit();
  Settle();
  EXPECT_EQ(m.GetGameText("hello_key"), "Hello");
  // With a table loaded, an unknown key comes back as itself, whereas before loading it gave an
  // empty string. A null key gives the empty string in both states.
  EXPECT_EQ(m.GetGameText("missing"), "missing");
  EXPECT_EQ(m.GetGameText(nullptr), "");
  ASSERT_NE(m.GetGameFont(), nullptr);
  EXPECT_EQ(hello->GetText(), "");  // StartInit refreshes nothing
  // A key shorter than three characters leaves the text and its overflow alone.
  EXPECT_EQ(shortKey->GetText(), "set by hand");
  EXPECT_EQ(shortKey->horizontalOverflow, engine::HorizontalWrapMode::Overflow);

  int calls = 0;
  m.ChangeLanguage(L::English, [&] { ++calls; });  // the same language: nothing at all
  Settle();
  EXPECT_EQ(calls, 0);
  // The change finishes over later frames: the preference is written at once, but the callback and
  // the new texts come only after the loads, which is why the check of the stored number stands
  // before Settle.
  m.ChangeLanguage(L::French, [&] { ++calls; });
  EXPECT_EQ(PlayerPrefsEx::GetInt(LanguageManager::kPrefKey, -1), 10);  // stored before loading
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hello->GetText(), "Bonjour");
  EXPECT_EQ(hello->horizontalOverflow, engine::HorizontalWrapMode::Overflow);  // the one it had at creation
  EXPECT_EQ(hello->font, m.GetGameFont());
  // Back to English: nothing is loaded again.
  package_->AddText("text/en", R"({"hello_key":"changed"})");
  m.ChangeLanguage(L::English, [&] { ++calls; });
  Settle();
  EXPECT_EQ(calls, 2);
  // The package now holds a different English table, so a second load would have shown the word
  // changed. Seeing the old text proves that the first table was kept.
  EXPECT_EQ(hello->GetText(), "Hello");

  // A language without a record is refused before anything is stored.
  log().Clear();
  m.ChangeLanguage(L::Thai, [&] { ++calls; });
  // 42 is not even a named language. Like Thai it leaves the language, the stored number and the
  // callback count as they were, so code that waits for the callback would wait for ever after a
  // refused change.
  m.ChangeLanguage(static_cast<L>(42), [&] { ++calls; });
  Settle();
  EXPECT_EQ(m.curLanguage, L::English);
  EXPECT_EQ(PlayerPrefsEx::GetInt(LanguageManager::kPrefKey, -1), 2);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the language Thai has no record"));
  // Asking for the record directly throws, while ChangeLanguage above only logs the same lack.
  EXPECT_THROW(m.GetAllLanguageConfig(L::Thai), runtime::KeyNotFoundError);

  // A destroyed text leaves the set.
  engine::DestroyImmediate(hello->GetSceneObject());
  // The label with the two-letter key is what remains. It was entered in the set although its key
  // is too short to be translated.
  EXPECT_EQ(m.languageSet.size(), 1u);
}

TEST_F(LanguageTest, AMissingTextTableIsLoggedAndTheChangeStillCompletes) {
  engine::DeviceSettings::SetLanguage(SystemLanguage::English);
  LanguageManager& m = Manager();
  engine::Text* hello = NewText("hello_key");
  int calls = 0;
  log().Clear();
  m.ChangeLanguage(L::Japanese, [&] { ++calls; });  // neither its table nor its font is there
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the text table \"text/ja\" could not be loaded"));
  // A failed load leaves the language in the state of a table not yet loaded, so keys give empty
  // strings and not themselves. The label is refreshed to that empty text, and the manager stays
  // on Japanese without falling back to another language.
  EXPECT_EQ(m.GetGameText("hello_key"), "");
  EXPECT_EQ(hello->GetText(), "");
  EXPECT_EQ(m.curLanguage, L::Japanese);
  // A table that is not JSON is named too.
  package_->AddText("text/fr", "not json");
  log().Clear();
  m.ChangeLanguage(L::French, [&] { ++calls; });
  Settle();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the text table \"text/fr\" is not a flat JSON object"));
  EXPECT_NE(m.GetGameFont(), nullptr);  // the font load still ran
}

// Bad files reach the screen as one named error each; the frame still paints.
TEST_F(LanguageTest, BadPicturesFontsAndTextTablesAreNamedOnceAndTheScreenStillPaints) {
  // The small fixed screen gives the pixel checks at the end known positions, and the blue camera
  // background makes everything painted over it recognisable.
  engine::Screen::SetSize(64, 32);
  engine::Painter::EnsureInstalled();
  engine::SceneObject::Create("camera")->Add<engine::Camera>()->backgroundColor = engine::Color(0, 0, 1, 1);
  const std::string png = media_samples::AsText(media_samples::Png(4, 4));
  std::string flipped = png;
  // Exclusive-or with a non-zero value always changes the byte, so this copy keeps its full length
  // but has damaged content. The other copy is simply cut in half, which tests the second way a
  // file can be bad.
  flipped[flipped.size() / 2] ^= 0x55;
  package_->AddDamaged("media/cut", assets::AssetType::Texture, png.substr(0, png.size() / 2));
  package_->AddDamaged("media/flipped", assets::AssetType::Texture, flipped);
  package_->AddDamaged("font/fr", assets::AssetType::Font, "not a font at all, only words");
  package_->AddText("text/fr", "{\"hello_key\": ");  // cut short: not JSON
  auto* canvas = engine::SceneObject::Create<engine::UIRect>("canvas");
  canvas->Add<engine::Canvas>();
  auto place = [&](const char* name, engine::Rect r) {
    auto* o = engine::SceneObject::Create<engine::UIRect>(name, canvas);
    auto* rect = engine::UIRect::Of(o);
    // With anchors and pivot at zero, the offset is that of the rectangle's minimum corner from
    // the canvas corner. The given numbers are then screen pixels: Rect(8, 0, 8, 8) covers x from
    // 8 up to 16.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(r.Size());
    rect->SetAnchoredPosition(r.Min());
    return o;
  };
  auto* cut = place("cut", engine::Rect(0, 0, 8, 8))->Add<engine::RawImage>();
  auto* flippedImage = place("flipped", engine::Rect(8, 0, 8, 8))->Add<engine::RawImage>();
  // Both picture loads are still pending when the language change starts, so Settle completes the
  // bad pictures, the bad font and the bad table together and their errors land in the same log.
  ResourceMgr::SetTextureAsync(cut, "media/cut", nullptr, false);
  ResourceMgr::SetTextureAsync(flippedImage, "media/flipped", nullptr, false);
  auto* label = place("label", engine::Rect(20, 0, 44, 32))->Add<engine::Text>();
  label->SetText("Ok");
  label->fontSize = 24;
  LanguageManager& m = Manager();
  log().Clear();
  int calls = 0;
  m.ChangeLanguage(L::French, [&] { ++calls; });
  Settle();
  EXPECT_EQ(calls, 1);
  label->font = m.GetGameFont();  // none: the text paints in the default font
  Frame();

  auto errorsNaming = [&](const std::string& address) {
    int n = 0;
    // The comparison adds 1 for each error line that holds the address. Callers pass the quotes
    // along with it, because the asset errors use single quotes and the text-table error double
    // ones.
    for (const std::string& line : log().Texts(engine::LogLevel::Error)) n += line.find(address) != std::string::npos;
    return n;
  };
  EXPECT_EQ(errorsNaming("'media/cut'"), 1);
  EXPECT_EQ(errorsNaming("'media/flipped'"), 1);
  EXPECT_EQ(errorsNaming("'font/fr'"), 1);
  EXPECT_EQ(errorsNaming("\"text/fr\""), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "asset 'media/cut' is not a valid texture"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "asset 'font/fr' is not a valid font"));
  // The screen: the camera's blue, the raw images white without their textures, the text's glyphs.
  const engine::PixelSurface screen = engine::Screen::Surface();
  // The first two points lie inside the two images, at x 0 to 8 and 8 to 16. The third, at x 18,
  // falls in the gap before the label, which begins at 20, and so must still show the background.
  EXPECT_EQ(screen.At(4, 4), engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(screen.At(12, 4), engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(screen.At(18, 30), engine::Color32(0, 0, 255, 255));
  int glyphPixels = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 20; x < 64; ++x) glyphPixels += screen.At(x, y) != engine::Color32(0, 0, 255, 255);
  // Counts the pixels of the label's area of 44 by 32 that are not background. A lower bound is
  // enough to prove that letters were drawn, without tying the test to the exact shape of the
  // glyphs.
  EXPECT_GT(glyphPixels, 40);
}

TEST_F(LanguageTest, TextScaling) {
  engine::Screen::SetSize(1080, 2160);
  // Both screens are twice as high as wide, so width and height lead to the same scale: 1080 / 720
  // and 2160 / 1440 are both 1.5.
  EXPECT_FLOAT_EQ(Manager().GetPropertyTextScale(), 1.5f);
  engine::Screen::SetSize(720, 1440);
  EXPECT_FLOAT_EQ(Manager().GetPropertyTextScale(), 1.0f);
  engine::Text* big = NewText("hello_key", 30);
  engine::Text* small = NewText("bye_key", 10);
  auto* plain = big->GetSceneObject()->Get<AutoTranslate>();
  // With the flag off, ScaleText must return before it marks the component. If it marked it, the
  // call after the flag is turned on again would do nothing and the size would stay 30.
  plain->AutoAdjustSize = false;
  plain->ScaleText(1.0f);
  EXPECT_EQ(big->fontSize, 30);  // not scaled, and not marked
  plain->AutoAdjustSize = true;
  plain->ScaleText(1.0f);
  // The new size is not the plain product: 30 at scale 1 becomes 28, and below 10 at scale 1.5
  // becomes 16 and not 15.
  EXPECT_EQ(big->fontSize, 28);
  plain->ScaleText(1.0f);
  EXPECT_EQ(big->fontSize, 28);  // once in its life
  small->GetSceneObject()->Get<AutoTranslate>()->ScaleText(1.5f);
  EXPECT_EQ(small->fontSize, 16);
  // Without a UI text the component is still marked.
  auto* bare = engine::SceneObject::Create("bare")->Add<AutoTranslate>();
  bare->ScaleText(1.5f);
  EXPECT_TRUE(bare->HasAdjustSize);
}

TEST_F(LanguageTest, ScriptsReachTheManagerRecordsAndTranslatedTexts) {
  engine::DeviceSettings::SetLanguage(SystemLanguage::English);
  Run("globalThis.L = CS.Mgrs.LanguageMgr; L.StartInit();");
  Settle();
  // The empty item between Bye and 5 is the text for the null key. The 5 counts the records of
  // Config, the closed Korean one included.
  EXPECT_EQ(Run(R"JS(
    const info = L.GetAllLanguageConfig(L.curLanguage);
    [L.curLanguage, info.IsOpen, info.GameTextKey, info.GameFontKey, info.StaticConfig.title,
     info.GameText.get("hello_key"), info.LangFont === L.GetGameFont(), L.GetGameText("bye_key"),
     L.GetGameText(null), L.LanguageData.size, L.GetPropertyTextScale() > 0].join(",")
  )JS"),
            "2,true,text/en,font/en,title en,Hello,true,Bye,,5,true");
  // The English table is loaded by now, so the label is translated as soon as its key is set.
  // ChangeLanguage returns before the French table is there, and the text read right after it is
  // still Hello.
  EXPECT_EQ(Run(R"JS(
    const o = new CS.SceneObject("label");
    const text = o.AddComponent(CS.Text);
    const t = o.AddComponent(CS.AutoTranslate);
    t.SetTextByKey("hello_key");
    globalThis.label = text;
    globalThis.done = "pending";
    L.ChangeLanguage(10, () => { done = text.text + " " + L.languageSet.length; });
    [t.TextKey, text.text].join(",")
  )JS"),
            "hello_key,Hello");
  Settle();
  // The callback reads the label itself, so Bonjour shows that the texts are refreshed before the
  // callback runs. The 1 is the single translated label in the set.
  EXPECT_EQ(Run("done"), "Bonjour 1");
  EXPECT_EQ(Run("String(new CS.LangInfo().GameText)"), "null");
  // Number 3 has no record; the host's exception for a missing key reaches the script as an error.
  EXPECT_NE(ErrorOf("L.GetAllLanguageConfig(3)").find("no record"), std::string::npos);
}

}  // namespace
}  // namespace bindingtest
