/*
 * Tests TThreePlanesIntersection and TTwoPlanesIntersection. Each holds three or two point lists.
 * Compute fits one plane per list from its selected points, fills deviations and statistics,
 * intersects the planes, and returns an empty string or a message. Store appends the result points
 * and a report to a document. The local helpers build points on a known plane with seeded noise,
 * so results can be checked against the point that generated them. Cases cover exact and noisy
 * fits, each refusal message and which one wins, silent failures, the report layout under the
 * job's precision, and the limit on point counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "UObiekty.h"
#include "UOgolne.h"
#include "UPlaneIntersect.h"

namespace {

// Every helper point starts selected, so it counts toward Used unless a test clears the flag.
TPktXYZ Pt(double x, double y, double z, const std::string& no = "", const std::string& code = "") {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Code = code, p.Selected = true;
  return p;
}

// Points on the plane through o spanned by a and b, with an optional
// deviation along the plane's normal.
TLstPkt PlanePoints(const TVec3& o, const TVec3& a, const TVec3& b, int n, double noise = 0, unsigned seed = 1) {
  // Fixed seed: the same call gives the same points. Plane parameters are uniform in [−5, 5] along
  // a and b, and noise is uniform in [−noise, noise] along the unit normal.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-5, 5), e(-noise, noise);
  TVec3 nrm;
  Unit(Cross(a, b), nrm);
  TLstPkt out;
  for (int i = 0; i < n; ++i) {
    // With zero noise nothing is drawn, so the point is on the plane up to rounding.
    const TVec3 p = o + u(gen) * a + u(gen) * b + (noise > 0 ? e(gen) : 0.0) * nrm;
    out.push_back(Pt(static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(p.Z),
                     "P" + std::to_string(seed) + "_" + std::to_string(i), "PL"));
  }
  return out;
}

// Signed value N·v + D of the plane equation, 0 for a point on the plane.
double OnPlane(const TPlaneEq& p, const TVec3& v) { return static_cast<double>(Dot(p.Normal(), v) + p.D); }

}  // namespace

// Planes x = 1, y = 2 and z = 3 meet at (1, 2, 3). Exact points give zero deviations and zero
// accuracy.
TEST(ThreePlanes, OrthogonalPlanesMeetExactly) {
  TThreePlanesIntersection t;
  t.Lists[0].Points = {Pt(1, 0, 0), Pt(1, 5, 0), Pt(1, 0, 7), Pt(1, 3, 3)};
  t.Lists[1].Points = {Pt(0, 2, 0), Pt(4, 2, 0), Pt(0, 2, 6)};
  t.Lists[2].Points = {Pt(0, 0, 3), Pt(8, 0, 3), Pt(0, 9, 3)};
  EXPECT_EQ(t.Compute(), "");
  ASSERT_TRUE(t.Valid);
  EXPECT_NEAR(static_cast<double>(t.X.X), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(t.X.Y), 2, 1e-12);
  EXPECT_NEAR(static_cast<double>(t.X.Z), 3, 1e-12);
  for (const TPlaneList& l : t.Lists) {
    // Used counts the selected points that entered the fit.
    EXPECT_EQ(l.Used, static_cast<int>(l.Points.size()));
    EXPECT_NEAR(l.MaxDz, 0, 1e-12);
    EXPECT_NEAR(l.Mdz, 0, 1e-12);
  }
  EXPECT_NEAR(static_cast<double>(t.M.X), 0, 1e-9);
}

// Three noisy planes (±0.002) all pass through c, so the intersection must land within 0.01 of c.
TEST(ThreePlanes, NoisyPlanesKeepTheDirectPointAndGiveAccuracies) {
  TThreePlanesIntersection t;
  const TVec3 c{100, 200, 30};
  t.Lists[0].Points = PlanePoints(c, {1, 0.1, 0}, {0, 0.2, 1}, 12, 0.002, 1);
  t.Lists[1].Points = PlanePoints(c, {0.1, 1, 0}, {0.3, 0, 1}, 10, 0.002, 2);
  t.Lists[2].Points = PlanePoints(c, {1, 0, 0.1}, {0, 1, -0.2}, 15, 0.002, 3);
  // An entry turned OFF takes no part and keeps deviation 0.
  t.Lists[2].Points.push_back(Pt(0, 0, 999, "OFF"));
  t.Lists[2].Points.back().Selected = false;
  ASSERT_EQ(t.Compute(), "");
  ASSERT_TRUE(t.Valid);
  EXPECT_EQ(t.Lists[2].Used, 15);
  EXPECT_EQ(t.Lists[2].Dev.back()[0], 0);
  EXPECT_NEAR(static_cast<double>(Dist(t.X, c)), 0, 0.01);
  // The stored point lies on all three planes as fitted one by one.
  for (const TPlaneEq& p : t.Planes) EXPECT_NEAR(OnPlane(p, t.X), 0, 1e-9);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(t.M[k], 0);
    EXPECT_LT(t.M[k], 0.01);
  }
  double maxDz = 0;
  // MaxDz is the largest |dz| of the list, and Mdz lies between 0 and it.
  for (const TDevRow& d : t.Lists[0].Dev) maxDz = std::max(maxDz, std::fabs(d[0]));
  EXPECT_DOUBLE_EQ(t.Lists[0].MaxDz, maxDz);
  EXPECT_GT(t.Lists[0].Mdz, 0);
  EXPECT_LE(t.Lists[0].Mdz, t.Lists[0].MaxDz);
}

TEST(ThreePlanes, WarningsAndSilentFailures) {
  // Planes x = 1, y = 2 and z = 3 with three points each, rebuilt fresh for each case.
  auto base = [] {
    TThreePlanesIntersection t;
    t.Lists[0].Points = {Pt(1, 0, 0), Pt(1, 5, 0), Pt(1, 0, 7)};
    t.Lists[1].Points = {Pt(0, 2, 0), Pt(4, 2, 0), Pt(0, 2, 6)};
    t.Lists[2].Points = {Pt(0, 0, 3), Pt(8, 0, 3), Pt(0, 9, 3)};
    return t;
  };
  {
    TThreePlanesIntersection t = base();
    // Plane 2 keeps only two selected points. Used is still updated to 2 before the refusal.
    t.Lists[1].Points[0].Selected = false;
    EXPECT_EQ(t.Compute(), "At least 3 points needed.");
    EXPECT_FALSE(t.Valid);
    EXPECT_EQ(t.Lists[1].Used, 2);
  }
  {
    TThreePlanesIntersection t = base();
    t.Lists[2].Points = {Pt(0, 0, 0), Pt(1, 1, 1), Pt(2, 2, 2)};  // a line, no plane
    EXPECT_EQ(t.Compute(), "ERROR - plane 3 fitting");
  }
  {
    // Planes 1 and 2 parallel, and plane 3 too: the first pair is named.
    TThreePlanesIntersection t = base();
    // Planes x = 1, x = 4 and x = 6 are all parallel. Only the first pair is named, so pair 1–2 is
    // checked before 1–3 and 2–3.
    t.Lists[1].Points = {Pt(4, 0, 0), Pt(4, 5, 0), Pt(4, 0, 7)};
    t.Lists[2].Points = {Pt(6, 0, 0), Pt(6, 5, 0), Pt(6, 0, 7)};
    EXPECT_EQ(t.Compute(), "ERROR - first and second plane are parallel");
  }
  {
    TThreePlanesIntersection t = base();
    // The third plane is tilted by only 0.00001 over 7 (about 1.4e-6 rad) from x = 4, and it still
    // counts as parallel to plane 1.
    t.Lists[2].Points = {Pt(4, 0, 0), Pt(4, 5, 0), Pt(4.00001, 0, 7)};
    EXPECT_EQ(t.Compute(), "ERROR - first and third plane are parallel");
  }
  {
    TThreePlanesIntersection t = base();
    // y = 7 is parallel to plane 2's y = 2.
    t.Lists[2].Points = {Pt(0, 7, 0), Pt(4, 7, 0), Pt(0, 7, 6)};
    EXPECT_EQ(t.Compute(), "ERROR - second and third plane are parallel");
  }
  {
    // Three walls around one vertical edge: no point, no message.
    TThreePlanesIntersection t = base();
    // The normals (1,0,0), (0,1,0) and the normal of x = y are all horizontal. No pair is
    // parallel, yet the three have no single common point.
    t.Lists[2].Points = {Pt(0, 0, 0), Pt(5, 5, 0), Pt(0, 0, 6)};
    EXPECT_EQ(t.Compute(), "");
    EXPECT_FALSE(t.Valid);
  }
  {
    // An empty list: nothing, and the counts stay as they were.
    TThreePlanesIntersection t = base();
    // An empty list stops Compute before any count is touched, so the preset 7 survives.
    t.Lists[0].Used = 7;
    t.Lists[2].Points.clear();
    EXPECT_EQ(t.Compute(), "");
    EXPECT_EQ(t.Lists[0].Used, 7);
  }
}

// After a good run, list 0 is cut to two points. The earlier MaxDz is kept, while the other lists'
// deviations are zeroed.
TEST(ThreePlanes, FailedComputationZeroesDeviationsButKeepsStatistics) {
  TThreePlanesIntersection t;
  t.Lists[0].Points = PlanePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0.1}, 6, 0.01, 4);
  t.Lists[1].Points = PlanePoints({0, 0, 0}, {0, 1, 0}, {0.1, 0, 1}, 6, 0.01, 5);
  t.Lists[2].Points = PlanePoints({0, 0, 0}, {1, 0, 0.1}, {0, 0, 1}, 6, 0.01, 6);
  ASSERT_EQ(t.Compute(), "");
  const double maxDz = t.Lists[0].MaxDz;
  ASSERT_GT(maxDz, 0);
  t.Lists[0].Points.resize(2);
  EXPECT_EQ(t.Compute(), "At least 3 points needed.");
  EXPECT_EQ(t.Lists[0].MaxDz, maxDz);
  for (const TDevRow& d : t.Lists[1].Dev) EXPECT_EQ(d[0], 0);
}

TEST(ThreePlanes, StoreAddsThePointAndTheReport) {
  // The job precision is global and sets the report's decimals, so it is restored at the end.
  MngOb.CurrentSubJob.Precision = 3;
  TThreePlanesIntersection t;
  t.Lists[0].Points = {Pt(1, 0, 0, "A1", "W"), Pt(1, 5, 0, "A2", "W"), Pt(1, 0, 7, "A3", "W")};
  t.Lists[0].Points.push_back(Pt(1, 9, 9, "OFF", "W"));
  t.Lists[0].Points.back().Selected = false;
  t.Lists[1].Points = {Pt(0, 2, 0, "B1"), Pt(4, 2, 0, "B2"), Pt(0, 2, 6, "B3")};
  t.Lists[2].Points = {Pt(0, 0, 3, "C1"), Pt(8, 0, 3, "C2"), Pt(0, 9, 3, "C3")};
  ASSERT_EQ(t.Compute(), "");
  TPlikPTS doc;
  doc.AddPoint(Pt(0, 0, 0, "X1"));
  t.Store(doc, "X1", "CORNER");
  ASSERT_EQ(doc.Points.size(), 2u);  // appended beside the old point of that number
  EXPECT_EQ(doc.Points[1].No, "X1");
  EXPECT_EQ(doc.Points[1].Code, "CORNER");
  // The stored point is appended unselected.
  EXPECT_FALSE(doc.Points[1].Selected);
  EXPECT_DOUBLE_EQ(doc.Points[1].Z, 3);
  const auto& log = doc.Log;
  // Layout: heading, column header, one row per selected point (A1 to A3 at +2 to +4), then a
  // blank line. The OFF point is skipped.
  auto at = std::find(log.begin(), log.end(), "Points on first plane:");
  ASSERT_NE(at, log.end());
  EXPECT_EQ(*(at + 1), "        No            X            Y            Z           dz       Code");
  EXPECT_EQ(*(at + 2), "        A1        1.000        0.000        0.000        0.000          W");
  EXPECT_EQ(*(at + 5), "");  // the entry turned OFF is not reported
  EXPECT_EQ(*(at + 6), "Points on second plane:");
  auto sd = std::find(log.begin(), log.end(), "Standard deviations:");
  ASSERT_NE(sd, log.end());
  EXPECT_EQ(*(sd + 2), "                      mx            my            mz");
  // Exact planes give zero standard deviations.
  EXPECT_EQ(*(sd + 3), "                   0.000         0.000         0.000");
  EXPECT_EQ(log.back(), "");
  MngOb.CurrentSubJob.Precision = 0;
}

// List 0 is the plane y = 0 and list 1 is x = 0. They meet on the Z axis, where the points project
// onto Z 0 and 5, and these become Q1 and Q2.
TEST(TwoPlanes, TheZAxisBetweenTheLowestAndTheHighestProjection) {
  TTwoPlanesIntersection t;
  t.Lists[0].Points = {Pt(0, 0, 0), Pt(10, 0, 0), Pt(0, 0, 5)};
  t.Lists[1].Points = {Pt(0, 0, 0), Pt(0, 10, 0), Pt(0, 0, 5)};
  ASSERT_EQ(t.Compute(), "");
  ASSERT_TRUE(t.Valid);
  const TVec3 u = Cross(t.Planes[0].Normal(), t.Planes[1].Normal());
  // The first point is the end farther along N1 x N2.
  EXPECT_GT(Dot(t.Q1 - t.Q2, u), 0);
  const double lo = static_cast<double>(std::min(t.Q1.Z, t.Q2.Z)), hi = static_cast<double>(std::max(t.Q1.Z, t.Q2.Z));
  EXPECT_NEAR(lo, 0, 1e-12);
  EXPECT_NEAR(hi, 5, 1e-12);
  for (const TVec3& q : {t.Q1, t.Q2}) {
    EXPECT_NEAR(static_cast<double>(q.X), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(q.Y), 0, 1e-12);
  }
  // Perpendicular planes give 90°.
  EXPECT_NEAR(t.Angle() * 180 / M_PI, 90, 1e-9);

  // Exchanging the lists turns the direction and with it the ends.
  TTwoPlanesIntersection s;
  // Swapping the lists flips N1 × N2, so the two ends change places.
  s.Lists[0] = t.Lists[1];
  s.Lists[1] = t.Lists[0];
  ASSERT_EQ(s.Compute(), "");
  EXPECT_NEAR(static_cast<double>(Dist(s.Q1, t.Q2)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(Dist(s.Q2, t.Q1)), 0, 1e-12);
}

TEST(TwoPlanes, PointsLieOnBothPlanesAndSpanTheMeasuredStretch) {
  TTwoPlanesIntersection t;
  const TVec3 o{50, -20, 7};
  t.Lists[0].Points = PlanePoints(o, {1, 0.2, 0.3}, {0, 0, 1}, 20, 0.001, 7);
  t.Lists[1].Points = PlanePoints(o, {0.2, 1, -0.1}, {0, 0.1, 1}, 25, 0.001, 8);
  ASSERT_EQ(t.Compute(), "");
  ASSERT_TRUE(t.Valid);
  for (const TPlaneEq& p : t.Planes) {
    EXPECT_NEAR(OnPlane(p, t.Q1), 0, 1e-9);
    // Q1 lies on both planes to 1e-9, but Q2 only to 1e-6.
    EXPECT_NEAR(OnPlane(p, t.Q2), 0, 1e-6);
  }
  TVec3 u;
  // Every measured point projects between Q2 and Q1 along the line.
  Unit(t.Q1 - t.Q2, u);
  for (const TPlaneList& l : t.Lists)
    for (const TPktXYZ& p : l.Points) {
      EXPECT_LE(static_cast<double>(Dot(Of(p) - t.Q1, u)), 1e-9);
      EXPECT_GE(static_cast<double>(Dot(Of(p) - t.Q2, u)), -1e-9);
    }
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(t.M1[k] + t.M2[k], 0);
    EXPECT_LT(t.M1[k], 0.05);
  }
}

TEST(TwoPlanes, Warnings) {
  TTwoPlanesIntersection t;
  t.Lists[0].Points = {Pt(0, 0, 0), Pt(10, 0, 0), Pt(0, 0, 5)};
  // The planes y = 0 and y ≈ 1, tilted 1e-7 over 5, count as parallel.
  t.Lists[1].Points = {Pt(0, 1, 0), Pt(10, 1, 0), Pt(0, 1.0000001, 5)};
  EXPECT_EQ(t.Compute(), "ERROR - first and second plane are parallel");
  t.Lists[1].Points.pop_back();
  EXPECT_EQ(t.Compute(), "At least 3 points needed.");
  EXPECT_EQ(t.Lists[1].Used, 2);
  // Three equal points span no plane.
  t.Lists[1].Points = {Pt(0, 0, 0), Pt(0, 0, 0), Pt(0, 0, 0)};
  EXPECT_EQ(t.Compute(), "ERROR - plane 2 fitting");
  EXPECT_FALSE(t.Valid);
  t.Lists[1].Points.clear();
  // An empty list returns no message.
  EXPECT_EQ(t.Compute(), "");
}

TEST(TwoPlanes, StoreWritesBothPointsAndTheAngle) {
  // Plane y = 0 and plane x = y meet at 45° or 135°, depending on normal signs. The angle is
  // logged with four decimals whatever the precision.
  MngOb.CurrentSubJob.Precision = 2;
  TTwoPlanesIntersection t;
  t.Lists[0].Points = {Pt(0, 0, 0, "1"), Pt(10, 0, 0, "2"), Pt(0, 0, 5, "3")};
  t.Lists[1].Points = {Pt(0, 0, 0, "4"), Pt(10, 10, 0, "5"), Pt(0, 0, 5, "6")};
  ASSERT_EQ(t.Compute(), "");
  TPlikPTS doc;
  t.Store(doc, "E1", "EDGE", "E2", "EDGE");
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].No, "E1");
  EXPECT_EQ(doc.Points[1].No, "E2");
  auto has = [&](const std::string& s) { return std::find(doc.Log.begin(), doc.Log.end(), s) != doc.Log.end(); };
  EXPECT_TRUE(has("Angle between planes: 45.0000\xC2\xB0") || has("Angle between planes: 135.0000\xC2\xB0"));
  EXPECT_TRUE(has("First intersection point:"));
  EXPECT_TRUE(has("Second intersection point:"));
  EXPECT_TRUE(has("Points on second plane:"));
  MngOb.CurrentSubJob.Precision = 0;
}

// The simultaneous adjustment takes two rows a point: lists beyond the
// solver's capacity are refused with a message instead of overrunning it.
TEST(PlaneIntersections, ListsBeyondTheSolverAreRefused) {
  // Each list holds 8334 points, 25002 in all, which is over the 25000 limit. Cutting the third
  // list to 8332 gives exactly 25000 and computes. For two planes, 12500 + 12497 = 24997 exceeds
  // 24996, and one point less passes.
  TThreePlanesIntersection three;
  three.Lists[0].Points = PlanePoints({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 8334, 0, 1);
  three.Lists[1].Points = PlanePoints({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 8334, 0, 2);
  three.Lists[2].Points = PlanePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 8334, 0, 3);
  EXPECT_EQ(three.Compute(), "Too many points for this fit: at most 25000.");
  EXPECT_FALSE(three.Valid);
  three.Lists[2].Points.resize(8332);  // 25000 in all: computed
  EXPECT_EQ(three.Compute(), "");
  EXPECT_TRUE(three.Valid);

  TTwoPlanesIntersection two;
  two.Lists[0].Points = PlanePoints({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 12500, 0, 1);
  two.Lists[1].Points = PlanePoints({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 12497, 0, 2);
  EXPECT_EQ(two.Compute(), "Too many points for this fit: at most 24996.");
  EXPECT_FALSE(two.Valid);
  two.Lists[1].Points.pop_back();
  EXPECT_EQ(two.Compute(), "");
  EXPECT_TRUE(two.Valid);
}
