// Text tips: templates by type and the default one, reuse from the cache by
// the requested type, placement, the show time, and missing or destroyed
// templates and tips.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_components.h"
#include "scene/camera_mgr.h"
#include "ui/text_tip/text_tip_initer.h"
#include "ui/text_tip/text_tip_item.h"
#include "ui/text_tip/text_tip_manager.h"
#include "ui/ui_components.h"

namespace {

using engine::SceneObject;
using engine::UIRect;
using engine::Vector3;

// Shows tips through the singleton manager and follows them from template to clone to cache and
// back. A request takes a cached tip of its type, or else clones the template registered for that
// type, or the default one; when the show time is over the tip returns to the cache. Clones are
// added beside their template, so the tests find them by child index under the layer. The manager
// is shared by all tests and is therefore reset before and after each.
class TextTipsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui::RegisterComponents();
    TextTipManager::Singleton().Reset();
    layer = SceneObject::Create<UIRect>("tips");
  }
  // The manager is emptied first, while the engine that owns the tips is still up.
  void TearDown() override {
    TextTipManager::Singleton().Reset();
    EngineTest::TearDown();
  }
  // A template under the tips layer: a UI rectangle with a text.
  TextTipItem* Template(const std::string& name, int type, float showTime = 3) {
    SceneObject* o = SceneObject::Create<UIRect>(name, layer);
    o->Add<engine::Text>();
    auto* item = o->Add<TextTipItem>();
    item->type = type;
    item->showTime = showTime;
    return item;
  }
  static std::string TextOf(const TextTipItem* item) { return item->txt->GetText(); }
  static engine::Vector2 Anchored(const TextTipItem* item) {
    return static_cast<const UIRect*>(item->GetTransform())->AnchoredPosition();
  }
  TextTipManager& m = TextTipManager::Singleton();
  SceneObject* layer = nullptr;
};

TEST_F(TextTipsTest, FinishedTipsAreReusedByTheirTypeOldestFirst) {
  TextTipItem* one = Template("one", 1);
  m.SetTextType(1, one);
  EXPECT_FALSE(one->GetSceneObject()->ActiveSelf());  // templates hide
  m.Show("a", 1);
  m.Show("b", 1);
  // Three children: the hidden template at index 0, then one clone for each Show, since neither
  // tip was free yet.
  ASSERT_EQ(layer->ChildCount(), 3);
  auto* first = layer->Child(1)->Get<TextTipItem>();
  auto* second = layer->Child(2)->Get<TextTipItem>();
  EXPECT_EQ(TextOf(first), "a");
  EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
  // After 179 frames both tips are just short of 3 seconds; three more frames take them past it.
  Frames(179);
  EXPECT_TRUE(m.caches.empty());
  Frames(3);  // 3 s of real time
  ASSERT_EQ(m.caches.size(), 2u);
  EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
  m.CacheItem(first);  // already cached: nothing
  EXPECT_EQ(m.caches.size(), 2u);
  // Taking a tip also removes it from the cache, so the second call gets the next oldest and no
  // clone is made.
  EXPECT_EQ(m.GetOrAddItem(1), first);
  EXPECT_EQ(m.GetOrAddItem(1), second);
  EXPECT_EQ(layer->ChildCount(), 3);
}

TEST_F(TextTipsTest, ClonesOfTheDefaultTemplateServeTheTypeThatAskedForThem) {
  TextTipItem* fallback = Template("default", 0, 0.5f);
  m.SetDefaultTextTip(fallback);
  m.Show("x", 5);
  Frames(40);
  ASSERT_EQ(m.caches.size(), 1u);
  TextTipItem* clone = m.caches[0].Get();
  // The clone carries the requested type 5, not the template's 0. Reuse depends on this, because
  // the cache is searched by type.
  EXPECT_EQ(clone->type, 5);
  m.Show("y", 5);  // reused, not cloned again
  EXPECT_EQ(layer->ChildCount(), 2);
  EXPECT_EQ(TextOf(clone), "y");
  m.Show("z", 0);  // another type: a new tip
  EXPECT_EQ(layer->ChildCount(), 3);
}

