// Sorting, walk regions, navigation movement and text tips as scripts use
// them: components added by name, members and callbacks through the
// bindings, on a running frame loop.
#include <string>

#include "platform/engine/physics/collider2d.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/skeleton/skeleton_data.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_mesh_2d.h"
#include "platform/nav/nav_mesh_registry.h"
#include "scene/scene_components.h"
#include "scene/sorting/scene_obj_anchor.h"
#include "script/components/js_node_sprite.h"
#include "tests/script/binding/binding_test_support.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "ui/text_tip/text_tip_item.h"
#include "ui/text_tip/text_tip_manager.h"
#include "ui/ui_components.h"

namespace bindingtest {
namespace {

using engine::SceneObject;

// Runs sorting, walk-region, navigation and tip components from JavaScript against scenes built in
// C++. Each test creates its objects first, because the scripts reach them by name through the
// global find. The scripts then add or configure components and hand over callbacks, frames let
// movement, physics and timers act, and a later Run reads back members and the callbacks' entries
// in got. Script constants such as w, n and m carry over between the Runs of one test, so the
// order of the Run calls matters.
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
  // The order comes from the anchor above the object: 3 * 100 plus bigOffset 50 gives 350 for
  // deco, and 3 * 100 plus 0 gives 300 for spawn. With isBig set, offset stays 0 and plays no
  // part. The npc's y of 2 is the third argument of AddDynamicObj.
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
  // The callback is read back after being set, which checks that the field returns a function and
  // not just that it accepts one.
  EXPECT_EQ(Run("find('floor').AddComponent('WalkRegion');"
                " const w = find('hero').AddComponent('WalkRegionDetector');"
                " w.jsOnWalkregionOrdersort = (r) => got.push(r.order); const f = w.jsOnWalkregionOrdersort;"
                " [typeof f, w.IsDetectorEnable(), w.meshRenderer.sortingLayerName].join()"),
            "function,true,Object");
  // Neither object was moved, so their boxes overlap; the frames give the detector time to report
  // the region.
  Frames(3, 0.02);
  // Only the first report is compared, so the test does not fix how often the callback runs.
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
  // The anchor's order 4 becomes a z of -4 while x and y stay; without an anchor the node keeps
  // its own z of 9.
  EXPECT_EQ(o->Transform()->Position(), engine::Vector3(1, 2, -4));
  EXPECT_EQ(plain->Transform()->Position().z, 9);
}

TEST_F(MotionBindingsTest, ScriptsWalkACharacterAndPlayItsClips) {
  // A strip 40 wide and 2 high, cut along the diagonal from vertex 0 to vertex 2; areas holds one
  // entry for each triangle.
  nav::Triangulation strip;
  strip.vertices = {{0, 0, 0}, {40, 0, 0}, {40, 2, 0}, {0, 2, 0}};
  strip.indices = {0, 1, 2, 0, 2, 3};
  strip.areas = {0, 0};
  nav::NavMeshRegistry::Add(nav::NavMeshData::Create(strip, nav::NavPlane::XY));
  SceneObject* hero = SceneObject::Create("hero");
  hero->Transform()->SetPosition({1, 1, 0});
  hero->Add<engine::MeshRenderer>();
  // The clip names must match those the script passes to NavToPositon and PlayAnimation below.
  hero->Add<engine::SkeletonComponent>()->Runtime().SetData(std::make_shared<engine::SkeletonData>(
      "hero", std::vector<engine::SkeletonBone>{{"root"}},
      std::vector<engine::SkeletonClip>{{"walk_front", 1}, {"walk_back", 1}, {"idle", 0.5f}}));
  hero->Add<nav::NavAgent2D>();
  // GetDir is read before any frame has run, so it still gives 999, the value before a walk
  // direction is chosen.
  EXPECT_EQ(Run("const h = find('hero'); const n = h.AddComponent('NavComponent');"
                " n.Init(h.GetComponent('NavMeshAgent2D'), h.AddComponent('WalkRegionDetector'),"
                "  h.GetComponent('SkeletonComponent'));"
                " n.moveSpeed = 6; n.cbOnForwardChange = (d) => {};"
                " n.NavToPositon(true, 3, 1, (r) => got.push('arrived ' + r), 'walk_front', 'walk_back',"
                "  () => false, 0.5, false);"
                " [n.moveSpeed, typeof n.cbArrived, typeof n.cbOnForwardChange, n.GetDir()].join()"),
            "6,function,function,999");
  // The walk from x 1 to x 3 at speed 6 takes about 0.33 s, and 40 frames give 0.625 s. Rounding x
  // leaves room for stopping slightly off the target.
  Frames(40, 1.0 / 64);
  EXPECT_EQ(Run("[got.join(), n.GetDir(), h.GetComponent('SkeletonComponent').animationName,"
                " Math.round(h.transform.position.x)].join()"),
            "arrived 0,0,walk_back,3");
  // A step towards (1, -1) turns the direction from the 2 just set to 3, and the x scale of 1
  // agrees with the fourth value given to SetDirScaleX. No frame runs before the next check of
  // got, so the idle callback has no entry there.
  EXPECT_EQ(Run("n.PlayAnimation('idle', false, 1, () => got.push('idle done'), 1);"
                " n.PlayAnimAndSetDir('front_left', 'walk_front', 'walk_back', true, 1, null);"
                " n.SetDir(2); n.SetDirScaleX(1, -1, -1, 1);"
                " n.UpdateMoveAnimDir(new CS.Vector2(0, 0), new CS.Vector2(1, -1), 'walk_front', 'walk_back');"
                " [n.GetDir(), h.transform.localScale.x, CS.NavComponent.IsZero(1e-6),"
                "  CS.NavComponent.IsVectorEquals(new CS.Vector2(1, 1), new CS.Vector2(1, 1)),"
                "  CS.NavComponent.FastGetDirection(new CS.Vector2(0, 0), new CS.Vector2(-1, -1))].join()"),
            "3,1,true,true,2");
  // The callback that already received 0 is called again with -1, but only once over the three
  // calls.
  EXPECT_EQ(Run("n.BreakNav(); n.StopNav(); n.BreakNav(); got.join()"), "arrived 0,arrived -1");
  EXPECT_NE(ErrorOf("n.PlayAnimAndSetDir(null, 'a', 'b', true, 1, null)").find("direction is null"), std::string::npos);

  nav::SeededRandom random(3);
  nav::NavMesh2D::SetRandomSource(&random);
  // The one-element arrays stand in for reference arguments. The 9 put in y lies outside 0 to 2,
  // so that check passes only if the call wrote a new value.
  EXPECT_EQ(Run("const x = [9], y = [9]; CS.NavMesh2D.GetNavMesh2DRandomPos(x, y);"
                " [x[0] >= 0 && x[0] <= 40, y[0] >= 0 && y[0] <= 2].join()"),
            "true,true");
  // The source is a pointer to the local random, so it must be cleared before the test returns.
  nav::NavMesh2D::SetRandomSource(nullptr);
}

TEST_F(MotionBindingsTest, TipsThroughTheFacade) {
  // The manager is a singleton that outlives the test, so it is reset here and again at the end to
  // keep templates and cached tips from leaking between tests.
  TextTipManager::Singleton().Reset();
  SceneObject* layer = SceneObject::Create<engine::UIRect>("tips");
  SceneObject* tip = SceneObject::Create<engine::UIRect>("tip", layer);
  tip->Add<engine::Text>();
  tip->Add<TextTipItem>()->showTime = 0.5f;
  // Three children are the template plus one tip for each Show. The null camera and the empty
  // cache join as empty text, which gives the two trailing commas.
  EXPECT_EQ(Run("const m = CS.Mgrs.TextTipMgr; const t = find('tip').GetComponent('TextTipItem');"
                " m.SetDefaultTextTip(t); m.SetTextType(2, t); m.SetCamera(null, null);"
                " m.Show('+1', 2); m.Show('+2', new CS.Vector3(10, 20, 0), 2);"
                " [m === CS.Mgrs.TextTipMgr, m.defaultTextItem === t, m.texts.get(2) === t,"
                "  find('tips').transform.childCount, m.CameraUI, m.GetItemInCache(2, false)].join()"),
            "true,true,true,3,,");
  // Long enough for tips with a showTime of 0.5 to finish and move into the cache.
  Frames(40);
  // The item put back is the one GetOrAddItem returns, and the child count stays 3, so it is
  // reused and not copied.
  EXPECT_EQ(Run("const c = m.GetItemInCache(2, false); m.CacheItem(c);"
                " [c !== null, m.GetOrAddItem(2) === c, find('tips').transform.childCount].join()"),
            "true,true,3");
  // With no entry for type 9 and no default, Show has no template to fall back on. The double
  // space belongs to the matched message.
  EXPECT_NE(ErrorOf("m.texts = new Map(); m.defaultTextItem = null; m.Show('x', 9)").find("TextTipItem can  not be null"),
            std::string::npos);
  TextTipManager::Singleton().Reset();
}

}  // namespace
}  // namespace bindingtest
