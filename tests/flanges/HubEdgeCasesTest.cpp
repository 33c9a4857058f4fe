// Hub fits away from the origin and on their edges: bolt patterns that give
// no centre, statistics of the points in use, design bearings proposed or
// typed, the checks before storing, one undo step, the partner's numbers and
// the single fit's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"
#include "CoreInit.h"
#include "Dialogs.h"
#include "HubFitStore.h"
#include "HubTestSupport.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"

namespace {
// Radians to degrees using kPi, e.g. kPi / 2 gives 90.
long double Deg(long double rad) { return rad * 180 / kPi; }

TEST(HubFitEdges, BoltPatternsThatGiveNoCentre) {
  ScopedMessageUI ui;
  THubFitInput in = MakeHub({});
  // Four bolts on one line: the two longest pairs lie on one line and do not cross.
  for (size_t k = 0; k < in.Bolts.size(); ++k) in.Bolts[k].Y = 2000 + 30.0 * k, in.Bolts[k].Z = 50;
  // The circles were fitted before the bolts stopped the fit: nothing of them
  // is left to show beside a missing result.
  for (const THubFitResult& r : {CalculateHubFit(in), CalculateSingleHubFit(in)}) {
    // Both the set fit and the single fit run on the same input, and each must come back fully
    // cleared.
    EXPECT_FALSE(r.ResultValid);
    for (const THubCircle& c : r.Circle) {
      EXPECT_EQ(c.OnCount, 0);
      EXPECT_EQ(c.R, 0);
      EXPECT_EQ(c.Centre, TVec3{});
      EXPECT_EQ(c.Stats.MaxRad, 0);
      EXPECT_EQ(c.Stats.Spread, 0);
      EXPECT_TRUE(std::all_of(c.Residuals.begin(), c.Residuals.end(),
                              [](const TFaceResidual& f) { return f.Azimuth == 0 && f.Radial == 0 && f.Plane == 0; }));
    }
    EXPECT_EQ(r.Circle[0].Residuals.size(), in.Circle1.size()) << "one cleared value per point";
  }
  // Circle centres closer than 0.00001 in every coordinate.
  in = MakeHub({});
  // Circle 2 copies circle 1 and is shifted by 1e-6, a tenth of the limit, so both centres count
  // as one.
  in.Circle2 = in.Circle1;
  for (TPktXYZ& p : in.Circle2) p.Z += 1e-6;
  const THubFitResult r = CalculateHubFit(in);
  EXPECT_FALSE(r.ResultValid);
  // A refused fit leaves the TP point at the zero vector.
  EXPECT_EQ(Of(r.TPPoint), TVec3{});
}

// Two bolts give their midpoint as bolt centre. Moving both by 3 along X shifts the midpoint by 3,
// so CentreDiff.X and the TP's X both change by 3.
TEST(HubFitEdges, TwoBoltsGiveTheirMidpointAsBoltCentre) {
  THubGeometry g;
  g.Bolts = 2;
  THubFitInput in = MakeHub(g);
  for (TPktXYZ& b : in.Bolts) b.X += 3;  // both moved along the axis (east)
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(static_cast<double>(r.CentreDiff.X), 3, 1e-9);
  EXPECT_NEAR(r.TPPoint.X, g.Joint.X + 3, 1e-9);
}

// Spread is 360 degrees minus the largest gap between points in use. Four points give 360 - 90 =
// 270. With point 1 OFF the gaps are 180, 90 and 90, so the spread is 180.
TEST(HubFitEdges, SpreadAndRootMeanSquareOfThePointsInUse) {
  THubGeometry g;
  g.PerCircle = 4;  // every 90 degrees
  THubFitInput in = MakeHub(g);
  in.Circle1[1].Selected = false;  // the largest gap is now 180 degrees
  const THubFitResult r = CalculateHubFit(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(Deg(r.Circle[0].Stats.Spread), 180, 1e-9);
  in = MakeHub(g);
  // Moving one point 0.4 along X takes it off its circle's plane and yields plane residuals.
  in.Circle2[0].X += 0.4;  // off the plane of its circle
  const THubFitResult s = CalculateHubFit(in);
  ASSERT_TRUE(s.ResultValid);
  // The RMS is the root of the mean of squared plane residuals over the four points.
  double sum = 0;
  for (const TFaceResidual& d : s.Circle[1].Residuals) sum += d.Plane * d.Plane;
  EXPECT_GT(s.Circle[1].Stats.MaxPlane, 0.05);
  EXPECT_NEAR(s.Circle[1].Stats.RmsPlane, std::sqrt(sum / 4), 1e-12);
}

TEST(HubFitEdges, DesignBearingsProposedOrTyped) {
  struct Case {
    long double hz, v;
    std::optional<long double> typedHz, typedV;
    long double designHz, designV, hzDefl;  // degrees
  };
  // Exactly 45 degrees of elevation gives design V 0, while 50 gives 90 with design Hz 0. Typed
  // values are used as given. An axis at 1 degree against a typed 359 deflects by 2 across north.
  const Case cases[] = {
      {30, 45, {}, {}, 0, 0, 30},  // exactly 45 degrees stays level
      {30, 50, {}, {}, 0, 90, 30},  // a rising axis is vertical: Hz design 0
      {100, 0, 100, 0, 100, 0, 0},
      {1, 0, 359, {}, 359, 0, 2},  // wraps on both sides
  };
  for (const Case& c : cases) {
    THubGeometry g;
    g.U = AxisOf(c.hz, c.v);  // circle 1 towards circle 2 is the hub's axis OE -> TP
    THubFitInput in = MakeHub(g);
    in.DesignHzDeg = c.typedHz, in.DesignVDeg = c.typedV;
    const THubFitResult r = CalculateHubFit(in);
    ASSERT_TRUE(r.ResultValid) << c.hz;
    EXPECT_NEAR(Deg(r.Bearings.HzAngle), c.hz, 1e-7) << c.hz;
    EXPECT_NEAR(Deg(r.Bearings.DesignHzBrg), c.designHz, 1e-9) << c.hz;
    EXPECT_NEAR(Deg(r.Bearings.DesignVBrg), c.designV, 1e-9) << c.hz;
    EXPECT_NEAR(Deg(r.HzDefl), c.hzDefl, 1e-7) << c.hz;
    // The Hz design counts as proposed only when none was typed.
    EXPECT_EQ(r.DesignHzProposed, !c.typedHz) << c.hz;
  }
}

// A nearly vertical axis: NDefl is -atan(Y/Z), EDefl is -atan(X/Z), and EDeflDl is -X*150/Z.
// Design V is 90 and design Hz is 0.
TEST(HubFitEdges, TiltedAxisGivesNorthAndEastDeflections) {
  THubGeometry g;
  Unit(TVec3{0.02L, -0.03L, 1}, g.U);
  const TVec3 u = g.U;
  const THubFitResult r = CalculateHubFit(MakeHub(g));
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(static_cast<double>(r.NDefl), static_cast<double>(-std::atan(u.Y / u.Z)), 1e-9);
  EXPECT_NEAR(static_cast<double>(r.EDefl), static_cast<double>(-std::atan(u.X / u.Z)), 1e-9);
  EXPECT_NEAR(static_cast<double>(r.EDeflDl), static_cast<double>(-u.X * 150 / u.Z), 1e-7);
  EXPECT_NEAR(Deg(r.Bearings.DesignVBrg), 90, 1e-12);
  EXPECT_EQ(r.Bearings.DesignHzBrg, 0);
}

// The fit is computed once in SetUp. Tests that change the input recompute it themselves. The TP
// number starts as " f12 " to show that the check trims and upper-cases it to F12.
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
  // Interactive checks show message boxes. Non-interactive ones write lines to memo instead, and
  // each call leaves only its own lines there.
  bool Check(bool interactive, bool single = false, const char* code2 = "C2") {
    return CheckHubFitInput(fit, "C1", code2, &docPoints, &docFlanges, tp, oe, interactive, memo, single);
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
  // " c1" counts as the same code as C1.
  EXPECT_FALSE(Check(true, false, " c1"));
  EXPECT_TRUE(ui.ui.Saw("Code of first and second circle are identical."));
  // A blank TP number and an empty OE number are each refused, with one memo line apiece.
  tp = " ";
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(memo, std::vector<std::string>{"Type TP Number first."});
  tp = "F12", oe = "";
  EXPECT_FALSE(Check(false));
  EXPECT_EQ(memo, std::vector<std::string>{"Type OP Number first."});
  // An invalid fit is refused in single mode too.
  fit.ResultValid = false;
  EXPECT_FALSE(Check(true, true));
  EXPECT_TRUE(ui.ui.Saw("Flange fit not possible."));
}

// An existing B12M point triggers the mirror note. With six of the twelve points OFF, the
// remaining six leave a largest gap of 210, so the spread is 150.
TEST_F(HubCheckTest, QuestionsAskedInteractivelyAndNotedQuietly) {
  docPoints.push_back(HubPt("B12M", {}, ""));
  for (int k = 0; k < 6; ++k) in.Circle1[k].Selected = false;  // a spread of 150 degrees
  fit = CalculateHubFit(in);
  ASSERT_TRUE(fit.ResultValid);
  EXPECT_TRUE(Check(false));
  EXPECT_EQ(memo, (std::vector<std::string>{"Mirrored (opposite) flange or points already exists.",
                                             "Bearing spread on circle 1 is smaller than 180\u00b0"}));
  EXPECT_TRUE(ui.ui.shown.empty());
  // The first question is answered yes and the second no, so the check fails after both are shown.
  ui.ui.answers = {mrYes, mrNo};
  EXPECT_FALSE(Check(true));
  ASSERT_EQ(ui.ui.shown.size(), 2u);
  EXPECT_EQ(ui.ui.shown[1].text, "Bearing spread on circle 1 is smaller than 180\u00b0\rContinue?");
}

// Bolts moved 6 along X give a centre difference of 6. Design V 90 combined with design Hz 45
// draws the vertical-flange note.
TEST_F(HubCheckTest, LargeCentreDifferenceAndHzDesignOfAVerticalHub) {
  for (TPktXYZ& b : in.Bolts) b.X += 6;
  in.DesignVDeg = 90, in.DesignHzDeg = 45;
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

// Global setup with mm units and an undo capacity of 5. The document takes copies of every hub
// point, with each Selected state kept.
class HubStoreEdges : public ::testing::Test {
 protected:
  TPlikPTS doc;
  THubFitInput in = MakeHub({});
  ScopedMessageUI ui;
  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 2;
    Konf.LengthUnit = "mm";
    doc.UndoCapacity = 5;
    for (const TLstPkt* l : {&in.Circle1, &in.Circle2, &in.Bolts})
      for (const TPktXYZ& p : *l) doc.Points.push_back(p);
  }
  // Builds a set or single session with TP F12, OE B12 and size "4".
  THubStoreSession Session(bool single) {
    THubStoreSession s =
        single ? HubSetSession(in, CalculateSingleHubFit(in), true) : HubSetSession(in, CalculateHubFit(in));
    s.TPNumber = "F12", s.OENumber = "B12", s.Size = "4";
    return s;
  }
};

// The document already holds points F12 and B12M and a flange whose TP is F12M. Point 3 is OFF, so
// the store clears its code. A single Undo brings back the old flange, the point count and code
// C1.
TEST_F(HubStoreEdges, OneUndoStepTakesTheWholeStoreBack) {
  for (const char* no : {"F12", "B12M"}) doc.Points.push_back(HubPt(no, {}, "X"));
  TFlange old;
  old.TP.No = "F12M";
  doc.Flanges.push_back(old);
  in.Circle1[2].Selected = false;
  const TLstPkt before = doc.Points;
  StoreHubFit(doc, Session(false));
  ASSERT_EQ(doc.Flanges.size(), 1u);
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "3")].Code, "");
  doc.Undo();
  ASSERT_EQ(doc.Flanges.size(), 1u);
  EXPECT_EQ(doc.Flanges[0].TP.No, "F12M");
  ASSERT_EQ(doc.Points.size(), before.size());
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "3")].Code, "C1");
}

