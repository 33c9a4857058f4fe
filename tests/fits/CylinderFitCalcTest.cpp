/*
 * Tests the cylinder fits: a free fit of one point list, a fit through two rings, and a combined
 * fit that starts from the two rings and then fits a third list. Surface builds exact points
 * around the Z axis. Each calculator is filled through its list's Append, fitted, and then stored
 * as two centre points at the axis ends. Point-count checks decide whether Store refuses, asks, or
 * goes ahead, and a refusal leaves the undo list empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CylinderFitCalc.h"
#include "FitTestUtil.h"

namespace {
// n points on the cylinder of radius r about the Z axis, heights from z0 by dz.
TLstPkt Surface(int n, double r, double z0, double dz, const std::string& prefix, double turn = 0.7) {
  TLstPkt pts;
  // Point i turns i·turn radians about the Z axis and rises i·dz from z0; numbers are the prefix
  // plus 1..n, and all points are selected.
  for (int i = 0; i < n; ++i)
    pts.push_back(Pt(prefix + std::to_string(i + 1), r * std::cos(i * turn), r * std::sin(i * turn), z0 + i * dz, "",
                    true));
  return pts;
}
}  // namespace

using CylinderFit = FitDocTest;

TEST_F(CylinderFit, FlexibleCylinderStoresTheAxisEnds) {
  TCylinderFitCalc calc;
  TLstPkt pts = Surface(10, 100, 0, 500.0 / 9, "");
  // Scaling X and Y by 1.01 moves point 5 from radius 100 to 101.
  pts[4].X *= 1.01, pts[4].Y *= 1.01;  // one point 1 outside the surface
  calc.List.Append(pts, 0);
  ASSERT_TRUE(calc.Fit());
  EXPECT_NEAR(calc.Radius, 100, 0.5);
  EXPECT_NEAR(std::fabs(calc.AxisDir.Z), 1, 1e-4);
  EXPECT_EQ(calc.Stats.Max, calc.List.Dev[4][0]);
  EXPECT_GT(calc.List.Dev[4][0], 0.5);
  TCylinderEdits e{"c1", "c2"};
  ASSERT_TRUE(calc.Store(*doc, e));
  // Append fills only the calculator's list, so the document holds just the two stored centres.
  ASSERT_EQ(doc->Points.size(), 2u);
  // The centre numbers are upper-cased and take the code CYL_CNT.
  EXPECT_EQ(doc->Points[0].No + doc->Points[0].Code, "C1CYL_CNT");
  EXPECT_NEAR(doc->Points[0].Z, 0, 0.5);
  EXPECT_NEAR(doc->Points[1].Z, 500, 0.5);
  EXPECT_TRUE(LogHas("Center 2:"));
}

TEST_F(CylinderFit, ExactSurfaceHasNoDeviation) {
  TCylinderFitCalc calc;
  calc.List.Append(Surface(10, 100, 0, 500.0 / 9, ""), 0);
  ASSERT_TRUE(calc.Fit());
  EXPECT_NEAR(calc.Radius, 100, 1e-6);
  EXPECT_LT(calc.Stats.Max, 1e-6);
  EXPECT_NEAR(std::min(calc.Ends.A.Z, calc.Ends.B.Z), 0, 1e-6);
  EXPECT_NEAR(std::max(calc.Ends.A.Z, calc.Ends.B.Z), 500, 1e-6);
}

TEST_F(CylinderFit, PointCountsDecideTheStore) {
  TCylinderFitCalc calc;
  calc.List.Append(Surface(6, 100, 0, 50, ""), 0);
  calc.Fit();
  TCylinderEdits e{"C1", "C2"};
  // Six points meet the minimum of 5 but not the suggested 8; no answer is queued, so Store does
  // not continue.
  EXPECT_FALSE(calc.Store(*doc, e));  // six points: question answered No
  EXPECT_TRUE(msgs.ui.Saw("At least 8 points suggested.\rContinue?"));
  // Two points off leaves four, below the minimum, so the fit fails and Store refuses with a
  // single message.
  calc.List.Toggle(0), calc.List.Toggle(1);
  EXPECT_FALSE(calc.Fit());
  msgs.ui.Clear();
  EXPECT_FALSE(calc.Store(*doc, e));
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"At least 5 points needed.\rAt least 8 points suggested"});
  EXPECT_TRUE(doc->UndoList.empty());
}

TEST_F(CylinderFit, TwoRingsGiveOneCylinder) {
  TCylinderFit2CirclesCalc calc;
  // Four points 90 degrees apart at Z 0, and four at Z 1000, on radius 50.
  calc.List1.Append(Surface(4, 50, 0, 0, "A", M_PI / 2), 0);
  calc.List2.Append(Surface(4, 50, 1000, 0, "B", M_PI / 2), 0);
  ASSERT_TRUE(calc.Fit());
  EXPECT_NEAR(calc.Radius, 50, 1e-9);
  EXPECT_LT(calc.Stats1.Max + calc.Stats2.Max, 1e-9);
  TCylinderEdits e{"C1", "C2"};
  ASSERT_TRUE(calc.Store(*doc, e));
  EXPECT_NEAR(doc->Points[0].Z, 0, 1e-9);
  EXPECT_NEAR(doc->Points[1].Z, 1000, 1e-9);
  EXPECT_TRUE(LogHas("Circle 2:"));

  // Two points off leaves two on the second ring, fewer than the three each ring needs.
  calc.List2.Toggle(0), calc.List2.Toggle(1);
  EXPECT_FALSE(calc.Fit());
  EXPECT_FALSE(calc.Store(*doc, e));
  EXPECT_TRUE(msgs.ui.Saw("At least 3 points on every circle needed.\rAt least 5 points suggested"));
}

TEST_F(CylinderFit, CombinedFitUsesTheRingsForItsStart) {
  TCylinderFitCombinedCalc calc;
  const TLstPkt ring1 = Surface(4, 80, 0, 0, "A", M_PI / 2), ring2 = Surface(4, 80, 600, 0, "B", M_PI / 2);
  calc.List1.Append(ring1, 0);
  // The final list holds twelve points on a spiral plus both rings, all on radius 80.
  calc.List3.Append(Surface(12, 80, 50, 40, "F"), 0);
  calc.List3.Append(ring1, 0);
  calc.List3.Append(ring2, 0);
  TCylinderEdits e{"C1", "C2"};
  // No second ring: no result, whatever the final list holds.
  EXPECT_FALSE(calc.Fit());
  EXPECT_FALSE(calc.Store(*doc, e));
  EXPECT_TRUE(msgs.ui.Saw("Cylinder fit not possible."));

  calc.List2.Append(ring2, 0);
  ASSERT_TRUE(calc.Fit());
  EXPECT_NEAR(calc.Radius, 80, 1e-6);
  EXPECT_LT(calc.Stats3.Max, 1e-6);
  ASSERT_TRUE(calc.Store(*doc, e));
  EXPECT_NEAR(std::min(doc->Points[0].Z, doc->Points[1].Z), 0, 1e-6);
  EXPECT_NEAR(std::max(doc->Points[0].Z, doc->Points[1].Z), 600, 1e-6);
}

// Without a start axis the flexible fit starts from a line fit of four
// observations a point, so its list is refused beyond a quarter of the
// solver's rows with a message, not left without a result unexplained.
TEST_F(CylinderFit, FlexibleListBeyondTheStartLineFitIsRefused) {
  TCylinderFitCalc calc;
  // 12501 points, one more than the 12500 that a quarter of the solver's rows allows.
  calc.List.Append(Surface(12501, 100, 0, 0.01, ""), 0);
  EXPECT_FALSE(calc.Fit());
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Too many points for this fit: at most 12500."});
}
