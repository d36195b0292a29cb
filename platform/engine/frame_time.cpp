/*
 * Keeps one record of frame time and answers the time queries from it. BeginFrame advances the
 * scaled and unscaled totals once per frame, and SetFixedStep switches what the delta getters
 * return while a fixed step runs. Real time since startup is the exception: it is read from the
 * driver's clock, less a stored origin.
 */
#include "platform/engine/frame_time.h"

#include <cmath>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"

namespace engine {
namespace {

struct TimeState {
  double unscaledDelta = 0;
  double scaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixed = false;
  double clockOrigin = 0;
  double lastFixedAt = -1;  // unscaled time of the last fixed step; -1 before any
  double fixedUnscaledDelta = 0;
};

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

float FrameTime::DeltaTime() {
  return State().inFixed ? FixedDeltaTime() : static_cast<float>(State().scaledDelta);
}
float FrameTime::UnscaledDeltaTime() {
  return State().inFixed ? FixedDeltaTime() : static_cast<float>(State().unscaledDelta);
}
float FrameTime::Time() { return static_cast<float>(State().time); }
float FrameTime::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double FrameTime::TimeAsDouble() { return State().time; }
double FrameTime::UnscaledTimeAsDouble() { return State().unscaledTime; }

double FrameTime::RealTimeSinceStartupAsDouble() {
  return FrameDriver::GetClock().Now() - State().clockOrigin;
}
float FrameTime::RealTimeSinceStartup() { return static_cast<float>(RealTimeSinceStartupAsDouble()); }

float FrameTime::TimeScale() { return State().timeScale; }

void FrameTime::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    EngineLog::Error("time scale must be a finite number >= 0, got " + std::to_string(scale));
    return;
  }
  // Deltas already worked out for the current frame stay as they are; the new scale counts from
  // the next BeginFrame.
  State().timeScale = scale;
}

int64_t FrameTime::FrameCount() { return State().frameCount; }

int FrameTime::TargetFrameRate() { return State().targetFrameRate; }
void FrameTime::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

bool FrameTime::InFixedStep() { return State().inFixed; }

void FrameTime::Reset() {
  // The origin goes with the clock, not with the frames, so it survives the reset; zeroing it
  // could make real time since startup jump.
  double origin = State().clockOrigin;
  State() = TimeState{};
  State().clockOrigin = origin;
}

void FrameTime::BeginFrame(double realDelta) {
  TimeState& s = State();
  // Written as !(x > 0) so that NaN is caught too: negative, NaN and infinite deltas become 0, and
  // the frame is still counted.
  if (!(realDelta > 0) || !std::isfinite(realDelta)) realDelta = 0;
  ++s.frameCount;
  s.unscaledDelta = realDelta;
  s.scaledDelta = realDelta * static_cast<double>(s.timeScale);
  s.time += s.scaledDelta;
  s.unscaledTime += realDelta;
}

void FrameTime::SetFixedStep(bool inFixed) {
  TimeState& s = State();
  s.inFixed = inFixed;
  if (!inFixed) return;
  // The first step gets 0.02. After that, a step at unscaled time 0.032 followed by one at 0.048
  // gives 0.016, and a second step in the same frame gives 0 because unscaledTime has not moved.
  s.fixedUnscaledDelta = s.lastFixedAt < 0 ? kFixedStep : s.unscaledTime - s.lastFixedAt;
  s.lastFixedAt = s.unscaledTime;
}

float FrameTime::FixedUnscaledDeltaTime() { return static_cast<float>(State().fixedUnscaledDelta); }

void FrameTime::SetClockOrigin(double origin) { State().clockOrigin = origin; }

}  // namespace engine
