#pragma once
// Frame time: what the current frame knows about time. Set by the frame
// driver at the start of each frame; read by everyone.
//
// Scaled values follow the time scale; unscaled values follow the frames'
// real deltas. Inside fixed steps DeltaTime() answers the fixed step (0.02 s).
// RealTimeSinceStartup() reads the frame driver's clock at the moment of the
// call, so it moves within a frame (with a manual clock: when the test moves it).
#include <cstdint>

namespace engine {

class FrameTime {
 public:
  static constexpr double kFixedStep = 0.02;
  // At most this much scaled time is caught up in fixed steps per frame; the
  // rest is dropped, so a slow frame cannot cause ever more steps.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float Time();
  static float UnscaledTime();
  static double TimeAsDouble();
  static double UnscaledTimeAsDouble();
  static float FixedDeltaTime() { return static_cast<float>(kFixedStep); }
  static float RealTimeSinceStartup();
  static double RealTimeSinceStartupAsDouble();

  // Negative or non-finite scales are logged and ignored.
  static float TimeScale();
  static void SetTimeScale(float scale);

  // Frames started so far: 1 during the first frame.
  static int64_t FrameCount();

  // -1 (the default) means the platform's default pacing of 60 frames a second.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static bool InFixedStep();
  // Inside a fixed step: the real (unscaled) time since the previous fixed
  // step began, on the frames' clock (0 for a second step in the same frame;
  // the first step gets one fixed step). Outside fixed steps: the last value.
  static float FixedUnscaledDeltaTime();

 private:
  friend class FrameDriver;
  static void Reset();
  static void BeginFrame(double realDelta);
  static void SetFixedStep(bool inFixed);
  static void SetClockOrigin(double origin);
};

}  // namespace engine
