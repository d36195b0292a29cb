// The script-facing loader over a package whose completions the test makes:
// who owns each load, the icon language suffix, setters on UI targets,
// awaitable forms and built-in text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/res_system.h"
#include "boot/resource_mgr.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/player_prefs_ex.h"
#include "script/app_controller.h"
#include "tests/boot/boot_fixture.h"
#include "tests/boot/fake_package.h"
#include "tests/platform/engine/media_samples.h"

namespace boot_test {
namespace {

using AAHelper::ResourceMgr;
using namespace GameFramework::CoreSystem;
using GameFramework::Core;
using engine::LogLevel;

// A PNG header is enough for the pixel size.
std::string PngOf(uint32_t w, uint32_t h) {
  // The eight-byte PNG signature. The escapes must stay as they are, since a reader that checks
  // the signature compares every byte.
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length of 8 is passed explicitly because the literal starts with zero bytes; without it
  // the string would end up empty. The bytes are the chunk length, 13, in four bytes, then the
  // chunk name.
  png += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores width and height as big-endian 32-bit numbers, so the highest byte goes first: 64
  // becomes 00 00 00 40.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
  return png;
}

// Runs the static ResourceMgr over the framework's real resource system, with a fake package
// underneath. A load stays pending until the test completes it, so a test can look at the state,
// or destroy a target, between request and arrival.
class ResourceMgrTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // ResourceMgr is used through static calls, so it is reset before and after each test to keep
    // one test's state out of the next.
    ResourceMgr::ResetForTests();
    res_ = std::dynamic_pointer_cast<ResSystem>(Core::Interface()->GetSystem<IResSystem>());
    package_ = std::make_shared<FakePackage>();
    res_->SetAssetLoader(package_);
    // True marks an icon that has language variants, false one that has none; the suffix and
    // setter tests below rely on both entries.
    engine::BuiltinResources::Add(ResourceMgr::kIconConfigName, R"({"coin":true,"gem":false})");
  }
  void TearDown() override {
    ResourceMgr::ResetForTests();
    engine::BuiltinResources::ResetForTests();
    // The fixture's own share of the system is dropped before the base class tears down, so that
    // it does not outlive that step.
    res_.reset();
    BootTest::TearDown();
  }
  // 41 ticks of 0.5 s make 20.5 s, just over the 20 s the clean-up clock must exceed. The pass
  // sets the clock back to zero, so each call gives exactly one pass.
  void Pass() {
    for (int i = 0; i < 41; ++i) res_->DoUpdate(0.5f);
  }
  bool Live(const std::string& address) const { return res_->LiveRequests().Contains(address); }
  std::shared_ptr<ResSystem> res_;
  std::shared_ptr<FakePackage> package_;
};

TEST_F(ResourceMgrTest, CallbackLoadRecordsTheOwnerOnCompletion) {
  package_->AddText("t", "hi");
  engine::SceneObject* owner = engine::SceneObject::Create("owner");
  std::string got;
  ResourceMgr::LoadTextAssetAsync("t", owner, [&](assets::TextAsset* a) { got = std::string(a->Text()); });
  EXPECT_TRUE(log().Contains(LogLevel::Plain, "LoadTextAssetAsync assetName: t"));
  // The request can be looked up before any pass has run, so the lookup also covers requests that
  // are still waiting to be merged into the live table.
  auto request = res_->TryGetValue("t");
  EXPECT_TRUE(request->_requires.empty());  // recorded only when the load completes
  package_->Complete("t");
  EXPECT_EQ(got, "hi");
  // This single record is what carries the request through the next pass. Once the owner is
  // destroyed, the pass after that finds no user and releases it.
  EXPECT_EQ(request->_requires.size(), 1u);
  Pass();
  EXPECT_TRUE(Live("t"));
  engine::DestroyImmediate(owner);
  Pass();
  EXPECT_FALSE(Live("t"));
}

// Here the callback needs no pass, unlike one added to the request itself with AddCallback.
// Callers must therefore be ready for it to run before the load call returns.
TEST_F(ResourceMgrTest, LoadOfACompletedRequestCallsBackWithinTheCall) {
  package_->AddText("t");
  res_->LoadAssetAsync<assets::TextAsset>("t");
  package_->Complete("t");
  bool called = false;
  ResourceMgr::LoadAssetAsync<assets::TextAsset>("t", nullptr, [&](assets::TextAsset* a) { called = a != nullptr; });
  EXPECT_TRUE(called);
}

