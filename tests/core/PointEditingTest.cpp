/*
 * Tests the point-editing operations on a TPlikPTS document. Each operation that acts starts one
 * logged, undoable step whose heading is "#ID: n    NAME" and then writes its own report lines;
 * ids count from 0 in a fresh document, one per step. The fixture reads results back from doc.Log:
 * the newest heading, the lines written after it, and the point numbers in list order. Calls that
 * find nothing to remove or list start no step at all, while listing selected points with none
 * selected still does.
 */
#include <gtest/gtest.h>

#include "PointEditing.h"
#include "PointFixture.h"
#include "UPlikPTS.h"

namespace {

using Lines = std::vector<std::string>;

// gtest builds a new fixture for each test, so every test starts with an empty document.
class PointEditing : public PointFixture {
 protected:
  // The lines written after the operation heading (underline and "#ID: ").
  Lines OperationLines() const {
    // Scans back to the newest heading; with no heading, at reaches 0 and the whole log is
    // returned.
    size_t at = doc.Log.size();
    while (at > 0 && doc.Log[at - 1].rfind("#ID: ", 0) != 0) --at;
    return Lines(doc.Log.begin() + static_cast<long>(at), doc.Log.end());
  }
  std::string Heading() const {
    for (size_t i = doc.Log.size(); i > 0; --i)
      if (doc.Log[i - 1].rfind("#ID: ", 0) == 0) return doc.Log[i - 1];
    // An empty string means no operation has been started yet.
    return "";
  }
  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (const auto& p : doc.Points) out.push_back(p.No);
    return out;
  }
  TPlikPTS doc;
};

}  // namespace

TEST_F(PointEditing, DeleteSelectedRemovesExactlyThoseInOneUndoStep) {
  doc.Points = {Pt("1", 1, 2, 3, "A", true), Pt("2", 0, 0, 0, "B"), Pt("3", 4.5, 5, 6, "C", true),
                Pt("4", 0, 0, 0, "D"), Pt("5", 7, 8, 9, "E", true)};
  // The return value counts the removed points: points 1, 3 and 5 are selected, leaving 2 and 4 in
  // their order.
  EXPECT_EQ(DeleteSelectedPoints(doc), 3);
  EXPECT_EQ(Numbers(), (Lines{"2", "4"}));
  EXPECT_EQ(Heading(), "#ID: 0    POINTS DELETE");
  const Lines lines = OperationLines();
  ASSERT_EQ(lines.size(), 3u);
  // Number, coordinates with three decimals, then code, each deleted point on one line.
  EXPECT_EQ(lines[0], "Deleted:          1        1.000        2.000        3.000  A");
  EXPECT_EQ(lines[1].substr(0, 19), "Deleted:          3");
  EXPECT_EQ(doc.UndoList.size(), 1u);
  // All three deletions form one step, so a single Undo gives back all five points in their first
  // order.
  doc.Undo();
  EXPECT_EQ(Numbers(), (Lines{"1", "2", "3", "4", "5"}));
}

TEST_F(PointEditing, ChangeCodeInBothModes) {
  doc.Points = {Pt("1", 1, 2, 3, "24"), Pt("2", 0, 0, 0, " 24 "), Pt("3", 0, 0, 0, "25", true)};
  // By code: the old code is trimmed and upper-cased, point codes compare trimmed.
  EXPECT_EQ(ChangeCodeByCode(doc, " 24 ", "ab"), 2);
  // " 24 " trimmed is "24", matching both "24" and " 24 "; "ab" is stored upper-cased, and point 3
  // keeps "25" although selected.
  EXPECT_EQ(doc.Points[0].Code, "AB");
  EXPECT_EQ(doc.Points[1].Code, "AB");
  EXPECT_EQ(doc.Points[2].Code, "25");
  EXPECT_EQ(Heading(), "#ID: 0    CHANGE CODE");
  // The Old column shows each code as stored, spaces included.
  EXPECT_EQ(OperationLines(),
            (Lines{"         1         1.000         2.000         3.000 Old: 24 New: AB",
                   "         2         0.000         0.000         0.000 Old:  24  New: AB"}));
  // Selected mode: the code as typed; the point window upper-cases it later.
  EXPECT_EQ(ChangeCodeOfSelected(doc, "x1"), 1);
  EXPECT_EQ(doc.Points[2].Code, "x1");
  EXPECT_EQ(OperationLines(), (Lines{"         3         0.000         0.000         0.000 Old: 25 New: x1"}));
  // Each mode made its own step, so two entries are kept.
  EXPECT_EQ(doc.UndoList.size(), 2u);
}

