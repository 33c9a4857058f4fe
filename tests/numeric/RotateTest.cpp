/*
 * Tests TRotate, which stores a centre and three angles with SetRotation and turns points about
 * that centre with RotatePoint. Quarter turns check each axis and the order of the turns, and
 * undoing the turns axis by axis returns the start point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SurveyMath.h"
#include "URotate.h"

namespace {
// Centre, angles in radians about X, Y and Z, input point and expected output.
struct RotCase {
  double cx, cy, cz;
  long double ax, ay, az;
  double x, y, z;
  double ex, ey, ez;
};
}  // namespace

TEST(Rotate, QuarterTurnsAboutEachAxisAndCentre) {
  const long double h = kPi / 2;
  // Offset (1, 0) from the centre turns to (0, 1), giving (10, 21, 5); in the last case (1, 0, 0)
  // turns about Z to (0, 1, 0), then about X to (0, 0, 1).
  const RotCase cases[] = {
      {10, 20, 0, 0, 0, h, 11, 20, 5, 10, 21, 5},  // about Z through (10, 20, 0)
      {0, 0, 0, h, 0, 0, 0, 1, 0, 0, 0, 1},        // +Y towards +Z about X
      {0, 0, 0, 0, h, 0, 0, 0, 1, 1, 0, 0},        // +Z towards +X about Y
      {0, 0, 0, h, 0, h, 1, 0, 0, 0, 0, 1},        // Z first, then X
  };
  for (const auto& c : cases) {
    TRotate r;
    r.SetRotation(c.cx, c.cy, c.cz, c.ax, c.ay, c.az);
    double x, y, z;
    r.RotatePoint(c.x, c.y, c.z, x, y, z);
    EXPECT_NEAR(x, c.ex, 1e-15);
    EXPECT_NEAR(y, c.ey, 1e-15);
    EXPECT_NEAR(z, c.ez, 1e-15);
  }
}

// EXPECT_EQ rather than NEAR: no angle must leave coordinates exactly as given, even large ones.
TEST(Rotate, ZeroAnglesAndNewInstanceLeavePointsBitForBit) {
  const double x0 = 1234567.891, y0 = -0.1, z0 = 3e-7;
  TRotate fresh;
  double x, y, z;
  fresh.RotatePoint(x0, y0, z0, x, y, z);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  EXPECT_EQ(z, z0);
  TRotate r;
  r.SetRotation(0, 0, 0, 0, 0, 0);
  r.RotatePoint(x0, y0, z0, x, y, z);
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  EXPECT_EQ(z, z0);
}

TEST(Rotate, UndoneAxisByAxisInReverseOrder) {
  TRotate r;
  r.SetRotation(5, 6, 7, 0.3L, -1.1L, 2.0L);
  double x, y, z;
  r.RotatePoint(100, -50, 25, x, y, z);
  // Undoing Y, then X, then Z restores the point, so the forward order is Z, then X, then Y.
  r.SetRotation(5, 6, 7, 0, 1.1L, 0);
  r.RotatePoint(x, y, z, x, y, z);
  r.SetRotation(5, 6, 7, -0.3L, 0, 0);
  r.RotatePoint(x, y, z, x, y, z);
  r.SetRotation(5, 6, 7, 0, 0, -2.0L);
  r.RotatePoint(x, y, z, x, y, z);
  EXPECT_NEAR(x, 100, 1e-12);
  EXPECT_NEAR(y, -50, 1e-12);
  EXPECT_NEAR(z, 25, 1e-12);
}