TEST_F(ResourceMgrTest, MissingAndMistypedAssets) {
  package_->AddText("t");
  int nulls = 0, calls = 0;
  // Adds one only when the callback receives null, so a callback that never ran would leave the
  // count at zero and fail the check.
  ResourceMgr::LoadAssetAsync<assets::TextAsset>("none", nullptr, [&](assets::TextAsset* a) { nulls += !a; });
  package_->Complete("none");
  EXPECT_EQ(nulls, 1);  // the core form reports null
  // No pass has run since the failed load, so its request is still in the tables. The typed form
  // does not report the failure through its callback.
  ResourceMgr::LoadTextAssetAsync("none", nullptr, [&](assets::TextAsset*) { ++calls; });
  // The address is already loaded as text: a curve load shares that request,
  // and the text asset it finds is an error (logged, no callback).
  res_->LoadAssetAsync<assets::TextAsset>("t");
  ResourceMgr::LoadCurveAsync("t", nullptr, [&](assets::AssetObject*) { ++calls; });
  ResourceMgr::LoadCurveAsync("", nullptr, [&](assets::AssetObject*) { ++calls; });
  package_->CompleteAll();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "invalid cast"));
  EXPECT_EQ(package_->LoadsOf(""), 0u);  // empty names go nowhere for the typed forms
}

// The rows depend on their order. The unset preference must come first, because each later row
// writes the preference and nothing in the loop clears it. Only 0 gives the bare name and only 1
// gives "_tc"; unset, -1 and 2 all fall to "_en".
TEST_F(ResourceMgrTest, IconSuffixFollowsTheLanguagePreference) {
  struct Case {
    std::optional<int> language;
    const char* coin;
  } cases[] = {{std::nullopt, "coin_en"}, {-1, "coin_en"}, {0, "coin"}, {1, "coin_tc"}, {2, "coin_en"}};
  for (const Case& c : cases) {
    if (c.language) PlayerPrefsEx::SetInt(ResourceMgr::kLanguagePreference, *c.language);
    EXPECT_EQ(ResourceMgr::OnLoadInScriptItemIconConfig("coin"), c.coin);
    EXPECT_EQ(ResourceMgr::OnLoadInScriptItemIconConfig("gem"), "gem");    // no language variants
    EXPECT_EQ(ResourceMgr::OnLoadInScriptItemIconConfig("other"), "other");  // not listed
  }
}

TEST_F(ResourceMgrTest, IconConfigurationMissingOrMalformedFailsTheImageSetter) {
  // Three ways to fail: no configuration at all, an array in place of an object, and a number
  // where a boolean belongs.
  for (const char* config : {static_cast<const char*>(nullptr), "[1]", R"({"coin":1})"}) {
    // Both resets are needed: one drops anything ResourceMgr holds, the other removes the valid
    // configuration that SetUp added.
    ResourceMgr::ResetForTests();
    engine::BuiltinResources::ResetForTests();
    if (config) engine::BuiltinResources::Add(ResourceMgr::kIconConfigName, config);
    auto* image = engine::SceneObject::Create("img")->Add<engine::Image>();
    EXPECT_ANY_THROW(ResourceMgr::SetSpriteAsync(image, "coin", nullptr));
    // The setter throws before it asks the package for anything, so a bad configuration leaves no
    // half-started load behind.
    EXPECT_TRUE(package_->loads.empty());
  }
}

TEST_F(ResourceMgrTest, ImageSetterMapsLoadsAndSizes) {
  // The asset is registered under the suffixed name because the setter is given "coin" and maps it
  // to "coin_en" before loading.
  package_->AddBytes("coin_en", assets::AssetType::Sprite, PngOf(64, 32));
  engine::SceneObject* object = engine::SceneObject::Create<engine::UIRect>("img");
  auto* image = object->Add<engine::Image>();
  std::shared_ptr<engine::Sprite> got;
  // The final true asks for the native size, so the rectangle takes the 64 by 32 written in the
  // PNG header.
  ResourceMgr::SetSpriteAsync(image, "coin", [&](const std::shared_ptr<engine::Sprite>& s) { got = s; }, true);
  package_->CompleteAll();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(image->SpriteName(), "coin_en");
  EXPECT_EQ(image->Rect()->SizeDelta().x, 64);
  EXPECT_EQ(image->Rect()->SizeDelta().y, 32);
  EXPECT_EQ(res_->TryGetValue("coin_en")->_requires.size(), 1u);  // the image owns it
  ResourceMgr::SetSpriteAsync(image, "", nullptr);  // empty name: nothing
  EXPECT_EQ(package_->loads.size(), 1u);
}

