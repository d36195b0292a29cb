/*
 * Checks easing curves, single tweens, replay, paths and the tween component against values worked
 * out by hand. A tween is created and configured first, and Frame or Frames then advances the
 * clock; the start value is read at the first tick, so changes made in between still count. Many
 * steps are 0.25 or another power of two, which floats hold exactly, so they add up without drift.
 * Values are observed through setter callbacks or on the transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/engine/frame_time.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/engine/scene_description.h"
#include "platform/tween/path.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_components.h"
#include "platform/tween/tweens.h"

namespace tween {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

using TweenTest = engine::testing::EngineTest;

TEST(EaseTest, KnownPointsOfTheCurves) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Expected values are the curve formulas at t = 0.5: InQuad is 0.5 * 0.5 = 0.25 and InExpo is 2
  // to the power -5, or 1/32. InBack comes to about -0.088, since that curve first dips below its
  // start.
  const Case cases[] = {
      {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
      {Ease::InSine, 1 - std::cos(engine::kPi / 4)},          {Ease::InExpo, 1 / 32.0f},
      {Ease::OutExpo, 1 - 1 / 32.0f},                         {Ease::InOutSine, 0.5f},
      {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},                              {Ease::InCirc, 1 - std::sqrt(0.75f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    const int n = static_cast<int>(c.ease);
    // The ends need exact handling: the plain InExpo formula gives 2 to the power -10 at time 0,
    // about 0.001, which is outside this tolerance.
    EXPECT_NEAR(Evaluate(n, 0, 2), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(n, 1, 2), c.atHalf, 1e-5f);
    EXPECT_NEAR(Evaluate(n, 2, 2), 1, 1e-5f);
  }
  // These numbers give the same halfway value as OutQuad instead of failing.
  for (int ease : {0, 37, 99, -1}) EXPECT_FLOAT_EQ(Evaluate(ease, 1, 2), 0.75f) << ease;
  EXPECT_FLOAT_EQ(Evaluate(static_cast<int>(Ease::Linear), 5, 0), 1);  // no duration: at the end
  EXPECT_NEAR(Evaluate(static_cast<int>(Ease::OutElastic), 2, 2), 1, 1e-5f);
  EXPECT_NEAR(Evaluate(static_cast<int>(Ease::InOutElastic), 0, 2), 0, 1e-5f);
}

TEST_F(TweenTest, StartsOnTheFirstTickAfterCreation) {
  std::vector<float> seen;
  auto t = Tweens::Float(0, 10, 1, [&](float v) { seen.push_back(v); });
  t->SetEase(Ease::Linear);
  int completions = 0;
  t->OnComplete([&] { ++completions; });
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(t->HasStarted());
  Frames(4, 0.25);
  // Four steps of a quarter second over 0 to 10 add 2.5 each. The start value 0 is never sent to
  // the setter.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 5, 7.5f, 10}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
  // Once finished, the tween gets no more ticks, so the list stays at four values.
  Frames(2, 0.25);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStarts) {
  SceneObject* o = SceneObject::Create("mover");
  auto t = Tweens::Move(o->Transform(), {10, 0, 0}, 1);
  t->SetEase(Ease::Linear);
  o->Transform()->SetPosition({2, 0, 0});  // moved after creation, before the first tick
  Frame(0.5);
  // Halfway from 2 to 10 is 6; a start captured at creation would have given 5.
  EXPECT_TRUE(engine::Approximately(o->Transform()->Position(), {6, 0, 0}));
}

TEST_F(TweenTest, ScaledAndRealTime) {
  float scaled = 0, real = 0;
  Tweens::Float(0, 1, 1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  // SetUpdate(true) makes the tween follow real time and ignore the time scale.
  Tweens::Float(0, 1, 1, [&](float v) { real = v; })->SetEase(Ease::Linear).SetUpdate(true);
  engine::FrameTime::SetTimeScale(0);
  Frames(2, 0.25);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(real, 0.5f);
  engine::FrameTime::SetTimeScale(2);
  // At scale 2 the frame counts as 0.5 s for the scaled tween but still 0.25 s for the other,
  // which goes from 0.5 to 0.75.
  Frame(0.25);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  struct Case {
    bool complete;
    float value;
    int completions;
  };
  // Killed at a quarter of the way, the value stays at 2.5 with no completion. Killing with
  // completion jumps to 10 and reports it once.
  for (const Case& c : {Case{false, 2.5f, 0}, Case{true, 10, 1}}) {
    SCOPED_TRACE(c.complete);
    float value = 0;
    int completions = 0;
    auto t = Tweens::Float(0, 10, 1, [&](float v) { value = v; });
    t->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame(0.25);
    t->Kill(c.complete);
    // In the first case this asks a tween that is already dead to complete, and that must not move
    // the value or call the handler.
    t->Kill(true);  // a second kill does nothing
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, EndsWhenItsTargetIsDestroyed) {
  SceneObject* o = SceneObject::Create("mover");
  int completions = 0;
  auto t = Tweens::LocalMove(o->Transform(), {1, 1, 1}, 1);
  t->OnComplete([&] { ++completions; });
  Frame(0.25);
  // The tween has to notice the loss on a later tick and end without touching the transform or
  // counting as complete.
  engine::DestroyImmediate(o);
  Frames(2, 0.25);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsComplete());
  EXPECT_EQ(completions, 0);
  EXPECT_THROW(Tweens::Move(nullptr, {}, 1), engine::DestroyedObjectError);
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
  SceneObject* o = SceneObject::Create("thing");
  SceneObject* goal = SceneObject::Create("goal");
  goal->Transform()->SetPosition({3, 4, 5});
  goal->Transform()->SetEulerAngles({0, 90, 0});
  SceneObject* panel = SceneObject::Create<engine::UIRect>("panel");

  Tweens::Move(o->Transform(), goal->Transform()->Position(), 1);
  Tweens::Scale(o->Transform(), {2, 2, 2}, 0.5f);
  Tweens::RotateQuaternion(o->Transform(), goal->Transform()->Rotation(), 1);
  Tweens::AnchorMove(engine::UIRect::Of(panel), {30, -40}, 1);
  // The scale ends after 0.5 s and the rest after 1 s. Only end values are compared, so the
  // default easing does not matter.
  Frames(4, 0.25);
  EXPECT_TRUE(engine::Approximately(o->Transform()->Position(), {3, 4, 5}));
  EXPECT_TRUE(engine::Approximately(o->Transform()->LocalScale(), {2, 2, 2}));
  EXPECT_TRUE(engine::Approximately(o->Transform()->Rotation(), goal->Transform()->Rotation()));
  EXPECT_TRUE(engine::Approximately(Vector3(engine::UIRect::Of(panel)->AnchoredPosition()), {30, -40, 0}));
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTest, SnappingRoundsEveryStep) {
  SceneObject* o = SceneObject::Create("mover");
  Tweens::Move(o->Transform(), {10, 3, 0}, 1, true)->SetEase(Ease::Linear);
  Frame(0.33);
  // At 0.33 the raw position is (3.3, 0.99, 0), and each component is rounded to the nearest whole
  // number.
  EXPECT_EQ(o->Transform()->Position(), Vector3(3, 1, 0));
}

TEST_F(TweenTest, FastRotationTakesTheShortWay) {
  struct Case {
    RotateMode mode;
    float midway;
  };
  // From 350 to 10 the short way is 20 degrees up through 360, so the midpoint is 0. The other
  // mode takes the plain difference of -340 and passes 180.
  for (const Case& c : {Case{RotateMode::Fast, 0}, Case{RotateMode::FastBeyond360, 180}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SceneObject* o = SceneObject::Create("spinner");
    o->Transform()->SetEulerAngles({0, 350, 0});
    Tweens::Rotate(o->Transform(), {0, 10, 0}, 1, c.mode)->SetEase(Ease::Linear);
    Frame(0.5);
    // Adding 1 before the wrap and taking it off afterwards keeps an angle just under 360 near 0:
    // 359.9999 becomes -0.0001 and not a miss by a full turn.
    EXPECT_NEAR(engine::NormalizeAngle(o->Transform()->EulerAngles().y + 1) - 1, c.midway, 1e-3f);
    Frame(0.5);
    EXPECT_NEAR(o->Transform()->EulerAngles().y, 10, 1e-3f);
  }
}

TEST_F(TweenTest, DelaysAndTweensMadeDuringATick) {
  std::vector<float> seen;
  auto first = Tweens::Float(0, 1, 0.5f, [](float) {});
  first->SetDelay(0.25f).SetEase(Ease::Linear);
  first->OnComplete([&] {
    // Made during the tick: starts on the next one.
    Tweens::Float(0, 4, 1, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
  });
  Frame(0.5);  // 0.25 of delay, then 0.25 of the tween
  EXPECT_TRUE(first->IsActive());
  EXPECT_FLOAT_EQ(first->Elapsed(), 0.25f);
  // Brings the first tween to its full 0.5 s. The tween made by its handler gets nothing from this
  // tick, so the list is still empty.
  Frame(0.25);
  EXPECT_TRUE(first->IsComplete());
  EXPECT_TRUE(seen.empty());
  Frame(0.25);
  // A quarter of the way from 0 to 4 is 1.
  EXPECT_EQ(seen, (std::vector<float>{1}));
  // Only the tween made in the handler is left to kill.
  EXPECT_EQ(TweenManager::KillAll(), 1);
}

TEST_F(TweenTest, IntTweensRoundHalfToEven) {
  std::vector<int> seen;
  Tweens::Int(0, 5, 1, [&](int v) { seen.push_back(v); })->SetEase(Ease::Linear);
  Frames(2, 0.5);
  // The halfway value 2.5 becomes 2, the even neighbour; rounding halves up would give 3.
  EXPECT_EQ(seen, (std::vector<int>{2, 5}));
}

}  // namespace
}  // namespace tween

namespace tween {
namespace {

using engine::SceneObject;
using engine::Vector3;
using PlaybackTest = engine::testing::EngineTest;

TEST_F(PlaybackTest, ZeroLengthCompletesOnItsFirstTick) {
  float value = -1;
  int completions = 0;
  auto t = Tweens::Float(0, 3, 0, [&](float v) { value = v; });
  t->OnComplete([&] { ++completions; });
  EXPECT_EQ(value, -1);  // nothing before the first tick
  // With time stopped the tick adds nothing, so completion has to follow from the zero duration
  // and not from elapsed time.
  engine::FrameTime::SetTimeScale(0);
  Frame(0.25);  // even a tick of no time
  EXPECT_EQ(value, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(PlaybackTest, KeptTweenRestartsAndPlaysBackwards) {
  SceneObject* o = SceneObject::Create("button");
  o->Transform()->SetLocalScale({1, 1, 1});
  int completions = 0;
  auto t = Tweens::Scale(o->Transform(), {2, 2, 2}, 0.5f);
  t->SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
  o->Transform()->SetLocalScale({1.5f, 1.5f, 1.5f});  // the start is read at the first tick
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 2);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_TRUE(t->IsActive());  // kept
  EXPECT_FALSE(t->IsPlaying());
  Frame(0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 2);
  t->PlayBackwards();
  // Halfway back between the captured start 1.5 and the end 2 is 1.75.
  Frame(0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1.75f);
  Frames(3, 0.25);  // back at the start, waiting there
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1.5f);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  // Arriving at the start backwards does not count as a completion.
  EXPECT_EQ(completions, 1);
  // Restart rewinds to the captured start, not to the scale of the moment.
  o->Transform()->SetLocalScale({9, 9, 9});
  t->Restart();
  // Restart writes the start value itself, before the next tick.
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1.5f);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 2);
  EXPECT_EQ(completions, 2);
  // Backwards half-way, then forwards again.
  t->PlayBackwards();
  Frame(0.25);
  t->PlayForward();
  Frame(0.125);
  // The clock went from 0.5 back to 0.25 and on to 0.375, three quarters of the duration: 1.5 +
  // 0.75 * 0.5 = 1.875.
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 1.875f);
  // A tween kept past its end stays listed with the manager until it is killed.
  t->Kill();
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(PlaybackTest, HandlesStaySafeAfterTheTweenEnds) {
  float value = 0;
  auto t = Tweens::Float(0, 1, 0.25f, [&](float v) { value = v; });
  t->SetEase(Ease::Linear);
  Frame(0.25);  // completed and auto-killed
  ASSERT_FALSE(t->IsActive());
  // A value the tween never produces, so a single stray call to the setter would show.
  value = 7;
  // The calls still chain on an ended tween but do not bring it back.
  t->Restart().PlayBackwards().Play();
  t->Kill(true);
  Frames(2, 0.25);
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(PlaybackTest, RestartWaitsForTheDelayAgain) {
  float value = 0;
  auto t = Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; });
  t->SetEase(Ease::Linear).SetDelay(0.25f).SetAutoKill(false);
  // 0.25 s of delay and 0.5 s of tween take three frames.
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(value, 1);
  t->Restart();
  // The value goes back to its start at once; the delay only holds up the movement that follows.
  EXPECT_FLOAT_EQ(value, 0);
  Frame(0.25);
  EXPECT_FLOAT_EQ(value, 0);
  Frame(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(PlaybackTest, NonFiniteNumbersAreRefused) {
  SceneObject* o = SceneObject::Create("mover");
  // Comparisons with NaN are false, so a check such as "less than zero" would let it through. The
  // refusal comes at the call itself, before a tick can spread the value.
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(Tweens::Float(0, 1, nan, [](float) {}), std::invalid_argument);
  EXPECT_THROW(Tweens::Float(inf, 1, 1, [](float) {}), std::invalid_argument);
  EXPECT_THROW(Tweens::Scale(o->Transform(), {1, nan, 1}, 1), std::invalid_argument);
  EXPECT_THROW(Tweens::Path(o->Transform(), {{0, 0, 0}, {inf, 0, 0}}, 1), std::invalid_argument);
  EXPECT_THROW(Tweens::NewSequence()->AppendInterval(nan), std::invalid_argument);
  EXPECT_THROW(Tweens::Float(0, 1, 1, [](float) {})->SetDelay(inf), std::invalid_argument);
}

TEST_F(PlaybackTest, PathsWalkByArcLength) {
  SceneObject* o = SceneObject::Create("walker");
  o->Transform()->SetPosition({0, 0, 0});
  // Segments of 1 and 3: half the time is half the length, in the second one.
  Tweens::Path(o->Transform(), {{1, 0, 0}, {1, 3, 0}}, 1)->SetEase(Ease::Linear);
  // The current position is the path's first point, so the length is 1 + 3 = 4. Half of it is 2:
  // one unit along x, then one up y.
  Frame(0.5);
  EXPECT_TRUE(engine::Approximately(o->Transform()->Position(), {1, 1, 0}));
  Frame(0.5);
  EXPECT_TRUE(engine::Approximately(o->Transform()->Position(), {1, 3, 0}));

  // A local Catmull-Rom path passes through its waypoints and ends on the last.
  SceneObject* parent = SceneObject::Create("parent");
  // The offset tells local from world space: the child ends at local x 2, which is world x 102.
  parent->Transform()->SetPosition({100, 0, 0});
  SceneObject* child = SceneObject::Create("child", parent);
  child->Transform()->SetLocalPosition({0, 0, 0});
  std::vector<Vector3> seen;
  auto t = Tweens::LocalPath(child->Transform(), {{1, 1, 1}, {2, 0, 2}}, 1, PathType::CatmullRom);
  t->SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(child->Transform()->LocalPosition()); });
  // 64 steps of 1/64 add up to exactly 1, with one update per tick, the finishing tick included.
  Frames(64, 1 / 64.0f);
  ASSERT_EQ(seen.size(), 64u);
  EXPECT_TRUE(engine::Approximately(seen.back(), {2, 0, 2}));
  EXPECT_FLOAT_EQ(child->Transform()->Position().x, 102);
  // The straight lines between the points are about 3.46 long, so 64 samples lie roughly 0.055
  // apart and one has to fall within 0.1 of the middle waypoint if the curve passes through it.
  float nearest = 1e9f;
  for (const Vector3& p : seen) nearest = std::min(nearest, (p - Vector3(1, 1, 1)).Magnitude());
  EXPECT_LT(nearest, 0.1f);
  for (const Vector3& p : seen) EXPECT_GT(p.z, -0.01f);  // in 3D: z moves too
}

TEST(PathTest, EaseAlongTheLengthAndDegenerateShapes) {
  Path line({{0, 0, 0}, {4, 0, 0}}, PathType::Linear);
  EXPECT_FLOAT_EQ(line.Length(), 4);
  EXPECT_FLOAT_EQ(line.At(0.25f).x, 1);
  EXPECT_FLOAT_EQ(line.At(-1).x, 0);  // clamped
  EXPECT_FLOAT_EQ(line.At(2).x, 4);
  // Two equal points make a path of zero length, where dividing by the length would give NaN; the
  // point itself is returned.
  Path still({{1, 2, 3}, {1, 2, 3}}, PathType::CatmullRom);
  EXPECT_EQ(still.At(0.5f), Vector3(1, 2, 3));
  Path one({{5, 5, 5}}, PathType::Linear);
  EXPECT_EQ(one.At(0.5f), Vector3(5, 5, 5));
  // A Catmull-Rom spline through collinear, evenly spaced points is the line.
  Path even({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, PathType::CatmullRom);
  // Half the length of 2 is at x = 1. The tolerances leave room for a curve length that is
  // measured approximately.
  EXPECT_NEAR(even.At(0.5f).x, 1, 1e-4f);
  EXPECT_NEAR(even.Length(), 2, 1e-3f);
}

}  // namespace
}  // namespace tween

namespace tween {
namespace {

using EditorTweenTest = engine::testing::EngineTest;

TEST_F(EditorTweenTest, PlaysRestartsAndRestartsFromHere) {
  // Has to come before the template is built, because the JSON refers to the component by its type
  // name.
  RegisterComponents();
  auto built = engine::Template::FromJson(R"({"name": "tip", "components": [
      {"type": "TweenAnimation", "kind": 1, "endValue": [0, 100, 0], "duration": 0.5, "ease": 1}]})");
  ASSERT_TRUE(built);
  engine::SceneObject* o = built->Clone();
  auto* anim = o->Get<TweenAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->kind, TweenKind::LocalMove);
  // Loading the component creates no tween; Play does.
  EXPECT_EQ(anim->Handle(), nullptr);
  anim->Play();
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalPosition().y, 100);
  auto first = anim->Handle();
  EXPECT_TRUE(first->IsActive());  // kept for a restart
  anim->Restart();
  Frame(0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalPosition().y, 50);
  // A plain restart rewinds the existing tween, so the handle is the same one.
  EXPECT_EQ(anim->Handle(), first);
  // From here: a new tween from the current value.
  o->Transform()->SetLocalPosition({0, 60, 0});
  // The old tween is killed and a new one runs from 60 to the end value 100, which puts the
  // halfway point at 80.
  anim->Restart(true);
  EXPECT_FALSE(first->IsActive());
  Frame(0.25);
  EXPECT_FLOAT_EQ(o->Transform()->LocalPosition().y, 80);
  auto second = anim->Handle();
  // The component owns its tween's life: destroying it kills the running tween, though the scene
  // object remains.
  engine::DestroyImmediate(anim);
  EXPECT_FALSE(second->IsActive());
}

}  // namespace
}  // namespace tween
