// Tween shortcuts of QuorvObjectExtends and the delays and tweens of QuorvExtention.
#include "platform/engine/frame_time.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/extensions/quorv_extention.h"
#include "runtime/extensions/quorv_object_extends.h"

namespace {

using engine::FrameTime;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Q = QuorvObjectExtends;
using QE = QuorvExtention;

// The frame counts below assume a step of 1/60 s, so ten frames last about 0.17 s.
class TweenShortcutsTest : public engine::testing::EngineTest {};

TEST_F(TweenShortcutsTest, DOMoveReadsTheEndAtTheCall) {
  Transform* mover = SceneObject::Create("mover")->Transform();
  Transform* goal = SceneObject::Create("goal")->Transform();
  // The fraction matters: snapping to whole units would end the move at 1 instead of 1.4.
  goal->SetPosition({1.4f, 0, 0});
  auto t = Q::DOMove(mover, goal, 0.5f);
  EXPECT_FALSE(t->Snapping());  // left out: no snapping
  // Moving the goal after the call must not redirect the tween, which took its end value when it
  // was created. Forty frames, about 0.67 s, outlast its 0.5 s.
  goal->SetPosition({100, 0, 0});
  Frames(40);
  EXPECT_TRUE(engine::Approximately(mover->Position(), {1.4f, 0, 0}));

  auto snapped = Q::DOMove(static_cast<engine::Component*>(mover), goal, 0.5f, true);
  EXPECT_TRUE(snapped->Snapping());
}

TEST_F(TweenShortcutsTest, RotateAndLocalMoveReachTheirEnds) {
  Transform* t = SceneObject::Create("t")->Transform();
  Transform* goal = SceneObject::Create("goal")->Transform();
  goal->SetEulerAngles({0, 90, 0});
  // Both tweens run on the same transform at once, one on rotation and one on position, and
  // neither may stop the other.
  Q::DORotateQuaternion(t, goal, 0.2f);
  Q::DOLocalMove(t, 1, 2, 3, 0.2f);
  Frames(20);
  EXPECT_TRUE(engine::Approximately(t->Rotation(), goal->Rotation()));
  EXPECT_EQ(t->LocalPosition(), (Vector3{1, 2, 3}));
  // From 90, an end of 350 can be reached by turning -100 or +260 degrees. Two frames into 0.2 s
  // the angle must have dropped below 90, while the long way would have raised it.
  Q::DORotate(t, 0, 350, 0, 0.2f);  // the short way: 90 -> -10
  Frame();
  Frame();
  float y = t->EulerAngles().y;
  EXPECT_TRUE(y < 90 && y > 0) << y;
}

// A missing mover or a missing goal raises during the call itself, not on a later frame.
TEST_F(TweenShortcutsTest, MissingTargetsRaise) {
  Transform* live = SceneObject::Create("live")->Transform();
  EXPECT_THROW(Q::DOMove(static_cast<Transform*>(nullptr), live, 1), engine::DestroyedObjectError);
  EXPECT_THROW(Q::DOMove(live, nullptr, 1), engine::DestroyedObjectError);
  EXPECT_THROW(Q::DORotate(static_cast<engine::Component*>(nullptr), 0, 0, 0, 1), engine::DestroyedObjectError);
  EXPECT_THROW(Q::DOLocalMove(static_cast<Transform*>(nullptr), 0, 0, 0, 1), engine::DestroyedObjectError);
  EXPECT_THROW(QE::To_Vector3_Transform_Move(nullptr, {}, {}, 1, nullptr), engine::DestroyedObjectError);
}

// A delay of zero or less runs the action before the call returns. The result is null since no
// timer is left to cancel, so callers must be ready for that.
TEST_F(TweenShortcutsTest, DelayZeroCallsAtOnce) {
  int calls = 0;
  EXPECT_EQ(QE::AddDelayAction(0, [&] { ++calls; }), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(QE::AddDelayAction(-1, [&] { ++calls; }), nullptr);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenShortcutsTest, DelayFollowsScaledTime) {
  int calls = 0;
  auto t = QE::AddDelayAction(0.5f, [&] { ++calls; });
  ASSERT_NE(t, nullptr);
  // Sixty frames at scale 0 would exceed the 0.5 s in real time but add nothing to scaled time.
  // After the scale returns to 1, forty frames give about 0.67 s and the action runs once.
  FrameTime::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(calls, 0);
  FrameTime::SetTimeScale(1);
  Frames(40);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenShortcutsTest, RemovedDelayNeverRuns) {
  int calls = 0;
  auto t = QE::AddDelayAction(0.1f, [&] { ++calls; });
  QE::RemoveDelayAction(t);
  // Removing null is accepted, so the null that an immediate delay returns can be passed straight
  // back.
  QE::RemoveDelayAction(nullptr);
  Frames(30);
  EXPECT_EQ(calls, 0);
}

// The freeze sets the time scale to 0, so its own timer has to follow real time or it would not
// end. With 0.25 s requested, it still holds after ten frames (0.17 s) and is over after twenty
// (0.33 s).
TEST_F(TweenShortcutsTest, FreezeFrameRunsOnRealTimeAndRestoresScaleOne) {
  FrameTime::SetTimeScale(0.5f);
  QE::FreezeFrame(0.25f);
  EXPECT_EQ(FrameTime::TimeScale(), 0);
  Frames(10);  // 1/6 s
  EXPECT_EQ(FrameTime::TimeScale(), 0);
  Frames(10);
  EXPECT_EQ(FrameTime::TimeScale(), 1);  // 1, not the 0.5 from before
}

TEST_F(TweenShortcutsTest, FromToTweensStartAtFromAndCallBack) {
  Transform* t = SceneObject::Create("t")->Transform();
  int done = 0;
  QE::To_Vector3_Transform_Move(t, {5, 0, 0}, {6, 0, 0}, 0.1f, [&] { ++done; });
  // The start value is written during the call, before any frame runs, so the object does not show
  // its old position first.
  EXPECT_EQ(t->Position(), (Vector3{5, 0, 0}));
  // The completion callback may be null, which is why two calls are counted for three tweens.
  QE::To_Vector3_Transform_Scale(t, {2, 2, 2}, {3, 3, 3}, 0.1f, nullptr);
  EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
  auto* rt = engine::UIRect::Of(SceneObject::Create<engine::UIRect>("rt"));
  QE::To_Vector2_RectTransfrom_Move(rt, {1, 1}, {4, 4}, 0.1f, [&] { ++done; });
  EXPECT_EQ(rt->AnchoredPosition(), (engine::Vector2{1, 1}));
  Frames(10);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(t->Position(), (Vector3{6, 0, 0}));
  EXPECT_EQ(t->LocalScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(rt->AnchoredPosition(), (engine::Vector2{4, 4}));
}

}  // namespace
