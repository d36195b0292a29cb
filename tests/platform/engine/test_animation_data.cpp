/*
 * Drives legacy animations, renderer materials and particle systems with fixed frame lengths and
 * checks the data they keep, without looking at drawn output. Frames are 0.25 s long, a value
 * floats hold exactly, so times add up without rounding. The animation tests read both a state's
 * running time and the time last sampled from its clip, which differ once a clip wraps.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/testing.h"

namespace engine {
namespace {

using AnimationDataTest = testing::EngineTest;

TEST_F(AnimationDataTest, StatesAdvanceByTheirWrapMode) {
  struct Case {
    WrapMode wrap;
    int frames;  // of 0.25 s on a 1 s clip at speed 1
    bool playing;
    float time;
    float sampled;
  };
  const Case cases[] = {
      {WrapMode::Once, 2, true, 0.5f, 0.5f},
      {WrapMode::Once, 4, false, 0, 1},  // ends, rewinds; the last pose was the end
      {WrapMode::ClampForever, 6, true, 1, 1},
      {WrapMode::Loop, 5, true, 1.25f, 0.25f},
      {WrapMode::PingPong, 5, true, 1.25f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    auto* anim = SceneObject::Create("anim")->Add<LegacyAnimation>();
    AnimationState* state = anim->AddClip("walk", 1, c.wrap);
    ASSERT_TRUE(anim->Play("walk"));
    // Five frames give 1.25 s on a 1 s clip. Loop and PingPong keep 1.25 as the state's time and
    // fold only the sampled time: Loop to 1.25 - 1 = 0.25, PingPong to 2 - 1.25 = 0.75 on the way
    // back. ClampForever holds both at 1 and still counts as playing.
    Frames(c.frames, 0.25);
    EXPECT_EQ(anim->IsPlaying("walk"), c.playing);
    EXPECT_FLOAT_EQ(state->time, c.time);
    EXPECT_FLOAT_EQ(state->LastSampledTime(), c.sampled);
    DestroyImmediate(anim->GetSceneObject());
  }
}

TEST_F(AnimationDataTest, PlayStopSampleAndHoldingTheFirstFrame) {
  auto* anim = SceneObject::Create("anim")->Add<LegacyAnimation>();
  anim->AddClip("idle", 2, WrapMode::Loop);
  AnimationState* jump = anim->AddClip("jump", 1);
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(log().Contains("missing"));

  ASSERT_TRUE(anim->Play());  // the first clip is the default
  EXPECT_TRUE(anim->IsPlaying("idle"));
  Frames(2, 0.25);
  ASSERT_TRUE(anim->Play("jump"));  // the other state stops and rewinds
  EXPECT_FALSE(anim->IsPlaying("idle"));
  EXPECT_EQ(anim->State("idle")->time, 0);
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(jump->NormalizedTime(), 0.25f);

  // Show the first frame and hold it: play, rewind, sample, disable.
  AnimationState* first = anim->States().front();
  anim->Play(first->Name());
  // The time is set before Sample so that the pose is taken at 0, and the state is disabled
  // afterwards so that the following frames leave it there.
  first->time = 0;
  anim->Sample();
  first->enabled = false;
  Frames(3, 0.25);
  EXPECT_EQ(first->time, 0);
  EXPECT_EQ(first->LastSampledTime(), 0);
  // Only the explicit Sample call is counted; the frames played earlier in this test add nothing.
  EXPECT_EQ(anim->SampleCount(), 1);
  EXPECT_FALSE(anim->IsPlaying());

  anim->SetEnabled(false);  // a disabled component does not advance its states
  anim->Play("jump");
  Frames(2, 0.25);
  EXPECT_EQ(jump->time, 0);
}

TEST_F(AnimationDataTest, CrossFadeBlendsAndRewindKeepsPlaying) {
  auto* anim = SceneObject::Create("anim")->Add<LegacyAnimation>();
  AnimationState* idle = anim->AddClip("idle", 2, WrapMode::Loop);
  AnimationState* walk = anim->AddClip("walk", 2, WrapMode::Loop);
  anim->Play("idle");
  Frame(0.25);
  // The fade lasts 0.5 s, so each 0.25 s frame moves the weights by 0.25 / 0.5 = 0.5. The outgoing
  // clip keeps advancing while it fades, and after the second frame it is stopped.
  ASSERT_TRUE(anim->CrossFade("walk", 0.5f));
  EXPECT_EQ(walk->weight, 0);
  Frame(0.25);
  // Half-way: both play, weights crossing.
  EXPECT_TRUE(anim->IsPlaying("idle"));
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ(walk->weight, 0.5f);
  EXPECT_FLOAT_EQ(idle->weight, 0.5f);
  EXPECT_FLOAT_EQ(idle->time, 0.5f);
  Frame(0.25);
  EXPECT_FALSE(anim->IsPlaying("idle"));  // faded out: stopped and rewound
  EXPECT_EQ(idle->time, 0);
  EXPECT_FLOAT_EQ(walk->weight, 1);
  EXPECT_FALSE(walk->IsFading());
  EXPECT_FALSE(anim->CrossFade("missing", 0.5f));

  // Rewind puts every state back to 0 and stops none.
  anim->Play("idle");
  // Playing idle stopped walk, so walk is switched on directly to have two running states for
  // Rewind.
  walk->enabled = true;
  Frame(0.25);
  anim->Rewind();
  EXPECT_EQ(idle->time, 0);
  EXPECT_EQ(walk->time, 0);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  EXPECT_TRUE(anim->IsPlaying("walk"));
  // A fade of 0 is a plain play.
  anim->CrossFade("walk", 0);
  EXPECT_FALSE(anim->IsPlaying("idle"));
  EXPECT_EQ(walk->weight, 1);
}

TEST_F(AnimationDataTest, RendererMaterialsAreCopiedOnFirstUse) {
  auto shared = Material::Create("skin");
  shared->SetMainColor(Color::Red());
  SceneObject* root = SceneObject::Create("root");
  auto* mine = root->Add<MeshRenderer>();
  SceneObject* child = SceneObject::Create("child", root);
  auto* other = child->Add<SpriteRenderer>();
  mine->SetSharedMaterials({shared});
  other->SetSharedMaterials({shared});

  // Asking for the material makes this renderer's own copy, so the changes below must not reach
  // the shared one or the child's renderer. SharedMaterials reads without copying.
  Material* own = mine->FirstMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->IsInstance());
  own->SetMainColor(Color(1, 128 / 255.0f, 0, 1));
  own->SetColor("rim", Color::Blue());
  EXPECT_EQ(mine->FirstMaterial(), own);  // copied once
  EXPECT_EQ(shared->MainColor(), Color::Red());
  EXPECT_EQ(other->SharedMaterials().front()->MainColor(), Color::Red());
  EXPECT_FALSE(shared->HasProperty("rim"));
  EXPECT_EQ(own->GetColor("unset"), Color::White());

  // The search starts at the root itself, whose renderer is the one found; the inactive child
  // counts only when asked for.
  child->SetActive(false);
  EXPECT_EQ(root->GetAllInChildren<Renderer>().size(), 1u);
  EXPECT_EQ(root->GetAllInChildren<Renderer>(true).size(), 2u);
  EXPECT_EQ(SceneObject::Create("bare")->Add<MeshRenderer>()->FirstMaterial(), nullptr);
}

TEST_F(AnimationDataTest, ParticleSystemsStopAfterOneRunUnlessTheyLoop) {
  SceneObject* o = SceneObject::Create("fx");
  auto* once = o->Add<ParticleSystem>();
  once->main.loop = false;
  once->main.duration = 1;
  once->main.startDelay = ParticleValue::Between(0.25f, 0.5f);
  once->main.startLifetime = ParticleValue::Between(1, 1.5f);
  auto* looping = o->Add<ParticleSystem>();
  EXPECT_TRUE(once->IsPlaying());  // plays on awake
  // After 1.25 s a run using the smaller delay would be over (0.25 + 1), so still playing here
  // shows that the larger one counts. Particle lifetime, up to 1.5 s, does not extend the run.
  Frames(5, 0.25);
  EXPECT_TRUE(once->IsPlaying());
  Frames(1, 0.25);  // 1.5 s = the larger delay + the duration
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_TRUE(looping->emission.enabled);
  once->Play();
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_EQ(once->Time(), 0);
}

}  // namespace
}  // namespace engine
