/*
 * Checks TLineFitCalc. Fit fits a 3D line to the selected entries of List and fills one Dev row
 * per entry, holding the offset to the foot on the line and its length. Fit also sets the
 * statistics and the two end points. Store checks the edits and writes the end points and a log
 * report into the FitDocTest document. The fixture runs Fit in SetUp, so each test starts from a
 * valid fit of three points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FitTestUtil.h"
#include "LineFitCalc.h"

// The fixture's three points are bent: the middle one is 1 higher. That puts the centroid at z =
// 1/3.
class LineFit : public FitDocTest {
 protected:
  void SetUp() override {
    FitDocTest::SetUp();
    Fill(calc.List, {Pt("1", 0, 0, 0, "L", true), Pt("2", 10, 0, 1, "L", true), Pt("3", 20, 0, 0, "L", true)});
    calc.Fit();
  }
  TLineFitCalc calc;
};

// The solver's line runs through the centroid, nearly along X (its
// linearised model tilts it by about 0.002 for this bent set); the offsets,
// end points and statistics follow that line exactly.
TEST_F(LineFit, ThreePointsGiveTheLineThroughTheirCentroid) {
  ASSERT_TRUE(calc.Valid);
  EXPECT_NEAR(Len(calc.LineDir), 1, 1e-15);
  EXPECT_NEAR(std::fabs(calc.LineDir.X), 1, 1e-5);
  EXPECT_NEAR(Dist(calc.LinePoint, {10, 0, 1.0L / 3}), 0, 1e-12);
  std::vector<double> lengths;
  for (int i = 0; i < 3; ++i) {
    const TDevRow& r = calc.List.Dev[i];
    const TVec3 off{r[0], r[1], r[2]};
    EXPECT_NEAR(Dot(off, calc.LineDir), 0, 1e-12);  // to the foot, square to the line
    const TVec3 foot = Of(calc.List.Points[i]) + off;
    EXPECT_NEAR(Len(Cross(foot - calc.LinePoint, calc.LineDir)), 0, 1e-12);
    // Row element 3 is the length of the offset vector in elements 0 to 2.
    EXPECT_NEAR(r[3], Len(off), 1e-15);
    lengths.push_back(r[3]);
  }
  // The outer points lie about 1/3 below the line and the middle one 2/3 above it, so their
  // offsets in Z are +1/3 and -2/3.
  EXPECT_NEAR(calc.List.Dev[0][2], 1.0 / 3, 0.03);
  EXPECT_NEAR(calc.List.Dev[1][2], -2.0 / 3, 1e-5);
  EXPECT_EQ(calc.Stats.Max, lengths[1]);
  // RMS is sqrt((1/9 + 4/9 + 1/9) / 3) = sqrt(2/9), taken over the three points in use.
  EXPECT_NEAR(calc.Stats.RMS, std::sqrt(2.0 / 9), 1e-3);
  // The outer points' feet are the ends, the first point's first.
  EXPECT_NEAR(Dist(calc.Ends.A, Of(calc.List.Points[0]) + TVec3{calc.List.Dev[0][0], calc.List.Dev[0][1],
                                                                  calc.List.Dev[0][2]}),
              0, 1e-12);
  // The second end is the foot of the last point, at X close to 20.
  EXPECT_NEAR(calc.Ends.B.X, 20, 1e-3);
}

// Point 4 at (10,5,0) is switched off with Toggle. It still gets its offset of -5 in Y, but Max
// stays 2/3, so it plays no part in the fit. Store turns "l1" into "L1". The log row of the
// switched-off point ends in "  OFF", and the stored ends carry code LF.
TEST_F(LineFit, OffEntriesGetOffsetsButTakeNoPart) {
  calc.List.Append({Pt("4", 10, 5, 0, "L", true)}, 0);
  calc.List.Toggle(3);
  ASSERT_TRUE(calc.Fit());
  EXPECT_NEAR(calc.List.Dev[3][1], -5, 1e-9);
  EXPECT_NEAR(calc.Stats.Max, 2.0 / 3, 1e-5);
  TLineEdits e{"l1", "l2"};
  ASSERT_TRUE(calc.Store(*doc, e));
  EXPECT_EQ(e.FirstNo, "L1");
  bool off = false;
  for (const std::string& l : doc->Log)
    if (l.find("<-5.000>") != std::string::npos && l.size() > 5 && l.substr(l.size() - 5) == "  OFF") off = true;
  EXPECT_TRUE(off);
  const TPktXYZ& a = doc->Points[doc->Points.size() - 2];
  EXPECT_EQ(a.No + a.Code, "L1LF");
  EXPECT_TRUE(LogHas("Points on line:"));
  EXPECT_TRUE(LogHas("         2        10.000         0.000         1.000         0.001         0.000"
                     "        -0.667         0.667     L"));
  EXPECT_TRUE(LogHas("Point (XYZ):       10.000         0.000         0.333"));
}

// Store checks, in this order, that at least two points are used, that the first number is not
// blank (a single space counts as blank), and that the second number is not empty. Each refusal
// shows exactly its one message, and none of them leaves an undo entry.
TEST_F(LineFit, StoreChecksInOrder) {
  struct {
    int used;
    std::string first, second, message;
  } cases[] = {
      {1, "A", "B", "At least 2 points needed."},
      {3, " ", "B", "Type first point number."},
      {3, "A", "", "Type second point number."},
  };
  for (const auto& c : cases) {
    msgs.ui.Clear();
    calc.List.Used = c.used;
    TLineEdits e{c.first, c.second};
    EXPECT_FALSE(calc.Store(*doc, e));
    EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{c.message});
  }
  EXPECT_TRUE(doc->UndoList.empty());
}

// A and B already exist, and both overwrite prompts are answered Yes. The new A and B then end the
// point list in that order.
TEST_F(LineFit, ExistingEndPointsAreReplaced) {
  doc->AddPoint(Pt("B", 1, 1, 1));
  doc->AddPoint(Pt("A", 2, 2, 2));
  TLineEdits e{"A", "B"};
  msgs.ui.answers = {mrYes, mrYes};
  ASSERT_TRUE(calc.Store(*doc, e));
  ASSERT_EQ(doc->Points.size(), 5u);
  EXPECT_EQ(doc->Points[3].No + doc->Points[4].No, "AB");
}

// The list has 12501 points, one more than the solver takes, so Fit refuses it and names the
// limit.
TEST_F(LineFit, ListBeyondTheSolverIsRefusedWithAMessage) {
  TLstPkt many(12501);
  for (size_t i = 0; i < many.size(); ++i) many[i] = Pt(std::to_string(i), i, 0, 0, "", true);
  calc.List.Clear();
  calc.List.Append(many, 0);
  EXPECT_FALSE(calc.Fit());
  EXPECT_TRUE(msgs.ui.Saw("Too many points for this fit: at most 12500."));
}
