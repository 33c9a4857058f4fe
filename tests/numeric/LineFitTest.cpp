/*
 * Tests FitLine3D, which returns a unit direction, a point on the line and four accuracies scaled
 * by its last argument, and ApproximateLine3D on degenerate input. Directions are compared with
 * the known one up to sign through the absolute dot product, and the sense is tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NumericTestUtil.h"
#include "URownProstej.h"

TEST(LineFit, PointsOnALine) {
  // Direction (2, -1, 0.5) normalised, points spread on both sides of the centroid.
  const double L = std::sqrt(4 + 1 + 0.25), d[3] = {2 / L, -1 / L, 0.5 / L};
  TLstPkt pts;
  // The offsets sum to zero (-40 - 10 + 3 + 12 + 35 = 0), so the centroid is exactly (1000, 2000,
  // 50), which is the point checked below.
  for (double t : {-40.0, -10.0, 3.0, 12.0, 35.0})
    pts.push_back(Pt(1000 + t * d[0], 2000 + t * d[1], 50 + t * d[2]));
  double U, V, W, X0, Y0, Z0;
  long double mU, mV, mW, m0;
  ASSERT_TRUE(FitLine3D(pts, U, V, W, X0, Y0, Z0, mU, mV, mW, m0, 1.0L));
  EXPECT_NEAR(std::fabs(U * d[0] + V * d[1] + W * d[2]), 1, 1e-14);
  EXPECT_NEAR(U * U + V * V + W * W, 1, 1e-15);
  EXPECT_NEAR(X0, 1000 + 0 * d[0], 1e-10);
  EXPECT_NEAR(Y0, 2000, 1e-10);
  EXPECT_NEAR(Z0, 50, 1e-10);
  // Exact points leave no residual, so each accuracy must be near zero.
  for (long double m : {mU, mV, mW, m0}) EXPECT_NEAR(m, 0, 1e-7);
  // The sense points towards the farthest point (t = -40).
  EXPECT_LT(U, 0);
}

TEST(LineFit, TwoPointsGiveTheSegment) {
  double U, V, W, X0, Y0, Z0;
  long double mU, mV, mW, m0;
  ASSERT_TRUE(FitLine3D({Pt(0, 0, 0), Pt(0, 0, -8)}, U, V, W, X0, Y0, Z0, mU, mV, mW, m0, 1.0L));
  EXPECT_NEAR(std::fabs(W), 1, 1e-15);
  // Two points give their midpoint, z = (0 - 8) / 2 = -4.
  EXPECT_NEAR(Z0, -4, 1e-15);
  EXPECT_NEAR(m0, 0, 1e-9);
}

TEST(LineFit, CentroidPointAndNoisyReference) {
  std::mt19937 rng(5);
  std::normal_distribution<double> noise(0, 0.2);
  const double d[3] = {0.48, 0.6, 0.64};  // unit
  TLstPkt pts;
  for (int i = -50; i <= 50; ++i)
    pts.push_back(Pt(300 + i * d[0] + noise(rng), -70 + i * d[1] + noise(rng), 12 + i * d[2] + noise(rng)));
  double U, V, W, X0, Y0, Z0;
  long double mU, mV, mW, m0, mU2, mV2, mW2, m02;
  ASSERT_TRUE(FitLine3D(pts, U, V, W, X0, Y0, Z0, mU, mV, mW, m0, 1.0L));
  EXPECT_NEAR(std::fabs(U * d[0] + V * d[1] + W * d[2]), 1, 1e-4);
  EXPECT_GT(m0, 0);
  // The accuracy factor scales every accuracy and nothing else.
  double U2, V2, W2;
  ASSERT_TRUE(FitLine3D(pts, U2, V2, W2, X0, Y0, Z0, mU2, mV2, mW2, m02, 3.0L));
  // Exact equality: the factor may not touch the direction at all.
  EXPECT_EQ(U2, U);
  EXPECT_NEAR(mU2, 3 * mU, 1e-15);
  EXPECT_NEAR(m02, 3 * m0, 1e-15);
  // A point at the centroid takes part without harm; of two points equally
  // far the first listed gives the sense.
  TLstPkt withCentre = {Pt(-5, 0, 0), Pt(0, 0, 0), Pt(5, 0, 0)};
  ASSERT_TRUE(FitLine3D(withCentre, U, V, W, X0, Y0, Z0, mU, mV, mW, m0, 1.0L));
  // (-5, 0, 0) and (5, 0, 0) are both 5 from the centroid; the first listed wins, so U = -1.
  EXPECT_NEAR(U, -1, 1e-15);
}

TEST(LineFit, DegenerateInputFails) {
  // U starts at 9 so the last check shows the failing calls wrote nothing to it.
  double U = 9, V, W, X0, Y0, Z0;
  long double mU, mV, mW, m0;
  EXPECT_FALSE(ApproximateLine3D({Pt(1, 2, 3)}, U, V, W, X0, Y0, Z0));
  EXPECT_FALSE(FitLine3D({Pt(1, 2, 3)}, U, V, W, X0, Y0, Z0, mU, mV, mW, m0, 1.0L));
  // Five copies of one point have no spread, so no direction exists.
  TLstPkt spot(5, Pt(512345.7, 6012345.1, 91.3));
  EXPECT_FALSE(ApproximateLine3D(spot, U, V, W, X0, Y0, Z0));
  EXPECT_FALSE(FitLine3D(spot, U, V, W, X0, Y0, Z0, mU, mV, mW, m0, 1.0L));
  EXPECT_EQ(U, 9);
}