// The loads themselves succeed here. Each setter has to notice on arrival that its target is gone,
// and then skips the caller's callback as well.
TEST_F(ResourceMgrTest, TargetsDestroyedBeforeTheirAssetArriveAreLeftAlone) {
  package_->AddBytes("gem", assets::AssetType::Sprite, R"({"width":5,"height":6})");
  package_->AddTyped("tex", assets::AssetType::Texture, media_samples::AsText(media_samples::Png(2, 2)));
  auto* image = engine::SceneObject::Create("img")->Add<engine::Image>();
  auto* raw = engine::SceneObject::Create("raw")->Add<engine::RawImage>();
  auto* renderer = engine::SceneObject::Create("sr")->Add<engine::SpriteRenderer>();
  int calls = 0;
  ResourceMgr::SetSpriteAsync(image, "gem", [&](const auto&) { ++calls; });
  ResourceMgr::SetTextureAsync(raw, "tex", [&](engine::Texture2D*) { ++calls; });
  ResourceMgr::SetSpriteAsync(renderer, "gem", [&](const auto&) { ++calls; });
  engine::DestroyImmediate(image->GetSceneObject());
  engine::DestroyImmediate(raw->GetSceneObject());
  engine::DestroyImmediate(renderer->GetSceneObject());
  package_->CompleteAll();
  EXPECT_EQ(calls, 0);
}

TEST_F(ResourceMgrTest, ButtonRendererAndRawImageTargets) {
  package_->AddBytes("gem", assets::AssetType::Sprite);
  auto* tex = static_cast<assets::TextureAsset*>(
      package_->AddTyped("tex", assets::AssetType::Texture, media_samples::AsText(media_samples::Png(8, 4))));
  // A button has its sprite set through the image component on the same object, so this one has
  // both and the next has only the button.
  engine::SceneObject* withImage = engine::SceneObject::Create("b1");
  auto* image = withImage->Add<engine::Image>();
  auto* button = withImage->Add<engine::Button>();
  auto* bare = engine::SceneObject::Create("b2")->Add<engine::Button>();
  auto* renderer = engine::SceneObject::Create("sr")->Add<engine::SpriteRenderer>();
  engine::SceneObject* rawObject = engine::SceneObject::Create<engine::UIRect>("raw");
  auto* raw = rawObject->Add<engine::RawImage>();
  ResourceMgr::SetSpriteAsync(button, "gem", nullptr);
  ResourceMgr::SetSpriteAsync(bare, "gem", nullptr);  // no image component: nothing
  ResourceMgr::SetSpriteAsync(renderer, "gem", nullptr);
  engine::Texture2D* given = nullptr;
  ResourceMgr::SetTextureAsync(raw, "tex", [&](engine::Texture2D* t) { given = t; }, true);
  package_->CompleteAll();
  EXPECT_EQ(image->SpriteName(), "gem");
  EXPECT_EQ(renderer->spriteName, "gem");
  // The raw image holds the asset's texture object, sized natively.
  ASSERT_NE(tex->Texture(), nullptr);
  EXPECT_EQ(raw->texture.Get(), tex->Texture());
  EXPECT_EQ(given, tex->Texture());
  EXPECT_EQ(raw->TextureName(), "tex");
  EXPECT_EQ(raw->Rect()->SizeDelta().x, 8);
  // Three setters asked for "gem", but the button without an image records no owner, which leaves
  // two.
  EXPECT_EQ(res_->TryGetValue("gem")->_requires.size(), 2u);  // the image and the renderer
}

TEST_F(ResourceMgrTest, PngSpritesShowTheirPictureAndABrokenOneIsNamed) {
  package_->AddBytes("crate", assets::AssetType::Sprite, media_samples::AsText(media_samples::Png(3, 2)));
  const std::string png = media_samples::AsText(media_samples::Png(6, 6));
  // The closing chunk of a PNG takes 12 bytes, so cutting 20 also damages the chunk before it,
  // while the header with the size stays whole.
  package_->AddBytes("cut", assets::AssetType::Sprite, png.substr(0, png.size() - 20));
  auto* renderer = engine::SceneObject::Create("sr")->Add<engine::SpriteRenderer>();
  auto* image = engine::SceneObject::Create<engine::UIRect>("img")->Add<engine::Image>();
  ResourceMgr::SetSpriteAsync(renderer, "crate", nullptr);
  ResourceMgr::SetSpriteAsync(image, "cut", nullptr, false);
  package_->CompleteAll();
  ASSERT_TRUE(renderer->sprite);
  engine::Texture2D* picture = renderer->sprite->GetTexture();
  ASSERT_NE(picture, nullptr);
  // The expected red and green equal the column and row being read, so a picture decoded with its
  // axes swapped would not match.
  EXPECT_EQ(picture->GetPixel32(2, 1), engine::Color32(2, 1, 7, 255));
  EXPECT_EQ(renderer->sprite->TextureRect(), engine::Rect(0, 0, 3, 2));
  // A cut file keeps its size from the header and shows as a plain rectangle.
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->GetTexture(), nullptr);
  EXPECT_EQ(image->sprite->PixelSize(), engine::Vector2(6, 6));
  // Exactly one message: the cut file is reported once.
  EXPECT_EQ(log().Count("sprite 'cut' is not a valid PNG"), 1u);
  // The decoded picture belongs to the sprite: it goes when the sprite does.
  engine::Ref<engine::Texture2D> kept(picture);
  // Clearing the renderer's sprite lets go of the picture, and the frame that follows lets its
  // destruction take effect before the reference is checked.
  renderer->sprite = nullptr;
  Frame();
  EXPECT_FALSE(kept);
}

