/*
 * Tests TPlaneFitCalc against a document fixture. Load fills the calculator's list and fits it.
 * The tests then check the fitted fields and the two actions that use the fit: Rotate, which
 * levels the document's points onto the plane, and Remember, which stores a plane with a centre
 * point and a direction point. Both actions are checked for their log lines, shown messages and
 * undo entries. They must also refuse when the fit failed, the offset text is not a number or
 * fewer than three points are selected. The last test compares MaxPointDistance with a search over
 * every pair.
 */
#include <gtest/gtest.h>

#include <random>

#include "FitTestUtil.h"
#include "PlaneFitCalc.h"

// One calculator per test. Load always fits right after filling, so every field is current before
// a test step runs. A later change to Picked or to the list takes effect only after another Fit,
// as the vertical-plane test does.
class PlaneFit : public FitDocTest {
 protected:
  void Load(const TLstPkt& pts) {
    Fill(calc.List, pts);
    calc.Fit();
  }
  TPlaneFitCalc calc;
};

TEST_F(PlaneFit, LevellingTurnsTheWholeFileOntoTheInclinedPlane) {
  // The four plane points rise 1 per 100 in X, so the plane is z = x/100. Point 5 is added to the
  // document after the fit, so it takes no part in the plane but is still turned with the file.
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 100, 0, 1, "", true), Pt("3", 0, 100, 0, "", true),
        Pt("4", 100, 100, 1, "", true)});
  doc->AddPoint(Pt("5", 50, 50, 10.5));
  ASSERT_TRUE(calc.Valid);
  // Distance from point 1 to point 5 before the turn: sqrt(50² + 50² + 10.5²) ≈ 71.49. A rigid
  // rotation must keep it.
  const double d15 = std::hypot(std::hypot(50 - 0., 50 - 0.), 10.5);
  ASSERT_TRUE(calc.Rotate(*doc, false));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(doc->Points[i].Z, 0, 1e-9) << i;
  // Point 5 stands 10.5 − 0.5 = 10 above the plane vertically. Its distance across the plane is
  // 10·cos(atan(1/100)) = 1000/hypot(100, 1) ≈ 9.9995, which is its Z once the plane is level.
  EXPECT_NEAR(doc->Points[4].Z, 10 * 100 / std::hypot(100, 1), 1e-9);
  // One rigid turn: distances stay.
  EXPECT_NEAR(std::hypot(std::hypot(doc->Points[4].X - doc->Points[0].X, doc->Points[4].Y - doc->Points[0].Y),
                         doc->Points[4].Z - doc->Points[0].Z),
              d15, 1e-9);
  EXPECT_TRUE(LogHas("Z axis: -180.0000 deg"));
  EXPECT_TRUE(LogHas("Z axis: 180.0000 deg"));
  EXPECT_TRUE(LogHas("Point above the plane. If plane is vertical then not defined."));
  EXPECT_TRUE(LogHas("5 points rotated with plane"));
  // The whole turn is one undo step, not one per point.
  EXPECT_EQ(doc->UndoList.size(), 1u);
}

TEST_F(PlaneFit, LevelPlaneOnlyShiftsAndOffsetMovesTheCentre) {
  // All three points lie at Z 7, so the plane is level and both angles are exactly 0. The offset 5
  // lifts the centre to Z 12, so each point ends at 7 − 12 = −5 and X is unchanged.
  Load({Pt("1", 0, 0, 7, "", true), Pt("2", 10, 0, 7, "", true), Pt("3", 0, 10, 7, "", true)});
  EXPECT_EQ(calc.AngleZ, 0);
  EXPECT_EQ(calc.AngleY, 0);
  calc.PlaneOffsetText = "5";
  ASSERT_TRUE(calc.Rotate(*doc, false));
  for (const TPktXYZ& p : doc->Points) EXPECT_NEAR(p.Z, -5, 1e-12);
  EXPECT_NEAR(doc->Points[1].X, 10, 1e-12);
}

TEST_F(PlaneFit, SelectedOnlyTurnsTheSelectedPoints) {
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 10, 0, 1, "", true), Pt("3", 0, 10, 0, "", true)});
  // Only point 2 is selected in the document, so with the selected-only flag the log counts 1
  // point and point 1 keeps its Z.
  doc->Points[1].Selected = true;
  ASSERT_TRUE(calc.Rotate(*doc, true));
  EXPECT_TRUE(LogHas("1 points rotated with plane"));
  EXPECT_EQ(doc->Points[0].Z, 0);
}

