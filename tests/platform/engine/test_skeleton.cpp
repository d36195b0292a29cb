// The skeletal-animation runtime as data: payloads, track 0, looping and
// single plays, time scales, clear state, visibility notices, and the two
// components advancing on the frame loop.
#include <gtest/gtest.h>

#include "platform/engine/clone.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/testing.h"
#include "platform/engine/ui/ui_rect.h"
#include "tests/platform/engine/media_samples.h"

namespace engine {
namespace {

using testing::EngineTest;

// Parses the shared sample anew on each call. A failure is reported with the parser's reason but
// does not stop the test, and null is returned, so a caller that dereferences the result should
// assert first.
std::shared_ptr<const SkeletonData> Hero() {
  std::string why;
  auto data = SkeletonData::Parse(media_samples::kSkeleton, &why);
  EXPECT_NE(data, nullptr) << why;
  return data;
}

class SkeletonTest : public EngineTest {};

// A good payload is checked field by field, then malformed ones, which must be refused whole:
// Parse returns null and fills in a reason, with no partial result.
TEST_F(SkeletonTest, PayloadGivesBonesAndClipTable) {
  auto data = Hero();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Name(), "hero");
  ASSERT_EQ(data->Bones().size(), 2u);
  EXPECT_EQ(data->Bones()[1].parent, "root");
  EXPECT_FLOAT_EQ(data->Bones()[1].position.y, 10);
  ASSERT_NE(data->FindClip("idle"), nullptr);
  EXPECT_FLOAT_EQ(data->FindClip("idle")->duration, 1.5f);
  // Looking up a missing clip is an ordinary question here and answers null; playing one is an
  // error, as a later test shows.
  EXPECT_EQ(data->FindClip("fly"), nullptr);
  const char* bad[] = {
      "[]",
      "{",
      R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})",  // parent after child
      R"({"bones":[{"name":"a"},{"name":"a"}]})",
      R"({"animations":{"run":{}}})",
      R"({"animations":{"run":{"duration":-1}}})",
      R"({"animations":{"run":{"duration":"1"}}})",
      R"({"skins":{}})",
  };
  // The payload is streamed into both checks because the loop would otherwise not tell which entry
  // failed.
  for (const char* payload : bad) {
    std::string why;
    EXPECT_EQ(SkeletonData::Parse(payload, &why), nullptr) << payload;
    EXPECT_FALSE(why.empty()) << payload;
  }
}

// Drives one state by hand, without a frame loop, so that each clip time can be worked out from
// the value passed to Advance and the time scale.
TEST_F(SkeletonTest, TrackTimesLoopsAndSinglePlays) {
  SkeletonState state(Hero());
  EXPECT_EQ(state.ClipName(0), "");
  EXPECT_TRUE(state.InSetupPose());
  state.SetAnimation(0, "run", true);  // 0.5 s, looping
  state.SetTimeScale(2);
  // 0.3 s at scale 2 is 0.6 s; the clip lasts 0.5 s, so the track wraps once and stands at 0.1 s.
  state.Advance(0.3f);                 // 0.6 s of clip time
  const SkeletonTrack* track = state.GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_NEAR(track->time, 0.1f, 1e-5);
  EXPECT_EQ(track->loops, 1);
  EXPECT_FALSE(state.InSetupPose());
  state.SetAnimation(0, "idle", false);  // replaces, from its start
  state.SetTimeScale(1);
  // 2 s is past the 1.5 s of "idle"; a single play stops at its end instead of wrapping.
  state.Advance(2);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->time, 1.5f);
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());  // stays on the last frame
  EXPECT_EQ(state.ClipName(0), "idle");
  // A looping clip of zero duration has nothing to wrap around, so the time must stay at 0 however
  // far the state advances.
  state.SetAnimation(0, "pose", true);  // no length: loops stay at 0
  state.Advance(1);
  EXPECT_EQ(state.GetCurrent(0)->time, 0);
  // Zero is a valid scale, a pause; below zero is refused, and the refused call leaves the 0 in
  // place.
  state.SetTimeScale(0);
  EXPECT_THROW(state.SetTimeScale(-1), std::invalid_argument);
  EXPECT_FLOAT_EQ(state.TimeScale(), 0);
}

// The three bad calls are an unknown clip, an empty name and a negative track. Each must be
// rejected before the playing track is touched.
TEST_F(SkeletonTest, UnknownOrEmptyClipNamesAreErrorsThatChangeNothing) {
  SkeletonState state(Hero());
  state.SetAnimation(0, "run", true);
  EXPECT_THROW(state.SetAnimation(0, "fly", false), std::invalid_argument);
  EXPECT_THROW(state.SetAnimation(0, "", false), std::invalid_argument);
  EXPECT_THROW(state.SetAnimation(-1, "run", false), std::invalid_argument);
  EXPECT_EQ(state.ClipName(0), "run");
  // The failed calls all asked for a single play, so a loop flag that is still true shows that
  // none of them was half applied.
  EXPECT_TRUE(state.GetCurrent(0)->loop);
}

