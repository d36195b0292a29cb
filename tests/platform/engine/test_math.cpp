/*
 * Fixes the conventions of the math types with small worked values: the direction and order of
 * Euler turns, how angles are wrapped, how colours are rounded and which edges belong to a
 * rectangle. Angles are in degrees. The tests share no state, and rotations are compared as
 * rotations where several sets of angles can describe the same one.
 */
#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace engine {
namespace {

// Checks each axis by itself, so a failure shows which one is off; the tolerance absorbs float
// rounding from the trigonometry.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(EulerConvention, SingleAxisTurnsFollowTheRightHandRule) {
  // The half turn would pass with either sign; the three quarter turns are what fix the direction
  // about each axis.
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
  };
  for (const auto& c : cases) {
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(EulerConvention, AppliesZThenXThenY) {
  // A product acts on a vector from right to left, so this turns by 10 about Z, then 20 about X,
  // then 30 about Y. Euler takes the same angles in the order x, y, z.
  Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                        Quaternion::AngleAxis(20, Vector3::Right()) *
                        Quaternion::AngleAxis(10, Vector3::Forward());
  EXPECT_TRUE(Approximately(Quaternion::Euler(20, 30, 10), composed));
  // A different order gives a different rotation, so the test above means something.
  Quaternion xyz = Quaternion::AngleAxis(10, Vector3::Forward()) *
                   Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right());
  EXPECT_FALSE(Approximately(Quaternion::Euler(20, 30, 10), xyz));
}

TEST(EulerConvention, ReadsBackNormalisedToZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 270, 0}, {0, 270, 0}},
      {{0, 0, 450}, {0, 0, 90}},
      {{45, 200, 300}, {45, 200, 300}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Vector3 back = Quaternion::Euler(c.in).EulerAngles();
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    // 359.99 and 0 are the same angle: compare the rotations as well as the numbers.
    EXPECT_TRUE(Approximately(Quaternion::Euler(back), Quaternion::Euler(c.in)));
    // Measures the shorter way round the circle. For 359.995 against 0 the wrapped difference is
    // 359.995, the other way is 0.005, and the pair counts as equal.
    auto angleNear = [](float a, float b) {
      float d = std::fabs(NormalizeAngle(a - b));
      return std::min(d, 360.0f - d) < 1e-2f;
    };
    EXPECT_TRUE(angleNear(back.x, c.out.x)) << back.x;
    EXPECT_TRUE(angleNear(back.y, c.out.y)) << back.y;
    EXPECT_TRUE(angleNear(back.z, c.out.z)) << back.z;
  }
}

TEST(EulerConvention, GimbalLockFoldsZIntoY) {
  // With X at a right angle the Y and Z turns share one axis. At 90 the angles 40 and 25 merge
  // into a turn of 15, at -90 into one of 65, so the split is arbitrary and Z is read back as 0.
  for (float x : {90.0f, -90.0f}) {
    Quaternion q = Quaternion::Euler(x, 40, 25);
    Vector3 back = q.EulerAngles();
    EXPECT_NEAR(back.z, 0, 1e-3f);
    EXPECT_TRUE(Approximately(Quaternion::Euler(back), q)) << x;
  }
}

TEST(QuaternionMath, InverseUndoesAndLookRotationFaces) {
  Quaternion q = Quaternion::Euler(12, 34, 56);
  ExpectNear(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3});
  // The third direction is not of unit length, hence the Normalized in the comparison. The last
  // points straight up, where a cross product with the up axis is zero.
  for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}}) {
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir.Normalized());
  }
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
  EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(NormalizeAngle, WrapsAndSurvivesBadInput) {
  EXPECT_FLOAT_EQ(NormalizeAngle(-30), 330);
  EXPECT_FLOAT_EQ(NormalizeAngle(360), 0);
  EXPECT_FLOAT_EQ(NormalizeAngle(-720), 0);
  // Adding 360 to so small a negative number rounds to exactly 360 in float, which the half-open
  // range excludes.
  EXPECT_LT(NormalizeAngle(-1e-7f), 360.0f);
  EXPECT_EQ(NormalizeAngle(NAN), 0);
  EXPECT_EQ(NormalizeAngle(INFINITY), 0);
}

TEST(Vectors, ZeroNormalisesToZero) {
  // Dividing by a length of zero would give NaN, which would then spread through later sums.
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5);
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  // The factor is clamped to 1, so 2 yields the end point and not 20.
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), Vector3(10, 0, 0));
}

TEST(Colors, ByteConversionClampsAndRounds) {
  // Scaled by 255, 0.5 becomes 127.5 and rounds up to 128, 254.4/255 rounds down to 254 and 0.999
  // up to 255. NaN becomes 0.
  struct Case {
    Color in;
    Color32 out;
  } cases[] = {
      {{0, 0.5f, 1, 1}, {0, 128, 255, 255}},
      {{-1, 2, NAN, 0}, {0, 255, 0, 0}},
      {{1.0f / 255, 254.4f / 255, 0.2f, 0.999f}, {1, 254, 51, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(Color32::FromColor(c.in), c.out);
  Color back = Color32(255, 0, 51, 128).ToColor();
  EXPECT_FLOAT_EQ(back.r, 1);
  EXPECT_FLOAT_EQ(back.b, 0.2f);
  EXPECT_FLOAT_EQ(back.a, 128.0f / 255);
}

TEST(Rects, ContainsIsHalfOpen) {
  // The arguments are x, y, width and height. The lower edges belong to the rectangle and the
  // upper ones do not, so neighbours that share an edge never both contain a point.
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
  EXPECT_FALSE(r.Contains({10, 2}));
  EXPECT_FALSE(r.Contains({2, 5}));
  EXPECT_FALSE(r.Contains({-0.01f, 2}));
  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
  // Built from two corners: (1, 2) to (4, 6) is 3 wide and 4 high.
  EXPECT_EQ(Rect::MinMax(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

}  // namespace
}  // namespace engine
