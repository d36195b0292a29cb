// The UI animations and the tween utilities as scripts use them: fields and
// class fields, rolls and curve-driven items with script callbacks, Bézier
// paths and fly-to sequences, and the legacy animation operations.
#include <string>

#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/scene.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/anim/common_anim_button_click.h"
#include "ui/anim/common_anim_panel_scale.h"
#include "ui/anim/common_anim_scale_tip_sync.h"
#include "ui/anim/common_anim_shake_tip.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

// The class fields of these animations are static and outlive a test, so they are reset before and
// after each one. Otherwise a curve or an angle set by one script would change the defaults the
// next test reads.
class AnimationBindingsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    CommonAnim_PanelScale::ResetClassState();
    CommonAnim_ScaleTip_Sync::ResetClassState();
    CommonAnim_ShakeTip::ResetClassState();
  }
  // The class fields are cleared first, while the script engine that may have filled them still
  // exists; BindingTest::TearDown destroys it.
  void TearDown() override {
    CommonAnim_PanelScale::ResetClassState();
    CommonAnim_ScaleTip_Sync::ResetClassState();
    CommonAnim_ShakeTip::ResetClassState();
    BindingTest::TearDown();
  }
};

TEST_F(AnimationBindingsTest, FieldsClassFieldsAndAPressFromTheScreen) {
  // The statics are read before they are changed, so the first half of the result holds defaults.
  // toFixed hides the float rounding of 1.2 and 0.2, and the unset curve joins as empty text,
  // hence "0//0". Setting duration to 2.5 leaves logicDuration at 1.
  EXPECT_EQ(Run(R"(
    globalThis.button = new CS.SceneObject('button');
    const click = button.AddComponent('CommonAnim_ButtonClick');
    const defaults = [click.ToScale.toFixed(2), click.ScaleDelay.toFixed(2), click.TweenEase].join('/');
    click.ToScale = 2; click.ScaleDelay = 0.25; click.TweenEase = 1;
    const S = CS.CommonAnim_ScaleTip_Sync, K = CS.CommonAnim_ShakeTip, P = CS.CommonAnim_PanelScale;
    const statics = [S.cdTime, S.curveTime, S.synTimeCount, S.bUpdateTime, S.scale, S.curve, K.angle].join('/');
    S.cdTime = 2; K.angle = 5; P.curve = CS.AnimationCurve.Linear(0, 0, 1, 1); P.curveTime = 0.5;
    const fx = button.AddComponent('EffectTime');
    fx.duration = 2.5;
    [defaults, statics, fx.logicDuration, fx.duration, new CS.SceneObject('pulse').AddComponent('CommonAnim_ImageScale') !== null].join()
  )"),
            "1.20/0.20/27,4/1/0/false/0//0,1,2.5,true");
  // Read from C++ to show that the script wrote to the class fields themselves and not to
  // properties on the script's class object.
  EXPECT_EQ(CommonAnim_ScaleTip_Sync::cdTime, 2);
  EXPECT_EQ(CommonAnim_ShakeTip::angle, 5);
  ASSERT_NE(CommonAnim_PanelScale::curve, nullptr);
  EXPECT_FLOAT_EQ(CommonAnim_PanelScale::curve->Evaluate(0.5f), 0.5f);
  // The press (as the pointer trigger sends it) uses the script's settings.
  Frame(1.0 / 64);
  auto* click = engine::Scenes::FindFirstActive("button")->Get<CommonAnim_ButtonClick>();
  click->OnPress();
  // 17 frames of 1/64 s make about 0.266 s, just past the ScaleDelay of 0.25, and by then the
  // scale is at ToScale.
  Frames(17, 1.0 / 64);
  EXPECT_EQ(Run("button.transform.localScale.x"), "2");
}

TEST_F(AnimationBindingsTest, RollsAndCurveItemsCallTheScriptsBack) {
  // The objects needed by later scripts go on globalThis. The curve rises from 0 to 1 in half a
  // second, so at speed 1 the item ends at scale 1.
  EXPECT_EQ(Run(R"(
    globalThis.label = new CS.SceneObject('label');
    globalThis.text = label.AddComponent(CS.Text);
    text.text = '3';
    globalThis.roll = label.AddComponent('CommonAnim_NumberChange');
    roll.scaleCurveAsset = new CS.AnimationCurveAsset();
    roll.unitTime = 0.25;
    globalThis.item = new CS.SceneObject('item');
    globalThis.done = 0;
    const common = item.AddComponent('UIItemCommon');
    common.onAnimationComplete = () => ++done;
    common.ChangeAnimationCurve(CS.AnimationCurve.Linear(0, 0, 0.5, 1));
    common.ChangeAnimationSpeed(1);
    common.StartScaleAnimation();
    [roll.unitTime, roll.scaleCurveAsset instanceof CS.AnimationCurveAsset].join()
  )"),
            "0.25,true");
  Frame(1.0 / 64);
  Run("roll.SetNumber_RollAnim(5); roll.SetNumber_ScaleAnim(5)");
  // 40 frames are 0.625 s, enough for the half-second curve and for the roll from 3 to 5. done
  // must then be exactly 1: the completion callback does not repeat.
  Frames(40, 1.0 / 64);
  EXPECT_EQ(Run("[text.text, done, item.transform.localScale.x].join()"), "5,1,1");
  // A text that is no number raises a script error instead of starting a roll.
  EXPECT_EQ(ErrorOf("roll.SetNumber_RollAnim('x')").empty(), false);
}