// Follows one runtime through its life: without data there is no state and the getters return
// neutral values, SetData creates the state, ClearState empties it but keeps it, and null data
// removes it again.
TEST_F(SkeletonTest, ComponentStateIsAbsentWithoutDataAndClearsToSetupPose) {
  auto* skeleton = SceneObject::Create("hero")->Add<SkeletonComponent>();
  SkeletonRuntime& rt = skeleton->Runtime();
  EXPECT_EQ(rt.State(), nullptr);
  EXPECT_EQ(rt.AnimationName(), "");
  EXPECT_FALSE(rt.Loop());
  rt.ClearState();  // nothing to clear: no error
  // A logic_error, not an invalid_argument: the name may be fine, but there is no data to play it
  // from.
  EXPECT_THROW(rt.SetAnimation("run", true), std::logic_error);
  rt.SetData(Hero());
  ASSERT_NE(rt.State(), nullptr);
  EXPECT_EQ(rt.ClipNames(), (std::vector<std::string>{"idle", "pose", "run"}));
  EXPECT_FLOAT_EQ(rt.ClipDuration("run"), 0.5f);
  // The value -1 sets a missing clip apart from one without length, such as "pose".
  EXPECT_FLOAT_EQ(rt.ClipDuration("fly"), -1);
  rt.SetAnimation("run", true);
  EXPECT_EQ(rt.AnimationName(), "run");
  EXPECT_TRUE(rt.Loop());
  rt.State()->Advance(0.1f);
  rt.ClearState();
  EXPECT_EQ(rt.AnimationName(), "");
  EXPECT_TRUE(rt.State()->InSetupPose());
  // The ClearState and the failed SetAnimation made before there was data do not appear, so the
  // log is exactly these three calls.
  EXPECT_EQ(rt.CallLog(), (std::vector<std::string>{"SetData hero", "SetAnimation run loop", "ClearState"}));
  rt.SetData(nullptr);
  EXPECT_EQ(rt.State(), nullptr);
}

// Two time scales multiply here, the global one and the runtime's own, and both components must
// obey them alike.
TEST_F(SkeletonTest, ComponentsAdvanceOnScaledFrameTimeAndKeepTheLastNotice) {
  auto* skeleton = SceneObject::Create("hero")->Add<SkeletonComponent>();
  auto* graphic = SceneObject::Create<UIRect>("ui")->Add<UISkeletonGraphic>();
  for (SkeletonRuntime* rt : {&skeleton->Runtime(), &graphic->Runtime()}) {
    rt->SetData(Hero());
    rt->SetAnimation("idle", false);
    rt->timeScale = 2;
  }
  FrameTime::SetTimeScale(0.5f);
  Frames(6, 0.1);  // 0.6 s real = 0.3 s scaled, × 2 = 0.6 s of clip time
  FrameTime::SetTimeScale(1);
  // 0.6 s lies well inside the 1.5 s of "idle", so the single play has not been stopped by its end
  // and the time measures the scaling alone.
  EXPECT_NEAR(skeleton->Runtime().State()->GetCurrent(0)->time, 0.6f, 1e-4);
  EXPECT_NEAR(graphic->Runtime().State()->GetCurrent(0)->time, 0.6f, 1e-4);

  SkeletonRuntime& rt = skeleton->Runtime();
  EXPECT_TRUE(rt.IsVisible());
  rt.OnBecameInvisible();
  skeleton->SetEnabled(false);
  Frame();
  EXPECT_FALSE(rt.IsVisible());  // a disabled component keeps its last notice
  // A notice that arrives while the component is disabled is still taken in.
  rt.OnBecameVisible();
  EXPECT_TRUE(rt.IsVisible());
}

// Cloning a live object must copy the playback position as well as the settings, and afterwards
// the two must not share a state.
TEST_F(SkeletonTest, LiveClonesCarryTheSkeletonInItsCurrentState) {
  SceneObject* hero = SceneObject::Create("hero");
  auto* skeleton = hero->Add<SkeletonComponent>();
  skeleton->Runtime().SetData(Hero());
  skeleton->Runtime().SetAnimation("idle", false);
  skeleton->Runtime().timeScale = 0.5f;
  // One second at the runtime's scale of 0.5 puts the clip at 0.5 s, the value expected in the
  // clone.
  skeleton->Runtime().Advance(1);
  SceneObject* copy = Instantiate(hero);
  ASSERT_NE(copy, nullptr);
  auto* cloned = copy->Get<SkeletonComponent>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Runtime().AnimationName(), "idle");
  EXPECT_FLOAT_EQ(cloned->Runtime().timeScale, 0.5f);
  EXPECT_FLOAT_EQ(cloned->Runtime().State()->GetCurrent(0)->time, 0.5f);
  cloned->Runtime().ClearState();  // its own state
  EXPECT_EQ(skeleton->Runtime().AnimationName(), "idle");
}

// The same promise as for live clones, tested on bare runtimes with no scene object or component
// around them.
TEST_F(SkeletonTest, CopyIsEqualButSeparate) {
  SkeletonRuntime original;
  original.SetData(Hero());
  original.SetAnimation("run", true);
  original.timeScale = 3;
  // Runtimes start out visible, so a copy that reports invisible must have taken this over.
  original.OnBecameInvisible();
  SkeletonRuntime copy;
  copy.CopyFrom(original);
  EXPECT_EQ(copy.AnimationName(), "run");
  EXPECT_EQ(copy.timeScale, 3);
  EXPECT_FALSE(copy.IsVisible());
  copy.ClearState();
  EXPECT_EQ(original.AnimationName(), "run");
}

}  // namespace
}  // namespace engine
