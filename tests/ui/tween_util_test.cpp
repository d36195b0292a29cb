// The tween utilities: Bézier paths, drops, the fly-to timeline and its
// re-kill, drop items, show-then-hide on real time, and the legacy
// animation operations over missing and present components.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/frame_time.h"
#include "platform/engine/random.h"
#include "platform/engine/testing.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_manager.h"
#include "ui/tween_util/animation_ex.h"
#include "ui/tween_util/auto_play_to_hide.h"
#include "ui/tween_util/drop_down_anim.h"
#include "ui/tween_util/tween_util.h"

namespace uitest {
namespace {

using engine::SceneObject;
using engine::Vector3;
using TweenUtilTest = engine::testing::EngineTest;

constexpr double kStep = 1.0 / 64;

TEST(BezierTest, PointsAndCounts) {
  const Vector3 a(0, 0, 0), c(5, 10, 0), b(10, 0, 0);
  EXPECT_EQ(TweenUtil::BezierMath2(a, c, b, 0.5f), Vector3(5, 5, 0));
  EXPECT_EQ(TweenUtil::BezierToPath(a, c, b, 2), (std::vector<Vector3>{a, b}));
  EXPECT_EQ(TweenUtil::BezierToPath(a, c, b, 1), (std::vector<Vector3>{a}));  // not 0 / 0
  EXPECT_TRUE(TweenUtil::BezierToPath(a, c, b, 0).empty());
  EXPECT_TRUE(TweenUtil::BezierToPath(a, c, b, -3).empty());
  EXPECT_EQ(TweenUtil::BezierToPath(a, c, b, 10).size(), 10u);
}

TEST_F(TweenUtilTest, DropsArchAndKeepTheirTimeInRange) {
  struct Case {
    Vector3 from, to;
    float arch;  // the height of the curve's middle above the ends
    float time;
  };
  const Case cases[] = {
      {{3, 3, 0}, {3, 3, 0}, 0.1f, 0.1f},      // equal points: h 0.2, 0.1 s
      {{0, 0, 0}, {100, 0, 0}, 7.5f, 1.5f},    // h capped at 15, time at 1.5 s
      {{0, 0, 0}, {2, 0, 0}, 1.4f, 0.5946f},   // h = 2.8, time = 2 sqrt(1 + 2.8^2) / 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x);
    SceneObject* item = SceneObject::Create("item");
    int landed = 0;
    auto s = TweenUtil::DropDown(item->Transform(), c.from, c.to, [&] { ++landed; });
    EXPECT_FLOAT_EQ(item->Transform()->LocalScale().x, 0.2f);
    EXPECT_NEAR(s->Duration(), c.time, 1e-3f);
    EXPECT_TRUE(s->IsRecyclable());
    const int half = static_cast<int>(std::lround(c.time / 2 / kStep));
    Frames(half, kStep);
    EXPECT_NEAR(item->Transform()->Position().y, c.from.y + c.arch, 0.05f * c.arch + 0.02f);
    Frames(half + 2, kStep);
    EXPECT_TRUE(engine::Approximately(item->Transform()->Position(), c.to));
    EXPECT_FLOAT_EQ(item->Transform()->LocalScale().x, 1);
    EXPECT_EQ(landed, 1);
    engine::DestroyImmediate(item);
  }
}

TEST_F(TweenUtilTest, FlyToPopsSpreadsFliesAndIsKilledByTheNextFly) {
  SceneObject* canvas = SceneObject::Create("canvas");
  canvas->Transform()->SetPosition({1000, 0, 0});
  SceneObject* coin = SceneObject::Create("coin", canvas);
  coin->Transform()->SetLocalPosition({100, 50, 7});
  int arrived = 0;
  auto first = TweenUtil::FlyTo(coin->Transform(), {500, 300, 9}, 0, [&] { ++arrived; });
  const float d = std::sqrt(400.0f * 400 + 250 * 250) / 1000 + 0.3f;
  EXPECT_NEAR(first->Duration(), 0.4f + d, 1e-4f);
  Frames(20, kStep);  // 0.3125 s: popped
  EXPECT_NEAR(coin->Transform()->LocalScale().x, 1.1f, 1e-4f);
  Frames(6, kStep);  // 0.40625 s: at p0 (radius 0: where it was, z 0), the flight begun
  EXPECT_NEAR(coin->Transform()->LocalPosition().x, 100, 0.5f);
  EXPECT_NEAR(coin->Transform()->LocalPosition().z, 0, 1e-4f);
  // A new fly mid-flight kills the first one: its callback never runs.
  int second = 0;
  TweenUtil::FlyTo(coin->Transform(), {500, 300, 0}, 0, [&] { ++second; });
  EXPECT_FALSE(first->IsActive());
  Frames(static_cast<int>((0.4f + d) / kStep) + 2, kStep);
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(engine::Approximately(coin->Transform()->LocalPosition(), {500, 300, 0}));
  EXPECT_NEAR(coin->Transform()->LocalScale().x, 0.6f, 1e-4f);
  EXPECT_EQ(tween::TweenManager::ActiveCount(), 0u);
  // A spread radius moves p0 within it (a seeded source).
  engine::Random::InitState(7);
  coin->Transform()->SetLocalPosition({0, 0, 0});
  TweenUtil::FlyTo(coin->Transform(), {500, 300, 0}, 20, nullptr);
  Frames(26, kStep);
  const Vector3 p0 = coin->Transform()->LocalPosition();
  EXPECT_LE(std::fabs(p0.x), 20.5f);
  EXPECT_LE(std::fabs(p0.y), 20.5f);
}

TEST_F(TweenUtilTest, DropDownAnimAndDropItems) {
  SceneObject* o = SceneObject::Create("gem");
  auto* drop = o->Add<DropDownAnim>();
  drop->fromPos = {0, 0, 0};
  drop->endPos = {600, 0, 4};
  drop->controlPos = {300, 300, 0};
  EXPECT_EQ(drop->Play(), drop);
  EXPECT_FLOAT_EQ(drop->controlPos.z, 4);
  EXPECT_FLOAT_EQ(o->Transform()->LocalScale().x, 0.2f);
  Frames(64 * 2, kStep);  // (424.3 + 424.3) / 600 s = 1.414 s
  EXPECT_TRUE(engine::Approximately(o->Transform()->Position(), {600, 0, 4}));
  auto* item = SceneObject::Create("item")->Add<ItemDropBaes>();
  item->SetPos({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  EXPECT_EQ(item->GetTransform()->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(item->to, Vector3(4, 5, 6));
}

TEST_F(TweenUtilTest, ShownObjectsHideOnRealTimeAndADisableCancels) {
  engine::FrameTime::SetTimeScale(0);
  SceneObject* tip = SceneObject::Create("tip");
  tip->SetActive(false);
  auto* slide = tip->Add<tween::TweenAnimation>();
  slide->endValue = {0, 10, 0};
  slide->duration = 0.5f;
  auto* legacy = tip->Add<engine::LegacyAnimation>();
  legacy->AddClip("show", 1);
  auto* hide = tip->Add<AutoPlayToHide>();
  hide->tweenAnim = slide;  // authored; the legacy animation is found
  tip->SetActive(true);
  EXPECT_EQ(hide->animation.Get(), legacy);  // taken from the object
  EXPECT_TRUE(legacy->IsPlaying("show"));
  ASSERT_NE(slide->Handle(), nullptr);
  Frames(64 * 3 - 1, kStep);
  EXPECT_TRUE(tip->ActiveSelf());
  Frames(2, kStep);
  EXPECT_FALSE(tip->ActiveSelf());  // 3 s of real time at time scale 0
  // Shown again, hidden early by hand: the pending hide is cancelled.
  tip->SetActive(true);
  Frames(64, kStep);
  tip->SetActive(false);
  Frames(64, kStep);
  tip->SetActive(true);
  Frames(64 * 2, kStep);
  EXPECT_TRUE(tip->ActiveSelf());  // the first hide (due at 3 s) is gone
  Frames(64 + 2, kStep);
  EXPECT_FALSE(tip->ActiveSelf());
  EXPECT_FALSE(hide->IsNull());
}

TEST_F(TweenUtilTest, AnimationOperationsOverMissingAndPresentComponents) {
  // Missing: nothing happens and reads are empty; two forms need the component.
  AnimationEx::Play(nullptr, "a", nullptr, 0.2f, true, 1);
  EXPECT_EQ(AnimationEx::GetAnimLength(nullptr, "a"), 0);
  EXPECT_EQ(AnimationEx::GetCurrentState(nullptr), nullptr);
  AnimationEx::SetNormalizedTime(nullptr, "a", 0.5f);
  AnimationEx::SetCurAniSpeed(nullptr, 2);
  AnimationEx::SetWrapMode(nullptr, "a", engine::WrapMode::Loop);
  EXPECT_THROW(AnimationEx::GetAnimLength(nullptr), engine::DestroyedObjectError);
  EXPECT_THROW(AnimationEx::SetNormalizedTime(nullptr, 0.5f), engine::DestroyedObjectError);

  auto* anim = SceneObject::Create("hero")->Add<engine::LegacyAnimation>();
  EXPECT_EQ(AnimationEx::GetAnimLength(anim), 0);
  anim->AddClip("idle", 2, engine::WrapMode::Loop);
  anim->AddClip("jump", 0.5f);
  EXPECT_EQ(AnimationEx::GetAnimLength(anim), 2);
  EXPECT_EQ(AnimationEx::GetAnimLength(anim, "jump"), 0.5f);
  EXPECT_EQ(AnimationEx::GetAnimLength(anim, "none"), 0);
  AnimationEx::Play(anim, "none", nullptr, 0, false, 1);
  EXPECT_FALSE(anim->IsPlaying());
  AnimationEx::Play(anim, "idle", nullptr, 0, false, 2);
  Frames(16, kStep);
  EXPECT_FLOAT_EQ(anim->State("idle")->time, 0.5f);
  EXPECT_EQ(AnimationEx::GetCurrentState(anim)->Name(), "idle");
  // Playing already: rewound, not faded; the speed is set.
  AnimationEx::Play(anim, "idle", nullptr, 0.5f, true, 1);
  EXPECT_EQ(anim->State("idle")->time, 0);
  EXPECT_FALSE(anim->State("idle")->IsFading());
  AnimationEx::SetCurAniSpeed(anim, 3);
  EXPECT_EQ(anim->State("idle")->speed, 3);
  AnimationEx::SetWrapMode(anim, "jump", engine::WrapMode::ClampForever);
  EXPECT_EQ(anim->State("jump")->wrapMode, engine::WrapMode::ClampForever);
  // Posed at a point of the clip, not playing.
  AnimationEx::SetNormalizedTime(anim, "jump", 0.5f);
  EXPECT_FLOAT_EQ(anim->State("jump")->LastSampledTime(), 0.25f);
  EXPECT_FALSE(anim->IsPlaying("jump"));
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(AnimationEx::GetCurrentState(anim), nullptr);
}

}  // namespace
}  // namespace uitest