TEST_F(AnimationBindingsTest, BezierPathsDropsAndFlights) {
  // At t = 0.5 a quadratic curve weighs its points 1/4, 1/2, 1/4: y = 10/2 = 5 and x = 5/2 + 10/4
  // = 5. Three path points put the middle one at index 1, and a count of 0 gives an empty path. A
  // drop over no distance still lasts 0.10 s.
  EXPECT_EQ(Run(R"(
    const V = CS.Vector3;
    const path = CS.TweenUtil.BezierToPath(new V(0, 0, 0), new V(5, 10, 0), new V(10, 0, 0), 3);
    const mid = CS.TweenUtil.BezierMath2(new V(0, 0, 0), new V(5, 10, 0), new V(10, 0, 0), 0.5);
    globalThis.coin = new CS.SceneObject('coin');
    globalThis.got = [];
    globalThis.fly = CS.TweenUtil.FlyTo(coin.transform, new V(300, 200, 0), 0, () => got.push('bag'));
    const drop = CS.TweenUtil.DropDown(new CS.SceneObject('gem').transform, new V(0, 0, 0), new V(0, 0, 0), null);
    [path.length, path[1].y, mid.x, CS.TweenUtil.BezierToPath(mid, mid, mid, 0).length,
     fly instanceof CS.Sequence, drop.Duration().toFixed(2)].join()
  )"),
            "3,5,5,0,true,0.10");
  Frames(64 * 2, 1.0 / 64);
  // After two seconds the flight is over: the callback ran once, the coin is at its target, and
  // the finished sequence is no longer active.
  EXPECT_EQ(Run("[got.join(), coin.transform.localPosition.x, fly.IsActive()].join()"), "bag,300,false");
  // No frame has run, yet the flyer is already at the first point, so MoveBezier places it there
  // at once.
  EXPECT_EQ(Run(R"(
    const flyer = new CS.SceneObject('flyer');
    let called = 0;
    const s = CS.TweenUtil.MoveBezier(flyer.transform, new CS.Vector3(1, 1, 1), new CS.Vector3(2, 2, 2),
                                     new CS.Vector3(3, 3, 3), 0.5, () => ++called);
    s.Pause();
    [flyer.transform.position.x, s.IsPlaying()].join()
  )"),
            "1,false");
}

TEST_F(AnimationBindingsTest, LegacyAnimationOperations) {
  auto* anim = engine::SceneObject::Create("hero")->Add<engine::LegacyAnimation>();
  anim->AddClip("idle", 2, engine::WrapMode::Loop);
  anim->AddClip("jump", 0.5f);
  // Without a clip name the length is that of idle, 2, although jump is playing. SetCurAniSpeed
  // acts on the playing state, so jump ends at speed 3. A null animation gives length 0 when a
  // name is passed, and a null current state, the empty last field.
  EXPECT_EQ(Run(R"(
    const A = CS.AnimationEx, anim = CS.SceneObject.Find('hero').GetComponent(CS.LegacyAnimation);
    A.Play(anim, 'jump', () => {}, 0, false, 2);
    const playing = A.GetCurrentState(anim).name;
    A.SetCurAniSpeed(anim, 3);
    A.SetWrapMode(anim, 'idle', 1);
    A.SetNormalizedTime(anim, 'idle', 0.5);
    [A.GetAnimLength(anim), A.GetAnimLength(anim, 'jump'), A.GetAnimLength(null, 'jump'), playing,
     anim.GetState('jump').speed, anim.GetState('idle').wrapMode, A.GetCurrentState(null)].join()
  )"),
            "2,0.5,0,jump,3,1,");
  // The null animation is accepted only by the form with a clip name; without one the same call
  // raises an error.
  EXPECT_NE(ErrorOf("CS.AnimationEx.GetAnimLength(null)"), "");
  EXPECT_NE(ErrorOf("CS.AnimationEx.SetNormalizedTime(null, 0.5)"), "");
}

}  // namespace
}  // namespace bindingtest