TEST_F(PointEditing, EditSinglePointChecksCoordinatesAndKeepsTheSelection) {
  doc.Points = {Pt("7", 1, 2, 3, "A", true)};
  const TPktXYZ shown = doc.Points[0];
  // "12,5" is refused as a coordinate: nothing is logged and X stays 1.
  EXPECT_FALSE(EditSinglePoint(doc, 0, shown, {"8", "b", "12,5", "2", "3"}));
  EXPECT_TRUE(doc.Log.empty());
  EXPECT_EQ(doc.Points[0].X, 1);
  // The number is trimmed and upper-cased, the code upper-cased, and "3e1" reads as 30; Selected
  // stays true.
  ASSERT_TRUE(EditSinglePoint(doc, 0, shown, {" p8 ", "b", "12.5", "-2", "3e1"}));
  const TPktXYZ& p = doc.Points[0];
  EXPECT_EQ(p.No, "P8");
  EXPECT_EQ(p.Code, "B");
  EXPECT_EQ(p.X, 12.5);
  EXPECT_EQ(p.Z, 30);
  EXPECT_TRUE(p.Selected);
  EXPECT_EQ(Heading(), "#ID: 0    EDIT SINGLE POINT");
  EXPECT_EQ(OperationLines(), (Lines{"Old point: 7         1.000         2.000         3.000  A",
                                     "New point:  P8         12.500        -2.000        30.000  B"}));
}

// The dialog shows coordinates at the display precision; a coordinate whose
// text was left as shown keeps its full value, a typed one takes the text.
TEST_F(PointEditing, EditSinglePointKeepsTheCoordinatesLeftAsShown) {
  // Precision 0 shows 5181.6227 as "5182", 310.49 as "310" and -12.5 as "-13".
  MngOb.CurrentSubJob.Precision = 0;
  const TPktXYZ shown = Pt("E1", 5181.6227, 310.49, -12.5, "21");
  struct Case {
    TSinglePointTexts texts;
    double x, y, z;
  };
  // Texts are compared with the shown text, not by value: "5182" keeps 5181.6227 even with a new
  // code, "5181.7" is taken, and "310.0" differs from "310" as text, so it stores 310.
  const Case cases[] = {
      {{"E1", "b", "5182", "310", "-13"}, 5181.6227, 310.49, -12.5},
      {{"E1", "21", "5181.7", "310", "-13"}, 5181.7, 310.49, -12.5},
      {{"E1", "21", "5182", "310.0", "-13.0"}, 5181.6227, 310, -13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.X + " " + c.texts.Y + " " + c.texts.Z);
    // Each case starts again from the same stored point.
    doc.Points = {shown};
    ASSERT_TRUE(EditSinglePoint(doc, 0, shown, c.texts));
    EXPECT_EQ(doc.Points[0].X, c.x);
    EXPECT_EQ(doc.Points[0].Y, c.y);
    EXPECT_EQ(doc.Points[0].Z, c.z);
  }
  // The log's lines show the values stored, at the display precision.
  EXPECT_EQ(OperationLines(), (Lines{"Old point: E1          5182           310           -13  21",
                                     "New point: E1          5182           310           -13  21"}));
}

// A number that would be stored empty is refused before anything changes.
TEST_F(PointEditing, EditSinglePointRefusesAnEmptyNumber) {
  doc.Points = {Pt("7", 1, 2, 3, "A")};
  const TPktXYZ shown = doc.Points[0];
  // Empty, spaces-only and tab-only numbers are all refused.
  for (const char* no : {"", "   ", "\t"}) {
    const TSinglePointTexts texts{no, "B", "1.000", "2.000", "4"};
    EXPECT_EQ(CheckSinglePointTexts(shown, texts), TSinglePointCheck::NoNumber);
    EXPECT_FALSE(EditSinglePoint(doc, 0, shown, texts));
  }
  // With both the number and a coordinate wrong, NotNumbers wins, so the coordinates are checked
  // first.
  EXPECT_EQ(CheckSinglePointTexts(shown, {"", "B", "x", "2", "3"}), TSinglePointCheck::NotNumbers);
  EXPECT_EQ(doc.Points[0].No, "7");
  EXPECT_EQ(doc.Points[0].Z, 3);
  EXPECT_TRUE(doc.Log.empty());
}

