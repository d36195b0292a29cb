// The UI animation components on a fixed frame step (1/64 s where float sums
// meet strict comparisons), with class curves from a package whose loads
// the tests complete.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boot/core.h"
#include "boot/res_system.h"
#include "boot/resource_mgr.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/ui/graphic.h"
#include "scene/animation_curve_asset.h"
#include "tests/boot/fake_package.h"
#include "tests/ui/ui_input_support.h"
#include "ui/anim/common_anim_button_click.h"
#include "ui/anim/common_anim_image_scale.h"
#include "ui/anim/common_anim_number_change.h"
#include "ui/anim/common_anim_panel_scale.h"
#include "ui/anim/common_anim_scale_tip_sync.h"
#include "ui/anim/common_anim_shake_tip.h"
#include "ui/anim/curve_drive.h"
#include "ui/anim/ui_item_common.h"

namespace uitest {
namespace {

using engine::SceneObject;
using engine::Vector2;
using GameFramework::Core;
using GameFramework::CoreSystem::IResSystem;
using GameFramework::CoreSystem::ResSystem;

constexpr double kStep = 1.0 / 64;

// A pulse over [0, 1]: 1 -> 1.5 -> 1 (linear pieces).
constexpr const char* kPulse =
    R"({"keys":[{"time":0,"value":1,"outTangent":1},{"time":0.5,"value":1.5,"inTangent":1,"outTangent":-1},)"
    R"({"time":1,"value":1,"inTangent":-1}]})";

std::shared_ptr<engine::AnimationCurve> Curve(const std::string& json) {
  auto c = std::make_shared<engine::AnimationCurve>();
  std::string error;
  EXPECT_TRUE(engine::AnimationCurve::Parse(json, c.get(), &error)) << error;
  return c;
}

class AnimationsTest : public UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    Core::ResetForTests();
    AAHelper::ResourceMgr::ResetForTests();
    res_ = std::dynamic_pointer_cast<ResSystem>(Core::Interface()->GetSystem<IResSystem>());
    package_ = std::make_shared<boot_test::FakePackage>();
    res_->SetAssetLoader(package_);
    CommonAnim_PanelScale::ResetClassState();
    CommonAnim_ScaleTip_Sync::ResetClassState();
    CommonAnim_ShakeTip::ResetClassState();
  }
  void TearDown() override {
    CommonAnim_PanelScale::ResetClassState();
    CommonAnim_ScaleTip_Sync::ResetClassState();
    CommonAnim_ShakeTip::ResetClassState();
    UiInputTest::TearDown();
    AAHelper::ResourceMgr::ResetForTests();
    res_.reset();
    Core::ResetForTests();
  }
  // Completes the package's loads and lets their continuations run (each
  // awaiting step resumes in a later frame step: frames of no time).
  void Deliver() {
    package_->CompleteAll();
    Frames(3, 0);
  }
  static float ScaleOf(const SceneObject* o) { return o->Transform()->LocalScale().x; }

  std::shared_ptr<ResSystem> res_;
  std::shared_ptr<boot_test::FakePackage> package_;
};

TEST(CurveDriveTest, TheCurveRuleAndItsZeroDuration) {
  auto pulse = Curve(kPulse);
  EXPECT_FLOAT_EQ(ui::CurveValue(*pulse, 0.25f, 0.5f), 1.5f);  // the curve at 0.5
  EXPECT_FLOAT_EQ(ui::CurveValue(*pulse, 9, 0.5f), 1);         // clamped to 1
  EXPECT_FLOAT_EQ(ui::CurveValue(*pulse, -1, 0.5f), 1);        // clamped to 0
  // A zero duration takes the last key's value instead of 0 / 0.
  auto single = Curve(R"({"keys":[{"time":0,"value":2}]})");
  EXPECT_FLOAT_EQ(ui::CurveValue(*single, 0, 0), 2);
  EXPECT_FLOAT_EQ(ui::CurveValue(engine::AnimationCurve(), 1, 1), 0);
}

TEST_F(AnimationsTest, ButtonPressesPopsAndIgnoresAReleaseWithoutAPress) {
  SceneObject* button = Element("button", {400, 300}, {100, 40});
  auto* click = button->Add<CommonAnim_ButtonClick>();
  click->TweenEase = static_cast<int>(tween::Ease::Linear);
  Frame(kStep);  // the first run registers the triggers
  click->OnRelease();  // no tween yet: nothing
  EXPECT_EQ(click->tween, nullptr);
  engine::PointerInput::Down(engine::kMouseLeftId, {400, 300});
  Frame(kStep);  // the press makes the tween; it moves from the next tick
  ASSERT_NE(click->tween, nullptr);
  Frames(16, kStep);  // 0.25 s > 0.2 s
  EXPECT_FLOAT_EQ(ScaleOf(button), 1.2f);
  engine::PointerInput::Up(engine::kMouseLeftId, {400, 300});
  Frames(4, kStep);
  EXPECT_TRUE(click->tween->IsBackwards());
  EXPECT_LT(ScaleOf(button), 1.2f);
  Frames(16, kStep);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1);
  // A second press restarts from the first press's scale, not from a new one.
  button->Transform()->SetLocalScale({3, 3, 3});
  auto first = click->tween;
  engine::PointerInput::Down(engine::kMouseLeftId, {400, 300});
  Frame(kStep);
  EXPECT_EQ(click->tween, first);
  Frames(16, kStep);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1.2f);
  engine::DestroyImmediate(button);
  EXPECT_FALSE(first->IsActive());
}

