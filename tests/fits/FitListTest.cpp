/*
 * Exercises the list behind the fit dialogs and its helpers without any window: adding selected or
 * coded points, toggling and removing entries with their deviations, RMS and maximum, and reading
 * number edits. It also covers turning a plane toward a reference point, the end points of a
 * fitted line, replacing existing numbers and the report's fixed-width text. Tests on the FitList
 * fixture get a fresh document and scripted message answers.
 */
#include <gtest/gtest.h>

#include "FitTestUtil.h"
#include "UFitList.h"

using FitList = FitDocTest;

TEST_F(FitList, AddSelectedAsksBeforeDuplicatesAndClearsTheSelection) {
  TFitList list;
  doc->AddPoint(Pt("2", 0, 0, 0, "A", true));
  doc->AddPoint(Pt("10", 1, 0, 0, "A", true));
  doc->AddPoint(Pt("3", 2, 0, 0, "B", false));
  // Both selected points go in with their deviation rows, and the document's selection is cleared.
  ASSERT_TRUE(AddSelectedPoints(list, doc->Points, 2));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Dev.size(), 2u);
  for (const TPktXYZ& p : doc->Points) EXPECT_FALSE(p.Selected);

  // The same points again: No leaves the list as it was, Yes adds them.
  doc->Points[0].Selected = doc->Points[1].Selected = true;
  msgs.ui.answers = {mrNo};
  EXPECT_FALSE(AddSelectedPoints(list, doc->Points, 2));
  EXPECT_TRUE(msgs.ui.Saw("Some added points have duplicate numbers. Continue?"));
  EXPECT_EQ(list.Count(), 2);
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(AddSelectedPoints(list, doc->Points, 2));
  ASSERT_EQ(list.Count(), 4);
  // Point-number order of the whole list, every entry in use.
  EXPECT_EQ(list.Points[0].No, "2");
  EXPECT_EQ(list.Points[1].No, "2");
  // The order is by number, not by text: 2, 2, 10, 10, so "10" comes last.
  EXPECT_EQ(list.Points[3].No, "10");
  for (const TPktXYZ& p : list.Points) EXPECT_TRUE(p.Selected);

  msgs.ui.Clear();
  EXPECT_FALSE(AddSelectedPoints(list, doc->Points, 2));
  EXPECT_TRUE(msgs.ui.Saw("No points selected"));
}

TEST_F(FitList, AddByCodeTakesExactCodesAndEmptyCodeMeansUncoded) {
  TFitList list;
  doc->AddPoint(Pt("1", 0, 0, 0, "CR1"));
  doc->AddPoint(Pt("2", 0, 0, 0, ""));
  doc->AddPoint(Pt("3", 0, 0, 0, "CR1", true));
  doc->AddPoint(Pt("4", 0, 0, 0, "cr1"));
  // Only the exact code CR1 matches, so point 4's "cr1" stays out; point 3 joins although it was
  // selected and loses its document selection.
  ASSERT_TRUE(AddPointsWithCode(list, doc->Points, TrimLow(UpperEdit(" cr1 ")), 0));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Points[1].No, "3");
  EXPECT_TRUE(list.Points[0].Selected && list.Points[1].Selected);
  EXPECT_FALSE(doc->Points[2].Selected);

  list.Clear();
  ASSERT_TRUE(AddPointsWithCode(list, doc->Points, "", 0));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Points[0].No, "2");

  list.Clear();
  EXPECT_FALSE(AddPointsWithCode(list, doc->Points, "XX", 0));
  EXPECT_TRUE(msgs.ui.Saw("No points with code: XX"));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(FitList, ToggleAndRemoveIgnoreRowsOutsideTheList) {
  TFitList list;
  // Negative or past-the-end rows, including any row of an empty list, return false.
  EXPECT_FALSE(list.Toggle(-1));
  EXPECT_FALSE(list.Toggle(0));
  EXPECT_FALSE(list.Remove(-1));
  list.Append({Pt("1", 0, 0, 0, "", true), Pt("2", 0, 0, 0, "", true)}, 0);
  // Marks entry 1's deviation row so the removal below can show that it moved to index 0.
  list.Dev[1][0] = 7;
  EXPECT_TRUE(list.Toggle(0));
  EXPECT_FALSE(list.Points[0].Selected);
  // TakeUsed returns only the entries still switched on, and Used counts them.
  EXPECT_EQ(list.TakeUsed().size(), 1u);
  EXPECT_EQ(list.Used, 1);
  EXPECT_TRUE(list.Remove(0));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Dev[0][0], 7);  // the deviations move with their entries
  EXPECT_FALSE(list.Remove(1));
}

TEST(FitStatistics, RootMeanSquareDividesByTheNumberOfPoints) {
  // Max is the largest absolute value and RMS is sqrt(sum of squares / n): {0.5, −2, 1} gives
  // sqrt(5.25 / 3).
  const TFitStats s = Statistics({1, -1, 1, -1});
  EXPECT_DOUBLE_EQ(s.Max, 1);
  EXPECT_DOUBLE_EQ(s.RMS, 1);
  const TFitStats t = Statistics({0.5, -2, 1});
  EXPECT_DOUBLE_EQ(t.Max, 2);
  EXPECT_NEAR(t.RMS, std::sqrt(5.25 / 3), 1e-15);
  EXPECT_EQ(Statistics({}).RMS, 0);
}

