/*
 * Tests two kinds of component singleton against a small scene engine. MonoSingleton finds a
 * component in the scenes or creates one on an object that survives scene loads, while
 * SingletonMono creates its component on a root that goes away with its scene. Both are reached
 * through static accessors, and both must give a new instance once the old one has been destroyed.
 * The test classes count their creation or init calls in static fields, which the fixture sets
 * back to zero before each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/engine/testing.h"
#include "runtime/singletons/mono_singleton.h"
#include "runtime/singletons/singleton_mono.h"

namespace {

using engine::SceneObject;
using engine::Scenes;

// Looks at root objects only and skips those destroyed or on their way out, so an instance being
// replaced is not counted beside its successor.
int CountNamed(std::string_view name) {
  int n = 0;
  for (SceneObject* root : SceneObject::Roots())
    if (!root->IsDestroyed() && !root->IsDying() && root->Name() == name) ++n;
  return n;
}

}  // namespace

namespace Utils {

class AsyncOperationManager : public MonoSingleton<AsyncOperationManager> {
 public:
  static constexpr std::string_view TypeFullName() { return "Utils.AsyncOperationManager"; }
  static inline int inits = 0;
  static inline AsyncOperationManager* seen_in_init = nullptr;

 protected:
  // The call to instance() works only if the component is registered before OnInit runs; the first
  // test compares the pointer seen here with the final instance.
  void OnInit() override {
    ++inits;
    seen_in_init = instance();  // re-entrant: the component being registered
  }
};

}  // namespace Utils

class CameraMgr : public Utils::MonoSingleton<CameraMgr> {
 public:
  static constexpr std::string_view TypeFullName() { return "CameraMgr"; }
  static inline int inits = 0;

 protected:
  void OnInit() override { ++inits; }
};

// A stand-in with the timer service's full type name, kept in a namespace of
// its own so it never meets the real service's class at link time.
namespace singleton_stand_ins {

class TimerManager : public SingletonMono<TimerManager> {
 public:
  // SingletonMono names its root after the part behind the last dot, here "TimerManager", whereas
  // MonoSingleton uses the full name.
  static constexpr std::string_view TypeFullName() { return "Core.Timers.TimerManager"; }
  static inline int creations = 0;
  int resets = 0;
  void ResetSingleton() override { ++resets; }

 protected:
  void OnCreate() override {
    // This override replaces the base handler, so it has to pass the call on before counting.
    SingletonMono<TimerManager>::OnCreate();
    ++creations;
  }
};

}  // namespace singleton_stand_ins

namespace {

using singleton_stand_ins::TimerManager;
using Utils::AsyncOperationManager;

constexpr const char* kLevel = R"({"objects": [{"name": "Level"}]})";
constexpr const char* kOther = R"({"objects": [{"name": "Other"}]})";

class ComponentSingletonsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counters are static and keep their values from one test to the next, so the exact counts
    // below depend on this reset.
    AsyncOperationManager::inits = 0;
    CameraMgr::inits = 0;
    TimerManager::creations = 0;
    ASSERT_TRUE(Scenes::Register("level", kLevel));
    ASSERT_TRUE(Scenes::Register("other", kOther));
    // Objects created by a test go into this scene unless they are marked as kept, so loading
    // "other" later destroys them.
    Scenes::Load("level");
  }
};

TEST_F(ComponentSingletonsTest, MonoSingletonCreatesOneKeptObjectNamedWithTheFullName) {
  AsyncOperationManager* a = AsyncOperationManager::instance();
  AsyncOperationManager* b = AsyncOperationManager::GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(AsyncOperationManager::inits, 1);
  EXPECT_EQ(AsyncOperationManager::seen_in_init, a);
  EXPECT_EQ(CountNamed("Utils.AsyncOperationManager"), 1);
  EXPECT_EQ(a->GetSceneObject()->SceneId(), engine::Scene::kKeptId);

  Scenes::Load("other");  // a kept object survives the load
  EXPECT_EQ(AsyncOperationManager::instance(), a);
  EXPECT_EQ(AsyncOperationManager::inits, 1);

  CameraMgr* camera = CameraMgr::instance();
  EXPECT_EQ(camera->GetSceneObject()->Name(), "CameraMgr");  // global namespace: the bare name
}

TEST_F(ComponentSingletonsTest, MonoSingletonPlacedInASceneRegistersItselfAndDiesWithIt) {
  SceneObject* holder = SceneObject::Create("placed");
  // Add alone runs the init; the count is checked before the first instance() call, so that call
  // cannot be what caused it.
  CameraMgr* placed = holder->Add<CameraMgr>();
  EXPECT_EQ(CameraMgr::inits, 1);  // registered by its creation handler
  EXPECT_EQ(CameraMgr::instance(), placed);
  EXPECT_NE(holder->SceneId(), engine::Scene::kKeptId);  // not marked

  // A second component neither replaces the registered one nor runs OnInit, so the count stays at
  // 1.
  CameraMgr* second = SceneObject::Create("second")->Add<CameraMgr>();
  EXPECT_EQ(CameraMgr::inits, 1);
  EXPECT_EQ(CameraMgr::instance(), placed);
  // The load below destroys the component, after which the raw pointer must not be used; the Ref
  // can still report what happened to it.
  engine::Ref<CameraMgr> second_ref(second);

  Scenes::Load("other");  // the level goes, with both components
  EXPECT_TRUE(second_ref.WasDestroyed());
  CameraMgr* fresh = CameraMgr::instance();
  EXPECT_NE(fresh, nullptr);
  // One init for the placed component and one for its replacement; the ignored second component
  // added none.
  EXPECT_EQ(CameraMgr::inits, 2);
  EXPECT_EQ(CountNamed("CameraMgr"), 1);
}

TEST_F(ComponentSingletonsTest, MonoSingletonTakesAnUnregisteredComponentFromTheScenes) {
  SceneObject* first_holder = SceneObject::Create("first");
  CameraMgr* first = first_holder->Add<CameraMgr>();
  CameraMgr* second = SceneObject::Create("second")->Add<CameraMgr>();
  // Destroying the registered component leaves the second one alive but unregistered. The next
  // instance() call adopts it and runs its init, which brings the count to 2.
  engine::DestroyImmediate(first_holder);
  EXPECT_EQ(CameraMgr::instance(), second);  // found, not created
  EXPECT_EQ(CameraMgr::inits, 2);
  // Both holders have other names, so a count of zero shows that no new object was made.
  EXPECT_EQ(CountNamed("CameraMgr"), 0);
  (void)first;
}

TEST_F(ComponentSingletonsTest, FindGameObjectOrCreate) {
  SceneObject* existing = SceneObject::Create("Named");
  EXPECT_EQ(AsyncOperationManager::FindGameObjectOrCreate("Named"), existing);
  // Only an object made by this call is marked as kept; one that is merely found stays in its own
  // scene.
  EXPECT_NE(existing->SceneId(), engine::Scene::kKeptId);
  SceneObject* made = AsyncOperationManager::FindGameObjectOrCreate("Fresh");
  EXPECT_EQ(made->Name(), "Fresh");
  EXPECT_EQ(made->SceneId(), engine::Scene::kKeptId);
}

TEST_F(ComponentSingletonsTest, SingletonMonoLivesInItsSceneOnAShortNamedRoot) {
  TimerManager* first = TimerManager::Singleton();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSceneObject()->Name(), "TimerManager");
  EXPECT_EQ(first->GetSceneObject()->Parent(), nullptr);
  EXPECT_EQ(TimerManager::Singleton(), first);
  EXPECT_EQ(TimerManager::creations, 1);

  EXPECT_EQ(TimerManager::Create(false), first);  // live: nothing created
  EXPECT_EQ(CountNamed("TimerManager"), 1);

  engine::Ref<TimerManager> old(first);
  Scenes::Load("other");
  EXPECT_TRUE(old.WasDestroyed());
  TimerManager* fresh = TimerManager::Singleton();
  ASSERT_NE(fresh, nullptr);
  // Refs are compared instead of raw pointers, because the new component may be given the address
  // of the destroyed one.
  EXPECT_NE(engine::Ref<TimerManager>(fresh), old);
  EXPECT_EQ(CountNamed("TimerManager"), 1);
  EXPECT_EQ(TimerManager::creations, 2);
}

TEST_F(ComponentSingletonsTest, SingletonMonoSecondComponentStaysUnregistered) {
  TimerManager* first = TimerManager::Create(false);
  // The extra component stays alive but is not registered: m_Singleton still points at the first
  // one.
  TimerManager* second = SceneObject::Create("extra")->Add<TimerManager>();
  EXPECT_NE(second, first);
  EXPECT_FALSE(engine::Ref<TimerManager>(second).WasDestroyed());
  EXPECT_EQ(TimerManager::m_Singleton.Get(), first);
}

TEST_F(ComponentSingletonsTest, InterfaceResetNeverReachesTheClassReset) {
  TimerManager* timers = TimerManager::Singleton();
  ISingleton& as_interface = *timers;
  // Reset through the interface does not lead to ResetSingleton, so code that needs the class's
  // own reset must call that method directly.
  as_interface.Reset();
  EXPECT_EQ(timers->resets, 0);
  timers->ResetSingleton();
  EXPECT_EQ(timers->resets, 1);
}

}  // namespace
