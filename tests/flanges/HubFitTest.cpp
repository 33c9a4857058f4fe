#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "HubTestSupport.h"
#include "UHubFit.h"
#include "UOgolne.h"

namespace {
long double Deg(long double rad) { return rad * 180 / kPi; }

void ExpectAt(const TPktXYZ& p, const TVec3& v, long double tol = 1e-6L) {
  EXPECT_NEAR(p.X, v.X, tol);
  EXPECT_NEAR(p.Y, v.Y, tol);
  EXPECT_NEAR(p.Z, v.Z, tol);
}

TEST(HubSetFit, HorizontalHubGivesAxisPointsBearingsAndProposedDesign) {
  THubGeometry g;  // axis towards east
  THubFitInput in = MakeHub(g);
  in.Gap = 4;
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_EQ(r.Dims.NoBolt, 4);
  EXPECT_EQ(r.FaceNumber, 1);
  EXPECT_NEAR(r.C1.R, 60, 1e-9);
  EXPECT_NEAR(r.C2.R, 60, 1e-9);
  EXPECT_NEAR(Len(r.CentreDiff), 0, 1e-9);
  ExpectAt(r.TPPoint, g.Joint - 2 * g.U);
  ExpectAt(r.OEPoint, g.Joint - 82 * g.U);
  EXPECT_NEAR(Deg(r.HzAngle), 90, 1e-9);
  EXPECT_NEAR(Deg(r.VAngle), 0, 1e-9);
  ASSERT_TRUE(r.ChosenHzText && r.ChosenVText);
  EXPECT_EQ(*r.ChosenHzText, "90.0000");
  EXPECT_EQ(*r.ChosenVText, "0.0000");
  EXPECT_NEAR(r.HzDefl, 0, 1e-12);
  // A horizontal axis has no north and east deflections.
  EXPECT_NEAR(Deg(r.NDefl), 90, 1e-12);
  EXPECT_EQ(r.EDeflDl, 9999);
  // All points on full circles: full spread, no residuals.
  EXPECT_NEAR(Deg(r.C1.Spread), 330, 1e-9);
  EXPECT_NEAR(r.C2.MaxRad, 0, 1e-9);
  EXPECT_NEAR(r.C1.MaxPlane, 0, 1e-9);
}

TEST(HubSetFit, MirrorGivesTheHubOfTheSecondCircleWithReversedAxis) {
  THubGeometry g;
  THubFitInput in = MakeHub(g);
  in.Gap = 4;
  in.Mirror = true;
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  ExpectAt(r.TPPoint, g.Joint + 2 * g.U);
  ExpectAt(r.OEPoint, g.Joint + 82 * g.U);
  EXPECT_NEAR(Deg(r.HzAngle), 270, 1e-9);
  EXPECT_NEAR(r.Axis.X, -1, 1e-12);
}

TEST(HubSetFit, TwoBoltsGiveTheirMidpointAsBoltCentre) {
  THubGeometry g;
  g.Bolts = 2;
  THubFitInput in = MakeHub(g);
  // Both bolts moved along the axis: the foot moves with them.
  for (TPktXYZ& b : in.Bolts) b.X += 3;
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(r.CentreDiff.X, 3, 1e-9);
  ExpectAt(r.TPPoint, g.Joint + 3 * g.U);
}

TEST(HubSetFit, HubLengthZeroIsTakenAsFifty) {
  THubFitInput in = MakeHub({});
  in.Dims.HubLength = 0;
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_EQ(r.Dims.HubLength, 50);
  EXPECT_NEAR(Dist(Of(r.TPPoint), Of(r.OEPoint)), 50, 1e-9);
}

TEST(HubSetFit, InputsWithoutAResult) {
  struct Case {
    const char* name;
    void (*change)(THubFitInput&);
  };
  const Case cases[] = {
      {"three bolts", [](THubFitInput& in) { in.Bolts.pop_back(); }},
      {"no bolts", [](THubFitInput& in) { in.Bolts.clear(); }},
      {"empty circle 2", [](THubFitInput& in) { in.Circle2.clear(); }},
      {"two points in use on circle 1",
       [](THubFitInput& in) {
         for (size_t i = 2; i < in.Circle1.size(); ++i) in.Circle1[i].Selected = false;
       }},
      {"coinciding centres",
       [](THubFitInput& in) {
         in.Circle2 = in.Circle1;
         for (TPktXYZ& p : in.Circle2) p.Z += 1e-6;  // a second ring on the first
       }},
      {"bolts on one line",
       [](THubFitInput& in) {
         for (size_t k = 0; k < in.Bolts.size(); ++k) in.Bolts[k].Y = 2000 + 30.0 * k, in.Bolts[k].Z = 50;
       }},
      {"design bearing not a number", [](THubFitInput& in) { in.DesignHzText = "abc"; }},
  };
  ScopedMessageUI ui;
  for (const Case& c : cases) {
    THubFitInput in = MakeHub({});
    c.change(in);
    const THubFitResult r = CalculateHubFit(in);
    EXPECT_FALSE(r.ResultValid) << c.name;
    EXPECT_EQ(Of(r.TPPoint), TVec3{}) << c.name;
    EXPECT_EQ(r.C1.Dev.size(), in.Circle1.size()) << c.name;
    for (const THubDev& d : r.C1.Dev) EXPECT_EQ(d, (THubDev{0, 0, 0})) << c.name;
  }
}

TEST(HubSetFit, OffPointTakesNoPart) {
  THubFitInput in = MakeHub({});
  const THubFitResult clean = CalculateHubFit(in);
  TPktXYZ outlier = in.Circle1[3];
  outlier.No = "99", outlier.Y += 7, outlier.X += 2, outlier.Selected = false;
  in.Circle1.insert(in.Circle1.begin() + 4, outlier);
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_EQ(r.C1.OnCount, 12);
  EXPECT_EQ(r.C1.Dev[4], (THubDev{0, 0, 0}));
  EXPECT_NEAR(r.C1.R, clean.C1.R, 1e-9);
  EXPECT_NEAR(r.C1.Spread, clean.C1.Spread, 1e-12);
  EXPECT_NEAR(r.TPPoint.Y, clean.TPPoint.Y, 1e-9);
}

TEST(HubSetFit, StatisticsAndSpreadOfThePointsInUse) {
  THubGeometry g;
  g.PerCircle = 4;  // at 0, 90, 180, 270 degrees
  THubFitInput in = MakeHub(g);
  in.Circle1[1].Selected = false;  // largest gap now 180 degrees
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(Deg(r.C1.Spread), 180, 1e-9);
  // One point moved outwards along the plane normal: a plane deviation.
  in = MakeHub(g);
  in.Circle2[0].X += 0.4;
  const THubFitResult s = CalculateHubFit(in);
  ASSERT_TRUE(s.ResultValid);
  EXPECT_GT(s.C2.MaxPlane, 0.05);
  EXPECT_NEAR(s.C2.MPlane * s.C2.MPlane * 4, s.C2.Dev[0][2] * s.C2.Dev[0][2] + s.C2.Dev[1][2] * s.C2.Dev[1][2] +
                                                 s.C2.Dev[2][2] * s.C2.Dev[2][2] + s.C2.Dev[3][2] * s.C2.Dev[3][2],
              1e-12);
}

TEST(HubSetFit, DesignBearingsProposedOrTaken) {
  struct Case {
    long double hz, v;  // axis OE -> TP
    const char* hzText;
    const char* vText;
    long double designHz, designV, hzDefl;  // degrees
  };
  const Case cases[] = {
      {200, 0, "", "", 180, 0, 20},
      {350, 0, "", "", 0, 0, -10},
      {30, 50, "", "", 0, 90, 30},  // a rising axis is vertical: Hz design 0
      {30, 45, "", "", 0, 0, 30},   // exactly 45 degrees stays level
      {359.5L, 0, "0", "", 0, 0, -0.5L},
      {1, 0, "359", "", 359, 0, 2},  // wraps on both sides
      {100, 0, "100", "0", 100, 0, 0},
  };
  for (const Case& c : cases) {
    THubGeometry g;
    g.U = AxisOf(c.hz, c.v);  // the hub's axis OE -> TP points from circle 1 towards circle 2
    THubFitInput in = MakeHub(g);
    in.DesignHzText = c.hzText, in.DesignVText = c.vText;
    const THubFitResult r = CalculateHubFit(in);
    ASSERT_TRUE(r.ResultValid) << c.hz;
    EXPECT_NEAR(Deg(r.HzAngle), c.hz, 1e-7) << c.hz;
    EXPECT_NEAR(Deg(r.DesignHzBrg), c.designHz, 1e-9) << c.hz;
    EXPECT_NEAR(Deg(r.DesignVBrg), c.designV, 1e-9) << c.hz;
    EXPECT_NEAR(Deg(r.HzDefl), c.hzDefl, 1e-7) << c.hz;
    EXPECT_EQ(r.ChosenHzText.has_value(), std::string(c.hzText).empty()) << c.hz;
    EXPECT_NEAR(r.HzDeflDl, std::tan(r.HzDefl) * 150, 1e-9) << c.hz;
  }
}

TEST(HubSetFit, TiltedAxisGivesNorthAndEastDeflections) {
  THubGeometry g;
  TVec3 u;
  Unit(TVec3{0.02L, -0.03L, 1}, u);
  g.U = u;  // OE -> TP along u
  THubFitInput in = MakeHub(g);
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(r.NDefl, -std::atan(u.Y / u.Z), 1e-9);
  EXPECT_NEAR(r.EDefl, -std::atan(u.X / u.Z), 1e-9);
  EXPECT_NEAR(r.NDeflDl, -u.Y * 150 / u.Z, 1e-7);
  EXPECT_NEAR(r.EDeflDl, -u.X * 150 / u.Z, 1e-7);
  EXPECT_NEAR(Deg(r.DesignVBrg), 90, 1e-12);
  EXPECT_EQ(r.DesignHzBrg, 0);
}

TEST(SingleHubFit, AxisPointsFromTheCircleTowardsTheBoltsWhateverTheNormal) {
  THubGeometry g;
  g.U = AxisOf(30, 10);
  THubFitInput in = MakeHub(g);
  in.Circle2.clear();
  in.Gap = 6;
  const THubFitResult a = FitSingleHub(in);
  std::reverse(in.Circle1.begin(), in.Circle1.end());  // the fitted normal turns over
  const THubFitResult b = FitSingleHub(in);
  for (const THubFitResult* r : {&a, &b}) {
    ASSERT_TRUE(r->ResultValid);
    ExpectAt(r->TPPoint, g.Joint - 3 * g.U);
    ExpectAt(r->OEPoint, g.Joint - 83 * g.U);
    // The expected bolt centre lies one hub length from the circle on the bolt side.
    EXPECT_NEAR(Dot(r->CentreDiff, g.U), 40 - 80, 1e-7);
    EXPECT_NEAR(Deg(r->HzAngle), 30, 1e-7);
    EXPECT_NEAR(Deg(r->VAngle), 10, 1e-7);
  }
}

TEST(SingleHubFit, ZeroLengthAndThicknessAreFiftyAndBadInputsGiveNoResult) {
  THubFitInput in = MakeHub({});
  in.Circle2.clear();
  in.Dims.HubLength = 0, in.Dims.Thc = 0;
  const THubFitResult r = FitSingleHub(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_EQ(r.Dims.HubLength, 50);
  EXPECT_EQ(r.Dims.Thc, 50);

  ScopedMessageUI ui;
  THubFitInput noBolts = MakeHub({});
  noBolts.Bolts.clear();
  EXPECT_FALSE(FitSingleHub(noBolts).ResultValid);
  THubFitInput inPlane = MakeHub({});
  // Bolts in the plane of the circle give the axis no direction.
  for (TPktXYZ& b : inPlane.Bolts) b.X -= 40;
  EXPECT_FALSE(FitSingleHub(inPlane).ResultValid);
  THubFitInput twoOn = MakeHub({});
  for (size_t i = 2; i < twoOn.Circle1.size(); ++i) twoOn.Circle1[i].Selected = false;
  EXPECT_FALSE(FitSingleHub(twoOn).ResultValid);
}

TEST(HubNumbers, FirstTwoCharactersOfTheBoltCodeAndMForAMirroredHub) {
  EXPECT_EQ(ProposeHubNumbers(" 12blt ", false).TP, "F12");
  EXPECT_EQ(ProposeHubNumbers("12BLT", false).OE, "B12");
  EXPECT_EQ(ProposeHubNumbers("12BLT", true).TP, "F12M");
  EXPECT_EQ(ProposeHubNumbers("12BLT", true).OE, "B12M");
  EXPECT_EQ(ProposeHubNumbers("7", false).Flange, "7");
}

class HubCheckTest : public ::testing::Test {
 protected:
  THubFitInput in = MakeHub({});
  THubFitResult fit;
  TLstPkt docPoints;
  TLstFlange docFlanges;
  std::string tp = " f12 ", oe = "b12";
  std::vector<std::string> memo;
  ScopedMessageUI ui;
  void SetUp() override { fit = CalculateHubFit(in); }
  bool Check(bool interactive, bool single = false, const char* code2 = "C2") {
    THubCheckInput c{&fit, single, "C1", code2, &docPoints, &docFlanges};
    return CheckHubFitInput(c, tp, oe, interactive, memo);
  }
};

TEST_F(HubCheckTest, CleanFitPassesAndTakesTheNumbers) {
  EXPECT_TRUE(Check(true));
  EXPECT_EQ(tp, "F12");
  EXPECT_EQ(oe, "B12");
  EXPECT_TRUE(memo.empty());
  EXPECT_TRUE(ui.ui.shown.empty());
}

TEST_F(HubCheckTest, Refusals) {
  EXPECT_FALSE(Check(true, false, " c1"));
  EXPECT_TRUE(ui.ui.Saw("Code of first and second circle are identical."));
  tp = " ";
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(memo, std::vector<std::string>{"Type TP Number first."});
  tp = "F12", oe = "";
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(memo, std::vector<std::string>{"Type OP Number first."});
  fit.ResultValid = false;
  EXPECT_FALSE(Check(true, true));
  EXPECT_TRUE(ui.ui.Saw("Flange fit not possible."));
}

TEST_F(HubCheckTest, QuestionsAskedInteractivelyAndNotedQuietly) {
  docPoints.push_back(HubPt("B12M", {}, ""));
  in.Circle1[0].Selected = in.Circle1[1].Selected = in.Circle1[2].Selected = in.Circle1[3].Selected = false;
  in.Circle1[4].Selected = in.Circle1[5].Selected = false;  // spread of 150 degrees
  fit = CalculateHubFit(in);
  ASSERT_TRUE(fit.ResultValid);
  EXPECT_TRUE(Check(false));
  EXPECT_EQ(memo, (std::vector<std::string>{"Mirrored (opposit) flange or points already exists.",
                                             "Bearing spread on circle 1 is smaller than 180\u00b0"}));
  EXPECT_TRUE(ui.ui.shown.empty());
  ui.ui.answers = {mrYes, mrNo};
  EXPECT_FALSE(Check(true));
  ASSERT_EQ(ui.ui.shown.size(), 2u);
  EXPECT_EQ(ui.ui.shown[1].text, "Bearing spread on circle 1 is smaller than 180\u00b0\rContinue?");
}

TEST_F(HubCheckTest, LargeCentreDifferenceAndHzDesignOfAVerticalHub) {
  for (TPktXYZ& b : in.Bolts) b.X += 6;
  in.DesignVText = "90", in.DesignHzText = "45";
  fit = CalculateHubFit(in);
  ASSERT_TRUE(fit.ResultValid);
  EXPECT_TRUE(Check(false));
  ASSERT_EQ(memo.size(), 2u);
  EXPECT_EQ(memo[0], "Difference between centers: " + FloatToStrPrecDefl(6));
  EXPECT_EQ(memo[1], "Design Hz Bearing for vertical flanges is usually 0.");
  // The single fit does not ask about the centre difference.
  EXPECT_TRUE(Check(false, true));
  EXPECT_EQ(memo.size(), 1u);
}
}  // namespace
