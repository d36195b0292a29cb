/*
 * Pins down how coroutine routines behave inside the engine's frame: when a started routine first
 * runs, at which point each kind of wait resumes, how nesting and exceptions travel, and what ends
 * a routine early. Most tests start a lambda on a Host component and step frames by hand. Host
 * writes its own frame steps into the same event list that routines write to, so one comparison
 * shows the order within a frame. The count of running routines shows whether ended ones were
 * really dropped.
 */
#include <stdexcept>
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

// Asks for both the frame and the late step, which act as markers around the point where routines
// resume.
struct Host : Component {
  Host() : Component(StepMask::Frame | StepMask::Late) {}
  Events events;
  void OnFrame() override { events.push_back("frame"); }
  void OnLateFrame() override { events.push_back("late"); }
  void Note(std::string e) { events.push_back(std::move(e)); }
  // Empties the list as it returns it, so each check sees only what happened since the previous
  // one.
  Events Take() { return std::exchange(events, {}); }
};

// Can be awaited without any base class; having IsDone() is enough. Tests flip the flag by hand to
// choose the frame in which the wait ends.
struct FakeOperation {
  bool done = false;
  bool IsDone() const { return done; }
};

class RoutineTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes before any object is created, so the host belongs to the freshly
    // prepared engine.
    EngineTest::SetUp();
    host = SceneObject::Create("host")->Add<Host>();
    Frame(0);  // the host's first frame is behind it
    host->Take();
  }
  Host* host = nullptr;
};

TEST_F(RoutineTest, StartsAtOnceAndResumesAfterPerFrameSteps) {
  // State is passed as a parameter, not captured: parameters are kept in the coroutine's frame,
  // while the lambda object dies at the end of this statement and captures would dangle at the
  // first resume. The other routines started here follow the same rule.
  host->StartRoutine([](Host* h) -> Routine {
    h->Note("start");
    co_await NextFrame{};
    h->Note("resumed");
    co_await EndOfFrame{};
    h->Note("end of frame");
  }(host));
  EXPECT_EQ(host->Take(), (Events{"start"}));
  Frame();
  // NextFrame resumes between the frame and late steps; EndOfFrame, awaited there, resumes after
  // the late step of the same frame.
  EXPECT_EQ(host->Take(), (Events{"frame", "resumed", "late", "end of frame"}));
  EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameFromInsideTheEndOfFramePhaseWaitsAFrame) {
  host->StartRoutine([](Host* h) -> Routine {
    co_await EndOfFrame{};
    h->Note("eof 1");
    // Awaited while the end-of-frame phase is already running. If it resumed in that same phase, a
    // loop around such a wait would never let the frame finish.
    co_await EndOfFrame{};
    h->Note("eof 2");
  }(host));
  Frame();
  EXPECT_EQ(host->Take(), (Events{"frame", "late", "eof 1"}));
  Frame();
  EXPECT_EQ(host->Take(), (Events{"frame", "late", "eof 2"}));
}

TEST_F(RoutineTest, WaitSecondsUsesScaledTimeAndRealSecondsDoNot) {
  int scaled = 0, real = 0;
  host->StartRoutine([](int* n) -> Routine {
    co_await WaitSeconds{0.1};
    ++*n;
  }(&scaled));
  host->StartRoutine([](int* n) -> Routine {
    co_await WaitRealSeconds{0.1};
    ++*n;
  }(&real));
  // Ten frames of 0.05 make 0.5 real seconds but no scaled time, so only the real wait of 0.1
  // ends.
  FrameTime::SetTimeScale(0);
  Frames(10, 0.05);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  FrameTime::SetTimeScale(1);
  // Scaled time starts to count only now: 0.05 is short of 0.1, and the next frame reaches it.
  Frame(0.05);
  EXPECT_EQ(scaled, 0);
  Frame(0.05);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, ZeroWaitsStillLastUntilTheNextFrame) {
  int n = 0;
  host->StartRoutine([](int* n) -> Routine {
    co_await WaitSeconds{0};
    ++*n;
  }(&n));
  EXPECT_EQ(n, 0);
  Frame();
  EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, ConditionsAndOperations) {
  FakeOperation op;
  auto shared = std::make_shared<FakeOperation>();
  bool flag = false;
  Events seen;
  // op, flag and seen are held by reference and must outlive the routine; shared is a copy, so the
  // routine itself keeps that operation alive.
  host->StartRoutine([](FakeOperation& op, std::shared_ptr<FakeOperation> shared, bool& flag,
                        Events& seen) -> Routine {
    co_await WaitUntil{[&flag] { return flag; }};
    seen.push_back("condition");
    co_await op;
    seen.push_back("operation");
    co_await shared;
    seen.push_back("shared operation");
    FakeOperation done{true};
    co_await done;  // already done: no suspension
    seen.push_back("done operation");
  }(op, shared, flag, seen));
  Frames(2);
  EXPECT_TRUE(seen.empty());
  flag = true;
  Frame();
  EXPECT_EQ(seen, (Events{"condition"}));
  op.done = true;
  Frame();
  EXPECT_EQ(seen, (Events{"condition", "operation"}));
  shared->done = true;
  Frame();
  // Two entries arrive in one frame because awaiting the finished operation continues without a
  // pause.
  EXPECT_EQ(seen, (Events{"condition", "operation", "shared operation", "done operation"}));
}