TEST(FitNumberEdit, EmptyIsZeroAndTextIsRefused) {
  long double v = 5;
  EXPECT_TRUE(ReadNumberEdit("  ", v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(ReadNumberEdit(" -2.5 ", v));
  EXPECT_EQ(v, -2.5L);
  // A comma is refused, and the failed read still sets the value to 0.
  EXPECT_FALSE(ReadNumberEdit("2,5", v));
  EXPECT_EQ(v, 0);
}

TEST(FitReference, PlaneSignFollowsTheReferencePoint) {
  TVec3 origin{1, 2, 3};
  struct Case {
    TVec3 n;
    TPktXYZ ref;
    bool flipped;
  } cases[] = {
      {{0, 0, 1}, ReferencePoint({}, origin), false},            // default: above the plane
      {{0, 0, -1}, ReferencePoint({}, origin), true},
      {{0, 0, 1}, Pt("R", 1, 2, -5), true},                        // picked point below
      {{1, 0, 0}, ReferencePoint({}, origin), false},           // vertical plane: exactly 90 degrees
      {{0, 0, -1}, Pt("R", 1, 2, 3), false},                       // at the origin: no side, no division by zero
  };
  for (const Case& c : cases) {
    TVec3 n = c.n;
    // d puts the origin on the plane; a flip must negate both n and d.
    long double d = -Dot(n, origin);
    OrientPlane(n, d, origin, c.ref);
    EXPECT_EQ(n == -c.n, c.flipped) << c.ref.No << " " << c.n.Z;
    EXPECT_EQ(d, c.flipped ? Dot(c.n, origin) : -Dot(c.n, origin));
  }
  EXPECT_EQ(ReferencePoint({}, origin).Z, 10003);
}

TEST(FitEndPoints, OutermostFeetInListOrder) {
  const TVec3 p0{0, 0, 0}, d{2, 0, 0};
  // Feet at x = 5, 1, 9, 1, 9: the first farthest pair is (1, 9) of entries 1 and 2.
  TLstPkt pts = {Pt("a", 5, 1, 0), Pt("b", 1, 0, 3), Pt("c", 9, -1, 0), Pt("d", 1, 2, 2), Pt("e", 9, 0, 0)};
  // Of the feet at 5, 1, 9, 1 and 9, the first pair spanning 1 to 9 comes from entries b and c;
  // later equal feet do not replace them.
  TEndPoints e = ExtremeProjection(pts, p0, d);
  EXPECT_EQ(e.A, (TVec3{1, 0, 0}));
  EXPECT_EQ(e.B, (TVec3{9, 0, 0}));
  // The highest foot first in the list: it becomes A.
  pts = {Pt("a", 9, 1, 0), Pt("b", 1, 0, 3)};
  e = ExtremeProjection(pts, p0, d);
  EXPECT_EQ(e.A, (TVec3{9, 0, 0}));
  // All feet in one spot: both ends there.
  pts = {Pt("a", 4, 1, 0), Pt("b", 4, 0, 3)};
  e = ExtremeProjection(pts, p0, d);
  EXPECT_EQ(e.A, (TVec3{4, 0, 0}));
  EXPECT_EQ(e.B, e.A);
}

TEST_F(FitList, ReplacedPointsGoWhateverTheirOrder) {
  for (const char* no : {"X", "C1", "Y", "C2", "Z"}) doc->AddPoint(Pt(no, 0, 0, 0));
  msgs.ui.answers = {mrYes, mrNo};
  // The questions follow the given list, C2 before C1 although the document holds C1 first; the
  // empty name is skipped, and the No to C1 ends with false.
  EXPECT_FALSE(ConfirmReplacePoints(doc->Points, {"C2", "", "C1"}));
  EXPECT_EQ(msgs.ui.shown.size(), 2u);
  EXPECT_EQ(msgs.ui.shown[0].text, "Point C2 already exist. Replace it?");
  msgs.ui.answers = {mrYes, mrYes};
  EXPECT_TRUE(ConfirmReplacePoints(doc->Points, {"C2", "C1", "NEW"}));
  // Removal finds each number wherever it sits, leaving X, Y, Z in their order.
  RemovePointsByNumber(*doc, {"C2", "C1"});
  ASSERT_EQ(doc->Points.size(), 3u);
  EXPECT_EQ(doc->Points[0].No + doc->Points[1].No + doc->Points[2].No, "XYZ");
}

TEST(FitReportText, TablesAreRightAligned) {
  MngOb.CurrentSubJob.Precision = 2;
  EXPECT_EQ(PointTableHead(), "        No            X            Y            Z       Code");
  EXPECT_EQ(PointTableLine(Pt("7", 1, -2, 3.456, "CR")),
            "         7         1.00        -2.00         3.46         CR");
  EXPECT_EQ(CenterLine("C7", {1, 2, 3}, "3D"), "        C7         1.00       2.00       3.00 3D");
  MngOb.CurrentSubJob.PrecisionDefl = 1;
  // With one deflection decimal, 0.25 is written as 0.3 in a right-aligned field.
  EXPECT_EQ(StatText("mRad:", 10, 0.25), "     mRad:    0.3");
}
