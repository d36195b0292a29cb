// The small scene behaviours: delayed activation and self-destruction on
// game time, argument look-ups, free spawn points, the collision relay, the
// effect restart and the sprite release.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/frame_time.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/testing.h"
#include "scene/aa_sprite_destroy.h"
#include "scene/animation_curve_asset.h"
#include "scene/animation_event_play_effect.h"
#include "scene/args_binder.h"
#include "scene/camera_mgr.h"
#include "scene/delay_play.h"
#include "scene/destroy_self.h"
#include "scene/on_collision_event.h"
#include "scene/random_point.h"

namespace {

using engine::Ref;
using engine::SceneObject;

using SceneBehaviourTest = engine::testing::EngineTest;

// DestroySelf adds up scaled frame time, so a frame at time scale 0 brings it no closer to its
// end.
TEST_F(SceneBehaviourTest, DestroySelfCountsGameTime) {
  auto* now = SceneObject::Create("now")->Add<DestroySelf>();
  now->delayTime = 0;
  auto* later = SceneObject::Create("later")->Add<DestroySelf>();
  later->delayTime = 0.5f;
  // A Ref reads null once its object is destroyed, so the checks can ask about the objects without
  // touching a component that may be gone.
  Ref<SceneObject> a(now->GetSceneObject()), b(later->GetSceneObject());
  Frame(0.25);
  EXPECT_EQ(a.Get(), nullptr);  // a delay of 0 goes on its first frame
  EXPECT_NE(b.Get(), nullptr);
  engine::FrameTime::SetTimeScale(0);
  // Ten frames of 0.25 s would be 2.5 s of real time, five times the delay, so surviving them
  // shows that only scaled time counts.
  Frames(10, 0.25);  // no game time passes
  EXPECT_NE(b.Get(), nullptr);
  engine::FrameTime::SetTimeScale(1);
  // The 0.25 s from before the stop still counts: 0.25 + 0.25 reaches the delay of 0.5 exactly,
  // and both values are exact in binary.
  Frame(0.25);
  EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(SceneBehaviourTest, DelayPlayShowsItsObjectAgainWhileItIsHidden) {
  SceneObject* o = SceneObject::Create("effect");
  auto* play = o->Add<DelayPlay>();
  play->delayTime = 0.5f;
  // The delay runs from this first frame, not from the creation of the object. The second frame
  // brings 0.25 s of the 0.5 and the third completes it, which also shows that the scheduled call
  // runs while its object is inactive.
  Frame(0.25);  // first run: hidden, "Play" scheduled
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_TRUE(play->IsInvoking());
  Frame(0.25);
  EXPECT_FALSE(o->ActiveSelf());
  Frame(0.25);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(play->IsInvoking());
  // Being shown again must not start another hide and delay; 0.75 s is long enough for a second
  // round to show up.
  Frames(3, 0.25);
  EXPECT_TRUE(o->ActiveSelf());  // once only

  auto* gone = SceneObject::Create("gone")->Add<DelayPlay>();
  gone->delayTime = 0.1f;
  // This short frame lets the component schedule its call. The object is then destroyed before the
  // 0.1 s are over, and the 0.3 s that follow pass the moment the call was due.
  Frame(0.05);
  engine::DestroyImmediate(gone->GetSceneObject());
  Frames(3, 0.1);  // the call is dropped with its component
}

TEST_F(SceneBehaviourTest, ArgumentsAreLookedUpByFirstName) {
  auto* args = SceneObject::Create("t")->Add<ArgsBinder>();
  SceneObject* target = SceneObject::Create("target");
  // With "speed" given twice the first entry wins, so the look-up gives "3", while the count of 3
  // still includes the duplicate.
  args->ValueArgs = {{"speed", "3"}, {"speed", "4"}, {"name", "hero"}};
  args->ObjectArgs = {{"target", target}};
  EXPECT_EQ(args->GetArgValue("speed", "0"), "3");
  EXPECT_EQ(args->GetArgValue("missing", "dflt"), "dflt");
  // The default comes back as it was passed, so a caller that gives nullopt can tell a missing
  // argument from one with a value.
  EXPECT_EQ(args->GetArgValue("missing", std::nullopt), std::nullopt);
  EXPECT_EQ(args->GetArgCount(), 3);
  EXPECT_EQ(args->GetObjectArgValue("target"), target);
  EXPECT_EQ(args->GetObjectArgValue("other"), nullptr);
  EXPECT_EQ(args->GetObjectArgCount(), 1);
}

TEST_F(SceneBehaviourTest, RandomPointHandsOutEachChildOnceThenItsOwnTransform) {
  SceneObject* root = SceneObject::Create("spawns");
  // The root stays inactive until its children and the component are in place; once it is
  // activated, points holds all three.
  root->SetActive(false);
  for (const char* n : {"a", "b", "c"}) SceneObject::Create(n, root);
  auto* rp = root->Add<RandomPoint>();
  root->SetActive(true);
  ASSERT_EQ(rp->points.size(), 3u);
  std::set<engine::Transform*> seen;
  // The order is random, so the loop checks only that the three results differ and that none is
  // the root itself.
  for (int i = 0; i < 3; ++i) {
    engine::Transform* p = rp->GetRandomPoint();
    EXPECT_NE(p, root->Transform());
    EXPECT_TRUE(seen.insert(p).second) << "handed out twice";
    EXPECT_TRUE(rp->IsUsed(p));
  }
  // Running out gives the component's own transform instead of null, so the caller still has a
  // place to use.
  EXPECT_EQ(rp->GetRandomPoint(), root->Transform());  // every child in use
  engine::Transform* b = root->Child(1)->Transform();
  // Releasing one point leaves a single free one, which makes the next random pick predictable.
  rp->RemovePoint(b);
  EXPECT_FALSE(rp->IsUsed(b));
  SceneObject* hero = SceneObject::Create("hero");
  hero->Transform()->SetLocalPosition({5, 5, 0});
  // The hero becomes a child of the chosen point and its local position goes from (5, 5, 0) to
  // zero, so it stands exactly on the point.
  EXPECT_EQ(rp->SetRandomPoint(hero->Transform()), b);  // the only free one
  EXPECT_EQ(hero->Parent(), root->Child(1));
  EXPECT_EQ(hero->Transform()->LocalPosition(), engine::Vector3::Zero());

  rp->RemovePoint(hero->Transform());  // never counted: nothing
  rp->RemovePoint(nullptr);
  EXPECT_FALSE(rp->IsUsed(hero->Transform()));
  // SetRandomPoint took b again, so the first call releases it and the second finds nothing left
  // to release.
  rp->RemovePoint(b);
  rp->RemovePoint(b);  // not below 0
  EXPECT_FALSE(rp->IsUsed(b));
  rp->RemoveAllPoints();
  EXPECT_TRUE(rp->usedPoints.Items().empty());
}

TEST_F(SceneBehaviourTest, CollisionsReachOnlyTheDelegatesThatAreSet) {
  SceneObject* wall = SceneObject::Create("wall");
  wall->Add<engine::BoxCollider2D>();
  SceneObject* mover = SceneObject::Create("mover");
  mover->Transform()->SetPosition({5, 0, 0});
  mover->Add<engine::CircleCollider2D>();
  mover->Add<engine::Rigidbody2D>();
  auto* relay = mover->Add<OnCollisionEvent>();
  auto* silent = wall->Add<OnCollisionEvent>();  // no delegates: ignores collisions
  std::vector<std::string> heard;
  relay->EventCollisionEnter = [&](const engine::Contact2D& c) { heard.push_back("enter " + c.other->Name()); };
  relay->EventCollisionStay = [&](const engine::Contact2D& c) { heard.push_back("stay"); };
  relay->EventCollisionExit = [&](const engine::Contact2D& c) { heard.push_back("exit " + c.other->Name()); };
  // One step apart comes first, so that the later move to 0.9, where the default shapes touch, is
  // a change that raises an enter. The next step gives the stay, and moving back to 5 gives the
  // exit.
  Frames(1, 0.02);
  mover->Transform()->SetPosition({0.9f, 0, 0});
  Frames(2, 0.02);
  mover->Transform()->SetPosition({5, 0, 0});
  Frames(1, 0.02);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter wall", "stay", "exit wall"}));
  silent->OnCollisionEnter2D({});
  // The enter delegate reads the name of the other object, which an empty contact doesn't offer,
  // so it is cleared before the handler is called directly.
  relay->EventCollisionEnter = nullptr;
  relay->OnCollisionEnter2D({});
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SceneBehaviourTest, EffectEventsRestartTheParticlesOfActiveObjects) {
  SceneObject* root = SceneObject::Create("fx");
  auto* own = root->Add<engine::ParticleSystem>();
  auto* child = SceneObject::Create("spark", root)->Add<engine::ParticleSystem>();
  SceneObject* off = SceneObject::Create("off", root);
  auto* hidden = off->Add<engine::ParticleSystem>();
  off->SetActive(false);
  // All three are stopped first, so that a system found playing afterwards was started by the
  // event.
  for (auto* p : {own, child, hidden}) p->Stop();
  auto* target = root->Add<AnimationEvent_PlayEffect>();
  target->OnAnimationEvent("whatever");
  EXPECT_TRUE(own->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_FALSE(hidden->IsPlaying());
  // The frames move the particle time on, so a time of 0 after the second event means a restart
  // and not a continued run. The event text makes no difference: "whatever" and an empty one both
  // restart.
  Frames(3, 0.1);
  target->OnAnimationEvent("");
  EXPECT_FLOAT_EQ(own->Time(), 0);
}

TEST_F(SceneBehaviourTest, CurveAssetsAndTheCameraRegistry) {
  AnimationCurveAsset asset;
  ASSERT_NE(asset.curve, nullptr);
  EXPECT_FLOAT_EQ(asset.curve->Evaluate(0.5f), 0.5f);  // the straight line (0,0)-(1,1)
  auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 2, 1, 2));
  auto made = AnimationCurveAsset::FromCurve(curve);
  // The asset hands back the very curve it was made from, not a copy, and a null asset gives a
  // null curve.
  EXPECT_EQ(AnimationCurveAsset::ToCurve(made.get()), curve);
  EXPECT_EQ(AnimationCurveAsset::ToCurve(nullptr), nullptr);

  CameraMgr* cams = CameraMgr::GetInstance();
  ASSERT_NE(cams, nullptr);
  EXPECT_EQ(CameraMgr::GetInstance(), cams);
  auto* cam = SceneObject::Create("cam")->Add<engine::Camera>();
  // The registry does not keep the camera alive; its reference reads null once the camera's object
  // is destroyed.
  cams->uiCamera = cam;
  engine::DestroyImmediate(cam->GetSceneObject());
  EXPECT_EQ(cams->uiCamera.Get(), nullptr);
}

TEST_F(SceneBehaviourTest, SpriteHoldersLetGoOfTheirSpriteWhenDestroyed) {
  auto* holder = SceneObject::Create("icon")->Add<AASpriteDestroy>();
  SceneObject* sprite = SceneObject::Create("sprite");
  holder->sprite = sprite;
  // Only the holder component is destroyed and the sprite object lives on, so a null reference
  // here can come only from the holder clearing it.
  engine::DestroyImmediate(holder);
  EXPECT_EQ(holder->sprite.Get(), nullptr);
  EXPECT_FALSE(holder->sprite.WasDestroyed());  // cleared, not just dead
}

}  // namespace
