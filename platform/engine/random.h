#pragma once
// The engine's random numbers: one generator for the main thread, seeded
// from the system at start and reseeded by InitState (a run repeats with a
// seed).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // In [0, 1].
  static float Value();
  // min <= n < max (min when max <= min).
  static int Range(int min, int max);
  // min <= x <= max.
  static float Range(float min, float max);
};

}  // namespace engine
