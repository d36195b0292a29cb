// QuorvObjectExtends: UI rectangles, layout, material colours, legacy animation.
#include "platform/engine/render/legacy_animation.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/ui_rect.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_object_extends.h"

namespace {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector2;
using Q = QuorvObjectExtends;

// Each test builds its own rectangles, and Root gives the ones that need a parent of known size.
class QuorvUiTest : public engine::testing::EngineTest {
 protected:
  // A 200 x 100 root rectangle (no canvas: laid out in an empty area).
  UIRect* Root() {
    // Naming UIRect at creation gives the object a rectangle as its transform. Objects created
    // without it have a plain transform, which the UI helpers treat differently.
    SceneObject* go = SceneObject::Create<UIRect>("root");
    UIRect* rt = UIRect::Of(go);
    rt->SetSizeDelta({200, 100});
    return rt;
  }
};

// With anchors at the parent's corners, the size delta is added to the parent's size: 200 - 20 =
// 180 wide and 100 - 10 = 90 high. The setter writes the delta, so passing a wanted final size to
// a stretched element would give the wrong result.
TEST_F(QuorvUiTest, StretchedElementReportsItsRealSizeBesideItsSizeDelta) {
  UIRect* root = Root();
  SceneObject* child = SceneObject::Create<UIRect>("child", root->GetSceneObject());
  UIRect* rt = UIRect::Of(child);
  rt->SetAnchors({0, 0}, {1, 1});
  Q::SetRectTransformSize(child, -20, -10);
  float w, h, dx, dy;
  Q::GetRectTransformWidthHeight(child->Transform(), w, h);
  Q::GetRectTransformSizeDelta(rt, dx, dy);
  EXPECT_EQ(w, 180);
  EXPECT_EQ(h, 90);
  EXPECT_EQ(dx, -20);
  EXPECT_EQ(dy, -10);
}

TEST_F(QuorvUiTest, AnchoredPositionThroughEveryForm) {
  UIRect* rt = Root();
  Q::SetAnchorPosition(rt, 10, 20);
  // Setting y alone must leave the 10 on x from the call before.
  Q::SetAnchorPositionY(rt->GetSceneObject(), 30);
  // The casts here and below choose the component and transform overloads, which have to find the
  // rectangle behind the base pointer.
  Q::SetRectTransformSizeX(static_cast<engine::Component*>(rt), 50);
  float x, y;
  Q::GetRectTransformAnchoredPosition(rt->GetSceneObject(), x, y);
  EXPECT_EQ((Vector2{x, y}), (Vector2{10, 30}));
  Q::GetRectTransformSizeDelta(static_cast<engine::Transform*>(rt), x, y);
  // The root starts at 200 x 100 and its width alone was replaced, hence (50, 100).
  EXPECT_EQ((Vector2{x, y}), (Vector2{50, 100}));
}

// A transform that is not a rectangle is handled like an absent one: setters do nothing, getters
// write zeros, containment is false and a rebuild returns quietly.
TEST_F(QuorvUiTest, PlainTransformsCountAsMissing) {
  SceneObject* plain = SceneObject::Create("plain");
  plain->Transform()->SetLocalPosition({1, 2, 3});
  Q::SetAnchorPositionX(plain, 99);
  Q::SetRectTransformSize(plain->Transform(), 5, 5);
  EXPECT_EQ(plain->Transform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
  // Starting from 7 shows that the getter really writes zero rather than leaving its outputs
  // alone.
  float x = 7, y = 7;
  Q::GetRectTransformWidthHeight(plain, x, y);
  EXPECT_EQ((Vector2{x, y}), Vector2::Zero());
  EXPECT_FALSE(Q::IsRectTransformContains(plain, 0, 0));
  EXPECT_NO_THROW(Q::ForceRebuildLayoutImmediate(plain->Transform()));
}

// The left and bottom edges belong to the rectangle, the right and top edges do not. The square
// spans -50 to 50, so -50 is inside and 50 is outside, and two squares that share an edge never
// both claim a point on it.
TEST_F(QuorvUiTest, ContainmentIsHalfOpen) {
  UIRect* rt = UIRect::Of(SceneObject::Create<UIRect>("square"));  // 100 x 100, pivot in the middle
  struct Row {
    float x, y;
    bool inside;
  };
  for (Row row : {Row{-50, -50, true}, Row{50, 0, false}, Row{0, 50, false}, Row{49.99f, 49.99f, true},
                  Row{-50.01f, 0, false}, Row{0, 0, true}}) {
    EXPECT_EQ(Q::IsRectTransformContains(rt, row.x, row.y), row.inside) << row.x << ", " << row.y;
  }
}

TEST_F(QuorvUiTest, RebuildLaysOutAtOnce) {
  UIRect* root = Root();
  auto* group = root->GetSceneObject()->Add<engine::HorizontalLayoutGroup>();
  group->spacing = 10;
  UIRect* a = UIRect::Of(SceneObject::Create<UIRect>("a", root->GetSceneObject()));
  UIRect* b = UIRect::Of(SceneObject::Create<UIRect>("b", root->GetSceneObject()));
  a->SetSizeDelta({30, 30});
  b->SetSizeDelta({30, 30});
  // No frame runs between this call and the check, so the positions must come from the rebuild
  // itself. Child b starts one width plus one gap after a: 30 + 10 = 40.
  Q::ForceRebuildLayoutImmediate(group);
  EXPECT_FLOAT_EQ(b->LocalPosition().x - a->LocalPosition().x, 40);
}

TEST_F(QuorvUiTest, MaterialColourGoesToTheFirstOwnMaterialDividedBy255) {
  auto shared = engine::Material::Create("shared");
  auto second = engine::Material::Create("second");
  SceneObject* go = SceneObject::Create("mesh");
  auto* renderer = go->Add<engine::MeshRenderer>();
  renderer->SetSharedMaterials({shared, second});
  // Channels are given as 0 to 255 and divided, so 128 becomes about 0.502. Alpha ends at 1.
  Q::UpdateMaterialsMainColor(go->Transform(), 255, 128, 0);
  // The renderer's own materials are read here. Its first one takes the colour, while the second
  // and the shared original stay white.
  EXPECT_EQ(renderer->Materials()[0]->MainColor(), engine::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(renderer->Materials()[1]->MainColor(), engine::Color::White());
  EXPECT_EQ(shared->MainColor(), engine::Color::White());  // other users keep theirs

  Q::UpdateMaterialsColor(go, "_Tint", 0, 0, 255);
  EXPECT_EQ(renderer->Materials()[0]->GetColor("_Tint"), engine::Color(0, 0, 1, 1));

  SceneObject* bare = SceneObject::Create("bare");
  // An object with no renderer is accepted without an error.
  EXPECT_NO_THROW(Q::UpdateMaterialsMainColor(bare, 1, 2, 3));
  bare->Add<engine::SpriteRenderer>()->SetSharedMaterials({shared});  // not a mesh renderer
  Q::UpdateMaterialsMainColor(bare, 255, 255, 0);
  EXPECT_EQ(shared->MainColor(), engine::Color::White());
}

// A reset samples the clip once at time 0 and leaves its state disabled, so later frames neither
// advance nor resample it.
TEST_F(QuorvUiTest, ResetAnimationHoldsTheFirstFrame) {
  SceneObject* go = SceneObject::Create("anim");
  auto* anim = go->Add<engine::LegacyAnimation>();
  engine::AnimationState* idle = anim->AddClip("idle", 2);
  engine::AnimationState* run = anim->AddClip("run", 1);
  // Running another clip for ten frames first gives the reset something to stop.
  anim->Play("run");
  Frames(10);

  Q::ResetAnimation(anim, "");
  EXPECT_FLOAT_EQ(idle->time, 0);
  EXPECT_FLOAT_EQ(idle->LastSampledTime(), 0);
  EXPECT_FALSE(idle->enabled);
  EXPECT_FALSE(run->enabled);
  // A single sample shows that the pose was applied during the call and not by a later frame.
  EXPECT_EQ(anim->SampleCount(), 1);
  Frames(5);
  EXPECT_FLOAT_EQ(idle->time, 0);  // held

  Q::ResetAnimation(anim, "run");
  EXPECT_FLOAT_EQ(run->time, 0);
  // A clip name that was never added raises, and so does an animation that holds no clips at all.
  EXPECT_THROW(Q::ResetAnimation(anim, "jump"), runtime::NullReferenceError);
  auto* empty = SceneObject::Create("empty")->Add<engine::LegacyAnimation>();
  EXPECT_THROW(Q::ResetAnimation(empty, ""), runtime::NullReferenceError);
}

}  // namespace