TEST_F(PointEditing, CommentKeepsEmptyLines) {
  // An empty line is written before the comment's own lines, and blank lines inside it are kept.
  AddComment(doc, {"one", "", "three"});
  EXPECT_EQ(Heading(), "#ID: 0    COMMENT");
  EXPECT_EQ(OperationLines(), (Lines{"", "one", "", "three"}));
}

TEST_F(PointEditing, ListPointsTakesEveryPointInSortOrder) {
  // The numbers sort by value: 9, 10, 100, not text order, where "100" would precede "9".
  doc.Points = {Pt("10", 1, 2, 3, "A", true), Pt("9", 0, 0, 0, "B"), Pt("100", 0, 0, 0, "C", true)};
  ListPoints(doc, false, 2);
  EXPECT_EQ(Heading(), "#ID: 0    LIST ALL POINTS");
  Lines lines = OperationLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 10), "         9");
  EXPECT_EQ(lines[1], "        10         1.000         2.000         3.000  A");
  ListPoints(doc, true, 1);
  lines = OperationLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 10), "        10");
  EXPECT_EQ(lines[1].substr(0, 10), "       100");
  for (auto& p : doc.Points) p.Selected = false;
  // With no point selected a step is still started (id 2) but writes no lines.
  ListPoints(doc, true, 0);
  EXPECT_EQ(Heading(), "#ID: 2    LIST SELECTED POINTS");
  EXPECT_TRUE(OperationLines().empty()) << "only the operation's own lines";
}

TEST_F(PointEditing, InputPointAppendsOrReplacesWithItsLog) {
  doc.Points = {Pt("100", 1, 2, 3, "OLD", true)};
  TPktXYZ np = Pt("101", 2, 2, 3, "C");
  // Index -1 appends; the last argument makes the log name the relative input with its DX, DY and
  // DZ.
  StoreInputPoint(doc, np, -1, {1, "100", 1, 0, 0});
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[1].No, "101");
  EXPECT_EQ(Heading(), "#ID: 0    INPUT POINT");
  EXPECT_EQ(OperationLines(), (Lines{"Input: relative to previous point: 100", "DX: 1.000", "DY: 0.000", "DZ: 0.000", "",
                                     "New point      :       101  2.000  2.000  3.000  C"}));
  // Index 0 replaces that point: the old values are logged first, then the global-coordinate
  // input.
  StoreInputPoint(doc, Pt("100", 5, 6, 7, "NEW"), 0, {0, "", 0, 0, 0});
  EXPECT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].Code, "NEW");
  EXPECT_EQ(doc.Points[0].X, 5);
  EXPECT_TRUE(doc.Points[0].Selected) << "a replaced point keeps its selection";
  EXPECT_EQ(OperationLines(), (Lines{"Point replaced :       100  1.000  2.000  3.000  OLD", "Input: global coordinates",
                                     "", "New point      :       100  5.000  6.000  7.000  NEW"}));
}

TEST_F(PointEditing, ObjectsAreRemovedAndListedWithTheirNames) {
  for (const char* n : {"C1", "C2", "C3"}) {
    TCircle c;
    c.Name = n;
    doc.Circles.push_back(c);
  }
  // Index 1 removes the middle circle, C2.
  RemoveObject(doc, TObjectKind::Circle, 1);
  EXPECT_EQ(Heading(), "#ID: 0    REMOVE CIRCLE");
  EXPECT_EQ(OperationLines(), (Lines{"", "Removed: C2"}));
  TPlane pl;
  pl.Name = "P1";
  doc.Planes.push_back(pl);
  ListObject(doc, TObjectKind::Plane, 0);
  EXPECT_EQ(Heading(), "#ID: 1    LIST PLANE");
  std::string text;
  // Listing a plane logs PlaneToText's text as one line.
  PlaneToText(pl, text);
  EXPECT_EQ(OperationLines(), (Lines{text}));
  doc.Circles.push_back(TCircle{"C4"});
  RemoveAllObjects(doc, TObjectKind::Circle);
  EXPECT_EQ(Heading(), "#ID: 2    REMOVE ALL CIRCLES");
  // Names are logged from the list's end to its start.
  EXPECT_EQ(OperationLines(), (Lines{"", "Removed: C4", "Removed: C3", "Removed: C1"}));
  EXPECT_TRUE(doc.Circles.empty());
  // Nothing to act on: no operation at all.
  RemoveAllObjects(doc, TObjectKind::Circle);
  RemoveObject(doc, TObjectKind::Circle, 0);
  ListObject(doc, TObjectKind::Circle, 0);
  // The three calls on an empty circle list added nothing, so the count stays at 3.
  EXPECT_EQ(doc.UndoList.size(), 3u);
}
