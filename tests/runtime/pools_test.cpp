/*
 * Checks the object pools: records held by shared pointer, scene objects by name, components by
 * type, and a keyed map with its own caps. A push recycles or parks the object and keeps it while
 * the cap allows; a pop returns the one kept last. Parked scene objects sit inactive under a
 * common node with their local position and scale reset, and become active again when popped.
 * Destroyed scene objects vanish at the end of a frame, so tests run a frame before looking for
 * them.
 */
#include <memory>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/pools/game_object_cache.h"
#include "runtime/pools/pool_component.h"
#include "runtime/pools/pool_data.h"
#include "runtime/pools/pool_game_object.h"
#include "runtime/pools/pool_map.h"
#include "runtime/timers/timer.h"
#include "tests/runtime/timers_fixture.h"

namespace timers_test {
namespace {

using namespace Core::Pool;
using Core::Timers::Timer;
using engine::Ref;
using engine::SceneObject;

using PoolsTest = TimersTest;

// TypeFullName supplies the name that appears in the pool's log lines, and the counter shows
// whether a push ran OnRecycle.
struct Record : IObjectPool {
  static constexpr std::string_view TypeFullName() { return "Game.Record"; }
  int recycled = 0;
  void OnRecycle() override { ++recycled; }
};

TEST_F(PoolsTest, DataPoolRecyclesKeepsAndHandsBackLastInFirstOut) {
  auto& pool = PoolData::Singleton();
  EXPECT_EQ(pool.GetCurCount<Record>(), 0);
  auto fresh = pool.Pop<Record>();  // empty pool: a new record
  ASSERT_NE(fresh, nullptr);
  auto a = std::make_shared<Record>();
  auto b = std::make_shared<Record>();
  std::shared_ptr<IObjectPool> item = a;
  pool.Push(item);
  EXPECT_EQ(item, nullptr);  // the caller's handle is cleared
  // A temporary handle is passed, so b itself stays set for the comparison below.
  pool.Push(std::shared_ptr<IObjectPool>(b));
  EXPECT_EQ(a->recycled, 1);
  EXPECT_EQ(pool.GetCurCount<Record>(), 2);
  EXPECT_EQ(pool.Pop<Record>(), b);
  EXPECT_EQ(pool.Pop<Record>(), a);
  EXPECT_EQ(log().Count("CSCodeTag:缓存对象 入栈：Game.Record "), 2u);
  // Three pops were made but two are logged: the first found the pool empty and made a new record.
  EXPECT_EQ(log().Count("CSCodeTag:缓存对象 出栈：Game.Record "), 2u);
  pool.Push(std::shared_ptr<IObjectPool>());  // missing: nothing
  // The missing record added no type of its own.
  EXPECT_EQ(pool.TypeCount(), 1);
}

TEST_F(PoolsTest, DataPoolRefusesTheRecordBeyondItsCapAfterRecyclingIt) {
  // A kept push writes a log line, so logging is off for the thousand pushes below.
  Log::IsCanLog = false;
  auto& pool = PoolData::Singleton();
  pool.SetMaxCount<Record>(1);
  // Without the reset the cap of 1 would hold and a single record would be kept.
  pool.ResetMaxCount();  // back to the configured 1024
  std::vector<std::shared_ptr<Record>> records;
  for (int i = 0; i < 1025; ++i) records.push_back(std::make_shared<Record>());
  for (auto& r : records) pool.Push(std::shared_ptr<IObjectPool>(r));
  EXPECT_EQ(pool.GetCurCount<Record>(), 1024);
  // Records 0 to 1023 fill the pool and record 1024 is refused, but its OnRecycle has run by then.
  // The next pop therefore returns record 1023.
  EXPECT_EQ(records.back()->recycled, 1);
  EXPECT_EQ(pool.Pop<Record>(), records[1023]);
}

TEST_F(PoolsTest, DataPoolOfATypeNeverInitialisedSaysSo) {
  // Made directly and never initialised: the pop gives null and logs an error instead of throwing.
  PoolSpawnData spawn;
  EXPECT_EQ(spawn.PopAs<Record>(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "缓存池没有执行 初始化 Init"));
}

TEST_F(PoolsTest, NamedPoolParksKeepsThirtyTwoAndDestroysTheRefused) {
  auto& pool = PoolGameObject::Singleton();
  std::vector<Ref<SceneObject>> objs;
  for (int i = 0; i < 33; ++i) {
    SceneObject* o = SceneObject::Create("Coin");
    // Values other than the defaults, so that the reset done by the push can be seen.
    o->Transform()->SetLocalPosition({1, 2, 3});
    o->Transform()->SetLocalScale({2, 2, 2});
    objs.push_back(o);
    pool.Push(o, "Coin");
  }
  EXPECT_EQ(pool.GetCurCount("Coin"), 32);
  auto* cache = GameObjectCache::PrefabCache.Get();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->Position(), engine::Vector3(0, -10000, 0));
  EXPECT_EQ(cache->GetSceneObject()->Name(), "GameObjectCache");
  // The refused object is among these: it is deactivated, moved and reset like the others, and is
  // still alive until the frame ends.
  for (auto& o : objs) {
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->Parent(), cache->GetSceneObject());
    EXPECT_EQ(o->Transform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(o->Transform()->LocalScale(), engine::Vector3::One());
  }
  Frame(0.1);  // the refused one is destroyed at the end of the frame
  EXPECT_FALSE(objs.back());
  EXPECT_EQ(log().Count("CSCodeTag:缓存对象 入栈：Coin "), 32u);

