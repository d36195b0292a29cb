#pragma once
// Random numbers for navigation queries, behind an interface so tests can
// script the draws.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "platform/engine/math.h"
#include "platform/nav/triangulation.h"

namespace nav {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // An integer in [0, count); count must be positive.
  virtual int Range(int count) = 0;
  // A value in [0, 1].
  virtual float Value01() = 0;
};

// Mersenne twister draws; the same seed gives the same draws on every platform.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  int Range(int count) override;
  float Value01() override;

 private:
  std::mt19937 engine_;
};

// A process-wide source seeded from the system's entropy at first use.
RandomSource& DefaultRandom();

// A point on one triangle of the triangulation whose area passes the filter:
// the triangle is drawn uniformly among those (whatever its size); with its
// corners P1, P2, P3 in index order and u, v drawn in that order (each clamped
// to [0, 1]), the point is Q + (P3 - Q) v with Q = P1 + (P2 - P1) u. The points
// gather toward P3; callers rely on exactly this spread. Empty when no
// triangle passes.
std::optional<engine::Vector3> RandomPointOnTriangles(const Triangulation& mesh,
                                                      const std::function<bool(int area)>& areaFilter,
                                                      RandomSource& random);

}  // namespace nav
