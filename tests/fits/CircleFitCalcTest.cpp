/*
 * Tests the circle fit: fitting listed points to a circle in 3D or in a fixed view, proposing a
 * view, and storing the centre, the circle and the report into a document. Ring builds exact test
 * points, and the CircleFit fixture loads them into the calculator's list and fits once. Later
 * edits to the list or the text fields need another Fit, except that Store reads the edit texts as
 * they are when it runs. Store checks its inputs in a fixed order, asks questions through the
 * message UI stub, and on success records one undo step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CircleFitCalc.h"
#include "FitTestUtil.h"
#include "UCompanySetup.h"
#include "UKody.h"

namespace {
// n points on a circle of radius r about c in the plane spanned by u and v.
TLstPkt Ring(TVec3 c, TVec3 u, TVec3 v, double r, int n, double stepDeg, const std::string& code = "CR") {
  TLstPkt pts;
  for (int i = 0; i < n; ++i) {
    // Point i sits at angle i·stepDeg from u toward v, so n points cover (n−1)·stepDeg degrees: 8
    // points at 45 degrees span 315.
    const double a = i * stepDeg * M_PI / 180;
    TPktXYZ p = ToPoint(c + u * (r * std::cos(a)) + v * (r * std::sin(a)));
    p.No = std::to_string(i + 1);
    p.Code = code;
    // All points start selected, so every one of them takes part in the first fit.
    p.Selected = true;
    pts.push_back(p);
  }
  return pts;
}
}  // namespace

class CircleFit : public FitDocTest {
 protected:
  // Fill puts the points both in the document and in the list (see doc->Points in later tests),
  // and then fits once with the current type.
  void Load(const TLstPkt& pts) {
    Fill(calc.List, pts);
    calc.Fit();
  }
  // back counts from the end of the log; 0 is the last line. The log must hold more than back
  // lines.
  std::string LastLog(int back = 0) const { return doc->Log[doc->Log.size() - 1 - back]; }
  TCircleFitCalc calc;
};

TEST_F(CircleFit, VerticalCircleFacingNorthProposesTheNorthView) {
  // Eight points 45 degrees apart, seven of them used: constant Y.
  Load(Ring({100, 250, 40}, {1, 0, 0}, {0, 0, 1}, 500, 8, 45));
  // Switching off the eighth point leaves angles 0 to 270, hence the 270-degree spread below.
  calc.List.Toggle(7);
  calc.Type = calc.ProposedType();
  EXPECT_EQ(calc.Type, ctNorth);
  ASSERT_TRUE(calc.Fit());
  EXPECT_NEAR(calc.Center.X, 100, 1e-9);
  EXPECT_NEAR(calc.Center.Y, 250, 1e-12);
  EXPECT_NEAR(calc.Center.Z, 40, 1e-9);
  EXPECT_NEAR(calc.Radius, 500, 1e-9);
  EXPECT_LT(calc.RadStats.Max, 1e-9);
  EXPECT_LT(calc.PlaneStats.Max, 1e-9);
  EXPECT_NEAR(calc.Spread * 180 / M_PI, 270, 1e-9);
  calc.List.Toggle(7);
  calc.Fit();
  EXPECT_NEAR(calc.Spread * 180 / M_PI, 315, 1e-9);
}

TEST_F(CircleFit, ProposedTypeLeavesATwoDimensionalView) {
  // A level circle fitted in the North view: its own normal is vertical.
  Load(Ring({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, 10, 6, 60));
  struct {
    TVec3 u, v;
    int type;
  } cases[] = {{{1, 0, 0}, {0, 1, 0}, ctVertical}, {{0, 1, 0}, {0, 0, 1}, ctEast}, {{1, 0, 0}, {0, 0, 1}, ctNorth}};
  for (const auto& c : cases) {
    // The list is cleared so only the ring of each case is fitted.
    calc.List.Clear();
    calc.List.Append(Ring({0, 0, 5}, c.u, c.v, 10, 6, 60), 0);
    calc.Type = ctNorth;
    calc.Fit();
    EXPECT_EQ(calc.ProposedType(), c.type);
  }
}

TEST_F(CircleFit, TiltedCircleInSpace) {
  const TVec3 n = TVec3{1, 2, 3} / std::sqrt(14.0L);
  TVec3 u;
  // u is perpendicular to both n and the Z axis, and v = n × u completes an in-plane basis.
  Unit(Cross(n, {0, 0, 1}), u);
  const TVec3 v = Cross(n, u);
  Load(Ring({10, 20, 30}, u, v, 75, 7, 40));
  ASSERT_TRUE(calc.Valid);
  EXPECT_NEAR(calc.Radius, 75, 1e-8);
  EXPECT_NEAR(Dist(calc.Center, {10, 20, 30}), 0, 1e-8);
  EXPECT_GT(calc.Normal.Z, 0);  // the default reference point lies above
  EXPECT_NEAR(Len(Cross(calc.Normal, n)), 0, 1e-10);
  // Seven points 40 degrees apart span 6 × 40 = 240 degrees.
  EXPECT_NEAR(calc.Spread * 180 / M_PI, 240, 1e-8);
}

TEST_F(CircleFit, FixedRadiusAndOffsetsInTheReport) {
  // The points lie on radius 101 while the fixed radius is 100, so each radial deviation is +1.
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 101, 6, 60));
  calc.Type = ctVertical;
  calc.FixedRadiusText = "100";
  calc.RadialOffsetText = "1";
  calc.PlaneOffsetText = "10";
  ASSERT_TRUE(calc.Fit());
  for (const TDevRow& r : calc.List.Dev) EXPECT_NEAR(r[1], 1, 1e-9);
  // The radial offset 1 is taken off the fixed radius: 100 − 1 = 99.
  EXPECT_EQ(calc.Radius, 99);
  TCircleEdits e{"c1", "", "k1"};
  ASSERT_TRUE(calc.Store(*doc, e));
  // Store upper-cases the typed numbers into the edits as well as into what it stores.
  EXPECT_EQ(e.CenterNo, "C1");
  const TPktXYZ& c = doc->Points.back();
  EXPECT_EQ(c.No, "C1");
  EXPECT_EQ(c.Code, "V2D");
  EXPECT_NEAR(c.Z, 10, 1e-9);  // along the upward normal
  ASSERT_EQ(doc->Circles.size(), 1u);
  EXPECT_EQ(doc->Circles[0].Name, "K1");
  EXPECT_EQ(doc->Circles[0].R, 99);
  EXPECT_TRUE(LogHas("Points on circle 2D VERTICAL"));
  // Circ is 2π × 99 = 622.035.
  EXPECT_TRUE(LogHas(" Fixed radius:  99.000     Circ:622.035"));
  EXPECT_TRUE(LogHas("         1       0.0000      1.000      0.000    100.000"));
  EXPECT_TRUE(LogHas("Offset radial:   1.000"));
  EXPECT_TRUE(LogHas(" Offset plane:  10.000"));
  // Six points 60 degrees apart span 300 degrees.
  EXPECT_TRUE(LogHas("                  Bearing spread:300 [\u00B0]"));
  EXPECT_TRUE(LogHas("        C1        0.000      0.000     10.000 V2D"));
  EXPECT_TRUE(LogHas("0.0000000 0.0000000 1.0000000"));
  EXPECT_FALSE(LogHas("Circle not saved"));
}

TEST_F(CircleFit, OppositeRadiusDeflectionsTurnOnlyTheReportsRadialColumn) {
  // The setting flips the sign of the radial deviation column: +1 becomes -1.000. The radius and
  // the report's other columns stay the same.
  MngOb.CurrentSubJob.OppositeRadiusDeflections = true;
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 101, 4, 90));
  calc.FixedRadiusText = "100";
  calc.Type = ctVertical;
  TCircleEdits e{"C", "", "K"};
  ASSERT_TRUE(calc.Store(*doc, e));
  EXPECT_TRUE(LogHas("         1       0.0000     -1.000      0.000    101.000"));
  EXPECT_TRUE(LogHas("Opposite radius deflections ON"));
}

TEST_F(CircleFit, PointsSwitchedOffLoseTheirCode) {
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 5, 72));
  calc.List.Toggle(1);
  calc.List.Toggle(3);
  // The list still holds the old coordinates of point 4, so Store reports an error for it and does
  // not touch its code.
  doc->Points[3].X += 1;  // moved in the document since it was listed
  calc.Fit();
  TCircleEdits e{"C", "", "K"};
  ASSERT_TRUE(calc.Store(*doc, e));
  // Point 2 is switched off and unchanged, so it loses its circle code.
  EXPECT_EQ(doc->Points[1].Code, "");
  EXPECT_EQ(doc->Points[3].Code, "CR");
  EXPECT_EQ(doc->Points[0].Code, "CR");
  EXPECT_TRUE(LogHas("Code has been removed from points:"));
  EXPECT_TRUE(msgs.ui.Saw("ERROR - point 4"));
}

TEST_F(CircleFit, StoreChecksInOrderAndChangesNothingWhenStopped) {
  // Two points are too few, and Store refuses before any other check.
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 2, 72));
  TCircleEdits e{"C", "", "K"};
  EXPECT_FALSE(calc.Store(*doc, e));
  EXPECT_TRUE(msgs.ui.Saw("At least 3 points needed."));

  // Two more points make four, so each case below fails only on its own bad field.
  calc.List.Append(Ring({0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 5, 2, 72), 0);
  calc.Fit();
  struct {
    std::string radial, plane, fixed, center, circle, message;
  } cases[] = {
      {"x", "", "", "C", "K", "Wrong offset."},
      {"", "1,5", "", "C", "K", "Wrong offset - plane."},
      {"", "", "r", "C", "K", "Wrong radius."},
      {"", "", "", " ", "K", "Type Center Point Number first."},
      {"", "", "", "C", "", "No circle number. Circle will not be saved. Continue?"},
  };
  const size_t logSize = doc->Log.size();
  for (const auto& c : cases) {
    msgs.ui.Clear();
    calc.RadialOffsetText = c.radial, calc.PlaneOffsetText = c.plane, calc.FixedRadiusText = c.fixed;
    TCircleEdits edits{c.center, "", c.circle};
    EXPECT_FALSE(calc.Store(*doc, edits));
    EXPECT_TRUE(msgs.ui.Saw(c.message)) << c.message;
  }
  // None of the refusals may touch the log or the undo list.
  EXPECT_EQ(doc->Log.size(), logSize);
  EXPECT_TRUE(doc->UndoList.empty());
}

TEST_F(CircleFit, ExistingCentreAndCircleAreAskedForAndReplaced) {
  doc->AddPoint(Pt("C", 9, 9, 9));
  TCircle old;
  old.Name = "K";
  doc->AddCircle(old);
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 4, 90));
  TCircleEdits e{"C", "", "k"};
  // The answers are used in turn: yes replaces the existing centre C, and no refuses to overwrite
  // circle K, which stops the whole store.
  msgs.ui.answers = {mrYes, mrNo};
  EXPECT_FALSE(calc.Store(*doc, e));
  EXPECT_TRUE(msgs.ui.Saw("Circle number K already exists. Overwrite?"));
  EXPECT_EQ(doc->Points.size(), 5u);
  EXPECT_TRUE(doc->UndoList.empty());
  msgs.ui.answers = {mrYes, mrYes};
  ASSERT_TRUE(calc.Store(*doc, e));
  ASSERT_EQ(doc->Circles.size(), 1u);
  EXPECT_NEAR(doc->Circles[0].R, 5, 1e-9);
  EXPECT_EQ(IndexOfPoint(doc->Points, "C"), 4);
  EXPECT_NEAR(doc->Points[4].X, 0, 1e-9);
  ASSERT_EQ(doc->UndoList.size(), 1u);
  // One undo restores the old circle, whose radius was never set.
  doc->Undo();
  EXPECT_EQ(doc->Circles[0].R, 0);
}

TEST_F(CircleFit, WithoutCircleNumberOnlyThePointsAreStored) {
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 4, 90));
  TCircleEdits e{"C", "", ""};
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(calc.Store(*doc, e));
  EXPECT_TRUE(doc->Circles.empty());
  // With no circle number, only the points are stored, and the log ends with this line.
  EXPECT_EQ(LastLog(), "Circle not saved");
}

TEST_F(CircleFit, DirectionPointOnlyWithTheSubJobSetting) {
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 4, 90));
  TCircleEdits e{"C", "d", "K"};
  ASSERT_TRUE(calc.Store(*doc, e));
  // Without the sub-job setting no direction point is made, and the typed "d" is left as typed.
  EXPECT_EQ(IndexOfPoint(doc->Points, "D"), -1);
  EXPECT_EQ(e.DirectionNo, "d");

  MngOb.CurrentSubJob.DirectionPointForCircles = true;
  MngOb.CurrentSubJob.DirectionPointForCirclesDistance = 50;
  calc.List.Append(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5, 4, 90), 0);
  calc.Fit();
  // The first Store made C and K, so both replace questions must now be answered yes.
  msgs.ui.answers = {mrYes, mrYes};  // C and K exist now
  ASSERT_TRUE(calc.Store(*doc, e));
  const int d = IndexOfPoint(doc->Points, "D");
  ASSERT_GE(d, 0);
  EXPECT_EQ(doc->Points[static_cast<size_t>(d)].Code, "CRD");
  // The direction point lies 50 along the circle's upward normal from the centre at Z 0.
  EXPECT_NEAR(doc->Points[static_cast<size_t>(d)].Z, 50, 1e-9);
  EXPECT_TRUE(LogHas("Direction:"));
}

TEST_F(CircleFit, StoreUsesTheEditsAsTheyAreNow) {
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 101, 4, 90));
  // The fit from Load used the measured radius; Store must still use this new text.
  calc.FixedRadiusText = "100";  // typed after the last refit
  TCircleEdits e{"C", "", "K"};
  ASSERT_TRUE(calc.Store(*doc, e));
  EXPECT_EQ(doc->Circles[0].R, 100);
  // 2π × 100 = 628.319.
  EXPECT_TRUE(LogHas(" Fixed radius: 100.000     Circ:628.319"));
}

TEST_F(CircleFit, CircleCodesInOrderOfFirstUse) {
  // Sets a circle-code pattern for this test; ResetCodePatterns afterwards keeps it out of the
  // other tests.
  CompanySetup.CodeCr = "CR^2";
  InitCodePatterns();
  TLstPkt pts = {Pt("1", 0, 0, 0, "CR02"), Pt("2", 0, 0, 0, "X"), Pt("3", 0, 0, 0, "CR01"), Pt("4", 0, 0, 0, "CR02")};
  // Codes matching the pattern are listed once each, in the order they first appear; "X" does not
  // match.
  EXPECT_EQ(CircleCodes(pts), (std::vector<std::string>{"CR02", "CR01"}));
  ResetCodePatterns();
}

// An offset that carries the centre past what a point can hold gives no
// circle, so nothing infinite is ever stored.
TEST_F(CircleFit, OffsetBeyondAPointsRangeGivesNoResult) {
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 10, 6, 60));
  ASSERT_TRUE(calc.Valid);
  msgs.ui.Clear();
  // 1e400 is beyond the range of a double, so the moved centre would not be finite.
  calc.PlaneOffsetText = "1e400";
  EXPECT_FALSE(calc.Fit());
  EXPECT_TRUE(msgs.ui.Saw("ERROR - circle fitting"));
  TCircleEdits e{"C", "", "K"};
  EXPECT_FALSE(calc.Store(*doc, e));
  EXPECT_TRUE(msgs.ui.Saw("Circle fit not possible."));
  EXPECT_TRUE(doc->UndoList.empty());
  EXPECT_TRUE(doc->Circles.empty());
}

// The circle takes one solver row a point: a longer list is refused with the
// capacity message, the longest that fits is computed.
TEST_F(CircleFit, ListBeyondTheSolverIsRefusedWithAMessage) {
  // 50001 points, one more than the solver takes; the step makes the ring close without repeating
  // a point.
  Load(Ring({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 10000, 50001, 360.0 / 50001));
  for (int type : {ct3D, ctNorth}) {
    SCOPED_TRACE(type);
    calc.Type = type;
    msgs.ui.Clear();
    EXPECT_FALSE(calc.Fit());
    EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Too many points for this fit: at most 50000."});
    calc.List.Toggle(0);
    // With one point off, 50000 points fit. No new message is added, so the single earlier text
    // remains.
    EXPECT_TRUE(calc.Fit());
    EXPECT_NEAR(calc.Radius, 10000, 1e-6);
    EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Too many points for this fit: at most 50000."});
    calc.List.Toggle(0);
  }
}
