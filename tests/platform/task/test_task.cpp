// Awaitable tasks: completion once, continuations in a later frame step, task
// coroutines, errors, and waiting from a frame-stepped routine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "platform/task/task.h"

namespace {

class TaskTest : public engine::testing::EngineTest {};

task::Task<int> Doubled(task::Task<int> input, std::vector<std::string>* trace) {
  trace->push_back("before");
  int v = co_await input;
  trace->push_back("after");
  co_return v * 2;
}

task::Task<int> Throws(task::Task<int> input) {
  co_await input;
  throw std::runtime_error("inside");
}

TEST_F(TaskTest, CompletesOnceAndResumesInALaterFrame) {
  task::TaskSource<int> source;
  std::vector<std::string> trace;
  auto doubled = Doubled(source.GetTask(), &trace);
  EXPECT_EQ(trace, std::vector<std::string>{"before"});
  EXPECT_TRUE(source.SetResult(21));
  EXPECT_FALSE(source.SetResult(5));  // the first completion wins
  EXPECT_EQ(trace.size(), 1u);        // not inside the completing call
  EXPECT_FALSE(doubled.IsDone());
  Frame();
  EXPECT_EQ(trace.back(), "after");
  ASSERT_TRUE(doubled.IsDone());
  EXPECT_EQ(doubled.Result(), 42);
}

TEST_F(TaskTest, AwaitingACompletedTaskDoesNotSuspend) {
  task::TaskSource<int> source;
  source.SetResult(1);
  std::vector<std::string> trace;
  auto doubled = Doubled(source.GetTask(), &trace);
  EXPECT_TRUE(doubled.IsDone());
  EXPECT_EQ(doubled.Result(), 2);
  bool ran = false;
  doubled.ContinueWith([&] { ran = true; });  // a continuation added late still waits for a frame
  EXPECT_FALSE(ran);
  Frame();
  EXPECT_TRUE(ran);
}

TEST_F(TaskTest, ErrorsCompleteTheTaskAndReachTheAwaiter) {
  task::TaskSource<int> source;
  auto failing = Throws(source.GetTask());
  source.SetResult(0);
  Frame();
  ASSERT_TRUE(failing.IsFaulted());
  EXPECT_THROW(failing.Result(), std::runtime_error);
  task::TaskSource<int> errored;
  std::vector<std::string> trace;
  auto doubled = Doubled(errored.GetTask(), &trace);
  errored.SetError(std::make_exception_ptr(std::logic_error("boom")));
  Frame();
  EXPECT_TRUE(doubled.IsFaulted());
  EXPECT_EQ(trace, std::vector<std::string>{"before"});
  EXPECT_THROW(task::Task<int>().Result(), std::logic_error);
}

class Holder : public engine::Component {};

engine::Routine WaitFor(task::Task<int> t, int* seen) {
  co_await t;
  *seen = t.Result();
}

TEST_F(TaskTest, FrameSteppedRoutinesWaitForTasks) {
  auto* holder = engine::SceneObject::Create("holder")->Add<Holder>();
  task::TaskSource<int> source;
  int seen = 0;
  holder->StartRoutine(WaitFor(source.GetTask(), &seen));
  Frames(2);
  EXPECT_EQ(seen, 0);
  source.SetResult(7);
  Frames(2);
  EXPECT_EQ(seen, 7);
}

}  // namespace

namespace {

struct Witness {
  bool* freed;
  ~Witness() { *freed = true; }
};

task::Task<int> Holds(task::Task<int> input, bool* freed) {
  Witness witness{freed};
  co_return co_await input;
}

task::Task<int> Outer(task::Task<int> input, bool* innerFreed, bool* outerFreed) {
  Witness witness{outerFreed};
  co_return co_await Holds(std::move(input), innerFreed);
}

// A source dropped unfinished (its loader torn down) frees the chain of
// frames waiting on it instead of keeping them alive in a cycle.
TEST_F(TaskTest, AnAbandonedSourceFreesTheFramesWaitingOnIt) {
  bool innerFreed = false, outerFreed = false;
  task::Task<int> outer;
  {
    auto source = std::make_unique<task::TaskSource<int>>();
    outer = Outer(source->GetTask(), &innerFreed, &outerFreed);
    auto copy = *source;  // copies share the task: dropping one keeps it
    source.reset();
    EXPECT_FALSE(innerFreed);
  }
  EXPECT_TRUE(innerFreed);
  EXPECT_TRUE(outerFreed);
  EXPECT_FALSE(outer.IsDone());
}

}  // namespace
