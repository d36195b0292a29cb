/*
 * Runs components through scripted frames and compares what they did with the order and number of
 * steps the frame loop is held to. Recorder components append "label.step" strings to one shared
 * journal, which is emptied before each test and by every Take, so a comparison covers only the
 * events since the last one. Other tests count steps through small local components or read the
 * step counts of FrameDriver. The delta given to Frame decides how many fixed steps fall due, so
 * each test picks it on purpose.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "tests/platform/engine/lifecycle_recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Events = std::vector<std::string>;

class LifecycleTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is reached through a free function and outlives a test, so entries left by an
    // earlier one would spoil the first comparison.
    Journal().clear();
  }
  // Moves the events out and leaves an empty journal in one step. A call whose result is dropped
  // therefore discards the start-up events.
  Events Take() { return std::exchange(Journal(), {}); }
};

// A frame delta below the fixed step keeps fixed steps out of the way.
constexpr double kShort = 0.005;

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
  auto* o = SceneObject::Create("o");
  auto* r = o->Add<Recorder>("r");
  EXPECT_EQ(Take(), (Events{"r.create", "r.enable"}));
  // At 0.02 each of these frames is one whole fixed step long, so a missing "r.fixed" comes from
  // the component's state and not from a short delta.
  Frame(0.02);
  EXPECT_EQ(Take(), (Events{"r.first", "r.frame", "r.late"}));  // fixed starts after the first frame
  Frame(0.02);
  EXPECT_EQ(Take(), (Events{"r.fixed", "r.frame", "r.late"}));
  r->SetEnabled(false);
  Frame(0.02);
  EXPECT_EQ(Take(), (Events{"r.disable"}));
  r->SetEnabled(true);
  Frame(kShort);
  EXPECT_EQ(Take(), (Events{"r.enable", "r.frame", "r.late"}));  // no second first-frame step
  // An enabled component gets its disable before its destroy.
  DestroyImmediate(o);
  EXPECT_EQ(Take(), (Events{"r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
  auto* o = SceneObject::Create("o");
  o->SetActive(false);
  auto* r = o->Add<Recorder>("r");
  r->SetEnabled(false);
  EXPECT_TRUE(Take().empty());
  // On an inactive object even the create callback is held back; activation releases it, while
  // enable still waits for the component's own flag.
  o->SetActive(true);
  EXPECT_EQ(Take(), (Events{"r.create"}));
  Frame(kShort);
  EXPECT_TRUE(Take().empty());
  // No "r.disable" is expected here, because enable never ran: the two callbacks stay paired.
  DestroyImmediate(o);
  EXPECT_EQ(Take(), (Events{"r.destroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsNextFrame) {
  struct Spawner : Component {
    Spawner() : Component(StepMask::Frame) {}
    bool spawned = false;
    void OnFrame() override {
      // Without the flag every frame would add another Recorder, and the second comparison would
      // also hold its create and enable.
      if (!spawned) {
        spawned = true;
        GetSceneObject()->Add<Recorder>("late");
      }
    }
  };
  auto* o = SceneObject::Create("o");
  o->Add<Spawner>();
  // Create and enable run within Add, but the newcomer gets neither a frame step nor the late step
  // still to come in this same frame.
  Frame(kShort);
  EXPECT_EQ(Take(), (Events{"late.create", "late.enable"}));
  Frame(kShort);
  EXPECT_EQ(Take(), (Events{"late.first", "late.frame", "late.late"}));
}

TEST_F(LifecycleTest, ComponentsRunInTheOrderTheyWereEnabled) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  // The component on b is added first although object a is older, so the expected "b, a" can only
  // come from the order of enabling.
  b->Add<Recorder>("b", StepMask::Frame);
  a->Add<Recorder>("a", StepMask::Frame);
  Frame(kShort);
  Take();
  Frame(kShort);
  EXPECT_EQ(Take(), (Events{"b.frame", "a.frame"}));
}

TEST_F(LifecycleTest, ExceptionsAreLoggedAndTheFrameGoesOn) {
  // Throws only from the callback that `where` names, so each turn of the loop below breaks one
  // step and leaves the other seven quiet.
  struct Faulty : Component {
    std::string where;
    explicit Faulty(std::string w) : where(std::move(w)) {}
    void Fail(const char* step) {
      if (where == step) throw std::runtime_error(std::string("boom in ") + step);
    }
    void OnCreate() override { Fail("create"); }
    void OnEnable() override { Fail("enable"); }
    void OnFirstFrame() override { Fail("first"); }
    void OnFrame() override { Fail("frame"); }
    void OnLateFrame() override { Fail("late"); }
    void OnFixedStep() override { Fail("fixed"); }
    void OnDisable() override { Fail("disable"); }
    void OnDestroy() override { Fail("destroy"); }
  };
  // An int is not a std::exception, so a handler for that type alone would let it escape from the
  // frame.
  struct NonStd : Component {
    void OnFrame() override { throw 42; }
  };
  for (const char* step : {"create", "enable", "first", "frame", "late", "fixed", "disable", "destroy"}) {
    // SetUp runs once per test and not once per turn, so each turn has to clear the scene, the log
    // and the journal itself.
    ResetForTests();
    log().Clear();
    Journal().clear();
    auto* o = SceneObject::Create("o");
    o->Add<Faulty>(step);
    o->Add<Recorder>("after", StepMask::Frame);
    // The 0.02 delta matters for the "fixed" turn: with a shorter one the faulty step might not
    // fall due.
    Frames(3, 0.02);
    // The "disable" and "destroy" faults are thrown only here, so the log can be read only after
    // this call.
    DestroyImmediate(o);
    SCOPED_TRACE(step);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, std::string("boom in ") + step));
    // The neighbour ran its own steps in every frame after the first.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after.frame"), 3);
  }
  auto* o = SceneObject::Create("o");
  o->Add<NonStd>();
  Frames(2, kShort);
  // Two frames give two entries, so a component that throws keeps its place in the frame pass.
  EXPECT_EQ(log().Count("unknown exception"), 2u);
}

TEST_F(LifecycleTest, DefaultStepsAreDetectedAndDropped) {
  // Names no step mask, so nothing tells the driver up front that only the frame step is
  // overridden. The counts after three frames show that the late and fixed steps are no longer
  // registered.
  struct OnlyFrame : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
  };
  auto* o = SceneObject::Create("o");
  auto* c = o->Add<OnlyFrame>();
  o->Add<Recorder>("none", StepMask::None);
  Frames(3, 0.02);
  EXPECT_EQ(c->frames, 3);
  EXPECT_EQ(FrameDriver::FrameStepCount(), 1u);
  EXPECT_EQ(FrameDriver::LateStepCount(), 0u);
  EXPECT_EQ(FrameDriver::FixedStepCount(), 0u);
  c->SetEnabled(false);
  // The fall of the count is read after a frame has passed, its rise directly after SetEnabled.
  Frame();
  EXPECT_EQ(FrameDriver::FrameStepCount(), 0u);
  c->SetEnabled(true);
  EXPECT_EQ(FrameDriver::FrameStepCount(), 1u);
}

TEST_F(LifecycleTest, DisablingAnotherComponentMidPassSkipsIt) {
  struct Switch : Component {
    Component* target = nullptr;
    Switch() : Component(StepMask::Frame) {}
    void OnFrame() override { target->SetEnabled(false); }
  };
  auto* o = SceneObject::Create("o");
  auto* s = o->Add<Switch>();
  // The victim is added after Switch and so comes later in the pass. Its first-frame step has
  // already run when Switch turns it off, which is why "victim.first" is expected and
  // "victim.frame" is not.
  s->target = o->Add<Recorder>("victim", StepMask::Frame);
  Frame(kShort);
  EXPECT_EQ(Take(), (Events{"victim.create", "victim.enable", "victim.first", "victim.disable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  // The expected count is the sum of the deltas times the scale, divided by 0.02 and rounded down,
  // up to the cap. A delta of 0.05 gives 2.5 and so 2 steps; three frames of 1/60 also add up to
  // 0.05 and give 2; 0.02 at scale 2 counts as 0.04 and gives 2.
  struct Case {
    float timeScale;
    std::vector<double> deltas;
    int expectedSteps;
  } cases[] = {
      {1, {0.02}, 1},
      {1, {0.01, 0.01}, 1},
      {1, {0.019}, 0},
      {1, {0.05}, 2},
      {1, {1.0 / 60, 1.0 / 60, 1.0 / 60}, 2},
      {0.5f, {0.04}, 1},
      {2, {0.02}, 2},
      {0, {0.5, 0.5}, 0},
      {1, {10.0}, FrameTime::kMaxFixedStepsPerFrame},  // a long stall is not caught up
  };
  struct Count : Component {
    int* steps;
    explicit Count(int* s) : Component(StepMask::Fixed), steps(s) {}
    void OnFixedStep() override {
      ++*steps;
      // Inside a fixed step the delta reads as the step length, whatever the time scale or the
      // length of the frame.
      EXPECT_FLOAT_EQ(FrameTime::DeltaTime(), 0.02f);
    }
  };
  for (const auto& c : cases) {
    ResetForTests();
    int steps = 0;
    // The component keeps the address of this turn's local, so no frame may run after the turn has
    // ended.
    SceneObject::Create("o")->Add<Count>(&steps);
    Frame(0);  // the first frame starts it
    steps = 0;
    FrameTime::SetTimeScale(c.timeScale);
    for (double d : c.deltas) Frame(d);
    EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.timeScale << ", first delta " << c.deltas[0];
  }
}

TEST_F(LifecycleTest, FixedStepHooksRunAfterTheComponentsInEachStep) {
  Events events;
  struct Fixed : Component {
    Events* out;
    explicit Fixed(Events* e) : Component(StepMask::Fixed), out(e) {}
    void OnFixedStep() override { out->push_back("component"); }
  };
  SceneObject::Create("o")->Add<Fixed>(&events);
  Frame(0);  // the first frame starts it
  int hook = FrameDriver::AddFixedStepHook([&] { events.push_back("hook"); });
  // Two steps are due. The alternating order shows that the hook belongs to each step and does not
  // wait until all of them are done.
  Frame(0.04);
  EXPECT_EQ(events, (Events{"component", "hook", "component", "hook"}));
  FrameTime::SetTimeScale(0);
  Frame(0.04);
  EXPECT_EQ(events.size(), 4u);  // no fixed steps while paused
  FrameTime::SetTimeScale(1);
  FrameDriver::RemoveFixedStepHook(hook);
  // With the hook still registered the last entry would be "hook".
  Frame(0.02);
  EXPECT_EQ(events.back(), "component");
}

TEST_F(LifecycleTest, StallDropsTheExcessSoLaterFramesAreNormal) {
  int steps = 0;
  struct Count : Component {
    int* steps;
    explicit Count(int* s) : Component(StepMask::Fixed), steps(s) {}
    void OnFixedStep() override { ++*steps; }
  };
  SceneObject::Create("o")->Add<Count>(&steps);
  Frame(0.001);
  // Five seconds hold 250 fixed steps, far more than one frame may run. If the rest were kept, the
  // next short frame would work through it.
  Frame(5.0);
  steps = 0;
  Frame(0.02);
  // One step is due for 0.02; the bound of two leaves room for a partial step carried over.
  EXPECT_LE(steps, 2);
}

TEST_F(LifecycleTest, DestroyFromOwnStepIsSafe) {
  struct SelfDestruct : Component {
    // The mask includes the late step, so one would be due in this very frame if destruction did
    // not cancel it.
    SelfDestruct() : Component(StepMask::Frame | StepMask::Late) {}
    void OnFrame() override { DestroyImmediate(GetSceneObject()); }
    void OnLateFrame() override { ADD_FAILURE() << "late step after destroy"; }
  };
  auto* o = SceneObject::Create("o");
  o->Add<SelfDestruct>();
  o->Add<Recorder>("sibling", StepMask::Frame);
  Frame(kShort);
  // The sibling goes down with the object before its turn in the pass: no frame step, yet exactly
  // one destroy.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "sibling.frame"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "sibling.destroy"), 1);
  EXPECT_TRUE(SceneObject::Roots().empty());
}

}  // namespace
}  // namespace engine