  size_t lines = log().Size();
  SceneObject* popped = pool.Pop("Coin");
  // Index 31 is the last one kept, since index 32 was over the cap.
  EXPECT_EQ(popped, objs[31].Get());
  EXPECT_TRUE(popped->ActiveSelf());
  EXPECT_EQ(log().Size(), lines);  // pops are not logged
  EXPECT_EQ(pool.Pop("Unknown"), nullptr);
}

TEST_F(PoolsTest, NamedPoolCapsComeFromTheConfigAndResetToIt) {
  auto& pool = PoolGameObject::Singleton();
  EXPECT_EQ(pool.GetOrAddSpawn("TestModel")->MaxCount(), 32);
  pool.SetMaxCount("Gem", 2);
  EXPECT_EQ(pool.GetOrAddSpawn("Gem")->MaxCount(), 2);
  // The reset also reaches the Gem spawn that exists by now, taking its cap from 2 back to 32.
  pool.ResetMaxCount();
  EXPECT_EQ(pool.GetOrAddSpawn("Gem")->MaxCount(), 32);
  EXPECT_EQ(PoolTypeManagerConfig::GetMaxCount(typeid(Timer)), 1024);
  EXPECT_EQ(PoolTypeManagerConfig::GetInitCount(typeid(PoolComponent)), 32);
}

TEST_F(PoolsTest, ObjectsDestroyedWithTheParkingNodeNeitherComeBackNorFillThePool) {
  auto& pool = PoolGameObject::Singleton();
  for (int i = 0; i < 32; ++i) pool.Push(SceneObject::Create("Coin"), "Coin");
  // The parking node's scene goes away, taking the parked objects along.
  engine::DestroyImmediate(GameObjectCache::m_Singleton->GetSceneObject());
  // The pool's 32 entries now refer to destroyed objects. A pop must not return one of them, and
  // they must not count against the cap of 32, or the second batch would be refused.
  EXPECT_EQ(pool.Pop("Coin"), nullptr);
  for (int i = 0; i < 32; ++i) pool.Push(SceneObject::Create("Coin"), "Coin");
  EXPECT_EQ(pool.GetCurCount("Coin"), 32);
  ASSERT_NE(GameObjectCache::PrefabCache.Get(), nullptr);  // a new node
  SceneObject* popped = pool.Pop("Coin");
  ASSERT_NE(popped, nullptr);
  EXPECT_FALSE(popped->IsDestroyed());
}

TEST_F(PoolsTest, DisposeDestroysEveryKeptObjectAndForgetsNames) {
  auto& pool = PoolGameObject::Singleton();
  Ref<SceneObject> kept = SceneObject::Create("Coin");
  pool.Push(kept.Get(), "Coin");
  pool.Dispose();
  EXPECT_EQ(pool.TypeCount(), 0);
  // The reference does not keep the object alive; it turns false once the frame has carried out
  // the destruction.
  Frame(0.1);
  EXPECT_FALSE(kept);
}

// Being both a component and an IObjectPool is what lets the component pool accept it. Plain below
// lacks the interface, so pushing it throws.
struct Bullet : engine::Component, IObjectPool {
  Bullet() : engine::Component(engine::StepMask::None) {}
  int recycled = 0;
  void OnRecycle() override { ++recycled; }
};
struct Plain : engine::Component {
  Plain() : engine::Component(engine::StepMask::None) {}
};

TEST_F(PoolsTest, ComponentPoolRecyclesParksAndRefusesNonPoolables) {
  auto& pool = PoolComponent::Singleton();
  // Starts from an empty pool, because a leftover component would be returned by the pop that
  // expects null.
  pool.Dispose();
  auto* bullet = SceneObject::Create("Bullet")->Add<Bullet>();
  pool.Push(Ref<engine::Component>(bullet));
  EXPECT_EQ(bullet->recycled, 1);
  EXPECT_FALSE(bullet->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(pool.Pop<Bullet>(), bullet);
  EXPECT_TRUE(bullet->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(pool.Pop<Bullet>(), nullptr);
  auto* plain = SceneObject::Create("Plain")->Add<Plain>();
  EXPECT_THROW(pool.Push(Ref<engine::Component>(plain)), runtime::ArgumentError);
}

struct Shot {
  int n = 0;
};

TEST(PoolMapCaps, PerKeyEntriesElseTheMapDefaults) {
  PoolMap<std::string, Shot> map;
  // The second list holds the caps: big keeps 3 of the five objects pushed below. A key in neither
  // list falls back to a cap of 32 and an initial count of 4.
  map.SetInitConfig({{"big", 8}}, {{"big", 3}});
  EXPECT_EQ(map.GetMaxCount("big"), 3);
  EXPECT_EQ(map.GetMaxCount("other"), 32);
  EXPECT_EQ(map.GetInitCount("other"), 4);
  for (int i = 0; i < 5; ++i) map.Push(std::make_shared<Shot>(), "big");
  EXPECT_EQ(map.GetCurCount("big"), 3);
  EXPECT_NE(map.Pop("empty"), nullptr);  // an empty plain pool makes a new one
  std::shared_ptr<Shot> s = std::make_shared<Shot>();
  // The pool is full at 3, so this object is refused, yet the caller's handle is cleared all the
  // same.
  map.Push(s, "big");
  EXPECT_EQ(s, nullptr);
  map.Dispose();
  EXPECT_EQ(map.TypeCount(), 0);
}

}  // namespace
}  // namespace timers_test
