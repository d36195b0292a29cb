/*
 * Drives the timer manager on a manual clock and checks when each callback runs and when a
 * finished or cancelled timer leaves the manager. A test registers timers through Delay, Loop or
 * Add, moves time with Frame, Frames or FrameTo, then compares recorded clock times, call counts
 * and UsedCount. Delay starts by itself, while Loop hands back a waiting timer that needs Play, so
 * setters chained before Play take effect from its first step. Most steps are binary fractions
 * such as 0.25 or 0.125, which keeps the summed times exact and lets them be compared for
 * equality.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/frame_time.h"
#include "tests/runtime/timers_fixture.h"

namespace timers_test {
namespace {

using Core::Timers::Timer;
using Core::Timers::TimerManager;

using TimerServiceTest = TimersTest;

TEST_F(TimerServiceTest, DelayOfZeroFiresInsideTheCallAndIsRemovedNextFrame) {
  Owner owner;
  int calls = 0;
  float ratio = -1;
  // A delay of 0 runs its callback before Delay returns, so calls is already 1 on the next line.
  // The record stays registered until the following frame removes it, without a second call.
  auto t = timers().Delay(&owner, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(timers().UsedCount(), 1);
  Frame(0.25);
  EXPECT_EQ(timers().UsedCount(), 0);
  EXPECT_EQ(calls, 1);

  // A pass of no time reports a complete ratio, never NaN.
  auto zero = timers().Loop(&owner, 0, nullptr, 1);
  // Play makes the first step at once, so the update callback has to be attached before it. With a
  // pass time of 0 the ratio would be 0 / 0, and the test pins it to 1.
  zero->SetOnUpdate([&](float r) { ratio = r; }).Play();
  EXPECT_EQ(ratio, 1.0f);
  EXPECT_EQ(zero->GetRatioComplete(), 1.0f);
  EXPECT_EQ(zero->GetRatioRemaining(), 0.0f);
}

TEST_F(TimerServiceTest, NaNOrInfiniteTimesAreRefusedAndRegisterNothing) {
  Owner owner;
  // Both entry points must throw before they take a slot, which the final count of 0 confirms for
  // all three values.
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    EXPECT_THROW(timers().Delay(&owner, bad, [] {}), std::invalid_argument);
    EXPECT_THROW(timers().Add<float>(&owner, 0.0f, 1.0f, bad, [](float, float) {}), std::invalid_argument);
  }
  EXPECT_EQ(timers().UsedCount(), 0);
}

// Timers run on real time: a time scale of 0 does not hold them.
class DelayOnRealTime : public TimersTest, public ::testing::WithParamInterface<float> {};

TEST_P(DelayOnRealTime, FiresOnceOnTheFirstStepAtOrAfterTwoSeconds) {
  engine::FrameTime::SetTimeScale(GetParam());
  std::vector<double> at;
  timers().Delay(nullptr, 2, [&] { at.push_back(clock().Now()); });
  // Twelve steps of 0.25 s reach 3 s. The delay is due on the eighth, and the four after it would
  // expose a second call.
  for (int i = 0; i < 12; ++i) Frame(0.25);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(at[0], 2.0);
}
INSTANTIATE_TEST_SUITE_P(TimeScales, DelayOnRealTime, ::testing::Values(1.0f, 0.0f));

TEST_F(TimerServiceTest, ScaledTimerStandsStillAtTimeScaleZero) {
  engine::FrameTime::SetTimeScale(0);
  int calls = 0;
  // Following the time scale has to be asked for with SetIgnoreTimeScale(false). The 4 s of frames
  // below would otherwise be ample for the 1 s pass.
  timers().Loop(nullptr, 1, [&] { ++calls; }, 1)->SetIgnoreTimeScale(false).Play();
  Frames(8, 0.5);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimerServiceTest, LoopCarriesOvershootButDropsMoreThanAPass) {
  std::vector<double> at;
  auto t = timers().Loop(nullptr, 1, [&] { at.push_back(clock().Now()); });
  t->Play();  // starts at 0
  FrameTo(1.25);  // 0.25 late: the carry shortens the next pass
  ASSERT_EQ(at.size(), 1u);
  EXPECT_FLOAT_EQ(t->PausePassedTime(), 0.25f);
  // The pass that began at 1.25 already holds 0.25 s, so it is due at 1.25 + 0.75 = 2.0. At 1.875
  // it must still wait.
  FrameTo(1.875);
  EXPECT_EQ(at.size(), 1u);
  FrameTo(2.0);
  ASSERT_EQ(at.size(), 2u);

  // The pass begun at 2.0 was due at 3.0, so a frame at 4.5 passes that by more than a whole pass.
  // One call is made instead of two, and the next pass counts from 4.5, due at 5.5.
  FrameTo(4.5);  // 2.5 s late: one pass only, next starts without carry
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(t->PausePassedTime(), 0.0f);
  FrameTo(5.375);
  EXPECT_EQ(at.size(), 3u);
  FrameTo(5.5);
  EXPECT_EQ(at.size(), 4u);
}

// One loop count with the calls expected once the loop has run out. A count of 1 expects no
// all-end call, although the callback is passed to Loop in that case too.
struct LoopCountCase {
  int count;
  int stepEnds;
  int allEnds;
};

void PrintTo(const LoopCountCase& c, std::ostream* os) { *os << "count " << c.count; }

class LoopCounts : public TimersTest, public ::testing::WithParamInterface<LoopCountCase> {};

TEST_P(LoopCounts, CallsStepEndPerPassAndAllEndAfterTheLastOfACountedLoop) {
  int stepEnds = 0, allEnds = 0;
  std::vector<std::string> order;
  timers()
      .Loop(nullptr, 1, [&] { ++stepEnds; order.push_back("f"); }, GetParam().count,
            [&] { ++allEnds; order.push_back("g"); })
      ->Play();
  // Six seconds are twice what three passes of 1 s need, which leaves frames for extra calls to
  // show up and for the finished timer to be removed.
  Frames(12, 0.5);
  EXPECT_EQ(stepEnds, GetParam().stepEnds);
  EXPECT_EQ(allEnds, GetParam().allEnds);
  // The order can only be checked where an all-end call is expected. It must come after the step
  // end of the last pass, so it is the last entry.
  if (allEnds) {
    EXPECT_EQ(order.back(), "g");
  }
  EXPECT_EQ(timers().UsedCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Counts, LoopCounts,
                         ::testing::Values(LoopCountCase{1, 1, 0}, LoopCountCase{3, 3, 1}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.count); });

TEST_F(TimerServiceTest, UpdateIntervalBucketsDelayTheCompletionToTheNextBucket) {
  // A 1 s pass with updates every 0.375 s, stepped every 0.125 s: updates on
  // the first step of each bucket; at 1.0 s the bucket is unchanged, so the
  // pass completes on the first step of the next bucket.
  std::vector<double> updates;
  double endAt = -1;
  auto t = timers().Loop(nullptr, 1, [&] { endAt = clock().Now(); }, 1);
  t->SetUpdateInterval(0.375f).SetOnUpdate([&](float) { updates.push_back(clock().Now()); }).Play();
  for (int i = 0; i < 12; ++i) Frame(0.125);
  // The entry at 0 comes from the step made inside Play. Later ones mark a new bucket: 1.0 / 0.375
  // is 2.67, still in bucket 2 like 0.75, while 1.125 / 0.375 is exactly 3. That is why the 1 s
  // pass ends at 1.125.
  EXPECT_EQ(updates, (std::vector<double>{0, 0.375, 0.75, 1.125}));
  EXPECT_EQ(endAt, 1.125);
}

// PlayOnStart puts one step end ahead of everything else. Play then makes a first step with update
// and option, and the frame at 1.0 repeats both before the closing step end and all end. Set
// through SetOnAllEnd, the all-end callback runs even for a loop count of 1, unlike one passed to
// Loop.
TEST_F(TimerServiceTest, CallbacksOfOneStepComeInOrder) {
  std::vector<std::string> order;
  auto t = timers().Add<float>(nullptr, 0, 1, 1, [&](float, float) { order.push_back("option"); });
  t->SetOnUpdate([&](float) { order.push_back("update"); })
      .SetOnStepEnd([&] { order.push_back("stepEnd"); })
      .SetLoopCount(1, LoopType::Restart)
      .SetOnAllEnd([&] { order.push_back("allEnd"); })
      .PlayOnStart()
      .Play();
  FrameTo(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"stepEnd", "update", "option", "update", "option", "stepEnd",
                                             "allEnd"}));
}

// What the caller's variable holds before Cancel, what it must hold afterwards, and whether the
// timer was stopped.
struct CancelCase {
  const char* name;
  int holding;  // 0, -1, or 1 for "the live id"
  bool twice;
  int leftInVariable;
  bool stopped;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelThroughVariable : public TimersTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelThroughVariable, ActsOnlyOnALiveId) {
  const CancelCase& c = GetParam();
  int calls = 0;
  auto t = timers().Delay(nullptr, 1, [&] { ++calls; });
  int var = c.holding == 1 ? t->id : c.holding;
  // Cancel takes the variable by reference and writes -1 into it once a live id is cancelled. A
  // second call then sees -1 and does nothing, whereas a variable holding 0 stays 0.
  timers().Cancel(var);
  if (c.twice) timers().Cancel(var);
  EXPECT_EQ(var, c.leftInVariable);
  Frames(4, 0.5);
  EXPECT_EQ(calls, c.stopped ? 0 : 1);
}
INSTANTIATE_TEST_SUITE_P(Variables, CancelThroughVariable,
                         ::testing::Values(CancelCase{"zero", 0, false, 0, false},
                                           CancelCase{"minusOne", -1, false, -1, false},
                                           CancelCase{"liveId", 1, false, -1, true},
                                           CancelCase{"liveIdTwice", 1, true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerServiceTest, CancelByOwnerStopsAllItsTimersAlsoInTheLastTwoSlots) {
  Owner other, mine;
  int otherCalls = 0, myCalls = 0;
  timers().Delay(&other, 1, [&] { ++otherCalls; });
  timers().Delay(&mine, 1, [&] { ++myCalls; });
  timers().Delay(&mine, 1, [&] { ++myCalls; });
  // Removing a timer moves the last one into the freed slot. With both timers of this owner at the
  // end, removing the first brings the second into its place, and a scan that stepped on without
  // looking there again would leave it alive.
  timers().Cancel(&mine);
  EXPECT_EQ(timers().UsedCount(), 1);
  // A null owner matches nothing here: the other owner's timer stays and still fires. The cast
  // selects the overload that takes an owner.
  timers().Cancel(static_cast<const IObjectNull*>(nullptr));
  Frames(4, 0.5);
  EXPECT_EQ(myCalls, 0);
  EXPECT_EQ(otherCalls, 1);
}

TEST_F(TimerServiceTest, DeadOwnerDropsARunningTimerButAPausedOneWaits) {
  Owner owner;
  int calls = 0;
  auto running = timers().Delay(&owner, 1, [&] { ++calls; });
  // A paused timer is not asked about its owner, so it outlives the frame that drops the running
  // one. Resume lets it step again, and that step finds the owner gone and removes it without a
  // call.
  auto paused = timers().Loop(&owner, 1, [&] { ++calls; }, 1);  // registered, never played
  owner.gone = true;
  Frame(0.5);
  EXPECT_EQ(timers().UsedCount(), 1);
  EXPECT_EQ(timers().Timers()[0], paused);
  paused->Resume();
  Frames(4, 0.5);
  EXPECT_EQ(timers().UsedCount(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimerServiceTest, OwnerThatIsADestroyedEngineObjectCountsAsGone) {
  struct OwnerComponent : engine::Component, IObjectNull {
    // IsNull keeps answering false, so only the engine's own record of the destroyed component can
    // stop this timer.
    bool IsNull() override { return false; }
  };
  auto* holder = engine::SceneObject::Create("Owner");
  auto* owner = holder->Add<OwnerComponent>();
  int calls = 0;
  timers().Delay(owner, 1, [&] { ++calls; });
  engine::DestroyImmediate(holder);
  Frames(4, 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(timers().UsedCount(), 0);
}

TEST_F(TimerServiceTest, PausedTimerThatWasCancelledIsStillDropped) {
  auto t = timers().Loop(nullptr, 1, [] {});
  int id = t->id;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // Cancel on the record only marks it, and the slot is freed by the next pass. That pass has to
  // notice the mark on a paused timer too, or the slot would stay taken.
  t->Cancel();
#pragma GCC diagnostic pop
  EXPECT_TRUE(t->IsPaused());
  Frame(0.5);
  EXPECT_EQ(timers().UsedCount(), 0);
  EXPECT_EQ(timers().Find(id), nullptr);
}

// A pass skips timers that are only waiting; whatever changes such a timer
// between frames or from another timer's callback is seen on its next step.
TEST_F(TimerServiceTest, WaitingTimersSeeEveryChangeOnTheirNextStep) {
  // One change made to a waiting timer, with the calls expected in the two frames after it and the
  // number of timers left in the end.
  struct Case {
    const char* name;
    std::function<void(Timer&, int& calls)> change;
    int callsAfterTwoFrames;
    int live;
  };
  const Case cases[] = {
      {"update callback attached", [](Timer& t, int& calls) { t.SetOnUpdate([&calls](float) { ++calls; }); }, 2, 1},
      {"value option attached",
       [](Timer& t, int& calls) { t.SetOptionUpdate<float>(0, 1, [&calls](float, float) { ++calls; }); }, 2, 1},
      {"cancelled through the record",
       [](Timer& t, int&) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
         t.Cancel();
#pragma GCC diagnostic pop
       },
       0, 0},
      {"paused", [](Timer& t, int&) { t.Pause(); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Callbacks left from the previous case refer to its calls variable, which ended with the loop
    // body. They have to be dropped before another frame runs.
    timers().ResetSingleton();
    int calls = 0;
    // A pass of 100 s without callbacks cannot finish during the test, so the calls counted below
    // come from the change alone.
    auto waiting = timers().Loop(nullptr, 100, nullptr);
    waiting->Play();
    Frames(2, 0.25);  // now skipped by the pass
    // Changed from another timer's callback, during a pass.
    timers().Delay(nullptr, 0.25f, [&] { c.change(*waiting, calls); });
    // The delay fires in this frame and makes the change. The two expected calls belong to the two
    // frames after it, so the changing frame itself adds none.
    Frame(0.25);
    Frames(2, 0.25);
    EXPECT_EQ(calls, c.callsAfterTwoFrames);
    EXPECT_EQ(timers().UsedCount(), c.live);
  }
}

TEST_F(TimerServiceTest, CancellingARecordThatIsNoLongerRegisteredIsLogged) {
  auto t = timers().Loop(nullptr, 1, [] {});
  int id = t->id;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  t->Cancel();
#pragma GCC diagnostic pop
  // The id still leads to the record, but the record is already cancelled. The call logs an error
  // instead of cancelling twice, and still sets the variable to -1.
  timers().Cancel(id);  // still under its id until the next pass, but marked
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "can not Cancel timer index:-1"));
  EXPECT_EQ(id, -1);
}

TEST_F(TimerServiceTest, PauseAndResumeKeepTheTimeAlreadySpent) {
  std::vector<double> at;
  auto t = timers().Loop(nullptr, 1, [&] { at.push_back(clock().Now()); });
  t->Play();
  FrameTo(0.25);
  timers().Pause(t->id);
  EXPECT_FLOAT_EQ(t->PausePassedTime(), 0.25f);
  FrameTo(10.25);
  EXPECT_TRUE(at.empty());
  timers().Resume(t->id);
  // Of the 1 s pass, 0.25 s was spent before the pause, so resuming at 10.25 leaves 0.75 s and the
  // pass is due at 11.0. The ten paused seconds do not count.
  FrameTo(10.875);
  EXPECT_TRUE(at.empty());
  FrameTo(11.0);
  EXPECT_EQ(at, (std::vector<double>{11.0}));
  timers().Pause(12345);  // unknown ids are ignored
}

TEST_F(TimerServiceTest, PauseAndResumeLinesWhenShown) {
  timers().SetIsShowLog(true);
  auto t = timers().Loop(nullptr, 1, [] {});
  t->Play();
  FrameTo(0.25);
  t->Pause();
  FrameTo(1.0);
  t->Resume();
  timers().SetIsShowLog(false);
  // The id 65536 is slot 0 with counter 1 in the upper bits, 0 | (1 << 16). In the second line the
  // end time is the resume time plus what was left, 1 + 0.75.
  EXPECT_TRUE(log().Contains(" Pause id:65536 index:0 startTime:0 curTime:0.25 passedTime:0.25  "));
  EXPECT_TRUE(log().Contains("Resume id:65536 index:0 startTime:1 endTime:1.75 remainTime:0.75 "));
}

TEST_F(TimerServiceTest, DelayPhaseOfATimerWithoutPassTimeStillWaits) {
  std::vector<double> at;
  auto t = timers().Loop(nullptr, 0, [&] { at.push_back(clock().Now()); }, 1);
  // Neither the pass time of 0 nor PlayOnStart may fire before the delay of 1 s is over. Only the
  // time of the first call is checked, not how many calls follow.
  t->SetDelay(1).PlayOnStart().Play();
  EXPECT_TRUE(at.empty());
  FrameTo(0.5);
  EXPECT_TRUE(at.empty());
  FrameTo(1.0);
  ASSERT_FALSE(at.empty());
  EXPECT_EQ(at[0], 1.0);
}

TEST_F(TimerServiceTest, LimitOfLiveTimersRefusesTheNextRequestWithADetachedRecord) {
  Log::IsCanLog = false;
  int fired = 0;
  timers().Delay(nullptr, 1, [&] { ++fired; });
  // The count starts at 1 because the delay above already holds a slot. The loops are never
  // played, so they only fill the manager up to its limit.
  for (int i = 1; i < TimerManager::kMaxTimers; ++i) timers().Loop(nullptr, 1, nullptr);
  EXPECT_EQ(timers().UsedCount(), 32768);

  int refusedCalls = 0;
  // A delay of 0 would normally fire inside the call. A refused one must not, and its record
  // carries -1 as id and index, so playing it later has no effect either.
  auto refused = timers().Delay(nullptr, 0, [&] { ++refusedCalls; });
  EXPECT_EQ(refused->id, -1);
  EXPECT_EQ(refused->index(), -1);
  EXPECT_EQ(refused->LoopCount(), 0);
  EXPECT_EQ(refusedCalls, 0);
  EXPECT_EQ(timers().UsedCount(), 32768);
  refused->Play();
  Frame(1.0);
  EXPECT_EQ(refusedCalls, 0);
  EXPECT_EQ(fired, 1);
  Frame(0.5);  // the finished delay is removed on its next step
  EXPECT_EQ(timers().UsedCount(), 32767);
  for (const auto& t : timers().Timers()) EXPECT_NE(t, refused);
}

TEST_F(TimerServiceTest, TimerCancelledInItsOwnCallbackNeverSharesItsRecordWithANewOne) {
  int followUps = 0;
  int firstId = 0;
  TimerManager::TimerPtr followUp;
  auto first = timers().Delay(nullptr, 1, [&] {
    // firstId is captured by reference because the id is known only after Delay returns. If the
    // record went back to the pool while its callback still ran, the Delay below could be given
    // the same record, and the rest of the old step would then act on the new timer.
    timers().Cancel(firstId);
    followUp = timers().Delay(nullptr, 1, [&] { ++followUps; });
  });
  firstId = first->id;
  FrameTo(1.0);
  ASSERT_TRUE(followUp);
  EXPECT_NE(followUp.get(), first.get());
  FrameTo(2.0);
  EXPECT_EQ(followUps, 1);
}

TEST_F(TimerServiceTest, IdsSkipLiveIdsAfterTheCounterWraps) {
  Log::IsCanLog = false;
  // X takes slot 0 (counter 1), A slot 1 (counter 2); cancelling X moves A to
  // slot 0, so new timers register in slot 1 and the counter comes round to
  // A's id (slot 1, counter 2).
  int xId = timers().Loop(nullptr, 1, nullptr)->id;
  int aCalls = 0;
  auto a = timers().Delay(nullptr, 1, [&] { ++aCalls; });
  int aId = a->id;
  timers().Cancel(xId);
  ASSERT_EQ(a->index(), 0);
  std::vector<int> seen;
  // Each round registers in slot 1 and frees it again, so only the counter part of the id changes.
  // A moved to slot 0 but keeps the id it got in slot 1, which is the one that must not be handed
  // out twice.
  for (uint32_t i = 0; i < TimerManager::kMaxCounter; ++i) {
    int id = timers().Loop(nullptr, 1, nullptr)->id;
    EXPECT_NE(id, aId);
    seen.push_back(id);
    timers().Cancel(id);
  }
  EXPECT_EQ(seen.front(), 1 | (3 << 16));
  EXPECT_EQ(seen.back(), 1 | (3 << 16));  // 1 and 2 were skipped past
  FrameTo(1.0);
  EXPECT_EQ(aCalls, 1);
}

TEST_F(TimerServiceTest, ThrowingCallbackIsLoggedAndTheOtherTimersRun) {
  int calls = 0;
  timers().Delay(nullptr, 1, [] { throw std::runtime_error("script failed"); });
  timers().Delay(nullptr, 1, [&] { ++calls; });
  // Both timers are due in this frame, and the one that throws was registered first, so its
  // exception must not end the pass. A log count of 1 at the end shows that it is not run again.
  FrameTo(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "script failed"));
  FrameTo(1.5);
  EXPECT_EQ(timers().UsedCount(), 0);
  EXPECT_EQ(log().Count("script failed"), 1u);
}

TEST_F(TimerServiceTest, CallbackMayReplaceItselfWhileRunning) {
  std::vector<std::string> seen;
  auto t = timers().Loop(nullptr, 1, nullptr, 3);
  // The callback replaces the function object that is being executed, so the manager has to keep
  // the running one alive until it returns. The raw pointer avoids a record that holds a shared
  // pointer to itself.
  t->SetOnStepEnd([&, raw = t.get()] {
     seen.push_back("first");
     raw->SetOnStepEnd([&] { seen.push_back("second"); });
   }).Play();
  Frames(6, 0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TimerServiceTest, FinishedRecordsAreReusedFromThePool) {
  auto first = timers().Delay(nullptr, 0, [] {});
  Timer* record = first.get();
  // The test lets go of its own reference before the frame that pools the record. The raw pointer
  // is kept only to compare addresses.
  first.reset();
  Frame(0.5);  // removed and pooled
  EXPECT_EQ(Core::Pool::PoolData::Singleton().GetCurCount<Timer>(), 1);
  auto second = timers().Loop(nullptr, 1, nullptr);
  EXPECT_EQ(second.get(), record);
  // A reused record must show nothing of its former use as a finished delay: it waits for Play
  // again and has the loop count of a Loop called without one.
  EXPECT_TRUE(second->IsPaused());
  EXPECT_EQ(second->LoopCount(), -1);
  EXPECT_TRUE(log().Contains("CSCodeTag:缓存对象 入栈：Core.Timers.Timer "));
  EXPECT_TRUE(log().Contains("CSCodeTag:缓存对象 出栈：Core.Timers.Timer "));
}

TEST_F(TimerServiceTest, ResetCancelsEverything) {
  int calls = 0;
  timers().Delay(nullptr, 1, [&] { ++calls; });
  timers().ResetSingleton();
  EXPECT_EQ(timers().UsedCount(), 0);
  // Two seconds are twice the delay, so a timer that had survived the reset would have fired.
  Frames(4, 0.5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace timers_test
