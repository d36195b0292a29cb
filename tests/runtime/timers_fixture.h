#pragma once
// Shared set-up of the timer, option, pool and queue tests: a clean engine
// on a manual clock, an empty record pool and a fresh log limiter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing.h"
#include "runtime/log.h"
#include "runtime/pools/pool_data.h"
#include "runtime/pools/pool_game_object.h"
#include "runtime/timers/timer_manager.h"
#include "runtime/timers/timer_option_manager.h"

namespace timers_test {

// An owner whose IsNull answer the test sets.
struct Owner : IObjectNull {
  bool gone = false;
  bool IsNull() override { return gone; }
};

class TimersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Log::ResetForTests();
    Core::Pool::PoolData::Singleton().Dispose();
    Core::Pool::PoolGameObject::Singleton().Dispose();
    Core::Timers::TimerOptionManager::Singleton().Reset();
  }
  void TearDown() override {
    Log::ResetForTests();
    EngineTest::TearDown();
  }

  Core::Timers::TimerManager& timers() { return *Core::Timers::TimerManager::Singleton(); }

  // Moves the clock to an absolute time with one frame.
  void FrameTo(double t) { Frame(t - clock().Now()); }
};

}  // namespace timers_test
