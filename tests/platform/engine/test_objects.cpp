/*
 * Checks how objects are identified and how they end: ids are not handed out twice, a Ref reads
 * null once its target is destroyed, and Destroy waits for the end of the frame while
 * DestroyImmediate acts at once. Where callbacks must be counted, quiet recorders write to the
 * shared journal, which is emptied before each test.
 */
#include <set>

#include "platform/engine/frame_driver.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "tests/platform/engine/lifecycle_recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::QuietRecorder;

class ObjectTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
};

TEST_F(ObjectTest, InstanceIdsAreUniqueAndNeverReused) {
  std::set<int64_t> seen;
  int64_t last = 0;
  for (int i = 0; i < 20; ++i) {
    auto* o = SceneObject::Create("o");
    // Stricter than being unique: each new id must be larger than the one before.
    EXPECT_GT(o->InstanceId(), last);
    last = o->InstanceId();
    EXPECT_TRUE(seen.insert(o->InstanceId()).second);
    // Components draw from the same set of ids as objects, so both go into one set; insert reports
    // false for a duplicate.
    EXPECT_TRUE(seen.insert(o->Transform()->InstanceId()).second);
    DestroyImmediate(o);
    Frame();  // memory released; a new object must still get a fresh id
  }
  // A reset must not restart the numbering, or an old handle could match a new object.
  ResetForTests();
  EXPECT_GT(SceneObject::Create("after reset")->InstanceId(), last);
}

TEST_F(ObjectTest, RefReadsNullOnceDestroyed) {
  auto* o = SceneObject::Create("o");
  auto* c = o->Add<QuietRecorder>();
  Ref<SceneObject> ro(o);
  Ref<QuietRecorder> rc(c);
  Ref<Component> base = rc;
  EXPECT_TRUE(ro);
  EXPECT_EQ(base, rc);
  EXPECT_EQ(rc->Label(), "q");

  DestroyImmediate(o);
  EXPECT_TRUE(ro == nullptr);
  EXPECT_FALSE(rc);
  EXPECT_EQ(base, nullptr);
  // Tells a reference whose target is gone from one that was never set; both compare equal to
  // null.
  EXPECT_TRUE(rc.WasDestroyed());
  EXPECT_THROW((void)rc->Label(), DestroyedObjectError);
  // Memory is released at the end of the frame; the handles stay safe.
  Frame();
  EXPECT_EQ(ro.Get(), nullptr);
  EXPECT_EQ(rc.Get(), nullptr);

  Ref<SceneObject> never;
  EXPECT_EQ(never, nullptr);
  EXPECT_FALSE(never.WasDestroyed());
  EXPECT_THROW((void)never->Name(), DestroyedObjectError);
}

TEST_F(ObjectTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
  auto* o = SceneObject::Create("o");
  Ref<SceneObject> ref(o);
  bool seenDuringLate = false;
  struct Watch : Component {
    Ref<SceneObject> target;
    bool* seen = nullptr;
    // Written anew in every late pass, so a target destroyed too early would turn the flag back to
    // false.
    void OnLateFrame() override { *seen = static_cast<bool>(target); }
  };
  auto* w = SceneObject::Create("watch")->Add<Watch>();
  w->target = ref;
  w->seen = &seenDuringLate;
  Frame();  // the watcher's first frame

  Destroy(o);
  Destroy(o);  // a second request is harmless
  EXPECT_TRUE(ref);
  Frame();
  EXPECT_TRUE(seenDuringLate);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, DestroyImmediateTwiceAndDestroyAfterImmediateAreHarmless) {
  auto* o = SceneObject::Create("o");
  o->Add<QuietRecorder>();
  Destroy(o);
  // The earlier request is still waiting when the object goes, so the next frame meets a target
  // that is already destroyed. One "q.destroy" shows that it is skipped.
  DestroyImmediate(o);
  DestroyImmediate(o);
  Frame();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "q.destroy"), 1);
  DestroyImmediate(nullptr);
  Destroy(nullptr);
}

TEST_F(ObjectTest, DestroyRequestedDuringDestroyRunsInTheSameFrame) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  Ref<SceneObject> rb(b);
  // The listener files its request while the frame is already carrying out destructions, so that
  // work has to go on until no request is left.
  a->AddDestroyListener([b] { Destroy(b); });
  Destroy(a);
  Frame();
  EXPECT_FALSE(rb);
}

}  // namespace
}  // namespace engine
