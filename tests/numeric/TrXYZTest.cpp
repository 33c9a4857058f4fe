/*
 * Tests the global TrXYZ three-dimensional transform. PairCommonPoints matches source and target
 * points by number into equal-length Source and Target lists with per-coordinate UseFlags and
 * FixFlags. Compute then fits a 3x3 Matrix and shift with six parameters, and ComputeParams(false)
 * fits seven, adding scale. TransformPoint applies the result, and Residuals, ResidualShift, RMS,
 * MaxDev and Count describe the fit. InitNumericGlobals resets the engine before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NumericInit.h"
#include "NumericTestUtil.h"
#include "URotate.h"
#include "UTrXY.h"
#include "UTrXYZ_RKv2.h"

namespace {
// Six numbered points, not all in one plane, so the rotation is fully determined.
TLstPkt SourceSet() {
  return {Pt(100, 200, 10, "1"), Pt(160, 210, 12, "2"), Pt(150, 290, 40, "3"),
          Pt(90, 260, 25, "4"),  Pt(120, 230, 60, "5"), Pt(140, 250, 5, "6")};
}

// Copies keeping the numbers; f edits each point's coordinates in place.
template <class F>
TLstPkt Moved(const TLstPkt& src, F f) {
  TLstPkt out = src;
  for (auto& p : out) f(p.X, p.Y, p.Z);
  return out;
}

void ExpectMatrix(const long double (&M)[3][3], const double (&E)[3][3], double tol) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(M[r][c], E[r][c], tol) << r << "," << c;
}

class TrXYZTest : public testing::Test {
 protected:
  void SetUp() override { InitNumericGlobals(); }
};
}  // namespace

TEST_F(TrXYZTest, IdentityShiftAndQuarterTurn) {
  const TLstPkt src = SourceSet();
  const double I[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  TrXYZ.PairCommonPoints(src, src);
  ASSERT_TRUE(TrXYZ.Compute());
  ExpectMatrix(TrXYZ.Matrix, I, 1e-12);
  for (long double t : TrXYZ.ResidualShift) EXPECT_NEAR(t, 0, 1e-9);
  EXPECT_NEAR(TrXYZ.RMS, 0, 1e-9);
  EXPECT_NEAR(TrXYZ.MaxDev, 0, 1e-9);

  TrXYZ.PairCommonPoints(src, Moved(src, [](double& x, double& y, double& z) { x += 10, y -= 5, z += 2; }));
  ASSERT_TRUE(TrXYZ.Compute());
  ExpectMatrix(TrXYZ.Matrix, I, 1e-12);
  double x, y, z;
  TrXYZ.TransformPoint(1000, -3000, 77, x, y, z);
  EXPECT_NEAR(x, 1010, 1e-9);
  EXPECT_NEAR(y, -3005, 1e-9);
  EXPECT_NEAR(z, 79, 1e-9);

  // (x, y) → (-y, x) is a quarter turn about Z, whose matrix rows are (0, -1, 0), (1, 0, 0), (0,
  // 0, 1).
  TrXYZ.PairCommonPoints(src, Moved(src, [](double& x, double& y, double& z) {
                           const double t = x;
                           x = -y, y = t;
                         }));
  ASSERT_TRUE(TrXYZ.Compute());
  const double Q[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  ExpectMatrix(TrXYZ.Matrix, Q, 1e-12);
  EXPECT_NEAR(TrXYZ.MaxDev, 0, 1e-9);
  EXPECT_EQ(TrXYZ.NParams, 6);
}

TEST_F(TrXYZTest, GeneralRotationWithNoiseRecovered) {
  TLstPkt src;
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> u(-50, 50);
  std::normal_distribution<double> noise(0, 0.002);
  for (int i = 0; i < 40; ++i) src.push_back(Pt(512000 + u(rng), 6012000 + u(rng), 100 + u(rng), std::to_string(i)));
  TRotate rot;
  rot.SetRotation(0, 0, 0, 0.3L, -0.2L, 2.5L);
  TLstPkt tgt = src;
  for (auto& p : tgt) {
    // Rotates the coordinates reduced by (512000, 6012000, 100) and writes them back into p before
    // the shift and noise are added.
    rot.RotatePoint(p.X - 512000, p.Y - 6012000, p.Z - 100, p.X, p.Y, p.Z);
    p.X += 1000 + noise(rng), p.Y += 2000 + noise(rng), p.Z += 30 + noise(rng);
  }
  TrXYZ.PairCommonPoints(src, tgt);
  ASSERT_TRUE(TrXYZ.Compute());
  // Every transformed source lies within the noise of its target.
  for (size_t i = 0; i < src.size(); ++i) {
    double x, y, z;
    TrXYZ.TransformPoint(src[i].X, src[i].Y, src[i].Z, x, y, z);
    EXPECT_NEAR(x, tgt[i].X, 0.01);
    EXPECT_NEAR(y, tgt[i].Y, 0.01);
    EXPECT_NEAR(z, tgt[i].Z, 0.01);
  }
  // The matrix is a rotation.
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      long double d = 0;
      // Entry (a, b) of the transpose times the matrix: the columns must be orthonormal, so the
      // fit adds no scale or shear.
      for (int k = 0; k < 3; ++k) d += TrXYZ.Matrix[k][a] * TrXYZ.Matrix[k][b];
      EXPECT_NEAR(d, a == b ? 1 : 0, 1e-12);
    }
  EXPECT_GT(TrXYZ.RMS, 0);
  EXPECT_LT(TrXYZ.RMS, 0.01);
}

TEST_F(TrXYZTest, TooFewOrCollinearPairsFail) {
  const TLstPkt src = SourceSet();
  TLstPkt three(src.begin(), src.begin() + 3), two(src.begin(), src.begin() + 2);
  TrXYZ.PairCommonPoints(three, three);
  // Three non-collinear pairs suffice; two pairs, a straight line or an empty target list do not.
  EXPECT_TRUE(TrXYZ.Compute());
  TrXYZ.PairCommonPoints(two, two);
  EXPECT_FALSE(TrXYZ.Compute());
  TLstPkt line;
  for (int i = 0; i < 5; ++i) line.push_back(Pt(10 * i, 5 * i, 2 * i, std::to_string(i)));
  TrXYZ.PairCommonPoints(line, line);
  EXPECT_FALSE(TrXYZ.Compute());
  TrXYZ.PairCommonPoints(src, TLstPkt{});
  EXPECT_FALSE(TrXYZ.Compute());
  // A failed pairing leaves RMS and Count at zero.
  EXPECT_EQ(TrXYZ.RMS, 0);
  EXPECT_EQ(TrXYZ.Count, 0);
}

TEST_F(TrXYZTest, UnusedPairCountsInCentroidsAndRMSOnly) {
  const TLstPkt src = SourceSet();
  TLstPkt tgt = Moved(src, [](double& x, double& y, double& z) { x += 1, y += 2, z += 3; });
  // Pair 5 is moved 6 up in Z and left unused; it still raises the target centroid Z by 6/6 = 1.
  tgt[5].Z += 6;
  TrXYZ.PairCommonPoints(src, tgt);
  TrXYZ.UseFlags[5] = {false, false, false};
  ASSERT_TRUE(TrXYZ.Compute());
  EXPECT_NEAR(TrXYZ.TargetCentroid[2], (10 + 12 + 40 + 25 + 60 + 5) / 6.0 + 3 + 1, 1e-12);
  EXPECT_EQ(TrXYZ.Residuals[5].d, 0);
  EXPECT_GT(std::fabs(TrXYZ.Residuals[5].dZ), 4);
  long double s = 0;
  for (auto& r : TrXYZ.Residuals) s += r.d * r.d;
  // The unused pair has d = 0 but counts in the divisor 6.
  EXPECT_NEAR(TrXYZ.RMS, std::sqrt(s / 6), 1e-12);
  // The used pairs take up the shift of the target centroid.
  EXPECT_NEAR(TrXYZ.ResidualShift[2], -1, 1e-9);
  EXPECT_NEAR(TrXYZ.Residuals[0].d, 0, 1e-9);
}

TEST_F(TrXYZTest, HeldCoordinateIsReproducedAndFixWithoutUseChangesNothing) {
  const TLstPkt src = SourceSet();
  TLstPkt tgt = src;
  tgt[2].Z += 0.3;
  TrXYZ.PairCommonPoints(src, tgt);
  ASSERT_TRUE(TrXYZ.Compute());
  const long double freeDz = TrXYZ.Residuals[2].dZ;
  EXPECT_GT(std::fabs(freeDz), 0.1);
  // Holding Z of pair 2 makes its residual vanish.
  TrXYZ.FixFlags[2][2] = true;
  ASSERT_TRUE(TrXYZ.Compute());
  EXPECT_NEAR(TrXYZ.Residuals[2].dZ, 0, 1e-6);
  // A fix flag on an unused coordinate: as if it were not set.
  TrXYZ.UseFlags[2][2] = false;
  ASSERT_TRUE(TrXYZ.Compute());
  const long double a = TrXYZ.Residuals[0].dZ;
  TrXYZ.FixFlags[2][2] = false;
  ASSERT_TRUE(TrXYZ.Compute());
  EXPECT_NEAR(TrXYZ.Residuals[0].dZ, a, 1e-12);
}

TEST_F(TrXYZTest, DuplicateNumbersPairWithTheFirstTarget) {
  // Number 3 twice in both lists: the second source is the same point, the
  // second target lies far off.
  TLstPkt src = SourceSet(), tgt = SourceSet();
  src.push_back(Pt(150, 290, 40, "3"));
  tgt.push_back(Pt(-500, 900, 0, "3"));
  TrXYZ.PairCommonPoints(src, tgt);
  // Five numbers pair once each; number 3 pairs 2 × 2 = 4 times, source by source, each source
  // with its targets in target order.
  ASSERT_EQ(TrXYZ.Source.size(), 9u);  // five single pairs and four of number 3
  EXPECT_EQ(TrXYZ.Target[2].X, 150);
  EXPECT_EQ(TrXYZ.Target[3].X, -500);
  EXPECT_EQ(TrXYZ.UseFlags.size(), 9u);
  EXPECT_EQ(TrXYZ.FixFlags.size(), 9u);
  ASSERT_TRUE(TrXYZ.Compute());
  // Inside the adjustment every entry of number 3 pairs with the first
  // target of that number, so the far target plays no part; residuals are
  // still taken against each pair's own target.
  const double I[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ExpectMatrix(TrXYZ.Matrix, I, 1e-12);
  EXPECT_NEAR(TrXYZ.Residuals[2].d, 0, 1e-9);
  // Pair 3 is the first source 3 with the far target: -500 - 150 = -650.
  EXPECT_NEAR(TrXYZ.Residuals[3].dX, -650, 1e-9);
  // Pair 8 is the second source 3 with the far target: 900 - 290 = 610.
  EXPECT_NEAR(TrXYZ.Residuals[8].dY, 610, 1e-9);
  EXPECT_EQ(TrXYZ.Count, 9);
}

TEST_F(TrXYZTest, ScaleWithSevenParameters) {
  const TLstPkt src = SourceSet();
  TrXYZ.PairCommonPoints(src, Moved(src, [](double& x, double& y, double& z) {
                           // Doubling about (7, -3, 100).
                           x = 2 * (x - 7) + 7, y = 2 * (y + 3) - 3, z = 2 * (z - 100) + 100;
                         }));
  ASSERT_TRUE(TrXYZ.ComputeParams(false));
  EXPECT_EQ(TrXYZ.NParams, 7);
  const double S[3][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  ExpectMatrix(TrXYZ.Matrix, S, 1e-10);
  EXPECT_NEAR(TrXYZ.MaxDev, 0, 1e-8);
  for (auto& f : TrXYZ.UseFlags) f[0] = false;
  // With X unused at every pair the seven-parameter fit has too few observations.
  EXPECT_FALSE(TrXYZ.ComputeParams(false));
}

TEST_F(TrXYZTest, RepeatableAndCapacityRefused) {
  const TLstPkt src = SourceSet();
  TLstPkt tgt = Moved(src, [](double& x, double& y, double& z) { x = -x + 0.01 * y, y = -y, z += 1; });
  TrXYZ.PairCommonPoints(src, tgt);
  ASSERT_TRUE(TrXYZ.Compute());
  long double m0 = TrXYZ.Matrix[0][1];
  double rms = TrXYZ.RMS;
  ASSERT_TRUE(TrXYZ.Compute());
  // Repeating Compute on the same input reproduces the results bit for bit.
  EXPECT_EQ(TrXYZ.Matrix[0][1], m0);
  EXPECT_EQ(TrXYZ.RMS, rms);
  TLstPkt many(TTrXYZ::Capacity + 1, Pt(1, 2, 3, "X"));
  TrXYZ.Source = many, TrXYZ.Target = many;
  TrXYZ.UseFlags.assign(many.size(), {true, true, true});
  TrXYZ.FixFlags.assign(many.size(), {false, false, false});
  // One pair more than TTrXYZ::Capacity is refused.
  EXPECT_FALSE(TrXYZ.Compute());
  TrXYZ.UseFlags.resize(3);  // flags shorter than the lists
  TrXYZ.Source.resize(6), TrXYZ.Target.resize(6);
  // UseFlags shorter than the lists is refused.
  EXPECT_FALSE(TrXYZ.Compute());
}

TEST_F(TrXYZTest, InitialisationResetsTheEngines) {
  TrXYZ.PairCommonPoints(SourceSet(), SourceSet());
  ASSERT_TRUE(TrXYZ.Compute());
  TrXY.Source = SourceSet();
  // Reinitialising clears the pairs, flags, count and matrix of TrXYZ, and TrXY's lists as well.
  InitNumericGlobals();
  EXPECT_TRUE(TrXYZ.Source.empty());
  EXPECT_TRUE(TrXYZ.UseFlags.empty());
  EXPECT_EQ(TrXYZ.Count, 0);
  EXPECT_EQ(TrXYZ.Matrix[0][0], 0);
  EXPECT_TRUE(TrXY.Source.empty());
}

TEST_F(TrXYZTest, TargetEntriesBeyondThePairsAreNeverRead) {
  const TLstPkt src = SourceSet();
  TrXYZ.PairCommonPoints(src, src);
  // A longer target list whose extra entries carry numbers of the pairs and
  // one number found only there.
  TrXYZ.Target.push_back(Pt(0, 0, 0, "7"));
  TrXYZ.Target.push_back(Pt(9e9, 9e9, 9e9, "1"));
  TrXYZ.UseFlags.resize(TrXYZ.Target.size(), {true, true, true});
  TrXYZ.FixFlags.resize(TrXYZ.Target.size(), {false, false, false});
  // Source 7's only matching target lies past the pairs, yet the fit stays identity and RMS stays
  // finite.
  TrXYZ.Source[5].No = "7";  // its only partner lies past the pairs
  ASSERT_TRUE(TrXYZ.Compute());
  const double I[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ExpectMatrix(TrXYZ.Matrix, I, 1e-9);
  EXPECT_TRUE(std::isfinite(TrXYZ.RMS));
}

TEST_F(TrXYZTest, PairsEveryTargetOfANumberInTargetOrder) {
  const TLstPkt src = {Pt(1, 0, 0, "A"), Pt(2, 0, 0, "B"), Pt(3, 0, 0, "C")};
  const TLstPkt tgt = {Pt(10, 0, 0, "B"), Pt(20, 0, 0, "A"), Pt(30, 0, 0, "B"), Pt(40, 0, 0, "D"), Pt(50, 0, 0, "B")};
  TrXYZ.PairCommonPoints(src, tgt);
  std::vector<std::pair<double, double>> pairs;
  for (size_t i = 0; i < TrXYZ.Source.size(); ++i) pairs.emplace_back(TrXYZ.Source[i].X, TrXYZ.Target[i].X);
  // Sources without a target (C) and targets without a source (D) are dropped, and B pairs with
  // each of its three targets in target order.
  EXPECT_EQ(pairs, (std::vector<std::pair<double, double>>{{1, 20}, {2, 10}, {2, 30}, {2, 50}}));
  EXPECT_EQ(TrXYZ.UseFlags.size(), 4u);
}