// Throws only after a suspension, so the failure comes up while a frame resumes the routine and
// not inside StartRoutine.
Routine Inner(Host* h, bool fail) {
  h->Note("inner start");
  co_await NextFrame{};
  if (fail) throw std::runtime_error("inner failed");
  h->Note("inner end");
}

// Has no end of its own; it goes away only when it is stopped or destroyed.
Routine Forever() {
  for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndOuterResumesWhenItEnds) {
  host->StartRoutine([](Host* h) -> Routine {
    h->Note("outer start");
    co_await Inner(h, false);
    h->Note("outer end");
  }(host));
  EXPECT_EQ(host->Take(), (Events{"outer start", "inner start"}));
  Frame();
  // The outer routine continues in the very frame in which the inner one ends, before the late
  // step, with no extra frame in between.
  EXPECT_EQ(host->Take(), (Events{"frame", "inner end", "outer end", "late"}));
}

TEST_F(RoutineTest, NestedExceptionReachesTheOuterRoutine) {
  host->StartRoutine([](Host* h) -> Routine {
    try {
      co_await Inner(h, true);
    } catch (const std::exception& e) {
      h->Note(std::string("caught ") + e.what());
    }
    co_await Inner(h, true);  // this one is not caught: the routine ends
    h->Note("unreachable");
  }(host));
  // The first frame throws into the catch and starts the second Inner, the second frame ends the
  // routine, and the third shows that nothing more happens.
  Frames(3);
  Events got = host->Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "caught inner failed"), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), "unreachable"), got.end());
  // Two exceptions were thrown but only the uncaught one is logged.
  EXPECT_EQ(log().Count("inner failed"), 1u);
  EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  int after = 0;
  host->StartRoutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
  }());
  host->StartRoutine([](int* n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++*n;
    }
  }(&after));
  Frames(3);
  EXPECT_TRUE(log().Contains(LogLevel::Exception, "routine broke"));
  // The neighbour advances in all three frames, including the one in which the first routine
  // throws.
  EXPECT_EQ(after, 3);
  EXPECT_EQ(detail::RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, ConditionThatThrowsEndsTheRoutine) {
  int calls = 0;
  host->StartRoutine([](int* calls) -> Routine {
    co_await WaitUntil{[calls]() -> bool {
      if (++*calls > 1) throw std::runtime_error("condition broke");
      return false;
    }};
  }(&calls));
  Frames(3);
  // The second call throws; a third would mean that a dead routine is still being polled.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log().Count("condition broke"), 1u);
  EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopsWithTheirObject) {
  struct Case {
    const char* how;
    std::function<void(SceneObject*, Component*)> stop;
  } cases[] = {
      {"destroy object", [](SceneObject* o, Component*) { DestroyImmediate(o); }},
      {"deferred destroy", [](SceneObject* o, Component*) { Destroy(o); }},
      {"destroy component", [](SceneObject*, Component* c) { DestroyImmediate(c); }},
      {"deactivate", [](SceneObject* o, Component*) { o->SetActive(false); }},
      {"deactivate parent", [](SceneObject* o, Component*) { o->Parent()->SetActive(false); }},
      {"stop all", [](SceneObject*, Component* c) { c->StopAllRoutines(); }},
  };
  for (const auto& c : cases) {
    // Each case gets a clean engine and its own parent and child, since the stop actions destroy
    // or deactivate them.
    ResetForTests();
    auto* parent = SceneObject::Create("parent");
    auto* o = SceneObject::Create("o", parent);
    auto* h = o->Add<Host>();
    int ticks = 0;
    // Lives in the coroutine's frame, so its destructor counts how often that frame is destroyed:
    // 0 would be a leak, 2 a double destruction.
    struct Guard {
      int* destroyed;
      ~Guard() { ++*destroyed; }
    };
    int frameDestroyed = 0;
    h->StartRoutine([](int* ticks, int* destroyed) -> Routine {
      Guard g{destroyed};
      for (;;) {
        co_await NextFrame{};
        ++*ticks;
      }
    }(&ticks, &frameDestroyed));
    Frame();
    // May destroy o and h, so from here on only the local counters are read.
    c.stop(o, h);
    Frames(3);
    SCOPED_TRACE(c.how);
    EXPECT_LE(ticks, 2);  // a deferred destroy lets the stopping frame run
    EXPECT_EQ(frameDestroyed, 1);  // the routine's locals were cleaned up
    EXPECT_EQ(detail::RunningRoutineCount(), 0u);
  }
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopRoutines) {
  int ticks = 0;
  host->StartRoutine([](int* n) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++*n;
    }
  }(&ticks));
  // Unlike deactivating the object, which ends its routines, this leaves them running.
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, StopAllFromInsideFinishesTheCurrentStep) {
  host->StartRoutine([](Host* h) -> Routine {
    co_await NextFrame{};
    h->StopAllRoutines();
    h->Note("after stop");  // the rest of this step still runs
    co_await NextFrame{};
    h->Note("never");
  }(host));
  host->StartRoutine([](Host* h) -> Routine {
    for (;;) {
      co_await NextFrame{};
      h->Note("other");
    }
  }(host));
  Frames(3);
  // "other" never appears: the second routine was due in the first frame too, but the first one,
  // started earlier, stopped it before its turn.
  EXPECT_EQ(host->Take(), (Events{"frame", "after stop", "late", "frame", "late", "frame", "late"}));
}