TEST_F(TextTipsTest, MissingAndDestroyedTemplatesAndTips) {
  // With neither a template for the type nor a default, Show logs once and throws, so callers need
  // one of the two registered first.
  EXPECT_THROW(m.Show("none", 1), std::runtime_error);
  EXPECT_EQ(log().Count("TextTipItem can  not be null ,please add"), 1u);

  TextTipItem* one = Template("one", 1, 0.5f);
  TextTipItem* fallback = Template("default", 0, 0.5f);
  m.SetTextType(1, one);
  m.SetDefaultTextTip(fallback);
  engine::DestroyImmediate(one->GetSceneObject());
  TextTipItem* made = m.GetOrAddItem(1);  // the destroyed template counts as missing
  EXPECT_EQ(made->GetSceneObject()->Name(), "default");
  engine::DestroyImmediate(fallback->GetSceneObject());
  EXPECT_THROW(m.GetOrAddItem(2), std::runtime_error);

  // The tip is destroyed while it sits in the cache. The lookup must not hand it out, and it
  // removes the dead entry as it passes.
  m.CacheItem(made);
  engine::DestroyImmediate(made->GetSceneObject());
  EXPECT_EQ(m.GetItemInCache(1, false), nullptr);  // skipped and dropped
  EXPECT_TRUE(m.caches.empty());

  m.SetTextType(3, nullptr);  // refused, logged
  // Looked up with find, because indexing the map would insert an empty entry for type 3.
  EXPECT_TRUE(m.texts.find(3) == m.texts.end());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "SetTextType: the template is missing"));
}

TEST_F(TextTipsTest, TipsArePlacedAtAPointOrOverObjects) {
  engine::Screen::SetSize(1000, 1000);
  m.SetTextType(1, Template("one", 1));
  m.Show("at", Vector3(30, 40, 99), 1);
  EXPECT_EQ(Anchored(layer->Child(1)->Get<TextTipItem>()), engine::Vector2(30, 40));
  // The tip is obtained before the camera is needed, so the failure comes with a tip already made.
  // It goes to the cache and isn't lost.
  EXPECT_THROW(m.Show("over", SceneObject::Create("target")->Transform(), 1), std::runtime_error);  // no camera
  EXPECT_EQ(m.caches.size(), 1u);  // the tip made for it waits in the cache

  SceneObject* camObject = SceneObject::Create("cam");
  camObject->Transform()->SetPosition({0, 0, -10});
  auto* camera = camObject->Add<engine::Camera>();
  camera->orthographic = true;
  // One camera serves as both scene and UI camera, so projecting a point and mapping it back gives
  // the same coordinates. The target at (1, 2) with the offset (0, 20) ends at (1, 22).
  CameraMgr::GetInstance()->uiCamera = camera;
  CameraMgr::GetInstance()->sceneCamera = camera;
  SceneObject* target = SceneObject::Create("target");
  target->Transform()->SetPosition({1, 2, 0});
  m.Show("over", target->Transform(), Vector3(0, 20, 0), 1);
  // Child 2 is the tip left over from the failed call, now reused. The cache is empty after that,
  // so Show3D has to clone child 3.
  engine::Vector2 placed = Anchored(layer->Child(2)->Get<TextTipItem>());
  EXPECT_NEAR(placed.x, 1, 1e-4);
  EXPECT_NEAR(placed.y, 22, 1e-4);
  m.Show3D("3d", target->Transform(), 1);
  placed = Anchored(layer->Child(3)->Get<TextTipItem>());
  EXPECT_NEAR(placed.x, 1, 1e-4);

  // A parent that is not a UI rectangle: the origin plus the offset.
  SceneObject* plain = SceneObject::Create("plain");
  auto* loose = SceneObject::Create<UIRect>("loose", plain)->Add<TextTipItem>();
  m.SetTextType(7, loose);
  // The target's position plays no part here; only the offset (5, 6) reaches the tip.
  m.Show("loose", target->Transform(), Vector3(5, 6, 0), 7);
  EXPECT_EQ(Anchored(plain->Child(1)->Get<TextTipItem>()), engine::Vector2(5, 6));

  auto* other = SceneObject::Create("other")->Add<engine::Camera>();
  m.SetCamera(other, other);
  EXPECT_EQ(m.CameraUI(), other);
  // Cameras given to the manager take precedence. Passing null drops them, and CameraMgr's UI
  // camera is used again.
  m.SetCamera(nullptr, nullptr);
  EXPECT_EQ(m.CameraUI(), camera);
}

