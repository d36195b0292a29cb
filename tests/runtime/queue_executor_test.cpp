/*
 * Checks a queue player that hands out the first item as soon as Play is called, the following
 * ones at a fixed interval by a timer, and calls the completion callback one interval after the
 * last item. The tests move the fixture's clock by frames and record each callback with the
 * clock's reading, so order and timing are compared together.
 */
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/input/input.h"
#include "runtime/queue/queue_executor.h"
#include "runtime/queue/test_queue_executor.h"
#include "tests/runtime/timers_fixture.h"

namespace timers_test {
namespace {

class QueueExecutorTest : public TimersTest {
 protected:
  // (clock time, item or "cmp") of every callback.
  std::vector<std::pair<double, std::string>> events;

  void Watch(QueueExecutor& q) {
    q.SetPlayAction([this](const std::any& item) {
      events.push_back({clock().Now(), std::any_cast<std::string>(item)});
    });
    q.SetCmp([this] { events.push_back({clock().Now(), "cmp"}); });
  }
  static void Fill(QueueExecutor& q, std::initializer_list<const char*> items) {
    // The items are wrapped as std::string because the play callback casts to exactly that type; a
    // const char* in the std::any would make the cast throw.
    for (const char* i : items) q.Enqueue(std::string(i));
  }
};

using Events = std::vector<std::pair<double, std::string>>;

TEST_F(QueueExecutorTest, PlaysOneItemPerIntervalThenCompletes) {
  QueueExecutor q;
  Watch(q);
  Fill(q, {"a", "b", "c"});
  q.Play();
  EXPECT_EQ(events, (Events{{0, "a"}}));
  // Eight frames of half a second reach 4 s. With the default interval of 1 s the items come at 0,
  // 1 and 2, and completion at 3.
  for (int i = 0; i < 8; ++i) Frame(0.5);
  EXPECT_EQ(events, (Events{{0, "a"}, {1, "b"}, {2, "c"}, {3, "cmp"}}));
  EXPECT_FALSE(q.IsPlaying());
  Frame(0.5);
  EXPECT_EQ(timers().UsedCount(), 0);
}

TEST_F(QueueExecutorTest, PlayOnEmptyAndSecondPlayChangeNothing) {
  QueueExecutor q;
  Watch(q);
  q.Play();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(timers().UsedCount(), 0);
  Fill(q, {"a", "b"});
  q.Play();
  q.Play();
  // The second Play neither starts another timer nor plays b early.
  EXPECT_EQ(timers().UsedCount(), 1);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(QueueExecutorTest, StopKeepsTheQueueAndPlayResumesAtOnce) {
  QueueExecutor q;
  Watch(q);
  Fill(q, {"a", "b", "c"});
  q.SetInterval(0.5f);
  q.Play();
  q.Stop();
  FrameTo(2);
  // At an interval of 0.5 s, b and c would have come by 1 s had the stop not held.
  EXPECT_EQ(events.size(), 1u);
  q.Play();
  EXPECT_EQ(events.back(), std::make_pair(2.0, std::string("b")));
  FrameTo(2.5);
  EXPECT_EQ(events.back(), std::make_pair(2.5, std::string("c")));
}

TEST_F(QueueExecutorTest, DisposeStopsForGood) {
  QueueExecutor q;
  Watch(q);
  Fill(q, {"a", "b"});
  q.Play();
  q.Dispose();
  EXPECT_TRUE(q.IsNull());
  Frames(6, 0.5);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(QueueExecutorTest, StopFromTheFirstItemCancelsThePacingTimer) {
  QueueExecutor q;
  Fill(q, {"a", "b"});
  int played = 0;
  q.SetPlayAction([&](const std::any&) {
    ++played;
    // Stop runs inside Play's own first callback. No timer may be left when Play returns, or b
    // would follow an interval later.
    q.Stop();
  });
  q.Play();
  EXPECT_EQ(q.TimerId(), -1);
  Frames(6, 0.5);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(timers().UsedCount(), 0);
}

TEST_F(QueueExecutorTest, ItemsEnqueuedWhilePlayingKeepThePace) {
  QueueExecutor q;
  Watch(q);
  Fill(q, {"a"});
  q.Play();
  FrameTo(0.5);
  // Added halfway through the interval, b waits for the tick at 1 s, and completion moves from 1 s
  // to 2 s.
  Fill(q, {"b"});
  Frames(5, 0.5);
  EXPECT_EQ(events, (Events{{0, "a"}, {1, "b"}, {2, "cmp"}}));
}

TEST_F(QueueExecutorTest, KeyboardTestComponentReadsItsKeysFromTheEngineInput) {
  using engine::Input;
  engine::SceneObject::Create("Test")->Add<TestQueueExecutor>();
  Input::SetKey("a", true);  // held for two frames: one press
  Frame(0.5);
  Frame(0.5);
  Input::SetKey("a", false);
  Frame(0.5);
  // The key was up for a frame, so this is a second press; the log shows two items for the two
  // presses.
  Input::SetKey("a", true);
  Frame(0.5);
  Input::SetKey("a", false);
  Input::SetKey("b", true);
  Frame(0.5);
  Input::SetKey("b", false);
  Frames(6, 0.5);
  EXPECT_EQ(log().Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Play", "1", "2", "OnPlayEnd"}));
}

}  // namespace
}  // namespace timers_test
