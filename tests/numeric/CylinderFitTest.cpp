/*
 * Tests TCylinderFit in two modes. FitToPoints fits points from a start axis the class finds
 * itself (flag false) or from StartPoint and StartDir set beforehand (flag true); FitToTwoCircles
 * fits two rings and splits the deviations by ring. CylinderPoints lays points exactly on a known
 * cylinder in rings, and ScatteredCylinderPoints scatters them along a pipe. ExpectAxis checks the
 * radius, the axis direction up to sign, and the distance of the fitted axis point from the true
 * axis line. The cases cover vertical, horizontal and inclined axes in both senses, a steep axis
 * against a given start axis, and failures, after which the previous radius, axis point and
 * deviations must remain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "NumericTestUtil.h"
#include "Dialogs.h"
#include "UCylinderFit.h"
#include "TestSupport.h"

namespace {
// Points on a cylinder of radius r about the axis through c with direction d
// (unit), in rings at the given positions along the axis.
TLstPkt CylinderPoints(const double c[3], const double d[3], double r, int perRing, std::vector<double> along,
                       double noise = 0, unsigned seed = 1) {
  // Two unit vectors perpendicular to d.
  double a[3] = {1, 0, 0};
  // a is the X axis unless d is close to X (|d_x| > 0.9); then Y is used, so the cross product
  // below never nears zero.
  if (std::fabs(d[0]) > 0.9) a[0] = 0, a[1] = 1;
  // e1 = d × a, normalised next; e2 = d × e1 is then unit and perpendicular to both, because d is
  // unit.
  double e1[3] = {d[1] * a[2] - d[2] * a[1], d[2] * a[0] - d[0] * a[2], d[0] * a[1] - d[1] * a[0]};
  double l = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  for (double& v : e1) v /= l;
  double e2[3] = {d[1] * e1[2] - d[2] * e1[1], d[2] * e1[0] - d[0] * e1[2], d[0] * e1[1] - d[1] * e1[0]};
  std::mt19937 rng(seed);
  // The distribution needs a positive spread, so 1 is used when no noise is asked for; it is never
  // drawn in that case.
  std::normal_distribution<double> nd(0, noise > 0 ? noise : 1);
  TLstPkt pts;
  int k = 0;
  for (double t : along)
    for (int i = 0; i < perRing; ++i, ++k) {
      // Each point's angle is shifted by 0.3 times its running index, so successive rings are not
      // aligned.
      double ang = 2 * M_PI * i / perRing + 0.3 * k;
      double rr = r + (noise > 0 ? nd(rng) : 0);
      double p[3];
      for (int j = 0; j < 3; ++j) p[j] = c[j] + t * d[j] + rr * (std::cos(ang) * e1[j] + std::sin(ang) * e2[j]);
      pts.push_back(Pt(p[0], p[1], p[2]));
    }
  return pts;
}

// Points scattered over a cylinder as a surveyor takes them along a pipe:
// random positions along the axis and around it (a small fixed generator, so
// the set is the same everywhere).
TLstPkt ScatteredCylinderPoints(const double c[3], const double d[3], double r, double len, int n, unsigned seed) {
  // The state is unsigned 64-bit, so each multiply-add wraps around and the sequence depends only
  // on the seed.
  uint64_t s = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  auto next = [&s] {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  };
  TLstPkt pts;
  for (int i = 0; i < n; ++i) {
    // Subtracting 0.5 centres the positions on c along the axis.
    const double t = (next() - 0.5) * len, ang = next() * 2 * M_PI;
    double a[3] = {1, 0, 0};
    if (std::fabs(d[0]) > 0.9) a[0] = 0, a[1] = 1;
    double e1[3] = {d[1] * a[2] - d[2] * a[1], d[2] * a[0] - d[0] * a[2], d[0] * a[1] - d[1] * a[0]};
    const double l = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    for (double& v : e1) v /= l;
    const double e2[3] = {d[1] * e1[2] - d[2] * e1[1], d[2] * e1[0] - d[0] * e1[2], d[0] * e1[1] - d[1] * e1[0]};
    double p[3];
    for (int j = 0; j < 3; ++j) p[j] = c[j] + t * d[j] + r * (std::cos(ang) * e1[j] + std::sin(ang) * e2[j]);
    pts.push_back(Pt(p[0], p[1], p[2]));
  }
  return pts;
}

// Distance of point q from the line (p, d).
double DistFromLine(const double q[3], const double p[3], const double d[3]) {
  // The length of w × d is the distance only when d is unit, as every direction passed here is.
  double w[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  const double cx = w[1] * d[2] - w[2] * d[1], cy = w[2] * d[0] - w[0] * d[2], cz = w[0] * d[1] - w[1] * d[0];
  return std::sqrt(cx * cx + cy * cy + cz * cz);
}

void ExpectAxis(const TCylinderFit& f, const double c[3], const double d[3], double r, double tol) {
  EXPECT_NEAR(f.Radius, r, tol);
  // Only the line matters, so the axis may point either way; the direction tolerance is 1000 times
  // tighter than the one for radius and position.
  EXPECT_NEAR(std::fabs(f.AxisDir[0] * d[0] + f.AxisDir[1] * d[1] + f.AxisDir[2] * d[2]), 1, tol * 1e-3);
  EXPECT_NEAR(DistFromLine(f.AxisPoint, c, d), 0, tol);
}
}  // namespace

TEST(CylinderFit, VerticalAxisIsTurnedAndBack) {
  const double c[3] = {0, 0, 0}, d[3] = {0, 0, 1};
  TLstPkt pts = CylinderPoints(c, d, 100, 8, {-150, 0, 200});
  TCylinderFit f;
  ASSERT_TRUE(f.FitToPoints(pts, false));
  ExpectAxis(f, c, d, 100, 1e-8);
  EXPECT_NEAR(std::fabs(f.AxisDir[2]), 1, 1e-12);
  ASSERT_EQ(f.Deviations.size(), pts.size());
  for (double v : f.Deviations) EXPECT_NEAR(v, 0, 1e-8);
}

TEST(CylinderFit, HorizontalAxisAlongXKeepsStartX) {
  const double c[3] = {500, 200, 30}, d[3] = {1, 0, 0};
  TLstPkt pts = CylinderPoints(c, d, 40, 6, {-100, -20, 60, 150});
  TCylinderFit f;
  ASSERT_TRUE(f.FitToPoints(pts, false));
  ExpectAxis(f, c, d, 40, 1e-8);
  EXPECT_NEAR(f.AxisDir[0], 1, 1e-12);  // azimuth pi folded to 0
  double mean = 0;
  for (auto& p : pts) mean += p.X;
  // With d along X, each point's X is 500 + t; the rings at −100, −20, 60 and 150 average 22.5, so
  // the axis point sits at X = 522.5, the mean of the points.
  EXPECT_NEAR(f.AxisPoint[0], mean / pts.size(), 1e-9);
}

TEST(CylinderFit, InclinedAxesInBothDirections) {
  // Elevations measured from the horizontal; 75 degrees is 15 from the
  // vertical (turned), 65 is 25 from it (not turned).
  for (double elevDeg : {15.0, 25.0, 45.0, 65.0, 75.0})
    for (double azDeg : {30.0, 210.0, 120.0, 300.0})
      for (double sense : {1.0, -1.0}) {
        // 5 elevations × 4 azimuths × 2 senses give 40 fits, each with 0.05 noise on the radius.
        const double e = elevDeg * M_PI / 180, a = azDeg * M_PI / 180;
        const double d[3] = {sense * std::cos(a) * std::cos(e), sense * std::sin(a) * std::cos(e),
                             sense * std::sin(e)};
        const double c[3] = {5123.4, -2087.6, 311.2};
        TLstPkt pts = CylinderPoints(c, d, 150, 7, {-300, -100, 120, 280}, 0.05, 3);
        TCylinderFit f;
        SCOPED_TRACE(testing::Message() << "elevation " << elevDeg << " azimuth " << azDeg << " sense " << sense);
        ASSERT_TRUE(f.FitToPoints(pts, false));
        ExpectAxis(f, c, d, 150, 0.05);
      }
}

TEST(CylinderFit, InclinedAxesFromScatteredPoints) {
  // The start direction of the line fit may point either way along the axis;
  // both senses must lead to the same cylinder.
  int cases = 0;
  for (double elevDeg : {15.0, 25.0, 45.0})
    for (double azDeg : {30.0, 120.0, 210.0, 300.0})
      for (double sense : {1.0, -1.0})
        for (unsigned seed = 1; seed <= 6; ++seed) {
          const double e = elevDeg * M_PI / 180, a = azDeg * M_PI / 180;
          const double d[3] = {sense * std::cos(a) * std::cos(e), sense * std::sin(a) * std::cos(e),
                               sense * std::sin(e)};
          const double c[3] = {812.5, 1033.2, -45.8};
          // The 25 points lie exactly on a cylinder of radius 120 spread over a length of 1100, so
          // the tight 1e-7 tolerance holds.
          TLstPkt pts = ScatteredCylinderPoints(c, d, 120, 1100, 25, seed);
          TCylinderFit f;
          SCOPED_TRACE(testing::Message() << "elevation " << elevDeg << " azimuth " << azDeg << " sense " << sense
                                          << " seed " << seed);
          ASSERT_TRUE(f.FitToPoints(pts, false));
          ExpectAxis(f, c, d, 120, 1e-7);
          ++cases;
        }
  // 3 × 4 × 2 × 6 = 144 combinations confirm every loop ran.
  EXPECT_EQ(cases, 144);
}

TEST(CylinderFit, SteepTurnGivesTheSameCylinderAsAGivenStartAxis) {
  // Elevation 75° is 15° from the vertical, the steep case.
  const double e = 75 * M_PI / 180, a = 0.6;
  const double d[3] = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
  const double c[3] = {10, 20, 30};
  TLstPkt pts = CylinderPoints(c, d, 60, 9, {-80, 0, 90}, 0.02, 9);
  TCylinderFit turned, given;
  ASSERT_TRUE(turned.FitToPoints(pts, false));
  // A given start axis of any length, 25 degrees from the vertical (no turn).
  const double e2 = 65 * M_PI / 180;
  for (int k = 0; k < 3; ++k) given.StartPoint[k] = c[k];
  // StartDir has length 3, not 1, and points at elevation 65° in the same azimuth, so the given
  // start is 10° off the true axis.
  given.StartDir[0] = 3 * std::cos(a) * std::cos(e2), given.StartDir[1] = 3 * std::sin(a) * std::cos(e2);
  given.StartDir[2] = 3 * std::sin(e2);
  ASSERT_TRUE(given.FitToPoints(pts, true));
  EXPECT_NEAR(turned.Radius, given.Radius, 1e-9);
  const double dot = turned.AxisDir[0] * given.AxisDir[0] + turned.AxisDir[1] * given.AxisDir[1] +
                     turned.AxisDir[2] * given.AxisDir[2];
  EXPECT_NEAR(std::fabs(dot), 1, 1e-12);
  // The per-point deviations agree, so both start paths reach the same cylinder.
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(turned.Deviations[i], given.Deviations[i], 1e-8);
}

TEST(CylinderFit, TwoCirclesSplitDeviations) {
  // (0.6, 0.8, 0) is a unit horizontal axis.
  const double c[3] = {0, 0, 0}, d[3] = {0.6, 0.8, 0};
  TLstPkt p1 = CylinderPoints(c, d, 80, 4, {-100});
  TLstPkt p2 = CylinderPoints(c, d, 80, 6, {100});
  TCylinderFit f;
  ASSERT_TRUE(f.FitToTwoCircles(p1, p2));
  ExpectAxis(f, c, d, 80, 1e-8);
  // Deviations holds all ten points; Deviations1 and Deviations2 hold each circle's own.
  EXPECT_EQ(f.Deviations.size(), 10u);
  EXPECT_EQ(f.Deviations1.size(), 4u);
  EXPECT_EQ(f.Deviations2.size(), 6u);
}

TEST(CylinderFit, FailuresKeepThePreviousResult) {
  const double c[3] = {0, 0, 0}, d[3] = {0, 1, 0};
  TLstPkt pts = CylinderPoints(c, d, 25, 6, {0, 30});
  TCylinderFit f;
  ASSERT_TRUE(f.FitToPoints(pts, false));
  // The good result is saved to compare with after the failing calls.
  const double r = f.Radius, ap = f.AxisPoint[0];
  const auto dev = f.Deviations;
  TLstPkt four(pts.begin(), pts.begin() + 4);
  // Four points are too few for this fit.
  EXPECT_FALSE(f.FitToPoints(four, false));
  EXPECT_FALSE(f.FitToPoints(TLstPkt{}, true));
  // A zero start direction makes the given-start fit fail, even with the full point set.
  f.StartDir[0] = f.StartDir[1] = f.StartDir[2] = 0;
  EXPECT_FALSE(f.FitToPoints(pts, true));
  // Both rings in one place: coincident centres give no axis.
  TLstPkt ring(pts.begin(), pts.begin() + 6);
  EXPECT_FALSE(f.FitToTwoCircles(ring, ring));
  TLstPkt line = {Pt(0, 0, 0), Pt(1, 0, 0), Pt(2, 0, 0)};
  {
    // The ScopedMessageUI captures any message shown for the line-shaped circle.
    ScopedMessageUI msgs;
    EXPECT_FALSE(f.FitToTwoCircles(line, ring));
  }
  EXPECT_EQ(f.Radius, r);
  EXPECT_EQ(f.AxisPoint[0], ap);
  EXPECT_EQ(f.Deviations, dev);
}
