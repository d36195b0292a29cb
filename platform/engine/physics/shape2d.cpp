/*
 * Answers point, ray and overlap queries for circles and four-cornered boxes. Box tests walk the
 * edges from corner i to corner (i + 1) % 4 and accept either winding. Raycast asks Contains
 * first, so its root and edge searches run just for origins that Contains rejected. Overlap
 * chooses by the pair of kinds: centre distance, nearest edge, or projection onto edge normals.
 */
#include "platform/engine/physics/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 Centroid(const std::array<Vector2, 4>& c) { return (c[0] + c[1] + c[2] + c[3]) * 0.25f; }

// Outward unit normal of edge i (from corner i to corner i+1).
Vector2 EdgeNormal(const std::array<Vector2, 4>& c, int i) {
  const Vector2 a = c[i];
  const Vector2 b = c[(i + 1) % 4];
  Vector2 n = Vector2(b.y - a.y, a.x - b.x).Normalized();
  const Vector2 mid = (a + b) * 0.5f;
  // The perpendicular points inward for one of the two windings, so it is flipped when it faces
  // the centroid.
  if (Vector2::Dot(n, mid - Centroid(c)) < 0) n = -n;
  return n;
}

float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len = ab.SqrMagnitude();
  // Clamping keeps the nearest point on the segment; a zero-length segment counts as the point a,
  // which avoids dividing by zero.
  const float t = len > 0 ? Clamp01(Vector2::Dot(p - a, ab) / len) : 0;
  return (p - (a + ab * t)).SqrMagnitude();
}

void ProjectOnto(const Shape2D& s, Vector2 axis, float& lo, float& hi) {
  if (s.isCircle) {
    const float c = Vector2::Dot(s.center, axis);
    lo = c - s.radius;
    hi = c + s.radius;
    return;
  }
  lo = hi = Vector2::Dot(s.corners[0], axis);
  for (int i = 1; i < 4; ++i) {
    const float v = Vector2::Dot(s.corners[i], axis);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

}  // namespace

bool Shape2D::Contains(Vector2 p) const {
  if (isCircle) return (p - center).SqrMagnitude() <= radius * radius;
  // A point outside sees edges on both sides. For the square (0,0), (1,0), (1,1), (0,1), the point
  // (2, 0.5) gives 0.5 on the first edge and -1 on the second.
  bool anyPos = false, anyNeg = false;
  for (int i = 0; i < 4; ++i) {
    const float c = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
    if (c > 0) anyPos = true;
    if (c < 0) anyNeg = true;
  }
  if (anyPos && anyNeg) return false;
  if (anyPos || anyNeg) return true;
  // Degenerate (zero-area) box: inside only on its points.
  return false;
}

std::optional<Shape2D::Hit> Shape2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
  if (Contains(origin)) return Hit{0, -direction};
  if (direction.SqrMagnitude() == 0) return std::nullopt;
  if (isCircle) {
    // With a unit direction the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry.
    // From (-5,0) along (1,0) to radius 2 at zero: b = -5, c = 21, disc = 4, t = 3.
    const Vector2 m = origin - center;
    const float b = Vector2::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    return Hit{t, (origin + direction * t - center).Normalized()};
  }
  float best = std::numeric_limits<float>::infinity();
  int bestEdge = -1;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = corners[i];
    const Vector2 e = corners[(i + 1) % 4] - a;
    const float denom = Cross(direction, e);
    if (std::fabs(denom) < 1e-12f) continue;
    // Solves origin + direction * t = a + e * u; u within [0, 1] keeps the crossing on the edge.
    const float t = Cross(a - origin, e) / denom;
    const float u = Cross(a - origin, direction) / denom;
    if (t >= 0 && u >= 0 && u <= 1 && t < best) {
      best = t;
      bestEdge = i;
    }
  }
  if (bestEdge < 0 || best > maxDistance) return std::nullopt;
  return Hit{best, EdgeNormal(corners, bestEdge)};
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
  if (a.isCircle && b.isCircle) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= r * r;
  }
  if (a.isCircle != b.isCircle) {
    const Shape2D& circle = a.isCircle ? a : b;
    const Shape2D& box = a.isCircle ? b : a;
    if (box.Contains(circle.center)) return true;
    for (int i = 0; i < 4; ++i) {
      if (SegmentDistanceSq(circle.center, box.corners[i], box.corners[(i + 1) % 4]) <=
          circle.radius * circle.radius) {
        return true;
      }
    }
    return false;
  }
  // Separating axis test: one edge normal with a gap between the projections proves the boxes
  // apart. Equal ends are no gap, so touching boxes overlap.
  for (const Shape2D* s : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      const Vector2 axis = EdgeNormal(s->corners, i);
      if (axis.SqrMagnitude() == 0) continue;
      float alo, ahi, blo, bhi;
      ProjectOnto(a, axis, alo, ahi);
      ProjectOnto(b, axis, blo, bhi);
      if (ahi < blo || bhi < alo) return false;
    }
  }
  return true;
}

}  // namespace engine
