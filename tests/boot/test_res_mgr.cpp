// The older resource facades: empty loads, and instantiation and destruction
// through the named scene-object pool.
#include <gtest/gtest.h>

#include "boot/res_helper.h"
#include "boot/res_mgr.h"
#include "platform/engine/testing.h"
#include "runtime/pools/pool_game_object.h"

namespace {

using engine::SceneObject;

class ResMgrTest : public engine::testing::EngineTest {};

TEST_F(ResMgrTest, LoadsLoadNothingAndNeverCallBack) {
  bool called = false;
  EXPECT_EQ(ResMgr::Load("ui/panel.prefab"), nullptr);
  EXPECT_EQ(ResMgr::Load<SceneObject>("ui/panel.prefab"), nullptr);
  EXPECT_EQ(ResMgr::LoadAsync("ui/panel.prefab", [&](engine::Object*, bool) { called = true; }), 0);
  EXPECT_FALSE(ResMgr::IsAssetExist("ui/panel.prefab"));
  EXPECT_EQ(ResHelper::LoadPrefabAsync("panel", [&](SceneObject*) { called = true; }), 0);
  ResHelper::LoadSpriteAsync("icon", [&](engine::Object*) { called = true; });
  Frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(ResHelper::LoadPrefabSync("panel"), nullptr);
  EXPECT_EQ(ResHelper::LoadTextSync("story", ".json"), nullptr);
  EXPECT_EQ(ResHelper::FileName("icon", ".png"), "icon.png");
}

TEST_F(ResMgrTest, InstantiateAndDestroyGoThroughThePool) {
  EXPECT_EQ(ResMgr::Instantiate("Coin", nullptr), nullptr);  // an empty pool: null
  SceneObject* coin = SceneObject::Create("coin");
  coin->Transform()->SetPosition({5, 6, 0});
  ResMgr::DestroyByCache(coin, "Coin");
  SceneObject* back = ResMgr::Instantiate("Coin", {1, 2, 3}, engine::Quaternion::Identity(), nullptr);
  EXPECT_EQ(back, coin);  // as the pool gives it back: not moved
  EXPECT_EQ(ResMgr::Instantiate("Coin", nullptr, true), nullptr);

  SceneObject* ref = coin;
  ResMgr::Destroy(ref, true);  // cached: alive, the reference cleared
  EXPECT_EQ(ref, nullptr);
  Frame();
  engine::Ref<SceneObject> live(coin);
  EXPECT_TRUE(live);
  ResMgr::DestroyNoRef(coin, false);  // destroyed at the frame's end
  Frame();
  EXPECT_FALSE(live);
  SceneObject* gone = nullptr;
  ResMgr::Destroy(gone, false);  // nothing for null
  EXPECT_EQ(gone, nullptr);
}

}  // namespace
