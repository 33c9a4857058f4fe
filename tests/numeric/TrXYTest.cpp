/*
 * Tests the global TrXY two-dimensional fit: a rotation (Cos, Sin) and a shift taking Source
 * points onto Target points, without scale. Per-pair UseFlags and FixFlags select used and held
 * coordinates. Compute fills the parameters, Residuals, RMS and MaxDev, and TransformPoint applies
 * the result. Failures are reported as "Error" messages, which ScopedMessageUI captures so the
 * tests can count them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Dialogs.h"
#include "NumericInit.h"
#include "NumericTestUtil.h"
#include "UTrXY.h"
#include "TestSupport.h"

namespace {
class TrXYTest : public testing::Test {
 protected:
  // Clears TrXY, so every test starts with empty lists.
  void SetUp() override { InitNumericGlobals(); }
  // Source points and targets made by f; all coordinates used, none held.
  template <class F>
  void Pairs(F f) {
    // Source centroid is (600/5, 1180/5) = (120, 236), which the expected values below rely on.
    const double src[][2] = {{100, 200}, {130, 180}, {160, 260}, {90, 240}, {120, 300}};
    for (auto& s : src) {
      double x, y;
      f(s[0], s[1], x, y);
      // Heights differ between source and target; the two-dimensional results checked here do not
      // depend on them.
      TrXY.Source.push_back(Pt(s[0], s[1], 5));
      TrXY.Target.push_back(Pt(x, y, 7));
    }
    // Flags must match the lists in length.
    TrXY.UseFlags.assign(TrXY.Source.size(), TCoordFlags{true, true, true});
    TrXY.FixFlags.assign(TrXY.Source.size(), TCoordFlags{false, false, false});
  }
  ScopedMessageUI msgs;
};
}  // namespace

TEST_F(TrXYTest, IdentityBothWays) {
  Pairs([](double x, double y, double& X, double& Y) { X = x, Y = y; });
  for (bool flagged : {false, true}) {
    ASSERT_TRUE(TrXY.Compute(flagged));
    EXPECT_NEAR(TrXY.Cos, 1, 1e-15);
    EXPECT_NEAR(TrXY.Sin, 0, 1e-15);
    EXPECT_NEAR(TrXY.ShiftX, 0, 1e-12);
    EXPECT_NEAR(TrXY.ShiftY, 0, 1e-12);
    EXPECT_EQ(TrXY.Count, 5);
    for (auto& r : TrXY.Residuals) EXPECT_NEAR(r.dXY, 0, 1e-11);
    EXPECT_NEAR(TrXY.RMS, 0, 1e-11);
  }
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(TrXYTest, QuarterTurnAndShift) {
  // About the source centroid (120, 236), then moved by (1000, -50).
  Pairs([](double x, double y, double& X, double& Y) { X = 120 - (y - 236) + 1000, Y = 236 + (x - 120) - 50; });
  for (bool flagged : {false, true}) {
    ASSERT_TRUE(TrXY.Compute(flagged));
    EXPECT_NEAR(TrXY.Cos, 0, 1e-14);
    EXPECT_NEAR(TrXY.Sin, 1, 1e-14);
    double x, y;
    TrXY.TransformPoint(120, 336, x, y);
    EXPECT_NEAR(x, 1020, 1e-10);
    EXPECT_NEAR(y, 186, 1e-10);
    EXPECT_NEAR(TrXY.MaxDev, 0, 1e-10);
  }
}

TEST_F(TrXYTest, ScaleIsNotTakenOver) {
  // Targets are doubled offsets about the centroid; with no scale fitted, residual 0 in X is -40 -
  // (-20) = -20, the target minus the source, both reduced.
  Pairs([](double x, double y, double& X, double& Y) { X = 2 * (x - 120), Y = 2 * (y - 236); });
  ASSERT_TRUE(TrXY.Compute(false));
  EXPECT_NEAR(TrXY.Cos, 1, 1e-14);
  EXPECT_NEAR(TrXY.Sin, 0, 1e-14);
  // Residuals show the enlargement: target minus source, both reduced.
  EXPECT_NEAR(TrXY.Residuals[0].dX, 100 - 120, 1e-10);
  EXPECT_NEAR(TrXY.Residuals[0].dY, 200 - 236, 1e-10);
}

TEST_F(TrXYTest, UnusedPairStillMovesCentroidsAndCountsInRMS) {
  Pairs([](double x, double y, double& X, double& Y) { X = x + 10, Y = y; });
  TrXY.Target[4].X += 3;  // a disagreeing pair, left out
  TrXY.UseFlags[4] = {false, false, false};
  TrXY.Target[0].Y += 0.2;  // some misfit among the used pairs
  ASSERT_TRUE(TrXY.Compute(true));
  // The unused pair still enters the centroid: its extra 3 adds 3/5 = 0.6 to the mean X.
  EXPECT_NEAR(TrXY.TargetCentroid[0], 120 + 10 + 0.6, 1e-12);
  EXPECT_NEAR(TrXY.Residuals[4].dX, 3, 0.05);
  EXPECT_EQ(TrXY.Residuals[4].dXY, 0);
  double s = 0;
  for (int i = 0; i < 4; ++i) s += std::pow(TrXY.Residuals[i].dXY, 2);
  EXPECT_GT(s, 0);
  // An unused pair has dXY 0 yet is counted in the divisor 5 of RMS.
  EXPECT_NEAR(TrXY.RMS, std::sqrt(s / 5), 1e-12);
}

TEST_F(TrXYTest, HeldObservationIsReproduced) {
  Pairs([](double x, double y, double& X, double& Y) { X = x, Y = y; });
  TrXY.Target[2].X += 0.5;  // disagrees with the others, but is held
  TrXY.FixFlags[2][0] = true;
  ASSERT_TRUE(TrXY.Compute(true));
  // Holding X of pair 2 forces its residual to zero, pushing the misfit onto the others.
  EXPECT_NEAR(TrXY.Residuals[2].dX, 0, 1e-3);
  EXPECT_GT(std::fabs(TrXY.Residuals[0].dX) + std::fabs(TrXY.Residuals[1].dX), 0.05);
}

TEST_F(TrXYTest, ThreeUsedObservationsAndTooFew) {
  Pairs([](double x, double y, double& X, double& Y) { X = -(y - 236) + 500, Y = (x - 120) + 40; });
  for (auto& f : TrXY.UseFlags) f = {false, false, false};
  TrXY.UseFlags[0] = {true, true, false};
  TrXY.UseFlags[1] = {true, false, false};
  // Three used coordinates (X and Y of pair 0, X of pair 1) match the three unknowns, rotation and
  // two shifts.
  ASSERT_TRUE(TrXY.Compute(true));
  EXPECT_NEAR(TrXY.Sin, 1, 1e-9);
  EXPECT_NEAR(TrXY.Residuals[0].dXY, 0, 1e-9);
  EXPECT_TRUE(msgs.ui.shown.empty());
  TrXY.UseFlags[1] = {false, false, false};  // two observations for three unknowns
  EXPECT_FALSE(TrXY.Compute(true));
  EXPECT_TRUE(msgs.ui.Saw("Error"));
}

TEST_F(TrXYTest, DegenerateInputShowsErrorWithoutFault) {
  // No used observation, no pairs, all targets in one spot.
  Pairs([](double x, double y, double& X, double& Y) { X = 7, Y = 7; });
  // All targets at one spot fail without leaving Cos non-finite.
  EXPECT_FALSE(TrXY.Compute(false));
  EXPECT_TRUE(std::isfinite(static_cast<double>(TrXY.Cos)));
  for (auto& f : TrXY.UseFlags) f = {false, false, false};
  EXPECT_FALSE(TrXY.Compute(true));
  TrXY.Source.clear(), TrXY.Target.clear();
  EXPECT_FALSE(TrXY.Compute(false));
  EXPECT_FALSE(TrXY.Compute(true));
  // Each of the four failures shows exactly one "Error".
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>(4, "Error"));
}
