/*
 * Tests the three plane fits on point lists whose answer is known: FitPlaneByMoments,
 * FitPlaneIterative and FitTwoParallelPlanes. Each fit returns a bool and fills long double
 * outputs by reference: a unit normal (A, B, C), an offset D and the centroid, and for the
 * iterative fit four further values mA, mB, mC and m0. The tests cover exact planes, a tie between
 * moments, noisy scatter, the orientation of two parallel planes, and degenerate or oversized
 * input, where the fits must return false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NumericTestUtil.h"
#include "URownPlaszcz.h"

namespace {
// Side-10 square at height z, corners counter-clockwise seen from above, centroid (5, 5, z); an
// exact horizontal plane.
TLstPkt Square(double z) { return {Pt(0, 0, z), Pt(10, 0, z), Pt(10, 10, z), Pt(0, 10, z)}; }
}  // namespace

TEST(PlaneFit, HorizontalSquareByMomentsAndIterative) {
  long double A, B, C, D, X, Y, Z, mA, mB, mC, m0;
  // For z = 5 the plane is z - 5 = 0: D is minus the normal dotted with the centroid, -(0*5 + 0*5
  // + 1*5) = -5.
  ASSERT_TRUE(FitPlaneByMoments(Square(5), A, B, C, D, X, Y, Z));
  EXPECT_NEAR(A, 0, 1e-15);
  EXPECT_NEAR(B, 0, 1e-15);
  EXPECT_NEAR(C, 1, 1e-15);
  EXPECT_NEAR(D, -5, 1e-14);
  EXPECT_NEAR(X, 5, 1e-15);
  EXPECT_NEAR(Y, 5, 1e-15);
  EXPECT_NEAR(Z, 5, 1e-15);
  // Exact data, so the iterative fit agrees with the moments and its mA, mB, mC and m0 fall to
  // zero.
  ASSERT_TRUE(FitPlaneIterative(Square(5), A, B, C, D, X, Y, Z, mA, mB, mC, m0, 1.0L));
  EXPECT_NEAR(C, 1, 1e-12);
  EXPECT_NEAR(D, -5, 1e-11);
  EXPECT_NEAR(mA, 0, 1e-9);
  EXPECT_NEAR(mB, 0, 1e-9);
  EXPECT_NEAR(mC, 0, 1e-9);
  EXPECT_NEAR(m0, 0, 1e-9);
}

TEST(PlaneFit, VerticalPlaneAndTieGoesToLaterCase) {
  long double A, B, C, D, X, Y, Z;
  TLstPkt v = {Pt(3, 0, 0), Pt(3, 10, 0), Pt(3, 10, 4), Pt(3, 0, 4)};
  ASSERT_TRUE(FitPlaneByMoments(v, A, B, C, D, X, Y, Z));
  EXPECT_NEAR(A, 1, 1e-15);
  EXPECT_NEAR(D, -3, 1e-14);
  // Plane x + y = 0 spread equally in x and y: M1 == M2 > M3 = 0.
  TLstPkt t = {Pt(1, -1, 0), Pt(-1, 1, 0), Pt(1, -1, 5), Pt(-1, 1, 5)};
  // With M1 == M2 the fit must give the normal (√0.5, √0.5, 0) with B positive, so the sign as
  // well as the direction is pinned.
  ASSERT_TRUE(FitPlaneByMoments(t, A, B, C, D, X, Y, Z));
  EXPECT_NEAR(A, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(B, std::sqrt(0.5), 1e-15);
  EXPECT_GT(B, 0);
}

TEST(PlaneFit, IterativeRefinesScatteredPointsToLeastSquares) {
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0, 0.5);
  std::uniform_real_distribution<double> u(-500, 500);
  TLstPkt pts;
  for (int i = 0; i < 200; ++i) {
    double x = u(rng), y = u(rng);
    // Plane z = 100 + 0.2x + 0.95y with noise of sigma 0.5, far from the origin and squeezed to
    // 0.3 in y, so the scatter differs by axis.
    pts.push_back(Pt(10000 + x, 20000 + 0.3 * y, 100 + 0.2 * x + 0.95 * y + noise(rng)));
  }
  long double A, B, C, D, X, Y, Z, mA, mB, mC, m0;
  ASSERT_TRUE(FitPlaneIterative(pts, A, B, C, D, X, Y, Z, mA, mB, mC, m0, 2.0L));
  // The least-squares normal is the smallest eigenvector of the scatter
  // matrix: its residual sum must not be beaten by small turns of it.
  auto sum2 = [&](long double a, long double b, long double c) {
    // Dividing by the length lets the perturbed, non-unit normals be compared fairly; distances
    // are taken from the fitted centroid.
    long double n = std::sqrt(a * a + b * b + c * c), s = 0;
    for (auto& p : pts) s += std::pow((a * (p.X - X) + b * (p.Y - Y) + c * (p.Z - Z)) / n, 2);
    return s;
  };
  const long double best = sum2(A, B, C);
  // A least-squares normal is a minimum, so a turn of ±1e-4 in A or in B must raise the sum.
  for (long double e : {1e-4L, -1e-4L}) {
    EXPECT_LT(best, sum2(A + e, B, C));
    EXPECT_LT(best, sum2(A, B + e, C));
  }
  EXPECT_NEAR(std::sqrt(A * A + B * B + C * C), 1, 1e-15);
  long double A1, B1, C1, D1, mA1, mB1, mC1, m01;
  // Refit with the last argument halved: the normal is bit-identical, while m0 and mA halve, as
  // checked below.
  ASSERT_TRUE(FitPlaneIterative(pts, A1, B1, C1, D1, X, Y, Z, mA1, mB1, mC1, m01, 1.0L));
  EXPECT_EQ(A1, A);
  EXPECT_GT(m01, 0);
  EXPECT_GT(mA1, 0);
  EXPECT_NEAR(m0, 2 * m01, 1e-15);
  EXPECT_NEAR(mA, 2 * mA1, 1e-15);
}

TEST(PlaneFit, DegenerateInputFails) {
  // A starts at 7 so the check below shows that failing fits leave it untouched.
  long double A = 7, B, C, D, X, Y, Z, mA, mB, mC, m0;
  TLstPkt line, spot, none;
  for (int i = 0; i < 6; ++i) line.push_back(Pt(512345.1 + 1.5 * i, 6012345.2 + 0.7 * i, 95.3 - 0.2 * i));
  for (int i = 0; i < 4; ++i) spot.push_back(Pt(512345.1, 6012345.2, 95.3));
  for (const TLstPkt* p : {&line, &spot, &none}) {
    EXPECT_FALSE(FitPlaneByMoments(*p, A, B, C, D, X, Y, Z));
    EXPECT_FALSE(FitPlaneIterative(*p, A, B, C, D, X, Y, Z, mA, mB, mC, m0, 1.0L));
  }
  EXPECT_EQ(A, 7);
  // Two points cannot define a plane.
  EXPECT_FALSE(FitPlaneIterative({Pt(0, 0, 0), Pt(1, 0, 0)}, A, B, C, D, X, Y, Z, mA, mB, mC, m0, 1.0L));
  // The two-plane fit fails if either set is degenerate (here collinear) or empty.
  EXPECT_FALSE(FitTwoParallelPlanes(line, Square(1), A, B, C, D, m0, X, Y, Z, X, Y, Z));
  EXPECT_FALSE(FitTwoParallelPlanes(Square(1), none, A, B, C, D, m0, X, Y, Z, X, Y, Z));
}

TEST(PlaneFit, TwoParallelPlanesFollowTheTurnOfTheFirstPoints) {
  long double A, B, C, D1, D2, X1, Y1, Z1, X2, Y2, Z2;
  // Counter-clockwise seen from above.
  ASSERT_TRUE(FitTwoParallelPlanes(Square(0), Square(7), A, B, C, D1, D2, X1, Y1, Z1, X2, Y2, Z2));
  EXPECT_NEAR(C, -1, 1e-12);
  EXPECT_NEAR(D1, 0, 1e-11);
  EXPECT_NEAR(D2, 7, 1e-11);
  EXPECT_NEAR(X2, 5, 1e-15);
  EXPECT_NEAR(Z2, 7, 1e-15);
  TLstPkt cw = {Pt(0, 0, 0), Pt(0, 10, 0), Pt(10, 10, 0), Pt(10, 0, 0)};
  // Reversing the first set's turn flips the normal to C = +1, and D2 becomes -7.
  ASSERT_TRUE(FitTwoParallelPlanes(cw, Square(7), A, B, C, D1, D2, X1, Y1, Z1, X2, Y2, Z2));
  EXPECT_NEAR(C, 1, 1e-12);
  EXPECT_NEAR(std::fabs(D1 - D2), 7, 1e-11);
  EXPECT_NEAR(D2, -7, 1e-11);
}

TEST(PlaneFit, IterativeBeyondSolverCapacityFailsCleanly) {
  // Two rows per point: 25,001 points exceed the solver's 50,000 rows.
  TLstPkt pts;
  for (int i = 0; i < 25001; ++i) pts.push_back(Pt(i % 100, i / 100, 0.01 * (i % 7)));
  long double A, B, C, D, X, Y, Z, mA, mB, mC, m0;
  // 25,001 points give 50,002 rows; one point fewer gives exactly 50,000, which is accepted, and
  // the moments fit also succeeds there.
  EXPECT_FALSE(FitPlaneIterative(pts, A, B, C, D, X, Y, Z, mA, mB, mC, m0, 1.0L));
  pts.pop_back();
  EXPECT_TRUE(FitPlaneIterative(pts, A, B, C, D, X, Y, Z, mA, mB, mC, m0, 1.0L));
  EXPECT_TRUE(FitPlaneByMoments(pts, A, B, C, D, X, Y, Z));
}
