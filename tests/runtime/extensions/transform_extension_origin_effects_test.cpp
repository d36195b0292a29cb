// TransformExtensionOrigin: render layers and particle play lengths.
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/testing.h"
#include "runtime/extensions/transform_extension_origin.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleValue;
using engine::SceneObject;
using TEO = TransformExtensionOrigin;

class EffectsTest : public engine::testing::EngineTest {};

// The length is start delay plus duration plus the upper bound of the lifetime: 0.5 + 2 + 1.5 = 4.
// A looping system gives 0 when loops are not allowed, and so does one that does not emit.
TEST_F(EffectsTest, DurationOfOneSystem) {
  auto* ps = SceneObject::Create("fx")->Add<ParticleSystem>();
  ps->main.loop = true;
  ps->main.startDelay = ParticleValue::Constant(0.5f);
  ps->main.duration = 2;
  ps->main.startLifetime = ParticleValue::Between(1, 1.5f);
  EXPECT_FLOAT_EQ(TEO::GetDuration(ps, true), 4);
  EXPECT_FLOAT_EQ(TEO::GetDuration(ps, false), 0);  // loops, and loops are not allowed
  ps->emission.enabled = false;
  EXPECT_FLOAT_EQ(TEO::GetDuration(ps, true), 0);
  EXPECT_THROW(TEO::GetDuration(nullptr, true), engine::DestroyedObjectError);
}

TEST_F(EffectsTest, LengthIsTheLongestActiveEmittingSystem) {
  SceneObject* root = SceneObject::Create("root");
  // The new system is returned so that a caller can switch off its emission or its object.
  auto add = [&](const char* name, float duration) {
    auto* ps = SceneObject::Create(name, root)->Add<ParticleSystem>();
    ps->main.duration = duration;
    ps->main.startLifetime = ParticleValue::Constant(1);
    return ps;
  };
  add("short", 1);
  add("off", 10)->emission.enabled = false;
  add("hidden", 20)->GetSceneObject()->SetActive(false);
  add("long", 3);
  // "long" wins with 3 + 1 = 4 over "short" with 2. "off" and "hidden" would give 11 and 21, so
  // counting either would show at once.
  EXPECT_FLOAT_EQ(TEO::ParticleSystemLength(root->Transform()), 4);
  // A null root gives 0 here, whereas GetDuration raises for a null system.
  EXPECT_FLOAT_EQ(TEO::ParticleSystemLength(nullptr), 0);
  EXPECT_FLOAT_EQ(TEO::ParticleSystemLength(SceneObject::Create("empty")->Transform()), 0);
}

TEST_F(EffectsTest, RenderLayerGoesOnlyToRendererObjects) {
  // The name has to be registered before SetRenderLayer can resolve it to 12.
  engine::LayerNames::Set(12, "Fx");
  SceneObject* root = SceneObject::Create("root");
  SceneObject* mesh = SceneObject::Create("mesh", root);
  mesh->Add<engine::MeshRenderer>();
  // Being inactive does not exclude a renderer's object from the walk.
  mesh->SetActive(false);
  SceneObject* plain = SceneObject::Create("plain", root);
  TEO::SetRenderLayer(root->Transform(), "Fx");
  EXPECT_EQ(mesh->Layer(), 12);
  EXPECT_EQ(plain->Layer(), 0);
  EXPECT_EQ(root->Layer(), 0);
}

}  // namespace