TEST_F(RoutineTest, StopOneByHandleAndAwaitAnother) {
  RoutineHandle worker = host->StartRoutine([](Host* h) -> Routine {
    // With frames of 0.02 this ends in the third frame, at 0.06, well inside the 0.1 run below.
    co_await WaitSeconds{0.05};
    h->Note("worker done");
  }(host));
  RoutineHandle idle = host->StartRoutine([]() -> Routine {
    for (;;) co_await NextFrame{};
  }());
  host->StartRoutine([](Host* h, RoutineHandle w) -> Routine {
    co_await w;
    h->Note("waiter saw it");
  }(host, worker));
  EXPECT_TRUE(worker);
  host->StopRoutine(idle);
  // The worker and the waiter remain; the idle routine is dropped at once, without a frame
  // passing.
  EXPECT_EQ(detail::RunningRoutineCount(), 2u);
  FrameDriver::RunFor(0.1, 0.02);
  Events got = host->Take();
  auto at = [&](const char* e) { return std::find(got.begin(), got.end(), e) - got.begin(); };
  ASSERT_LT(at("worker done"), static_cast<long>(got.size()));
  EXPECT_LT(at("worker done"), at("waiter saw it"));
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  host->GetSceneObject()->SetActive(false);
  bool ran = false;
  RoutineHandle h = host->StartRoutine([](bool* ran) -> Routine {
    *ran = true;
    // Makes the lambda a coroutine, as it has no co_await.
    co_return;
  }(&ran));
  EXPECT_FALSE(h);
  // The lambda is called before StartRoutine can refuse, so this holds only because a Routine's
  // body does not begin until it is started.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "routine not started"));
}

TEST_F(RoutineTest, ResetDestroysSuspendedRoutines) {
  int destroyed = 0;
  struct Guard {
    int* n;
    ~Guard() { ++*n; }
  };
  host->StartRoutine([](int* n) -> Routine {
    Guard g{n};
    // Suspends inside a nested routine, so the reset has to clean up the outer frame, which holds
    // the guard, as well as the inner one.
    co_await Forever();
  }(&destroyed));
  ResetForTests();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
