// Textures, render textures, fonts, typed assets and skeletons as scripts
// use them: made and changed from script, loaded through the script-facing
// loader, handed to raw images, cameras, texts and skeleton components, with
// the errors a script sees.
#include <memory>
#include <string>

#include "boot/core.h"
#include "boot/res_system.h"
#include "boot/resource_mgr.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "tests/boot/fake_package.h"
#include "tests/platform/engine/media_samples.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

using AAHelper::ResourceMgr;
using GameFramework::Core;
using GameFramework::CoreSystem::IResSystem;
using GameFramework::CoreSystem::ResSystem;
using media_samples::AsText;

// Drives textures, render textures, fonts, curves and skeletons from scripts, both made there and
// loaded through the resource manager. SetUp fills a fake package with samples and creates one
// scene object for each kind of component; scripts reach them by the find helper and collect
// callback results in got. Loads stay pending until CompleteAll is called, and Await wraps this
// for promises: start the call, complete the package, run a frame, read what was settled. The
// scripts' global names persist from one Run to the next within a test.
class MediaBindingsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    Core::ResetForTests();
    ResourceMgr::ResetForTests();
    res_ = std::dynamic_pointer_cast<ResSystem>(Core::Interface()->GetSystem<IResSystem>());
    package_ = std::make_shared<boot_test::FakePackage>();
    res_->SetAssetLoader(package_);
    // The addresses serve as asset names too: a loaded texture or font reports photo or sans as
    // its name.
    package_->AddTyped("photo", assets::AssetType::Texture, AsText(media_samples::Png(6, 3)));
    package_->AddTyped("sans", assets::AssetType::Font, AsText(media_samples::FontBytes()));
    package_->AddTyped("ease", assets::AssetType::Curve, media_samples::kCurve);
    package_->AddTyped("hero", assets::AssetType::Skeleton, media_samples::kSkeleton);
    engine::SceneObject::Create("cam")->Add<engine::Camera>();
    engine::SceneObject::Create<engine::UIRect>("raw")->Add<engine::RawImage>();
    engine::SceneObject::Create<engine::UIRect>("label")->Add<engine::Text>();
    engine::SceneObject::Create("hero")->Add<engine::SkeletonComponent>();
    Run("globalThis.RM = CS.AAHelper.ResourceMgr; globalThis.got = [];"
        "globalThis.find = (name, type) => CS.SceneObject.Find(name).GetComponent(type);");
  }
  void TearDown() override {
    BindingTest::TearDown();
    ResourceMgr::ResetForTests();
    res_.reset();
    Core::ResetForTests();
  }
  // Runs a promise-returning expression to its settlement.
  std::string Await(const std::string& call, const std::string& show) {
    // The outcome is kept in a global, since Run returns before the promise settles. A result of
    // pending means it never did, and a rejection is returned as text with its message, so a
    // failed load shows up in the comparison.
    Run("globalThis.settled = 'pending'; (" + call + ").then((v) => { settled = " + show +
        "; }, (e) => { settled = 'rejected: ' + e.message; });");
    // Completing the package finishes the load, and the frame after it lets the waiting promise
    // handlers run.
    package_->CompleteAll();
    Frame();
    return Run("settled");
  }

  std::shared_ptr<ResSystem> res_;
  std::shared_ptr<boot_test::FakePackage> package_;
};

TEST_F(MediaBindingsTest, ScriptTexturesReadWriteApplyAndRoundTripThroughPng) {
  // SetPixel marks the texture as changed and Apply clears the mark. The copy begins as 1 by 1 and
  // takes the size of the PNG, 4 by 2. Half green comes back as 128 because 0.5 * 255 is 127.5 and
  // is rounded up to a whole step.
  EXPECT_EQ(Run(R"JS(
    const t = new CS.Texture2D(4, 2);
    t.SetPixel(3, 1, new CS.Color(1, 0.5, 0, 1));
    const before = t.hasUnappliedChanges;
    t.Apply();
    const copy = new CS.Texture2D(1, 1);
    copy.LoadImage(t.EncodeToPNG());
    const p = copy.GetPixel(3, 1);
    [before, t.hasUnappliedChanges, copy.width, copy.height, p.r, Math.round(p.g * 255), p.b].join(" ");
  )JS"),
            "true false 4 2 1 128 0");
  // Data that is not a PNG: false, logged, the texture as it was.
  EXPECT_EQ(Run("const bad = new CS.Texture2D(3, 1); bad.LoadImage([1, 2, 3]) + ' ' + bad.width"), "false 3");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not a PNG image"));
  EXPECT_NE(ErrorOf("new CS.Texture2D(0, 5)").find("texture width 0"), std::string::npos);
}

TEST_F(MediaBindingsTest, RenderTexturesBecomeCameraTargetsAndRawImageTextures) {
  // IsCreated is false before the first use and again after Release, yet the camera and the raw
  // image keep the texture and can still read its size. The script gets back the same object it
  // assigned.
  EXPECT_EQ(Run(R"JS(
    const rt = new CS.RenderTexture(64, 32, 24, 2);
    const cam = find("cam", "Camera");
    const before = rt.IsCreated();
    cam.targetTexture = rt;
    const raw = find("raw", "RawImage");
    raw.texture = rt;
    raw.SetNativeSize();
    rt.Release();
    [before, cam.targetTexture === rt, rt.depth, rt.format, raw.texture.width, rt.IsCreated()].join(" ");
  )JS"),
            "false true 24 2 64 false");
  auto* raw = engine::Scenes::FindFirstActive("raw")->Get<engine::RawImage>();
  // SetNativeSize took the size from the texture while it was still alive.
  EXPECT_EQ(raw->Rect()->SizeDelta(), engine::Vector2(64, 32));
  EXPECT_NE(ErrorOf("new CS.RenderTexture(8, 8, 7)").find("depth 7"), std::string::npos);
  // A script's texture lives until destroyed; then its holders read none.
  Run("globalThis.rt2 = new CS.RenderTexture(8, 8, 0); find('cam', 'Camera').targetTexture = rt2;"
      "CS.SceneObject.Destroy(rt2);");
  Frame();
  EXPECT_EQ(Run("String(find('cam', 'Camera').targetTexture)"), "null");
}

