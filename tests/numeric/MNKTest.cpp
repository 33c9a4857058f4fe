/*
 * Tests TMNK, a weighted least-squares solver: SetSize fixes rows and unknowns, A, L and P fill
 * the design matrix, observations and weights, and Solve returns 0 on success or 1 on failure.
 * Solve(true) also fills residuals V, PVV, Sigma0 and accuracies MX, Solve(false) leaves V and MX
 * as they were, and a failing solve keeps earlier results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UMNK.h"

namespace {
void FillLine(TMNK& m) {
  m.SetSize(3, 1);
  // Column 1, 2, 3 against 2, 4, 6 gives x = 2 with no residual.
  for (int i = 0; i < 3; ++i) m.A(i, 0) = i + 1, m.L(i) = 2.0 * (i + 1);
}
}  // namespace

TEST(MNK, ExactLineGivesZeroResidualsAndAccuracy) {
  TMNK m;
  FillLine(m);
  ASSERT_EQ(m.Solve(true), 0);
  EXPECT_NEAR(m.X[0], 2, 1e-15);
  EXPECT_NEAR(m.PVV, 0, 1e-20);
  EXPECT_NEAR(m.Sigma0, 0, 1e-10);
  EXPECT_NEAR(m.MX[0], 0, 1e-10);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.V[i], 0, 1e-14);
}

TEST(MNK, WeightedFitResidualsAndAccuracies) {
  // y = a + b x on four points; the weight 0 row still gets its residual.
  TMNK m;
  m.SetSize(5, 2);
  const double x[] = {0, 1, 2, 3, 10}, y[] = {1.1, 2.9, 5.2, 6.8, 1000}, p[] = {1, 1, 1, 1, 0};
  for (int i = 0; i < 5; ++i) m.A(i, 0) = 1, m.A(i, 1) = x[i], m.L(i) = y[i], m.P(i) = p[i];
  ASSERT_EQ(m.Solve(true), 0);
  // Reference by hand: sums over the four weighted points.
  const double sx = 6, sxx = 14, sy = 16.0, sxy = 0 + 2.9 + 10.4 + 20.4, n = 4;
  const double det = n * sxx - sx * sx;
  const double a = (sxx * sy - sx * sxy) / det, b = (n * sxy - sx * sy) / det;
  EXPECT_NEAR(m.X[0], a, 1e-12);
  EXPECT_NEAR(m.X[1], b, 1e-12);
  double pvv = 0;
  for (int i = 0; i < 4; ++i) pvv += std::pow(a + b * x[i] - y[i], 2);
  EXPECT_NEAR(m.PVV, pvv, 1e-12);
  const double s0 = std::sqrt(pvv / 3);  // 5 rows - 2 unknowns
  EXPECT_NEAR(m.Sigma0, s0, 1e-11);
  // Cofactors are sxx / det = 0.7 and n / det = 0.2.
  EXPECT_NEAR(m.MX[0], s0 * std::sqrt(sxx / det), 1e-11);
  EXPECT_NEAR(m.MX[1], s0 * std::sqrt(n / det), 1e-11);
  EXPECT_NEAR(m.V[4], a + b * 10 - 1000, 1e-9);
}

TEST(MNK, DeterminedSystemSolvesExactly) {
  TMNK m;
  m.SetSize(2, 2);
  m.A(0, 0) = 1, m.A(0, 1) = 1, m.L(0) = 3;
  m.A(1, 0) = 1, m.A(1, 1) = -1, m.L(1) = 1;
  ASSERT_EQ(m.Solve(true), 0);
  EXPECT_NEAR(m.X[0], 2, 1e-15);
  EXPECT_NEAR(m.X[1], 1, 1e-15);
  // No redundancy here; the expected Sigma0 is sqrt(PVV * 1e10) rather than a division by zero.
  EXPECT_NEAR(m.Sigma0, std::sqrt(m.PVV * 1e10), 1e-9);
}

TEST(MNK, IdenticalColumnsFailAndKeepEarlierResults) {
  TMNK m;
  m.SetSize(3, 2);
  for (int i = 0; i < 3; ++i) m.A(i, 0) = m.A(i, 1) = i + 1, m.L(i) = i;
  EXPECT_EQ(m.Solve(true), 1);
  EXPECT_EQ(m.X[0], 0);
  EXPECT_EQ(m.X[1], 0);
  // After a good solve, a failing one leaves X, V and MX alone.
  FillLine(m);
  ASSERT_EQ(m.Solve(true), 0);
  // Column 0 still holds 1, 2, 3 from FillLine after resizing; copying it into column 1 makes the
  // columns equal.
  m.SetSize(3, 2);
  for (int i = 0; i < 3; ++i) m.A(i, 1) = m.A(i, 0);
  EXPECT_EQ(m.Solve(true), 1);
  EXPECT_NEAR(m.X[0], 2, 1e-15);
}

TEST(MNK, PivotLimitIsInclusiveAndNaNFails) {
  // Two rows whose squares add up to exactly the limit in double: a power
  // of two and the rest, searched among neighbouring doubles.
  double a = 0, found = 0;
  // Searches powers of two a = 2^-e and neighbours of sqrt(1e-20 - a^2) for a pair whose squares
  // sum to exactly 1e-20 in double, so the single normal element sits exactly on the limit.
  for (int e = 34; e < 60 && found == 0; ++e) {
    a = std::ldexp(1.0, -e);
    const double b = std::sqrt(1e-20 - a * a);
    double c = b;
    for (int k = 0; k < 300 && found == 0; ++k, c = std::nextafter(c, 0.0))
      if (a * a + c * c == 1e-20) found = c;
    c = b;
    for (int k = 0; k < 300 && found == 0; ++k, c = std::nextafter(c, 1.0))
      if (a * a + c * c == 1e-20) found = c;
  }
  double below = 0;
  ASSERT_NE(found, 0);
  below = std::nextafter(found, 0.0);
  ASSERT_LT(a * a + below * below, 1e-20);
  TMNK m;
  m.SetSize(2, 1);
  m.A(0, 0) = a, m.A(1, 0) = found;
  // A normal element of exactly 1e-20 is accepted; one ulp lower is refused.
  EXPECT_EQ(m.Solve(false), 0);
  m.A(1, 0) = below;
  EXPECT_EQ(m.Solve(false), 1);
  m.SetSize(1, 1);
  m.A(0, 0) = std::nan("");
  EXPECT_EQ(m.Solve(false), 1);
}

TEST(MNK, SolveWithoutAccuracyKeepsEarlierResidualsAndRepeats) {
  TMNK m;
  FillLine(m);
  m.L(2) = 7;
  ASSERT_EQ(m.Solve(true), 0);
  const double v2 = m.V[2], mx = m.MX[0], x = m.X[0];
  m.L(2) = 6;
  // Without accuracies, V and MX keep the values of the previous solve.
  ASSERT_EQ(m.Solve(false), 0);
  EXPECT_EQ(m.V[2], v2);
  EXPECT_EQ(m.MX[0], mx);
  m.L(2) = 7;
  ASSERT_EQ(m.Solve(true), 0);
  EXPECT_EQ(m.X[0], x);  // normals rebuilt, not accumulated
}

TEST(MNK, SizeBeyondCapacityOrFewerRowsIsRefused) {
  TMNK m;
  // Each refused size leaves no usable problem, so Solve fails after it.
  EXPECT_FALSE(m.SetSize(TMNK::MaxObs + 1, 3));
  EXPECT_EQ(m.Solve(false), 1);
  EXPECT_FALSE(m.SetSize(200, TMNK::MaxUnk + 1));
  EXPECT_EQ(m.Solve(false), 1);
  EXPECT_FALSE(m.SetSize(2, 3));
  EXPECT_EQ(m.Solve(false), 1);
  EXPECT_THROW(m.A(0, 0), std::out_of_range);
  EXPECT_TRUE(m.SetSize(TMNK::MaxObs, 2));
  // Valid indices run up to MaxObs - 1 rows and up to the set unknown count - 1 columns.
  EXPECT_THROW(m.A(TMNK::MaxObs, 0), std::out_of_range);
  EXPECT_THROW(m.A(0, 2), std::out_of_range);
}

TEST(MNK, RowsAndColumnsBeyondTheProblemAreIgnored) {
  TMNK m;
  m.SetSize(5, 3);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) m.A(i, j) = 1e6 * (i + j + 1);
  // Shrinking keeps the large entries outside 3 x 1, and Solve must not read them.
  m.SetSize(3, 1);
  for (int i = 0; i < 3; ++i) m.A(i, 0) = i + 1, m.L(i) = 2.0 * (i + 1);
  ASSERT_EQ(m.Solve(false), 0);
  EXPECT_NEAR(m.X[0], 2, 1e-15);
}
