#pragma once
// Clocks for the frame driver: a real one for the executable and a manual one
// that tests move by hand. WaitUntil on a manual clock jumps to the time, so
// real-time pacing can be exercised without sleeping.
#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary start.
  virtual double Now() const = 0;
  // Returns once Now() >= seconds.
  virtual void WaitUntil(double seconds) = 0;
};

class RealClock final : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void WaitUntil(double seconds) override {
    double remaining = seconds - Now();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void WaitUntil(double seconds) override { now_ = std::max(now_, seconds); }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace engine