TEST_F(MediaBindingsTest, LoadedTexturesReachRawImagesThroughTheLoader) {
  Run("RM.SetTextureAsync(find('raw', 'RawImage'), 'photo', (t) => got.push(t.name + ' ' + t.width), true);");
  package_->CompleteAll();
  // No frame is needed here: the callback has already run when CompleteAll returns.
  EXPECT_EQ(Run("got.join('|') + ' ' + find('raw', 'RawImage').texture.height"), "photo 6 3");
  EXPECT_EQ(Await("RM.LoadAssetAsync('photo', CS.TextureAsset)", "Math.round(v.GetAsset().texture.GetPixel(5, 2).g * 255)"),
            "2");
}

TEST_F(MediaBindingsTest, FontsFromTheLoaderMeasureAndGoOnTexts) {
  // U+10FFFD has no glyph, so its character info is null and joins as nothing, which leaves the
  // two spaces in a row. The widths and heights are only compared with each other, so the test
  // does not depend on exact font measures.
  EXPECT_EQ(Await("RM.LoadFontAsync_Tessar('sans')",
                  "[v.name, v.familyName, v.GetLineHeight(20) > v.GetAscent(20), v.GetDescent(20) < 0,"
                  " v.HasCharacter('W'), v.GetCharacterInfo('W', 20).advance > v.GetCharacterInfo('i', 20).advance,"
                  " v.GetCharacterInfo('\\u{10FFFD}', 20), v.GetKerning('A', 'V', 32) < 0].join(' ')"),
            "sans DejaVu Sans true true true true  true");
  EXPECT_EQ(Await("RM.LoadFontAsync_Tessar('ease')", "String(v)"), "null");  // not a font
  // A font entry whose file did not decode is no font asset: the script gets none.
  package_->AddBytes("damaged", assets::AssetType::Font, "not a font file");
  EXPECT_EQ(Await("RM.LoadFontAsync_Tessar('damaged')", "String(v)"), "null");
  // The loaded font, handed to a text, is the host's shared font.
  Run("RM.LoadFontAsync_Tessar('sans').then((f) => { find('label', 'Text').font = f; });");
  Frame();
  auto* text = engine::Scenes::FindFirstActive("label")->Get<engine::Text>();
  ASSERT_NE(text->font, nullptr);
  EXPECT_EQ(text->font->Name(), "sans");
  // The default font is there without any load, and an empty string has no width.
  EXPECT_EQ(Run("CS.Font.defaultFont.familyName + ' ' + CS.Font.defaultFont.MeasureWidth('', 12)"), "DejaVu Sans 0");
}

TEST_F(MediaBindingsTest, SkeletonsTakeLoadedDataPlayClipsAndKeepNotices) {
  Run(R"JS(
    globalThis.skel = find("hero", "SkeletonComponent");
    got.push("state " + skel.state);
    RM.LoadSkeloSkeletonDataAssetAsync("hero", skel, (asset) => { skel.skeletonData = asset.skeletonData; });
  )JS");
  package_->CompleteAll();
  // Advancing 0.3 seconds at time scale 2 moves the clip by 0.6 seconds; the 0.10 shows that the
  // track time of a looping clip starts over at its end. ClearState then empties the animation
  // name and returns the skeleton to its setup pose.
  EXPECT_EQ(Run(R"JS(
    skel.SetAnimation("run", true);
    skel.state.timeScale = 2;
    skel.Advance(0.3);
    const t = skel.state.GetTrackTime(0).toFixed(2);
    const named = skel.animationName + " " + skel.loop + " " + t + " " + skel.GetClipDuration("idle");
    skel.ClearState();
    skel.OnBecameInvisible();
    [got[0], named, "[" + skel.animationName + "]", skel.state.inSetupPose, skel.isVisible,
     skel.skeletonData.clipNames.join(",")].join(" / ");
  )JS"),
            "state null / run true 0.10 1.5 / [] / true / false / idle,pose,run");
  EXPECT_NE(ErrorOf("skel.SetAnimation('fly', false)").find("has no clip \"fly\""), std::string::npos);
  // The refused clip fly leaves no entry, so the call log holds only what took effect, in order.
  EXPECT_EQ(Run("skel.callLog.join(',')"), "SetData hero,SetAnimation run loop,ClearState,Invisible");
}

TEST_F(MediaBindingsTest, CurveAssetsAndScriptCurvesEvaluate) {
  EXPECT_EQ(Await("RM.LoadAniCurveAsync_Tessar('ease')", "[v.duration, v.length, v.Evaluate(1)].join(' ')"),
            "2 2 1");
  // The key at time 0 is added last but still counts as the first: keys are ordered by time.
  // Outside the keys the curve keeps the end values, 0 before time 0 and 4 after time 2, whatever
  // the tangents are.
  EXPECT_EQ(Run("const c = new CS.AnimationCurve(); c.AddKey(2, 4); c.AddKey(new CS.Keyframe(0, 0, 0, 2));"
                "[c.length, c.Evaluate(-1), c.Evaluate(5)].join(' ')"),
            "2 0 4");
}

}  // namespace
}  // namespace bindingtest
