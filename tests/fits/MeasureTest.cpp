/*
 * Checks the measuring functions without their dialogs: distances, angles at a point and against
 * coordinate planes, extending a line and placing a point on a line under an angle. It also checks
 * their label and report texts and StorePointWithReport. The fixture sets the shared precision to
 * 3 for every test and resets it to 0 afterwards, since the formatters read it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UMeasure.h"
#include "UObiekty.h"

namespace {

TPktXYZ Pt(double x, double y, double z, const std::string& no = "") {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z;
  return p;
}

// Dereferences the optional, so it is used only where the angle is known to be present.
double Deg(std::optional<double> r) { return *r * 180 / M_PI; }

class Measure : public ::testing::Test {
 protected:
  void SetUp() override { MngOb.CurrentSubJob.Precision = 3; }
  void TearDown() override { MngOb.CurrentSubJob.Precision = 0; }
};

}  // namespace

// For (3,4,12): XY is 5, XZ is sqrt(9 + 144) = sqrt 153 (about 12.369), and YZ is sqrt 160.
// Reversing the points flips the signs of the deltas but not of the distances.
TEST_F(Measure, DistanceInSpaceAndInThePlanes) {
  TDistance r = MeasureDistance(Pt(0, 0, 0), Pt(3, 4, 12));
  EXPECT_DOUBLE_EQ(r.D3, 13);
  EXPECT_DOUBLE_EQ(r.XY, 5);
  EXPECT_DOUBLE_EQ(r.XZ, std::sqrt(153.0));
  EXPECT_DOUBLE_EQ(r.YZ, std::sqrt(160.0));
  auto labels = DistanceLabels(r);
  EXPECT_EQ(labels[0], "3D: 13.000");
  EXPECT_EQ(labels[1], "dx: 3.000   dy: 4.000   dz: 12.000");
  EXPECT_EQ(labels[2], "XY: 5.000");
  TDistance back = MeasureDistance(Pt(3, 4, 12), Pt(0, 0, 0));
  EXPECT_EQ(back.dx, -3);
  EXPECT_EQ(back.dz, -12);
  EXPECT_EQ(back.D3, r.D3);
  auto report = DistanceReport(Pt(0, 0, 0, "1"), Pt(3, 4, 12, "2"), r);
  // The report has nine lines.
  ASSERT_EQ(report.size(), 9u);
  EXPECT_EQ(report[4], "3D distance           : 13.000");
  EXPECT_EQ(report[6], "2D distance (XZ plane): 12.369");
  EXPECT_EQ(report[8], "dx: 3.000   dy: 4.000   dz: 12.000");
}

TEST_F(Measure, AngleAtACentralPoint) {
  // The side points at (1,0,0) and (0,1,0) lie at a right angle around the origin.
  TAngle3Points r = AngleAtPoint(Pt(1, 0, 0), Pt(0, 0, 0), Pt(0, 1, 0));
  ASSERT_TRUE(r.Valid);
  EXPECT_NEAR(Deg(r.Space), 90, 1e-12);
  EXPECT_NEAR(Deg(r.XY), 90, 1e-12);
  EXPECT_FALSE(r.YZ.has_value());  // the left direction has no YZ projection
  auto labels = Angle3PointsLabels(r);
  EXPECT_EQ(labels[0], "Angle 3D :90.0000");
  EXPECT_EQ(labels[3], "Angle YZ plane :---");
  // Opposite directions give 180 and equal directions give 0. A side point on the centre leaves no
  // direction, so the result is invalid.
  EXPECT_NEAR(Deg(AngleAtPoint(Pt(-1, -1, -1), Pt(0, 0, 0), Pt(2, 2, 2)).Space), 180, 1e-6);
  EXPECT_NEAR(Deg(AngleAtPoint(Pt(1, 1, 1), Pt(0, 0, 0), Pt(2, 2, 2)).Space), 0, 1e-6);
  EXPECT_FALSE(AngleAtPoint(Pt(1, 1, 1), Pt(1, 1, 1), Pt(2, 2, 2)).Valid);
  EXPECT_FALSE(AngleAtPoint(Pt(0, 0, 0), Pt(1, 1, 1), Pt(1, 1, 1)).Valid);
  auto report = Angle3PointsReport(Pt(1, 0, 0, "L"), Pt(0, 0, 0, "C"), Pt(0, 1, 0, "R"), r);
  EXPECT_EQ(report[4], "Angles [deg]:");
  EXPECT_EQ(report[5], "3D: 90.0000");
}

TEST_F(Measure, AnglesOfADirectionAgainstTheCoordinatePlanes) {
  // (1,0,1) rises 45 degrees above XY, lies in the XZ plane (0 degrees) and makes 45 degrees with
  // YZ.
  TAngle2Points r = AngleAgainstPlanes(Pt(0, 0, 0), Pt(1, 0, 1));
  ASSERT_TRUE(r.Valid);
  EXPECT_NEAR(r.XY * 180 / M_PI, 45, 1e-12);
  EXPECT_NEAR(r.XZ * 180 / M_PI, 0, 1e-5);  // lengths are compared as doubles
  EXPECT_NEAR(r.YZ * 180 / M_PI, 45, 1e-12);
  // The angles carry no sign, so reversing the direction keeps XY and YZ.
  TAngle2Points back = AngleAgainstPlanes(Pt(1, 0, 1), Pt(0, 0, 0));
  EXPECT_NEAR(back.XY, r.XY, 1e-15);
  EXPECT_NEAR(back.YZ, r.YZ, 1e-15);
  // A vertical direction makes 90 degrees with XY. Two equal points are invalid.
  TAngle2Points up = AngleAgainstPlanes(Pt(5, 5, 0), Pt(5, 5, 3));
  EXPECT_NEAR(up.XY * 180 / M_PI, 90, 1e-12);
  EXPECT_NEAR(up.XZ * 180 / M_PI, 0, 1e-5);
  EXPECT_FALSE(AngleAgainstPlanes(Pt(5, 5, 0), Pt(5, 5, 0)).Valid);
  auto labels = Angle2PointsLabels(r);
  EXPECT_EQ(labels[0], "Angle 1-2 => XY plane :45.0000");
  EXPECT_EQ(Angle2PointsReport(Pt(0, 0, 0), Pt(1, 0, 1), r)[6], "1-2 => YZ: 45.0000");
}

TEST_F(Measure, ExtendLine) {
  struct Case {
    double offset, x;
  } cases[] = {{5, 15}, {-5, 5}, {0, 10}, {-12.5, -2.5}};
  for (const Case& c : cases) {
    TVec3 n;
    ASSERT_TRUE(ExtendLine(Pt(0, 0, 0), Pt(10, 0, 0), c.offset, n));
    EXPECT_DOUBLE_EQ(static_cast<double>(n.X), c.x);
    EXPECT_EQ(n.Y, 0);
  }
  TVec3 n{7, 7, 7};
  // Two coincident points give no direction, so no point is made.
  EXPECT_FALSE(ExtendLine(Pt(1, 2, 3), Pt(1, 2, 3), 5, n));
  // Beyond what a point's coordinates can hold: no point rather than an infinite one.
  EXPECT_FALSE(ExtendLine(Pt(0, 0, 0), Pt(1e308, 0, 0), 1e308, n));
  TPktXYZ np = Pt(15, 0, 0, "E01");
  auto report = ExtendLineReport(Pt(0, 0, 0, "1"), Pt(10, 0, 0, "2"), 5, np);
  EXPECT_EQ(report[0], "Line:");
  EXPECT_EQ(report[4], "Offset: 5.000");
  EXPECT_EQ(report[6], "New point:");
}

TEST_F(Measure, PointToLineUnderAnAngle) {
  struct Case {
    double deg, x;
  } cases[] = {{90, 4}, {45, 1}, {135, 7}, {179.99, 4 + 3 / std::tan(0.01 * M_PI / 180)}};
  for (const Case& c : cases) {
    TVec3 n;
    ASSERT_TRUE(PointToLine(Pt(0, 0, 0), Pt(10, 0, 0), Pt(4, 3, 0), M_PI * c.deg / 180, n));
    EXPECT_NEAR(static_cast<double>(n.X), c.x, 1e-9 * std::max(1.0, std::fabs(c.x))) << c.deg;
    EXPECT_NEAR(static_cast<double>(n.Y), 0, 1e-12);
    // The angle at N between the line's direction and the direction to P3.
    if (c.deg < 179) {
      const double seen = std::atan2(3.0, 4 - static_cast<double>(n.X)) * 180 / M_PI;
      EXPECT_NEAR(seen, c.deg, 1e-9);
    }
  }
  TVec3 n;
  // A P3 on the line is its own foot, whatever the angle.
  ASSERT_TRUE(PointToLine(Pt(0, 0, 0), Pt(10, 0, 0), Pt(4, 0, 0), 0.3, n));  // on the line: its own foot
  EXPECT_DOUBLE_EQ(static_cast<double>(n.X), 4);
  EXPECT_FALSE(PointToLine(Pt(1, 1, 1), Pt(1, 1, 1), Pt(4, 3, 0), 1, n));
  // So flat an angle that the point would lie past the largest coordinate.
  EXPECT_FALSE(PointToLine(Pt(0, 0, 0), Pt(10, 0, 0), Pt(4, 3, 0), 1e-309, n));

  TPktXYZ np = Pt(4, 0, 0, "I01");
  auto report = PointToLineReport(Pt(0, 0, 0, "1"), Pt(10, 0, 0, "2"), Pt(4, 3, 0, "3"), M_PI / 2, np);
  EXPECT_EQ(report[6], "Angle: 90.0000");
  EXPECT_EQ(report[8], "Defelctions:");
  std::string defl;
  // The deflections run from P3 to N: (4,0,0) - (4,3,0) = (0,-3,0).
  CoordsToText("", "3.000", defl, 0, -3, 0);
  EXPECT_EQ(report[9], defl);
}

// With replace true, the first E01 is removed and the new point appended, so B moves to the front.
// The stored point is unselected, and the log ends with the last report line.
TEST_F(Measure, StorePointWithReportReplacesTheFirstOfItsNumber) {
  TPlikPTS doc;
  doc.AddPoint(Pt(1, 1, 1, "E01"));
  doc.AddPoint(Pt(2, 2, 2, "B"));
  TPktXYZ p = Pt(5, 5, 5, "E01");
  p.Selected = true;
  StorePointWithReport(doc, "EXTEND LINE", p, true, {"Line:", "x"});
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].No, "B");
  EXPECT_EQ(doc.Points[1].X, 5);
  EXPECT_FALSE(doc.Points[1].Selected);
  EXPECT_EQ(doc.Log.back(), "x");
  // With replace false, the point is added even though E01 exists, so the count grows to 3.
  StorePointWithReport(doc, "LINE INTERSECTION", p, false, {});
  EXPECT_EQ(doc.Points.size(), 3u);
}