TEST_F(AnimationsTest, ImageScalePulsesThenRests) {
  SceneObject* o = SceneObject::Create("badge");
  auto* pulse = o->Add<CommonAnim_ImageScale>();
  std::vector<float> trace;
  for (int i = 0; i < 80; ++i) {
    Frame(kStep);
    trace.push_back(ScaleOf(o));
  }
  EXPECT_EQ(trace[0], 1);  // shrinking below 1 turns it round at 1
  EXPECT_FLOAT_EQ(trace[1], 1 + 1 / 128.0f);
  EXPECT_FLOAT_EQ(trace[13], 1.1f);  // 1 + 13/128 passes the top: held there, turning
  EXPECT_LT(trace[14], 1.1f);
  for (float s : trace) {
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 1.1f);
  }
  // From 0.8 s into the cycle (frame 52) the scale rests; at frame 77 a new cycle starts.
  for (int i = 51; i < 76; ++i) EXPECT_EQ(trace[i], trace[50]) << i;
  EXPECT_FLOAT_EQ(pulse->zoomTiem, 1.2f - 3 / 64.0f);
}

TEST_F(AnimationsTest, NumberRollsQueueAndPulse) {
  SceneObject* o = Element("coins", {100, 100}, {80, 30}, nullptr, false);
  auto* text = o->Add<engine::Text>();
  text->SetText("10");
  auto* roll = o->Add<CommonAnim_NumberChange>();
  roll->scaleCurveAsset = AnimationCurveAsset::FromCurve(Curve(kPulse));
  Frame(kStep);
  EXPECT_EQ(roll->_oldValue, 10);
  EXPECT_FLOAT_EQ(roll->_curveTime, 1);
  roll->SetNumber_RollAnim(10);  // the same value: nothing
  EXPECT_EQ(roll->numberSequence->ItemCount(), 0u);
  roll->SetNumber_RollAnim(15);
  roll->SetNumber_RollAnim(10);  // queued behind the first roll
  EXPECT_FLOAT_EQ(roll->_totaltime, 0.5f);
  std::vector<std::string> shown;
  for (int i = 0; i < 64; ++i) {
    Frame(kStep);
    if (shown.empty() || shown.back() != text->GetText()) shown.push_back(text->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "14", "13", "12", "11", "10"}));
  EXPECT_FLOAT_EQ(ScaleOf(o), 1);  // the plain roll does not pulse
  // The scale form restarts the pulse at every write.
  roll->SetNumber_ScaleAnim(12);
  float highest = 0;
  for (int i = 0; i < 20; ++i) {
    Frame(kStep);
    highest = std::max(highest, ScaleOf(o));
  }
  EXPECT_EQ(text->GetText(), "12");
  EXPECT_GT(highest, 1.05f);
}

TEST_F(AnimationsTest, NumberChangeWithoutItsPartsRaisesAndStaysStill) {
  SceneObject* noCurve = SceneObject::Create("no curve");
  noCurve->Add<engine::Text>()->SetText("3");
  auto* a = noCurve->Add<CommonAnim_NumberChange>();
  SceneObject* notNumber = SceneObject::Create("not a number");
  notNumber->Add<engine::Text>()->SetText("3 coins");
  auto* b = notNumber->Add<CommonAnim_NumberChange>();
  b->scaleCurveAsset = AnimationCurveAsset::FromCurve(Curve(kPulse));
  Frame(kStep);
  EXPECT_TRUE(log().Contains("scaleCurveAsset"));
  EXPECT_TRUE(log().Contains("3 coins"));
  EXPECT_EQ(a->scaleTween, nullptr);
  EXPECT_EQ(b->scaleTween, nullptr);
}

TEST_F(AnimationsTest, PanelPopsOnEveryEnableAndLoadsItsCurveOnce) {
  package_->AddTyped(CommonAnim_PanelScale::kCurveName, assets::AssetType::Curve,
                     R"({"keys":[{"time":0,"value":0.5,"outTangent":1},{"time":0.5,"value":1,"inTangent":1}]})");
  SceneObject* panel = SceneObject::Create("panel");
  auto* pop = panel->Add<CommonAnim_PanelScale>();
  int ends = 0;
  pop->onPanelShowAnimEnd = [&] { ++ends; };
  pop->timeScale = 2;
  Deliver();
  EXPECT_FLOAT_EQ(CommonAnim_PanelScale::curveTime, 1);  // the last key x this instance's time scale
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0.5f);                 // the first key's value
  Frames(65, kStep);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(ScaleOf(panel), 1);
  panel->SetActive(false);
  panel->SetActive(true);  // the curve is there: pops at once
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0.5f);
  Frames(65, kStep);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(package_->LoadsOf(CommonAnim_PanelScale::kCurveName), 1u);
}

