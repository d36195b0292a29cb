// Sorting, walk regions, navigation movement and text tips as scripts use
// them: components added by name, members and callbacks through the
// bindings, on a running frame loop.
#include <string>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/render/renderer.h"
#include "scene/scene_components.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "script/components/js_node_sprite.h"
#include "tests/script/binding/binding_test_support.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

using engine::SceneObject;

class MotionBindingsTest : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    ui::RegisterComponents();
    scene::RegisterComponents();
    Run("globalThis.got = []; globalThis.find = (n) => CS.SceneObject.Find(n);");
  }
};

TEST_F(MotionBindingsTest, SortingMembersAndTheRegionCallback) {
  SceneObject* level = SceneObject::Create("level");
  auto* anchor = level->Add<SceneObjAnchor>();
  anchor->_orderInScene = 3;
  anchor->dontDestroyChildOnStart = true;
  SceneObject::Create("deco", level)->Add<engine::MeshRenderer>();
  SceneObject::Create("spawn", level);
  SceneObject::Create("npc")->Add<engine::SpriteRenderer>();
  EXPECT_EQ(Run("const o = find('deco').AddComponent('OrderOffset'); o.isBig = true; o.bigOffset = 50;"
                " o.UpdateLayerForStatic(); const d = find('spawn').AddComponent('OrderOffsetDynamic');"
                " d.AddDynamicObj(find('npc'), 1, 2, 0);"
                " [o.offset, o.targetOrder, o.isBig, o.bigOffset, d.offset, d.targetOrder,"
                "  find('npc').transform.position.y].join()"),
            "0,350,true,50,0,300,2");

  SceneObject* floor = SceneObject::Create("floor");
  floor->Add<engine::BoxCollider2D>()->size = {4, 4};
  SceneObject* hero = SceneObject::Create("hero");
  hero->Add<engine::MeshRenderer>();
  hero->Add<engine::BoxCollider2D>();
  EXPECT_EQ(Run("find('floor').AddComponent('WalkRegion');"
                " const w = find('hero').AddComponent('WalkRegionDetector');"
                " w.jsOnWalkregionOrdersort = (r) => got.push(r.order); const f = w.jsOnWalkregionOrdersort;"
                " [typeof f, w.IsDetectorEnable(), w.meshRenderer.sortingLayerName].join()"),
            "function,true,Object");
  Frames(3, 0.02);
  EXPECT_EQ(Run("w.SetDetectorEnable(false); [got[0], w.IsDetectorEnable(), w.meshRenderer.sortingOrder].join()"),
            "0,false,0");
}

TEST_F(MotionBindingsTest, ASpriteNodeOnALevelAnchorTakesItsDepth) {
  SceneObject* o = SceneObject::Create("crate");
  o->Transform()->SetPosition({1, 2, 9});
  auto* anchor = o->Add<SceneObjAnchor>();
  anchor->_orderInScene = 4;
  o->Add<JsNodeSprite>();
  SceneObject* plain = SceneObject::Create("plain");
  plain->Transform()->SetPosition({0, 0, 9});
  plain->Add<JsNodeSprite>();
  Frame();
  EXPECT_EQ(o->Transform()->Position(), engine::Vector3(1, 2, -4));
  EXPECT_EQ(plain->Transform()->Position().z, 9);
}

}  // namespace
}  // namespace bindingtest
