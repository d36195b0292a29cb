// Scripts that must be stopped: one that exhausts its heap, and one that never
// returns while the host is asked to end.
#include <atomic>
#include <thread>

#include "tests/platform/js/js_test_support.h"

namespace jstest {
namespace {

using StopTest = EngineTest;

constexpr const char* kExhaustHeap =
    "(() => { const kept = []; for (;;) kept.push(new Array(100000).fill(1.5)); })()";

TEST_F(StopTest, HeapNearItsLimitStopsTheScriptAndTheEngineGoesOn) {
  std::vector<js::HeapLimitReport> reports;
  options.heapLimitMb = 24;
  options.onHeapLimit = [&](const js::HeapLimitReport& r) { reports.push_back(r); };
  try {
    Engine().Eval(kExhaustHeap, "exhaust.js");
    ADD_FAILURE() << "the script ran to an end";
  } catch (const js::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("heap is near its limit"), std::string::npos) << e.what();
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GE(reports[0].limitBytes, size_t{16} << 20);
  EXPECT_LE(reports[0].limitBytes, size_t{64} << 20);
  EXPECT_GT(reports[0].usedBytes, reports[0].limitBytes / 2);
  // Quit hooks and the like still run afterwards.
  EXPECT_EQ(EvalString("String(6 * 7)"), "42");
  EXPECT_FALSE(Engine().IsStopped());
}

TEST_F(StopTest, ScriptThatNeverReturnsIsStoppedFromAnotherThread) {
  Engine();
  EXPECT_FALSE(js::ScriptEngine::StopRunningScripts()) << "nothing runs between calls";
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done && !js::ScriptEngine::StopRunningScripts()) std::this_thread::yield();
  });
  try {
    Engine().Eval("for (;;) {}", "endless.js");
    ADD_FAILURE() << "the endless loop ended";
  } catch (const js::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("stopped"), std::string::npos) << e.what();
  }
  done = true;
  watcher.join();
  EXPECT_TRUE(Engine().IsStopped());
  EXPECT_THROW(Engine().Eval("1", "later.js"), js::ScriptError) << "a stopped engine runs nothing more";
  EXPECT_NO_THROW(Engine().Tick());
}

TEST_F(StopTest, LaterEnginesGetTheDefaultHeapBack) {
  options.heapLimitMb = 24;
  EXPECT_THROW(Engine().Eval(kExhaustHeap, "exhaust.js"), js::ScriptError);
  engine_.reset();
  options.heapLimitMb = 0;
  // 48 MiB of numbers: more than the first engine's whole heap.
  EXPECT_EQ(EvalString("String(new Array(6000000).fill(1.5).length)"), "6000000");
}

}  // namespace
}  // namespace jstest
