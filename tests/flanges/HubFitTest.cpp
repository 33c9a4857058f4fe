/*
 * Tests the hub fit calculations without any dialog: the set fit on two circles and the single fit
 * on one, each with bolts. The checks cover axis points, circle radius and spread, bearings and
 * deflections, bolt-count rules, solver capacity and the order of bolt pairs. Hub builds exact
 * geometry around a unit axis, so expected values follow by hand: the gap of 2 puts the TP at -1
 * along the axis, and the hub length of 76 puts the OE at -77. Along turns a bearing and elevation
 * into a direction, and ScopedMessageUI records messages so tests can assert that none were shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "Dialogs.h"
#include "FlangeTestSupport.h"
#include "HubFit.h"
#include "SurveyMath.h"

namespace {
constexpr long double kDeg = kPi / 180;

// A hub set along the unit axis u through the origin: circle 1 at -30 and
// circle 2 at +30 along u (radius 60, 12 points each), and bolts in the
// joint plane on a square of half-diagonal 70.
THubFitInput Hub(const TVec3& u, int bolts = 4) {
  THubFitInput in;
  TVec3 e1, e2;
  // e1 and e2 from Basis span the circle planes, which lie at -30 and +30 along u.
  Basis(u, e1, e2);
  for (int k = 0; k < 12; ++k) {
    const long double a = 2 * kPi * k / 12;
    TPktXYZ p = ToPoint(-30 * u + 60 * std::cos(a) * e1 + 60 * std::sin(a) * e2);
    p.No = "A" + std::to_string(k), p.Selected = true;
    in.Circle1.push_back(p);
    p = ToPoint(30 * u + 60 * std::cos(a) * e1 + 60 * std::sin(a) * e2);
    p.No = "B" + std::to_string(k), p.Selected = true;
    in.Circle2.push_back(p);
  }
  for (int k = 0; k < bolts; ++k) {
    // Two bolts sit 180 degrees apart. Any other count steps by 90 degrees, so three bolts take
    // three corners of the square.
    const long double a = (bolts == 2 ? kPi : kPi / 2) * k;
    TPktXYZ p = ToPoint(70 * std::cos(a) * e1 + 70 * std::sin(a) * e2);
    p.No = "S" + std::to_string(k);
    in.Bolts.push_back(p);
  }
  in.Dims.Dia = in.Dims.DiaRF = 133, in.Dims.HubLength = 76, in.Dims.Valid = true;
  in.Gap = 2;
  return in;
}
// Bearing is measured from +Y towards +X: Along(0, 0) is (0, 1, 0) and Along(90, 0) is (1, 0, 0).
TVec3 Along(long double hzDeg, long double vDeg) {
  const long double h = hzDeg * kDeg, v = vDeg * kDeg;
  return {std::sin(h) * std::cos(v), std::cos(h) * std::cos(v), std::sin(v)};
}
long double Deg(long double rad) { return rad / kDeg; }
}  // namespace

// Twelve points 30 degrees apart give a spread of 360 - 30 = 330. Mirroring puts the TP at +1 and
// the OE at +77, and turns the bearing to 180.
TEST(HubFit, AxisPointsFromTheBoltPlaneAndTheMirroredHub) {
  ScopedMessageUI msgs;
  THubFitInput in = Hub({0, 1, 0});
  THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(r.TPPoint.Y, -1, 1e-9) << "half the gap before the bolt plane";
  EXPECT_NEAR(r.OEPoint.Y, -77, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.Circle[0].R), 60, 1e-9);
  EXPECT_NEAR(Deg(r.Circle[1].Stats.Spread), 330, 1e-6);
  EXPECT_NEAR(Deg(r.Bearings.HzAngle), 0, 1e-9);
  EXPECT_EQ(r.NDeflDl, 9999) << "a horizontal axis has no north and east deflections";
  EXPECT_NEAR(Deg(r.NDefl), 90, 1e-12);
  EXPECT_EQ(r.NoBolt, 4);
  in.Mirror = true;
  r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(r.TPPoint.Y, 1, 1e-9);
  EXPECT_NEAR(r.OEPoint.Y, 77, 1e-9);
  EXPECT_NEAR(Deg(r.Bearings.HzAngle), 180, 1e-9);
  in.Mirror = false;
  in.Dims.HubLength = 0;
  EXPECT_NEAR(CalculateHubFit(in).OEPoint.Y, -51, 1e-9) << "a hub length of 0 is taken as 50";
  EXPECT_TRUE(msgs.ui.shown.empty());
}

// Two bolts are accepted, while three or none are refused. Identical centres are refused, and so
// is a circle with only two points in use.
TEST(HubFit, BoltCountsAndCirclesThatGiveNoResult) {
  ScopedMessageUI msgs;
  EXPECT_TRUE(CalculateHubFit(Hub({0, 1, 0}, 2)).ResultValid) << "two bolts: no pair test";
  EXPECT_FALSE(CalculateHubFit(Hub({0, 1, 0}, 3)).ResultValid);
  EXPECT_FALSE(CalculateHubFit(Hub({0, 1, 0}, 0)).ResultValid);
  THubFitInput in = Hub({0, 1, 0});
  in.Circle2 = in.Circle1;  // the same centre twice
  EXPECT_FALSE(CalculateHubFit(in).ResultValid);
  in = Hub({0, 1, 0});
  for (int k = 2; k < 12; ++k) in.Circle1[k].Selected = false;
  const THubFitResult r = CalculateHubFit(in);
  EXPECT_FALSE(r.ResultValid) << "a circle of two points in use gives no result";
  in = Hub({0, 1, 0});
  // An OFF point moved 5 off the circle keeps a zero residual and is not counted: 11 points remain
  // in use.
  in.Circle1[3].Selected = false;
  in.Circle1[3].X += 5;
  const THubFitResult off = CalculateHubFit(in);
  ASSERT_TRUE(off.ResultValid);
  EXPECT_EQ(off.Circle[0].Residuals[3].Radial, 0);
  EXPECT_EQ(off.Circle[0].OnCount, 11);
  EXPECT_NEAR(off.Circle[0].Stats.MaxRad, 0, 1e-9) << "the OFF point is left out";
}

TEST(HubFit, DesignBearingsAndDeflections) {
  struct Case {
    long double hz, v, designHz, designV;
  } cases[] = {{10, 50, 0, 90}, {200, 0, 180, 0}, {350, 0, 0, 0}, {100, -60, 0, -90}};
  for (const Case& c : cases) {
    const THubFitResult r = CalculateHubFit(Hub(Along(c.hz, c.v)));
    ASSERT_TRUE(r.ResultValid) << c.hz;
    EXPECT_NEAR(Deg(r.Bearings.DesignHzBrg), c.designHz, 1e-9) << c.hz;
    EXPECT_NEAR(Deg(r.Bearings.DesignVBrg), c.designV, 1e-9) << c.hz;
  }
  // 359.5 against a design of 0 gives -0.5. HzDeflDl is the tangent of that times the diameter
  // 133.
  THubFitResult r = CalculateHubFit(Hub(Along(359.5, 0)));
  EXPECT_NEAR(Deg(r.HzDefl), -0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.HzDeflDl), static_cast<double>(std::tan(-0.5L * kDeg) * 133), 1e-9);
  THubFitInput in = Hub(Along(1, 0));
  in.DesignHzDeg = 359;
  r = CalculateHubFit(in);
  EXPECT_NEAR(Deg(r.HzDefl), 2, 1e-9) << "wrapped on both sides";
  // NDeflDl is -Axis.Y * 133 / Axis.Z.
  r = CalculateHubFit(Hub(Along(30, 80)));
  EXPECT_NEAR(static_cast<double>(r.NDeflDl), static_cast<double>(-r.Axis.Y * 133 / r.Axis.Z), 1e-9);
}

// Four bolts give six pairs. The two diagonals of 140 come first, followed by the sides of 70 *
// sqrt(2).
TEST(HubFit, BoltPairsLongestFirst) {
  const THubFitInput in = Hub({0, 1, 0});
  const std::vector<TOdl> pairs = BoltPairs(in.Bolts);
  ASSERT_EQ(pairs.size(), 6u);
  EXPECT_NEAR(pairs[0].Dist, 140, 1e-9);
  EXPECT_NEAR(pairs[1].Dist, 140, 1e-9);
  EXPECT_LT(pairs[2].Dist, 140);
}

// The common plane of a set takes two solver rows a point of both circles,
// the single circle one: longer lists are refused with the capacity message.
TEST(HubFit, ListsBeyondTheSolverAreRefused) {
  ScopedMessageUI msgs;
  // Appends copies of the first twelve points in turn until the list holds n.
  const auto grow = [](TLstPkt& circle, size_t n) {
    for (size_t k = circle.size(); k < n; ++k) circle.push_back(circle[k % 12]);
  };
  THubFitInput in = Hub({0, 1, 0});
  // 12501 + 12500 = 25001 points exceed the set fit's 25000. Dropping one gives exactly 25000,
  // which is accepted.
  grow(in.Circle1, 12501);
  grow(in.Circle2, 12500);
  THubFitResult r = CalculateHubFit(in);
  EXPECT_FALSE(r.ResultValid);
  EXPECT_EQ(r.Warning, "Too many points for this fit: at most 25000.");
  EXPECT_EQ(r.Circle[0].Residuals.size(), in.Circle1.size()) << "cleared as every fit without result";
  in.Circle1.pop_back();
  r = CalculateHubFit(in);
  EXPECT_TRUE(r.ResultValid);
  EXPECT_TRUE(r.Warning.empty());

  in.Circle2.clear();
  // The single fit allows up to 50000 points, so 50001 is refused.
  grow(in.Circle1, 50001);
  EXPECT_EQ(CalculateSingleHubFit(in).Warning, "Too many points for this fit: at most 50000.");
  in.Circle1.pop_back();
  EXPECT_TRUE(CalculateSingleHubFit(in).ResultValid);
  EXPECT_TRUE(msgs.ui.shown.empty()) << "the dialog shows the warning";
}

// The single fit turns the axis towards the bolts. CentreDiff.Y is 0 - (-30 + 76) = -46.
TEST(SingleHubFit, AxisTurnedTowardsTheBoltsWhateverTheFittedNormal) {
  ScopedMessageUI msgs;
  THubFitInput in = Hub({0, 1, 0});
  in.Circle2.clear();
  const THubFitResult r = CalculateSingleHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(r.TPPoint.Y, -1, 1e-9);
  EXPECT_NEAR(r.OEPoint.Y, -77, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.Axis.Y), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.CentreDiff.Y), 0 - (-30 + 76), 1e-9) << "bolt plane minus one hub length from the circle";
  // Reversing the points flips the fitted normal but leaves the TP unchanged. Mirroring moves the
  // OE to +77.
  std::reverse(in.Circle1.begin(), in.Circle1.end());  // the plane's normal the other way round
  const THubFitResult back = CalculateSingleHubFit(in);
  ASSERT_TRUE(back.ResultValid);
  EXPECT_NEAR(back.TPPoint.Y, -1, 1e-9);
  in.Mirror = true;
  EXPECT_NEAR(CalculateSingleHubFit(in).OEPoint.Y, 77, 1e-9);
  in.Bolts.clear();
  EXPECT_FALSE(CalculateSingleHubFit(in).ResultValid) << "no bolts, no result";
  in = Hub({0, 1, 0}, 3);
  EXPECT_FALSE(CalculateSingleHubFit(in).ResultValid);
  in = Hub({0, 1, 0});
  for (int k = 2; k < 12; ++k) in.Circle1[k].Selected = false;
  EXPECT_FALSE(CalculateSingleHubFit(in).ResultValid) << "two points in use give no plane";
}