TEST_F(TextTipsTest, AnAuthoredTweenFloatsEachTipFromWhereItIsShown) {
  tween::RegisterComponents();
  auto authored = engine::Template::FromJson(R"({"name": "tip", "rect": {"sizeDelta": [200, 40]}, "components": [
      {"type": "Text"},
      {"type": "TweenAnimation", "kind": 1, "endValue": [0, 100, 0], "duration": 0.5, "ease": 1},
      {"type": "TextTipItem", "tweenAnim": {"component": ""}, "showTime": 1}]})");
  ASSERT_TRUE(authored);
  TextTipItem* tpl = authored->Clone(layer)->Get<TextTipItem>();
  ASSERT_EQ(tpl->tweenAnim.Get(), tpl->Get<tween::TweenAnimation>());
  m.SetTextType(1, tpl);
  m.Show("a", Vector3(0, 40, 0), 1);
  TextTipItem* tip = layer->Child(1)->Get<TextTipItem>();
  tween::TweenAnimation* own = tip->Get<tween::TweenAnimation>();
  EXPECT_EQ(tip->tweenAnim.Get(), own);  // the clone's own tween, not the template's
  // The template's tween has no handle, so it was never started; only the clones move.
  EXPECT_EQ(tpl->tweenAnim->Handle(), nullptr);
  // The end value is an absolute height, not a distance: halfway from 40 to 100 is 40 + 60/2 = 70.
  Frames(15);  // a quarter second of a linear half-second rise from 40 to 100
  EXPECT_NEAR(Anchored(tip).y, 70, 1e-3);
  Frames(16);
  EXPECT_NEAR(Anchored(tip).y, 100, 1e-3);
  // That makes 62 frames since the tip was shown, just over its one second.
  Frames(31);  // back in the cache after its show time
  ASSERT_EQ(m.caches.size(), 1u);
  m.Show("b", Vector3(0, 10, 0), 1);  // reused: the rise starts where it is shown
  EXPECT_EQ(layer->ChildCount(), 2);
  // The end stays at 100 while the start is now 10, so halfway is 10 + 90/2 = 55. A start
  // remembered from the first showing would give 70.
  Frames(15);
  EXPECT_NEAR(Anchored(tip).y, 55, 1e-3);
}

TEST_F(TextTipsTest, TheIniterRegistersTheSceneTemplates) {
  SceneObject* holder = SceneObject::Create("initer");
  // The object stays inactive until the fields are filled, because activating it is what registers
  // the templates.
  holder->SetActive(false);
  auto* initer = holder->Add<TextTipIniter>();
  initer->defaultTip = Template("default", 0);
  initer->list = {Template("a", 2), Template("b", 2), Template("c", 4)};
  holder->SetActive(true);
  EXPECT_EQ(m.defaultTextItem.Get(), initer->defaultTip.Get());
  // Three templates but two entries, since two of them share type 2.
  EXPECT_EQ(m.texts.size(), 2u);
  EXPECT_EQ(m.texts[2].Get(), initer->list[1].Get());  // the later one of a type wins
}

}  // namespace
