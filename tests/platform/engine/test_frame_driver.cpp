/*
 * Checks the frame loop: the order of phases within a frame, hooks, routines, time keeping and
 * real-time pacing. Tests step frames by hand with chosen deltas or let the driver run against a
 * substitute clock, so no result depends on how fast the machine is. Components and hooks record
 * what they see, and the tests compare those records with the expected sequence.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;
using FrameDriverTest = testing::EngineTest;

// One list shared by components, hooks and routines. It is static and survives the test, so a user
// has to clear it first.
Events& Trace() {
  static Events events;
  return events;
}

struct Phases : Component {
  void OnFirstFrame() override { Trace().push_back("first"); }
  void OnFrame() override { Trace().push_back("frame"); }
  void OnLateFrame() override { Trace().push_back("late"); }
  void OnFixedStep() override { Trace().push_back("fixed"); }
  void OnDestroy() override { Trace().push_back("destroy"); }
};

TEST_F(FrameDriverTest, OneFrameRunsThePhasesInDocumentedOrder) {
  Trace().clear();
  auto* o = SceneObject::Create("o");
  auto* c = o->Add<Phases>();
  FrameDriver::AddPreFrameHook([] { Trace().push_back("hook"); });
  // A first frame gets `OnFirstFrame` out of the way; its entries are cleared below, so "first" is
  // absent from the expected list.
  Frame(0);
  // Resumes after `OnFrame` of the traced frame, then waits again, so its last entry lands behind
  // the canvas update.
  c->StartRoutine([]() -> Routine {
    co_await NextFrame{};
    Trace().push_back("routine");
    co_await EndOfFrame{};
    Trace().push_back("end of frame");
  }());
  Trace().clear();
  // The object is destroyed before any phase of the second frame has run, yet its component still
  // goes through all of them: destruction waits until the end of the frame.
  FrameDriver::AddPreFrameHook([o] {
    if (FrameTime::FrameCount() == 2) Destroy(o);
  });
  FrameDriver::AddCanvasUpdateHook([] {
    EXPECT_EQ(FrameDriver::Phase(), FramePhase::CanvasUpdate);
    Trace().push_back("canvas update");
  });
  // This delta is long enough for exactly one fixed step, hence the single "fixed" entry.
  Frame(0.02);
  EXPECT_EQ(Trace(),
            (Events{"hook", "fixed", "frame", "routine", "late", "canvas update", "end of frame", "destroy"}));
}

// What a step keeps for its pass lives until every component of the pass
// has stepped, and nothing is kept outside a pass of component steps.
struct Keeper : Component {
  // A weak pointer, so that the test observes the value's lifetime without extending it.
  std::weak_ptr<int>* seen = nullptr;
  bool keptAlive = false;
  void OnFrame() override {
    if (seen->expired()) {
      auto held = std::make_shared<int>(1);
      *seen = held;
      // Once `held` goes out of scope here, the driver's reference is the only one left. The
      // second component finds the value alive only because of it.
      EXPECT_TRUE(FrameDriver::HoldForStepPass(held));
    } else {
      keptAlive = true;  // a later component of the same pass sees it
    }
  }
};

TEST_F(FrameDriverTest, WhatAStepHoldsLastsForItsPassOnly) {
  std::weak_ptr<int> seen;
  auto* first = SceneObject::Create("a")->Add<Keeper>();
  auto* second = SceneObject::Create("b")->Add<Keeper>();
  first->seen = second->seen = &seen;
  FrameDriver::Step(0.1);
  EXPECT_TRUE(second->keptAlive);
  EXPECT_TRUE(seen.expired());
  EXPECT_FALSE(FrameDriver::InComponentStepPass());
  // Outside a pass the driver refuses the value and returns false, as there is no end of a pass at
  // which to release it.
  EXPECT_FALSE(FrameDriver::HoldForStepPass(std::make_shared<int>(2)));
}

TEST_F(FrameDriverTest, PhaseIsVisibleToCallbacks) {
  std::vector<FramePhase> seen;
  FrameDriver::AddPreFrameHook([&] { seen.push_back(FrameDriver::Phase()); });
  struct Probe : Component {
    std::vector<FramePhase>* seen;
    // The mask limits the probe to two phases, so together with the hook exactly three entries are
    // expected.
    explicit Probe(std::vector<FramePhase>* s) : Component(StepMask::Frame | StepMask::Late), seen(s) {}
    void OnFrame() override { seen->push_back(FrameDriver::Phase()); }
    void OnLateFrame() override { seen->push_back(FrameDriver::Phase()); }
  };
  SceneObject::Create("o")->Add<Probe>(&seen);
  EXPECT_FALSE(FrameDriver::InFrame());
  Frame();
  EXPECT_EQ(seen, (std::vector<FramePhase>{FramePhase::PreFrame, FramePhase::Frame, FramePhase::Late}));
  EXPECT_EQ(FrameDriver::Phase(), FramePhase::Idle);
}

TEST_F(FrameDriverTest, HooksCanBeRemovedEvenFromInsideAHook) {
  int a = 0, b = 0;
  // Declared before the hook and captured by reference, because the id is known only once
  // `AddPreFrameHook` has returned.
  int idA = 0;
  idA = FrameDriver::AddPreFrameHook([&] {
    ++a;
    FrameDriver::RemovePreFrameHook(idA);
  });
  int idB = FrameDriver::AddPreFrameHook([&] { ++b; });
  FrameDriver::AddPreFrameHook([] { throw std::runtime_error("hook broke"); });
  // The self-removing hook runs once without making the next one miss a frame. The throwing hook
  // stays registered and is logged in each of the three frames.
  Frames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(log().Count("hook broke"), 3u);
  FrameDriver::RemovePreFrameHook(idB);
  Frame();
  EXPECT_EQ(b, 3);
}

TEST_F(FrameDriverTest, TimeTracksScaledAndUnscaledDeltas) {
  Frame(0.1);
  EXPECT_EQ(FrameTime::FrameCount(), 1);
  EXPECT_FLOAT_EQ(FrameTime::DeltaTime(), 0.1f);
  FrameTime::SetTimeScale(0.5f);
  Frame(0.1);
  EXPECT_FLOAT_EQ(FrameTime::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(FrameTime::UnscaledDeltaTime(), 0.1f);
  // Scaled time is 0.1 + 0.1 * 0.5 = 0.15, while unscaled time is the plain sum of 0.2.
  EXPECT_NEAR(FrameTime::Time(), 0.15, 1e-6);
  EXPECT_NEAR(FrameTime::UnscaledTime(), 0.2, 1e-6);
  EXPECT_NEAR(FrameTime::RealTimeSinceStartup(), 0.2, 1e-6);  // the manual clock moved with the frames
  clock().Advance(1);
  EXPECT_NEAR(FrameTime::RealTimeSinceStartup(), 1.2, 1e-6);

  // Negative and non-finite scales are logged and ignored, so the earlier 0.5 stays in force.
  for (float bad : {-1.0f, NAN, INFINITY}) FrameTime::SetTimeScale(bad);
  EXPECT_FLOAT_EQ(FrameTime::TimeScale(), 0.5f);
  EXPECT_EQ(log().Count("time scale must be"), 3u);

  Frame(-5);  // a negative delta counts as zero
  EXPECT_EQ(FrameTime::DeltaTime(), 0);
  // The zero-length frame still counts as a frame.
  EXPECT_EQ(FrameTime::FrameCount(), 3);

  ResetForTests();
  EXPECT_EQ(FrameTime::FrameCount(), 0);
  EXPECT_EQ(FrameTime::Time(), 0);
  EXPECT_EQ(FrameTime::TimeScale(), 1);
  EXPECT_EQ(FrameTime::TargetFrameRate(), -1);
}

TEST_F(FrameDriverTest, StepInsideAFrameIsRefused) {
  // A nested step is refused with an error, so the frame count below stays at 1.
  FrameDriver::AddPreFrameHook([] { FrameDriver::Step(1); });
  Frame();
  EXPECT_EQ(FrameTime::FrameCount(), 1);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "inside a frame"));
}

TEST_F(FrameDriverTest, RunForCoversTheRequestedTime) {
  FrameDriver::RunFor(1.0, 0.1);
  // Adding 0.1 ten times in floating point ends just below 1.0, so a plain "while less than" sum
  // would run an eleventh frame.
  EXPECT_EQ(FrameTime::FrameCount(), 10);
  FrameDriver::RunFrames(4, 0.25);
  EXPECT_NEAR(FrameTime::UnscaledTime(), 2.0, 1e-6);
}

TEST_F(FrameDriverTest, RealTimeRunPacesAtTheTargetRateAndStops) {
  // The limits are a stop test, a number of frames and a number of seconds, with null or -1 for
  // none. The second case has no target rate and falls back to 60 per second: 0.49 s is 29.4
  // periods, so the 30th frame is the one that passes the limit.
  struct Case {
    int targetRate;
    FrameDriver::RealTimeLimits limits;
    int64_t frames;
    double delta;
  } cases[] = {
      {30, {nullptr, 6, -1}, 6, 1.0 / 30},
      {-1, {nullptr, -1, 0.49}, 30, 1.0 / 60},
      {20, {[] { return FrameTime::FrameCount() >= 3; }, -1, -1}, 3, 1.0 / 20},
  };
  for (const auto& c : cases) {
    // The frame count has to restart for each case, or the stop test that waits for frame 3 would
    // see the count of an earlier run.
    ResetForTests();
    auto manual = std::make_shared<ManualClock>();
    FrameDriver::SetClock(manual);
    FrameTime::SetTargetFrameRate(c.targetRate);
    int64_t ran = FrameDriver::RunRealTime(c.limits);
    EXPECT_EQ(ran, c.frames) << "rate " << c.targetRate;
    EXPECT_NEAR(FrameTime::UnscaledDeltaTime(), c.delta, 1e-6);
  }
}

TEST_F(FrameDriverTest, RealTimeRunDoesNotRushAfterALongFrame) {
  // A clock that jumps ahead once, as if one frame took a full second.
  struct StallClock : Clock {
    double now = 0;
    bool stalled = false;
    double Now() const override { return now; }
    // Waiting just moves the time to `t`, never backwards. The first wait past 0.05 also adds the
    // stall: a target of 0.1 ends at 1.1, which is the first delta expected below.
    void WaitUntil(double t) override {
      now = std::max(now, t);
      if (!stalled && now > 0.05) {
        stalled = true;
        now += 1.0;
      }
    }
  };
  auto clockPtr = std::make_shared<StallClock>();
  FrameDriver::SetClock(clockPtr);
  FrameTime::SetTargetFrameRate(10);
  std::vector<double> deltas;
  FrameDriver::AddPreFrameHook([&] { deltas.push_back(FrameTime::UnscaledDeltaTime()); });
  FrameDriver::RunRealTime({nullptr, 6, -1});
  ASSERT_EQ(deltas.size(), 6u);
  // After the stall, frames keep the normal period instead of running back to back.
  EXPECT_NEAR(deltas[0], 1.1, 1e-6);
  for (size_t i = 1; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], 0.1, 1e-6) << i;
}

TEST_F(FrameDriverTest, StopTestThatThrowsEndsTheRun) {
  int64_t ran = FrameDriver::RunRealTime({[]() -> bool { throw std::runtime_error("stop broke"); }, 5, -1});
  // The stop test is asked before the first frame. Its exception is logged and ends the run, so
  // none of the 5 allowed frames happens.
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(log().Contains("stop broke"));
}

}  // namespace
}  // namespace engine