// All the awaitables are started first and completed together, so their results may be read only
// after CompleteAll.
TEST_F(ResourceMgrTest, AwaitableFormsAndTheirOwners) {
  package_->AddTemplate("panel");
  package_->AddText("table");
  package_->AddTyped("ease", assets::AssetType::Curve, media_samples::kCurve);
  package_->AddTyped("sans", assets::AssetType::Font, media_samples::AsText(media_samples::FontBytes()));
  auto prefab = ResourceMgr::InstantiatePrefabAsync("panel");
  auto text = ResourceMgr::LoadTextAssetAsync_Tessar("table");
  auto curve = ResourceMgr::LoadAniCurveAsync_Tessar("ease");
  auto missing = ResourceMgr::LoadAniCurveAsync_Tessar("nothing");
  auto font = ResourceMgr::LoadFontAsync_Tessar("sans");
  // "ease" is already being loaded as a curve and there is one request per address, so the font
  // form finds a curve and gives null.
  auto notFont = ResourceMgr::LoadFontAsync_Tessar("ease");
  // This form hands back the request itself rather than the asset, and it is the same one the text
  // load of "table" uses.
  auto request = ResourceMgr::LoadAssetAsync("table", assets::TextAsset::StaticClass());
  package_->CompleteAll();
  ASSERT_TRUE(prefab.IsDone());
  engine::SceneObject* instance = prefab.Result();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Transform()->LocalPosition().x, 99999);
  EXPECT_NE(text.Result(), nullptr);
  ASSERT_NE(curve.Result(), nullptr);
  EXPECT_FLOAT_EQ(curve.Result()->curve.Evaluate(1), 1);
  EXPECT_EQ(missing.Result(), nullptr);
  // A font load gives the font itself; another kind gives none.
  ASSERT_TRUE(font.IsDone());
  ASSERT_NE(font.Result(), nullptr);
  EXPECT_EQ(font.Result()->FamilyName(), "DejaVu Sans");
  EXPECT_EQ(notFont.Result(), nullptr);
  EXPECT_EQ(request.Result(), res_->TryGetValue("table"));
  // The application controller owns the text, curve and even the missing load.
  const void* controller = AppController::Singleton();
  // One owner each, even though "table" and "ease" were both asked for twice.
  for (const char* address : {"table", "ease", "nothing"}) {
    auto r = res_->TryGetValue(address);
    ASSERT_EQ(r->_requires.size(), 1u) << address;
    EXPECT_EQ(r->_requires[0].Target(), controller);
  }
  Pass();
  EXPECT_TRUE(Live("panel"));  // held by its instance
  ResourceMgr::DestroyInstantiatePrefab(instance);
  // The frame lets the instance's destruction finish, so that the pass after it no longer counts
  // the instance as an owner.
  Frame();
  Pass();
  EXPECT_FALSE(Live("panel"));
  EXPECT_FALSE(Live("nothing"));  // a bad load goes whatever owns it
}

TEST_F(ResourceMgrTest, RequestFormsHaveNoOwner) {
  package_->AddTemplate("panel");
  ResourceMgr::Request got;
  bool called = false;
  ResourceMgr::LoadAssetRequest("panel", [&](ResourceMgr::Request r) { got = r, called = true; });
  // Starts out non-null on purpose: the null check below then proves that the callback ran and
  // delivered null for the failed load.
  ResourceMgr::Request none = std::make_shared<LoadRequest>("x", nullptr);
  ResourceMgr::LoadAssetRequest("nothing", [&](ResourceMgr::Request r) { none = r; });
  package_->CompleteAll();
  ASSERT_TRUE(called);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(none, nullptr);
  Pass();
  EXPECT_FALSE(Live("panel"));  // released at the first pass: nobody recorded an owner
}

// Built-in text needs no package and returns directly. It comes back unparsed, with the JSON
// quotes still around the word, and an absent name gives an empty string instead of an error.
TEST_F(ResourceMgrTest, BuiltInText) {
  engine::BuiltinResources::Add("greeting", R"("hello")");
  EXPECT_EQ(ResourceMgr::Resource_LoadText("greeting"), R"("hello")");
  EXPECT_EQ(ResourceMgr::Resource_LoadText("absent"), "");
}

}  // namespace
}  // namespace boot_test