TEST_F(PlaneFit, BadOffsetStopsTheTurnBeforeAnyPointMoves) {
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 10, 0, 1, "", true), Pt("3", 0, 10, 0, "", true)});
  // The text has a trailing unit, so it is not a number. Rotate must refuse before any point moves
  // or any undo entry is made.
  calc.PlaneOffsetText = "5m";
  EXPECT_FALSE(calc.Rotate(*doc, false));
  EXPECT_TRUE(msgs.ui.Saw("Plane offset is not a number"));
  EXPECT_EQ(doc->Points[1].Z, 1);
  EXPECT_TRUE(doc->UndoList.empty());
}

// An offset that carries the centre past what a point can hold gives no
// plane: neither button stores or turns anything.
TEST_F(PlaneFit, OffsetBeyondAPointsRangeGivesNoResult) {
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 10, 0, 1, "", true), Pt("3", 0, 10, 0, "", true)});
  calc.PlaneOffsetText = "1e400";
  EXPECT_FALSE(calc.Fit());
  EXPECT_TRUE(msgs.ui.Saw("ERROR - plane fitting"));
  // Plane name, centre number and direction number, as the Remember test shows.
  TPlaneEdits e{"PL", "C", "D"};
  EXPECT_FALSE(calc.Remember(*doc, e));
  EXPECT_FALSE(calc.Rotate(*doc, false));
  EXPECT_TRUE(msgs.ui.Saw("Plane Fit not possible"));
  EXPECT_EQ(doc->Points.size(), 3u);
  EXPECT_TRUE(doc->UndoList.empty());
}

TEST_F(PlaneFit, TooFewPointsWarnAtEveryRefitAndStop) {
  // Two points only: Load's own fit already shows the warning.
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 10, 0, 1, "", true)});
  EXPECT_TRUE(msgs.ui.Saw("At least 3 points needed."));
  msgs.ui.Clear();
  TPlaneEdits e{"P", "", ""};
  EXPECT_FALSE(calc.Remember(*doc, e));
  // Remember refits and warns again, then adds its own refusal, in that order.
  EXPECT_EQ(msgs.ui.Texts(), (std::vector<std::string>{"At least 3 points needed.", "Plane Fit not possible"}));
  calc.List.Append({Pt("3", 20, 0, 2, "", true)}, 0);
  msgs.ui.Clear();
  EXPECT_FALSE(calc.Fit());
  EXPECT_TRUE(msgs.ui.Saw("ERROR - plane fitting"));  // three points on one line
}

TEST_F(PlaneFit, VerticalPlaneSideComesFromThePickedPoint) {
  // Every point but point 4 lies in the plane x = 0, so the plane is nearly vertical and the sign
  // of its normal is open. A picked point at x −100 makes the normal's X and point 4's deviation
  // negative; x +100 flips both.
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 0, 10, 0, "", true), Pt("3", 0, 0, 10, "", true),
        Pt("4", 0.5, 10, 10, "", true)});
  calc.Picked = Pt("R", -100, 0, 0);
  ASSERT_TRUE(calc.Fit());
  EXPECT_LT(calc.Normal.X, 0);
  EXPECT_LT(calc.List.Dev[3][0], 0);
  calc.Picked = Pt("R", 100, 0, 0);
  calc.Fit();
  EXPECT_GT(calc.Normal.X, 0);
  EXPECT_GT(calc.List.Dev[3][0], 0);
  TPlaneEdits e{"P", "", ""};
  ASSERT_TRUE(calc.Remember(*doc, e));
  // The picked point is written to the log when the plane is remembered.
  EXPECT_TRUE(LogHas("         R       100.000         0.000         0.000      "));
}

