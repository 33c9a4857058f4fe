/*
 * Tests the plane survey helpers. Azimuth measures from +X toward +Y in [0, 2π) and returns -1 for
 * coincident points. AngleAtVertex and AddAngles keep results within one turn, and AddAngles
 * reduces sums of any size in one step. The file also checks unit conversions, distance, the
 * signed doubled triangle area, polar coordinate differences and the whitespace-separated field
 * helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SurveyMath.h"

namespace {
const double pi = std::acos(-1.0);
}

TEST(SurveyMath, AzimuthByQuadrant) {
  struct C {
    double x2, y2, az;
  } cases[] = {{1, 0, 0}, {0, 1, pi / 2}, {-1, 0, pi}, {0, -1, 3 * pi / 2}, {1, -1, 7 * pi / 4},
               {1, 1, pi / 4}, {-1, 1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}};
  for (const auto& c : cases) EXPECT_NEAR(Azimuth(0, 0, c.x2, c.y2), c.az, 1e-15) << c.x2 << "," << c.y2;
  EXPECT_EQ(Azimuth(0, 0, 1, 0), 0.0) << "along +X is 0, never 2 pi";
  EXPECT_EQ(Azimuth(5, 5, 5, 5), -1);
  // A y just below zero gives an azimuth near 2π, which must still stay strictly below it.
  EXPECT_LT(Azimuth(0, 0, 1, -1e-300), 2 * pi);
}

TEST(SurveyMath, AnglesAtVertexAndSums) {
  // The angle turns from the first point's direction to the second's, in the same sense as
  // Azimuth. From (1,0) to (0,1) it is π/2, and the reverse order gives 3π/2.
  EXPECT_NEAR(AngleAtVertex(1, 0, 0, 0, 0, 1), pi / 2, 1e-15);
  EXPECT_NEAR(AngleAtVertex(0, 1, 0, 0, 1, 0), 3 * pi / 2, 1e-15);
  EXPECT_EQ(AngleAtVertex(2, 0, 0, 0, 5, 0), 0);
  EXPECT_NEAR(AddAngles(3 * pi / 2, pi), pi / 2, 1e-15);
  EXPECT_NEAR(AddAngles(pi / 2, -pi), 3 * pi / 2, 1e-15);
  EXPECT_NEAR(AddAngles(0.1, -0.2), 2 * pi - 0.1, 1e-15);
  // A negative sum is left as it is when the second angle is not negative: -1 + 0.5 stays -0.5.
  EXPECT_EQ(AddAngles(-1, 0.5), -0.5);
  // A sum of exactly minus one turn is raised to a full turn, not to 0.
  const double turn = static_cast<double>(kTwoPi);
  // turn is kTwoPi rounded to double, and rest is minus that rounding error, so turn and rest
  // together make exactly minus one long double turn.
  const double rest = static_cast<double>(-(kTwoPi - turn));
  EXPECT_NEAR(AddAngles(-turn, rest), 2 * pi, 1e-15);
}

// Sums of any size are reduced into the turn at once (whole turns were once
// taken off one by one, which never ended for a direction of 1e20); sums of a
// few turns keep their direction.
TEST(SurveyMath, AddAnglesReducesSumsOfAnySize) {
  const long double turn = kTwoPi;
  for (const auto& [a, b] : std::vector<std::pair<double, double>>{
           {1e20, pi}, {1e300, 1}, {-1e20, -pi}, {-1e300, -1}, {1000, 0}, {-1000, -0.5}, {20, 0.5}, {-30, -1}}) {
    const double r = AddAngles(a, b);
    // The sign of b decides which end of the turn is open: [0, turn) for b ≥ 0 and (0, turn] for b
    // < 0.
    if (b >= 0) {
      EXPECT_TRUE(r >= 0 && r < turn) << a << " " << b << ": " << r;
    } else {
      EXPECT_TRUE(r > 0 && r <= turn) << a << " " << b << ": " << r;
    }
    // Beyond 1e6 the double sum a + b is too coarse to compare directions to 1e-12, so only the
    // range is checked.
    if (std::fabs(a) > 1e6) continue;
    EXPECT_NEAR(std::cos(r), std::cos(a + b), 1e-12) << a << " " << b;
    EXPECT_NEAR(std::sin(r), std::sin(a + b), 1e-12) << a << " " << b;
  }
  // An infinite angle gives NaN; the loop does not run forever.
  EXPECT_TRUE(std::isnan(AddAngles(std::numeric_limits<double>::infinity(), 1)));
}

TEST(SurveyMath, UnitsDistancesAndAreas) {
  EXPECT_DOUBLE_EQ(DegToRad(180), pi);
  EXPECT_DOUBLE_EQ(RadToDeg(pi / 2), 90);
  // 100 grads is a quarter turn.
  EXPECT_DOUBLE_EQ(GradToRad(100), pi / 2);
  EXPECT_EQ(Distance2D(1, 1, 4, 5), 5);
  // Counter-clockwise order gives +1, and swapping two vertices flips the sign.
  EXPECT_EQ(DoubledTriangleArea(0, 0, 1, 0, 0, 1), 1);
  EXPECT_EQ(DoubledTriangleArea(0, 0, 0, 1, 1, 0), -1);
}

TEST(SurveyMath, PolarDifferencesInEveryQuadrant) {
  for (double az : {0.0, 0.3, pi / 2, 2.0, pi, 4.0, 3 * pi / 2, 5.5, 2 * pi - 1e-9}) {
    EXPECT_NEAR(PolarDeltaX(az, 10), 10 * std::cos(az), 1e-12) << az;
    EXPECT_NEAR(PolarDeltaY(az, 10), 10 * std::sin(az), 1e-12) << az;
  }
  // PolarDeltaX is length·cos(az) and PolarDeltaY is length·sin(az); a zero length gives 0.
  EXPECT_EQ(PolarDeltaX(1, 0), 0);
  try {
    // Any negative length throws EPolarLengthError with the message checked below.
    PolarDeltaY(1, -0.001L);
    FAIL();
  } catch (const EPolarLengthError& e) {
    EXPECT_STREQ(e.what(), "Dlugosc mniejsza od zera");
  }
}

TEST(SurveyMath, Fields) {
  // Fields count from 1. Leading separators and runs of separators are skipped, and field 0 or a
  // field past the end gives "".
  EXPECT_EQ(ExtractField("  A  B", 1, " "), "A");
  EXPECT_EQ(ExtractField("  A  B", 2, " "), "B");
  EXPECT_EQ(ExtractField("  A  B", 3, " "), "");
  EXPECT_EQ(ExtractField("  A  B", 0, " "), "");
  EXPECT_EQ(ExtractField("1\t2.5 ;X", 3, " \t;"), "X");
  EXPECT_EQ(ExtractRestFromField("A B C", 2, " "), "B C");
  // The rest runs from the start of the field to the end of the string, trailing separators
  // included.
  EXPECT_EQ(ExtractRestFromField("A B C  ", 3, " "), "C  ");
  EXPECT_EQ(ExtractRestFromField("A B", 3, " "), "");
}