TEST_F(AnimationsTest, APanelWithoutItsCurveIsLoggedAndStill) {
  SceneObject* panel = SceneObject::Create("panel");
  panel->Transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  panel->Add<CommonAnim_PanelScale>();
  Deliver();
  Frames(8, kStep);
  EXPECT_TRUE(log().Contains("curve_panel_pop"));
  EXPECT_EQ(CommonAnim_PanelScale::curve, nullptr);
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0.7f);
}

TEST_F(AnimationsTest, ScaleTipsPulseInStepOnTheClassClock) {
  package_->AddTyped(CommonAnim_ScaleTip_Sync::kCurveName, assets::AssetType::Curve, kPulse);
  SceneObject* first = SceneObject::Create("first");
  first->Add<CommonAnim_ScaleTip_Sync>();
  Deliver();
  SceneObject* second = nullptr;
  int shownFrames = 0;
  float firstShown = -1;
  for (int i = 1; i <= 64 * 9; ++i) {
    if (i == 64) {
      second = SceneObject::Create("second");
      second->Transform()->SetLocalScale({2, 2, 2});
      second->Add<CommonAnim_ScaleTip_Sync>();
    }
    Frame(kStep);
    if (second && i > 65) {
      EXPECT_FLOAT_EQ(ScaleOf(second), 2 * ScaleOf(first)) << i;
    }
    if (ScaleOf(first) != 1) {
      ++shownFrames;
      if (firstShown < 0) firstShown = static_cast<float>(i);
    }
  }
  // 4 s of clock, a 1 s play, 3 s apart.
  EXPECT_NEAR(firstShown / 64, 4, 2 / 64.0);
  EXPECT_NEAR(shownFrames / 64.0, 2, 4 / 64.0);  // the plays at 4 s and 8 s
  EXPECT_FALSE(CommonAnim_ScaleTip_Sync::bUpdateTime);  // cleared after every frame
}

TEST_F(AnimationsTest, ShakeTurnsAboutZAndTheClassStateResets) {
  package_->AddTyped(CommonAnim_ShakeTip::kCurveName, assets::AssetType::Curve,
                     R"({"keys":[{"time":0,"value":10},{"time":1,"value":10}]})");
  SceneObject* tip = SceneObject::Create("tip");
  tip->Transform()->SetLocalEulerAngles({0, 30, 0});
  tip->Add<CommonAnim_ShakeTip>();
  Deliver();
  Frames(64 * 4 + 8, kStep);
  EXPECT_NEAR(tip->Transform()->LocalEulerAngles().z, 10, 1e-3f);
  EXPECT_NEAR(tip->Transform()->LocalEulerAngles().y, 30, 1e-3f);
  EXPECT_LE(CommonAnim_ShakeTip::cdTime, 0);
  CommonAnim_ShakeTip::ResetClassState();
  EXPECT_EQ(CommonAnim_ShakeTip::cdTime, 4);
  EXPECT_EQ(CommonAnim_ShakeTip::curve, nullptr);
  Frame(kStep);  // without the class curve nothing moves
  EXPECT_NEAR(tip->Transform()->LocalEulerAngles().z, 10, 1e-3f);
}

TEST_F(AnimationsTest, ItemScalesInAlongItsCurve) {
  SceneObject* item = SceneObject::Create("item");
  item->SetActive(false);
  auto* common = item->Add<UIItemCommon>();
  common->animationCurve = Curve(R"({"keys":[{"time":0,"value":0,"outTangent":2},{"time":0.5,"value":1,"inTangent":2}]})");
  common->timeScale = 2;
  int done = 0;
  common->onAnimationComplete = [&] { ++done; };
  item->SetActive(true);
  EXPECT_FLOAT_EQ(common->animationDuration, 1);
  EXPECT_FLOAT_EQ(ScaleOf(item), 0);
  Frames(65, kStep);
  EXPECT_EQ(done, 1);
  // Off for enables; a script's call still animates. One key: duration 0, its value.
  common->IsAnimationCurve = false;
  common->ChangeAnimationCurve(Curve(R"({"keys":[{"time":0,"value":2}]})"));
  EXPECT_FLOAT_EQ(common->animationDuration, 0);
  item->SetActive(false);
  item->SetActive(true);
  Frame(kStep);
  EXPECT_EQ(done, 1);
  common->StartScaleAnimation();
  Frame(kStep);
  EXPECT_FLOAT_EQ(ScaleOf(item), 2);
  EXPECT_EQ(done, 2);
  common->ChangeAnimationCurve(nullptr);
  EXPECT_FLOAT_EQ(common->animationDuration, 1);
  common->StartScaleAnimation();
  EXPECT_TRUE(log().Contains("Animation curve is not set!"));
}

}  // namespace
}  // namespace uitest
