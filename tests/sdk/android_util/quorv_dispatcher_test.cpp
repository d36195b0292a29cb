/*
 * Checks a queue that carries work from other threads to the engine's main thread, where a
 * dispatcher component runs it once per frame. Tasks may be posted before that component exists
 * and then wait for it. Frame() drives each test by hand, so the number of frames between posting
 * and running is part of what is checked.
 */
#include "sdk/android_util/quorv_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/scene.h"
#include "platform/engine/testing.h"

namespace VQ::SDK {
namespace {

// The queue can hold tasks without a dispatcher, so it is reset on both sides of a test; a
// leftover task would otherwise run in a later one. In TearDown the engine goes first, so its
// objects are gone before the shared state is cleared.
class DispatcherTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QuorvDispatcher::ResetForTests();
  }
  void TearDown() override {
    EngineTest::TearDown();
    QuorvDispatcher::ResetForTests();
  }
};

TEST_F(DispatcherTest, TasksFromAnotherThreadRunInOrderOnTheMainThread) {
  QuorvDispatcher::CheckInstance();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> ran;  // touched on the main thread only
  bool offMainThread = false;
  constexpr int kTasks = 500;
  std::atomic<bool> posted{false};
  std::thread poster([&] {
    for (int i = 0; i < kTasks; ++i) {
      // The throwing task is queued just ahead of number 7. It must be logged once and must not
      // stop the tasks behind it, so all 500 numbers still arrive.
      if (i == 7) {
        QuorvDispatcher::PostTask([] { throw std::runtime_error("task seven failed"); }, QuorvDispatcher::TaskTag::AD);
      }
      // The index is captured by value because the loop changes it before the task runs. The other
      // captures are locals of the test, which outlive the tasks because the last frame runs
      // before it returns.
      QuorvDispatcher::PostTask([&, i] {
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        ran.push_back(i);
      });
    }
    QuorvDispatcher::PostTask({});  // an unset action is skipped
    posted = true;
  });
  // Frames run while the other thread posts.
  while (!posted) {
    Frame();
    std::this_thread::yield();
  }
  poster.join();
  // Tasks posted after the loop's last frame are still queued at this point, so one more frame is
  // needed to empty the queue.
  Frame();

  ASSERT_EQ(ran.size(), static_cast<size_t>(kTasks));
  for (int i = 0; i < kTasks; ++i) ASSERT_EQ(ran[i], i);
  EXPECT_FALSE(offMainThread);
  EXPECT_EQ(log().Count("task seven failed"), 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "task seven failed"));
  EXPECT_EQ(QuorvDispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherTest, TasksPostedBeforeTheDispatcherExistsWaitForIt) {
  int ran = 0;
  std::thread([&] { QuorvDispatcher::PostTask([&] { ++ran; }); }).join();
  EXPECT_TRUE(engine::SceneObject::Roots().empty());  // posting made no scene object
  Frame();
  EXPECT_EQ(ran, 0);

  QuorvDispatcher::InstallStartupHook();
  Frame();  // the hook makes the dispatcher; its first step comes next frame
  ASSERT_NE(engine::Scenes::FindFirstActive("QuorvDispatcher"), nullptr);
  Frame();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(QuorvDispatcher::Instance(), QuorvDispatcher::Instance());
}

// A frame runs just the tasks that were waiting when it began. If the queue were drained until
// empty, "inner" would run in the same frame, and a task that keeps posting itself would never let
// the frame end.
TEST_F(DispatcherTest, TaskPostedByATaskRunsNextFrame) {
  QuorvDispatcher::CheckInstance();
  Frame();
  std::vector<std::string> ran;
  QuorvDispatcher::PostTask([&] {
    ran.push_back("outer");
    QuorvDispatcher::PostTask([&] { ran.push_back("inner"); });
  });
  Frame();
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

// The dispatcher must outlive the scene it was made in, or queued tasks would have nobody to run
// them after a load.
TEST_F(DispatcherTest, SurvivesSceneLoads) {
  ASSERT_TRUE(engine::Scenes::Register("next", R"({"objects":[]})"));
  QuorvDispatcher::CheckInstance();
  QuorvDispatcher* before = QuorvDispatcher::Instance();
  ASSERT_TRUE(engine::Scenes::Load("next").IsValid());
  EXPECT_EQ(QuorvDispatcher::Instance(), before);
}

}  // namespace
}  // namespace VQ::SDK
