/*
 * Sums the straight distances between successive corners; an empty or single-corner list gives 0.
 */
#include "platform/nav/nav_path.h"

namespace nav {

float PathLength(const std::vector<engine::Vector2>& corners) {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += engine::Vector2::Distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace nav