// Mirrored with gap 4 and both flanges chosen. The partner's numbers take the appended M and the
// partner is not mirrored.
TEST_F(HubStoreEdges, PartnerOfANumberWithoutMGetsTheMNeverACutNumber) {
  in.Mirror = true, in.Gap = 4;
  THubStoreSession s = Session(false);
  s.FitBoth = true;
  const THubStoreResult r = StoreHubFit(doc, s);
  ASSERT_TRUE(r.PartnerStored);
  EXPECT_EQ(r.Partner.TP.No, "F12M");
  EXPECT_EQ(r.Partner.BP.No, "B12M");
  EXPECT_EQ(r.Partner.No, "12M");
  EXPECT_FALSE(r.Partner.Mirrored);
  // The partner is the hub of circle 1's side: the fit without mirroring.
  THubFitInput plain = in;
  plain.Mirror = false;
  const THubFitResult u = CalculateHubFit(plain);
  // The partner sits where the unmirrored fit puts the TP and OE.
  EXPECT_NEAR(r.Partner.TP.X, u.TPPoint.X, 1e-6);
  EXPECT_NEAR(r.Partner.BP.X, u.OEPoint.X, 1e-6);
}

// A single fit with Circle2 empty. A thickness of 0 is stored as 50, and the design thickness 22
// appears in brackets in the report.
TEST_F(HubStoreEdges, SingleFitReportSetsThicknessAgainstDesignAndHasNoCentres) {
  in.Circle2.clear();
  in.Dims.Thc = 0;  // taken as 50
  in.Dims.DesignThc = 22;
  in.Mirror = true, in.Gap = 3;
  THubStoreSession s = Session(true);
  const THubStoreResult r = StoreHubFit(doc, s);
  EXPECT_EQ(r.Hub.Thc, 50);
  const std::vector<std::string> L = HubFitReport(s, r.Hub, nullptr);
  const auto at = [&](const std::string& line) { return std::find(L.begin(), L.end(), line) != L.end(); };
  EXPECT_FALSE(at("Second circle:"));
  // rfind with position 0 is a starts-with test, so no report line starts with a centre.
  EXPECT_FALSE(std::any_of(L.begin(), L.end(), [](const std::string& l) { return l.rfind("  Center:", 0) == 0; }));
  EXPECT_TRUE(at("            Thickness:   50.00  [22.00]"));
  EXPECT_TRUE(at("Pipe Overall Diameter:  120.00  [114.30]"));
  EXPECT_TRUE(at("Result flange is mirrored with gap: 3.000"));
  // The circle lies 40 before the joint and the bolts are expected 80 behind it.
  EXPECT_TRUE(at("Difference between centers:     40.000"));
  EXPECT_TRUE(at("Difference between centers calculated from bolts and from"));
  EXPECT_TRUE(at("circle center and flange size seems to be large."));
  EXPECT_TRUE(std::any_of(doc.Log.begin(), doc.Log.end(),
                          [](const std::string& l) { return l.find("SINGLE HUB FIT") != std::string::npos; }));
}
}  // namespace
