/*
 * Computes the engine's float, vector, quaternion and colour maths as pure functions that keep no
 * state between calls. The interpolations pass t through Clamp01, so a t outside 0..1 acts as the
 * nearer end. Vectors too short to have a direction normalize to exact zero, and the rotation
 * builders test for that zero and choose a fallback. The product operators do not renormalize, so
 * their callers supply unit quaternions.
 */
#include "platform/engine/math.h"

#include <algorithm>

namespace engine {

// The scale never drops below 1, so the tolerance is absolute for small operands and relative for
// large ones: at 1e-5, values near 1000 may differ by about 0.01.
bool Approximately(float a, float b, float tolerance) {
  float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= tolerance * scale;
}

float NormalizeAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 is still -30 here and becomes 330.
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative can round back up to exactly 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
float Clamp01(float value) { return Clamp(value, 0, 1); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }
Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }
Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Zero();
}
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Tolerance is absolute per component here, not scaled to the operands as in the float overload.
bool Approximately(Vector3 a, Vector3 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  // A quaternion stores half the angle: 90 degrees about +Y gives roughly (0, 0.707, 0, 0.707).
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // The matrix formulas below hold only for a unit quaternion.
  Quaternion q = Normalized();
  // Rotation matrix entries used by the z-x-y decomposition.
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  // m12 equals -sin(x). Rounding can push it just past 1, where asin would return NaN.
  float sx = Clamp(-m12, -1, 1);
  float ex, ey, ez;
  if (std::fabs(sx) > 0.99999f) {
    // Gimbal lock: z folds into y.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // Only one combination of y and z is recoverable here: Euler(90, 30, 10) reads back as about
    // (90, 20, 0).
    ex = sx > 0 ? 90.0f : -90.0f;
    ey = std::atan2(-m20, m00) * kRadToDeg;
    ez = 0;
  } else {
    // asin keeps x within +-90, so Euler(120, 0, 0) reads back as the equal rotation (60, 180,
    // 180). The shared cos(x) factor is positive and cancels in both atan2 calls.
    ex = std::asin(sx) * kRadToDeg;
    ey = std::atan2(m02, m22) * kRadToDeg;
    ez = std::atan2(m10, m11) * kRadToDeg;
  }
  return {NormalizeAngle(ex), NormalizeAngle(ey), NormalizeAngle(ez)};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // NaN passes the first comparison, so isfinite has to catch it.
  if (m < 1e-8f || !std::isfinite(m)) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::Zero()) {
    // forward parallel to up: any right will do; pick one stable choice.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f).Normalized();
  }
  // f and r are perpendicular unit vectors, so u needs no normalizing.
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the component it derives from the square root. Picking a
  // large one keeps s well away from zero.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    // Looking along (0,0,-1) lands here: the diagonal is -1, 1, -1, s is 4, and the result is
    // (0,1,0,0), a half turn about +Y.
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as one rotation, so the angle never exceeds 180.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

bool Approximately(Quaternion a, Quaternion b, float tolerance) {
  // The tolerance applies to the cosine of half the angle: 1e-4 accepts rotations up to about 1.6
  // degrees apart.
  return std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized())) >= 1.0f - tolerance;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
uint8_t ToByte(float v) {
  if (!(v >= 0)) return 0;  // negative and NaN
  if (v >= 1) return 255;
  // lround takes halves away from zero, so 0.5 becomes 127.5 and then 128.
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

Color32 Color32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace engine
