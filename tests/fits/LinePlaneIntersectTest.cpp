/*
 * Checks TLinePlaneIntersection. Compute fits a plane to the selected Plane.Points and a line to
 * the selected Line.Points. It returns an error text, or an empty string on success, and sets
 * Valid, the intersection I, the residual rows and the standard deviations M. M is propagated from
 * both fits through LinePlaneJacobian, and the tests check it against central differences of
 * LinePlanePoint. Store writes the point and a log report into a TPlikPTS document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ULinePlaneIntersect.h"
#include "UObiekty.h"

namespace {

// inUse becomes Selected, which decides whether a point takes part in its fit.
TPktXYZ Pt(double x, double y, double z, const std::string& no = "", bool inUse = true) {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Selected = inUse;
  return p;
}

// Four points on z = 0. F4 lies off the line of any two others, so the fit uses more than the bare
// three points a plane needs.
TLstPkt FloorPoints() { return {Pt(0, 0, 0, "F1"), Pt(10, 0, 0, "F2"), Pt(0, 10, 0, "F3"), Pt(7, 7, 0, "F4")}; }

// Points along a line through o in direction d, with a small scatter.
TLstPkt LinePoints(const TVec3& o, const TVec3& d, int n, double noise, unsigned seed) {
  // A fixed seed makes the scatter repeatable, and a noise of 0 gives exact points.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> e(-noise, noise);
  TLstPkt out;
  for (int i = 0; i < n; ++i) {
    // Numbering starts at i = 0, but the points start at o + d, o + 2d and so on, so o itself is
    // never among them.
    const TVec3 p = o + (1.0L + i) * d;
    out.push_back(Pt(static_cast<double>(p.X) + e(gen), static_cast<double>(p.Y) + e(gen),
                     static_cast<double>(p.Z) + e(gen), "L" + std::to_string(i)));
  }
  return out;
}

// Derivative of the intersection point by quantity q (P0, Ps, d, n; X, Y, Z
// each) from central differences.
TVec3 CentralDifference(const TVec3& p0, const TVec3& d, const TVec3& ps, const TVec3& n, int q, long double h) {
  // Quantity q is laid out as 0-2 P0, 3-5 Ps, 6-8 d and 9-11 n. q / 3 picks the vector and q % 3
  // the coordinate: q = 7 is d.Y. The array order differs from LinePlanePoint's argument order
  // (P0, d, Ps, n), hence the swapped indices in the calls.
  TVec3 in[4] = {p0, ps, d, n};
  in[q / 3][q % 3] += h;
  const TVec3 up = LinePlanePoint(in[0], in[2], in[1], in[3]);
  // Stepping back by 2h from +h lands on -h, so (up - down) / 2h is the central difference.
  in[q / 3][q % 3] -= 2 * h;
  const TVec3 down = LinePlanePoint(in[0], in[2], in[1], in[3]);
  return (up - down) / (2 * h);
}

}  // namespace

TEST(LinePlane, VerticalLineThroughAFloor) {
  TLinePlaneIntersection t;
  t.Plane.Points = FloorPoints();
  t.Line.Points = {Pt(1, 2, 5, "A"), Pt(1, 2, 10, "B")};
  // A vertical line through x = 1, y = 2 meets z = 0 at (1,2,0) at a right angle. All four plane
  // points and both line points count as used.
  ASSERT_EQ(t.Compute(1), "");
  ASSERT_TRUE(t.Valid);
  EXPECT_NEAR(static_cast<double>(t.I.X), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(t.I.Y), 2, 1e-12);
  EXPECT_NEAR(static_cast<double>(t.I.Z), 0, 1e-12);
  EXPECT_NEAR(t.Angle() * 180 / M_PI, 90, 1e-9);
  EXPECT_EQ(t.Plane.Used, 4);
  EXPECT_EQ(t.Line.Used, 2);
}

// Neither the order of the plane points nor the direction of the line changes the reported angle
// of 30 degrees. The meeting X is 3 - cos/sin = 3 - 1.732, about 1.268, in all four runs.
TEST(LinePlane, AngleOfThirtyDegreesWhicheverWayLineAndNormalRun) {
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  for (int flipLine = 0; flipLine < 2; ++flipLine)
    for (int flipPlane = 0; flipPlane < 2; ++flipPlane) {
      TLinePlaneIntersection t;
      t.Plane.Points = FloorPoints();
      if (flipPlane) std::reverse(t.Plane.Points.begin(), t.Plane.Points.end());
      const TVec3 d = flipLine ? TVec3{-c, 0, -s} : TVec3{c, 0, s};
      t.Line.Points = LinePoints({3, 4, 1}, d, 4, 0, 1);
      ASSERT_EQ(t.Compute(1), "");
      EXPECT_NEAR(t.Angle() * 180 / M_PI, 30, 1e-7) << flipLine << flipPlane;
      // The line meets z = 0 two units of its height back from (3, 4, 1).
      EXPECT_NEAR(static_cast<double>(t.I.X), 3 - c / s, 1e-9);
    }
}

// The parallel test sits between 5e-7 rad (refused) and 2e-6 rad (accepted). With only one line
// point in use there is no result and no message, but the used counts are still set. Collinear
// plane points fail the plane fit, and two coincident line points fail the line fit.
TEST(LinePlane, ParallelLineAndMissingFits) {
  TLinePlaneIntersection t;
  t.Plane.Points = FloorPoints();
  t.Line.Points = {Pt(0, 0, 1), Pt(1000000, 0, 1.5)};  // 5e-7 rad off parallel
  EXPECT_EQ(t.Compute(1), "ERROR - plane and line are parallel");
  EXPECT_FALSE(t.Valid);
  t.Line.Points = {Pt(0, 0, 1), Pt(1000000, 0, 3)};  // 2e-6 rad: meets
  EXPECT_EQ(t.Compute(1), "");
  EXPECT_TRUE(t.Valid);
  // One line point in use: the plane is still fitted, no result, no message.
  t.Line.Points[1].Selected = false;
  EXPECT_EQ(t.Compute(1), "");
  EXPECT_FALSE(t.Valid);
  EXPECT_EQ(t.Line.Used, 1);
  EXPECT_EQ(t.Plane.Used, 4);
  t.Plane.Points = {Pt(0, 0, 0), Pt(1, 1, 1), Pt(2, 2, 2)};
  t.Line.Points[1].Selected = true;
  EXPECT_EQ(t.Compute(1), "ERROR - plane fitting");
  t.Plane.Points = FloorPoints();
  t.Line.Points = {Pt(1, 1, 1), Pt(1, 1, 1)};
  EXPECT_EQ(t.Compute(1), "ERROR - line fitting");
}

// Each residual runs from a used point to its foot. The switched-off fourth point gets an all-zero
// row. MaxDxyz is the largest length, and Mdxyz is the root mean square over the three used
// points, divided by 3.
TEST(LinePlane, LineResidualsRunFromEachPointToItsFoot) {
  TLinePlaneIntersection t;
  t.Plane.Points = FloorPoints();
  t.Line.Points = {Pt(0, 0, 1, "A"), Pt(0, 0.2, 5, "B"), Pt(0, 0, 9, "C"), Pt(3, 3, 3, "OFF", false)};
  ASSERT_EQ(t.Compute(1), "");
  const TVec3 p0{t.X0, t.Y0, t.Z0}, d{t.U, t.V, t.W};
  double maxLen = 0, sum = 0;
  for (int i = 0; i < 3; ++i) {
    const TDevRow& dev = t.Line.Dev[i];
    const TVec3 r{dev[0], dev[1], dev[2]};
    const TVec3 foot = Of(t.Line.Points[i]) + r;
    // The foot lies on the line and the residual is perpendicular to it.
    EXPECT_NEAR(static_cast<double>(Len(Cross(foot - p0, d))), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(Dot(r, d)), 0, 1e-9);
    EXPECT_DOUBLE_EQ(dev[3], static_cast<double>(Len(r)));
    maxLen = std::max(maxLen, dev[3]);
    sum += dev[3] * dev[3];
  }
  EXPECT_EQ(t.Line.Dev[3], TDevRow{});
  EXPECT_NEAR(t.Line.MaxDxyz, maxLen, 1e-12);
  EXPECT_NEAR(t.Line.Mdxyz, std::sqrt(sum / 3), 1e-12);
}

// Each of the 36 entries of the 3 x 12 Jacobian must match a central difference with step 1e-6 to
// within 1e-7.
TEST(LinePlane, JacobianMatchesFiniteDifferences) {
  const TVec3 p0{1.5, -2, 7}, d{0.3, 0.2, 0.93}, ps{4, 5, -1}, n{0.1, -0.2, 0.97};
  long double J[3][12];
  LinePlaneJacobian(p0, d, ps, n, J);
  for (int q = 0; q < 12; ++q) {
    const TVec3 g = CentralDifference(p0, d, ps, n, q, 1e-6L);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(static_cast<double>(J[k][q]), static_cast<double>(g[k]), 1e-7) << "coordinate " << k << " quantity " << q;
  }
}

// A 4 x 3 grid of plane points at 3-unit spacing and a six-point line, both with up to 0.003 of
// scatter. M[k] must equal the root of the sum of squared derivatives times squared standard
// deviations, with no cross terms.
TEST(LinePlane, StandardDeviationsPropagateBothFits) {
  TLinePlaneIntersection t;
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> e(-0.003, 0.003);
  for (int i = 0; i < 12; ++i) t.Plane.Points.push_back(Pt(i % 4 * 3.0, i / 4 * 3.0, e(gen), "F" + std::to_string(i)));
  t.Line.Points = LinePoints({1, 1, 2}, {0.1, 0.2, 1}, 6, 0.003, 5);
  ASSERT_EQ(t.Compute(1), "");
  const TVec3 p0{t.X0, t.Y0, t.Z0}, d{t.U, t.V, t.W}, ps{t.PlaneEq.Xs, t.PlaneEq.Ys, t.PlaneEq.Zs};
  const TVec3 n = t.PlaneEq.Normal();
  // The same sum of squares from finite differences of the point.
  const long double sigma[12] = {t.LineM0, t.LineM0, t.LineM0, t.PlaneM0, t.PlaneM0, t.PlaneM0,
                                 t.mU,     t.mV,     t.mW,     t.mA,      t.mB,      t.mC};
  long double s2[3] = {0, 0, 0};
  for (int q = 0; q < 12; ++q) {
    const TVec3 g = CentralDifference(p0, d, ps, n, q, 1e-7L);
    for (int k = 0; k < 3; ++k) s2[k] += g[k] * g[k] * sigma[q] * sigma[q];
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(t.M[k], 0);
    EXPECT_NEAR(static_cast<double>(t.M[k]), static_cast<double>(std::sqrt(s2[k])), 1e-9);
  }
  EXPECT_TRUE(IsFinite(t.I));
}

// Storing under an existing number K removes the old K and appends the new one, so X moves to the
// front. Both new entries are appended in the order given.
TEST(LinePlane, StoreReplacesAndReports) {
  MngOb.CurrentSubJob.Precision = 3;
  TLinePlaneIntersection t;
  t.Plane.Points = FloorPoints();
  t.Line.Points = {Pt(1, 2, 5, "A"), Pt(1, 2, 10, "B")};
  ASSERT_EQ(t.Compute(1), "");
  TPlikPTS doc;
  doc.AddPoint(Pt(9, 9, 9, "K", false));
  doc.AddPoint(Pt(0, 0, 0, "X", false));
  t.Store(doc, "K", "INT", true);
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].No, "X");
  EXPECT_EQ(doc.Points[1].No, "K");
  EXPECT_DOUBLE_EQ(doc.Points[1].X, 1);
  auto find = [&](const std::string& s) { return std::find(doc.Log.begin(), doc.Log.end(), s); };
  ASSERT_NE(find("Points on plane:"), doc.Log.end());
  ASSERT_NE(find("Calculated plane parameters:"), doc.Log.end());
  auto line = find("Points on line:");
  ASSERT_NE(line, doc.Log.end());
  EXPECT_EQ(*(line + 1),
            "        No             X             Y             Z            dX            dY            dZ          "
            "dXYZ  Code");
  EXPECT_EQ(*(line + 2),
            "         A         1.000         2.000         5.000         0.000         0.000         0.000         "
            "0.000      ");
  // The log ends with the angle line, after the standard-deviation block.
  EXPECT_EQ(doc.Log.back(), "Angle between plane and line: 90.0000 [deg]");
  auto sd = find("Standard deviations:");
  ASSERT_NE(sd, doc.Log.end());
  EXPECT_EQ(*(sd + 1), "                      mx            my            mz");
  // Restores the shared precision for later tests.
  MngOb.CurrentSubJob.Precision = 0;
}

// Two solver rows a plane point, four a line point: longer lists are
// refused with the capacity message, the longest that fit are computed.
TEST(LinePlane, ListsBeyondTheSolverAreRefused) {
  TLinePlaneIntersection t;
  TLstPkt floor;
  // 25001 grid points, 157 to a row, together with 12500 line points.
  for (int i = 0; i < 25001; ++i) floor.push_back(Pt(i % 157, i / 157, 0));
  t.Plane.Points = floor;
  t.Line.Points = LinePoints({1, 2, 3}, {0.1L, 0.2L, 1}, 12500, 0, 1);
  // The plane limit is reported while the line is still within its own limit.
  EXPECT_EQ(t.Compute(1), "Too many points for this fit: at most 25000.");
  EXPECT_FALSE(t.Valid);
  t.Plane.Points.pop_back();
  // One extra line point pushes the line one over its limit of 12500.
  t.Line.Points.push_back(Pt(0, 0, -7));
  EXPECT_EQ(t.Compute(1), "Too many points for this fit: at most 12500.");
  EXPECT_FALSE(t.Valid);
  t.Line.Points.pop_back();
  // With both lists exactly at their limits, Compute succeeds.
  EXPECT_EQ(t.Compute(1), "");
  ASSERT_TRUE(t.Valid);
  EXPECT_NEAR(t.I.Z, 0, 1e-9);
}
