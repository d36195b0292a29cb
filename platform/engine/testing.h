#pragma once
// Test support: a GoogleTest fixture that gives each test a clean engine, a
// manual clock, and a capture of the engine log.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetForTests();
    clock_ = std::make_shared<ManualClock>();
    FrameDriver::SetClock(clock_);
    sink_ = std::make_shared<CaptureSink>();
    EngineLog::AddSink(sink_);
  }
  void TearDown() override {
    ResetForTests();
    EngineLog::RemoveSink(sink_);
  }

  CaptureSink& log() { return *sink_; }
  ManualClock& clock() { return *clock_; }

  // One frame: the manual clock moves by delta, then the frame runs with it.
  void Frame(double delta = 1.0 / 60.0) {
    clock_->Advance(delta);
    FrameDriver::Step(delta);
  }
  void Frames(int count, double delta = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) Frame(delta);
  }

 private:
  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine::testing