TEST_F(PlaneFit, RememberStoresRecordCentreAndDirection) {
  // Point 4 is 0.4 high, so the centroid is (5, 5, 0.1). The expectations show the centre moved 5
  // along the unit normal. Limit is the largest point distance, from point 1 to point 4: sqrt(100
  // + 100 + 0.16).
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 10, 0, 0, "", true), Pt("3", 0, 10, 0, "", true),
        Pt("4", 10, 10, 0.4, "", true)});
  calc.PlaneOffsetText = "5";
  TPlaneEdits e{" p1 ", "c1", "d1"};
  ASSERT_TRUE(calc.Remember(*doc, e));
  // Remember upper-cases and trims the edits in place: " p1 " becomes the plane name P1 and "c1"
  // becomes C1.
  EXPECT_EQ(e.CenterNo, "C1");
  ASSERT_EQ(doc->Planes.size(), 1u);
  const TPlane& pl = doc->Planes[0];
  EXPECT_EQ(pl.Name, "P1");
  EXPECT_GT(pl.vZ, 0);
  EXPECT_NEAR(pl.X - 5, 5 * pl.vX, 1e-12);
  EXPECT_NEAR(pl.Z - 0.1, 5 * pl.vZ, 1e-12);
  EXPECT_NEAR(pl.Limit, std::sqrt(200 + 0.16), 1e-12);
  const TPktXYZ& c = doc->Points[4];
  const TPktXYZ& d = doc->Points[5];
  // The centre and direction points follow the four plane points, with numbers C1 and D1 and codes
  // PLC and PLD.
  EXPECT_EQ(c.No + c.Code + d.No + d.Code, "C1PLCD1PLD");
  // The direction point lies 10 along the normal from the centre.
  EXPECT_NEAR(d.Z - c.Z, 10 * pl.vZ, 1e-9);
  EXPECT_TRUE(LogHas("Plane offset: 5.000"));
  EXPECT_TRUE(LogHas("Points added:"));
  // Deviations stay those from the fitted plane.
  EXPECT_NEAR(calc.List.Dev[0][0], 0.1 * pl.vZ, 1e-9);
}

TEST_F(PlaneFit, ExistingPlaneKeptWhenALaterQuestionIsAnsweredNo) {
  TPlane old;
  old.Name = "P";
  old.Limit = 1;
  doc->Planes.push_back(old);
  doc->AddPoint(Pt("C", 0, 0, 0));
  Load({Pt("1", 0, 0, 0, "", true), Pt("2", 10, 0, 0, "", true), Pt("3", 0, 10, 0, "", true)});
  TPlaneEdits e{"P", "C", ""};
  // Two confirmations are asked. A No to the second must leave the old plane with Limit 1 and no
  // undo entry. Yes to both replaces the plane in place rather than adding a second P.
  msgs.ui.answers = {mrYes, mrNo};
  EXPECT_FALSE(calc.Remember(*doc, e));
  EXPECT_EQ(doc->Planes.size(), 1u);
  EXPECT_EQ(doc->Planes[0].Limit, 1);
  EXPECT_TRUE(doc->UndoList.empty());
  msgs.ui.answers = {mrYes, mrYes};
  ASSERT_TRUE(calc.Remember(*doc, e));
  ASSERT_EQ(doc->Planes.size(), 1u);
  EXPECT_NE(doc->Planes[0].Limit, 1);
  EXPECT_EQ(IndexOfPoint(doc->Points, "C"), 3);
}

TEST_F(PlaneFit, LargestPointDistanceMatchesEveryPair) {
  // The fixed seed makes the points repeat. The scatter is nearly flat (Z within ±0.5). The
  // 60-point ring of radius 80 has two of every three points selected.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-50, 50);
  TLstPkt pts;
  for (int i = 0; i < 300; ++i) pts.push_back(Pt(std::to_string(i), u(rng), u(rng), 0.01 * u(rng), "", true));
  // and a ring, where every point is as far from the centroid
  for (int i = 0; i < 60; ++i) pts.push_back(Pt("r", 80 * std::cos(i * 0.1), 80 * std::sin(i * 0.1), 0, "", i % 3));
  calc.List.Append(pts, 0);
  long double best = 0;
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j)
      if (pts[i].Selected && pts[j].Selected) best = std::max(best, Dist(Of(pts[i]), Of(pts[j])));
  // Exact equality with the brute-force search over selected pairs: the method must find the very
  // farthest pair, not an estimate.
  EXPECT_EQ(calc.MaxPointDistance(), best);
}
