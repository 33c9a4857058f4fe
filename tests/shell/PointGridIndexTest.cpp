/*
 * Checks that TPointGridIndex turns a TPlikPTS into an ordered, filtered list of point indices
 * without changing point order or setting Modified. Rebuild takes the document, a filter and a
 * sort mode, fills Rows(), and upper-cases numbers and codes in the document itself. One index is
 * reused across rebuilds, so each call replaces the rows, except a failing one, which keeps the
 * previous rows and reports in `error`. The count and selection texts are read from the last
 * successful rebuild.
 */
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "PointGridIndex.h"
#include "TestSupport.h"

namespace {
// Defaults leave the code empty and the point unselected, so only points the test changes later
// carry a code or a selection.
void Add(TPlikPTS& doc, const char* no, const char* code = "", bool sel = false) {
  TPktXYZ p;
  p.No = no;
  p.Code = code;
  p.Selected = sel;
  doc.Points.push_back(p);  // as read, not upper-cased yet
}
// Rows() holds indices into doc.Points, so this maps each row back to its point number, in display
// order.
std::vector<std::string> Shown(const TPlikPTS& doc, const TPointGridIndex& g) {
  std::vector<std::string> v;
  for (int r : g.Rows()) v.push_back(doc.Points[static_cast<size_t>(r)].No);
  return v;
}
}  // namespace

TEST(PointGridIndex, SortsFiltersAndUpperCasesWithoutModifying) {
  TempProgramFolder prog;
  InitCoreGlobals();
  TPlikPTS doc;
  // Number 10 appears at indices 1 and 3, so the stable-order check below can tell them apart by
  // index; index 3 then gets the selection and a lower-case code.
  for (const char* no : {"9", "10", "p12a", "10", "1", "1B"}) Add(doc, no);
  doc.Points[3].Selected = true;
  doc.Points[3].Code = "x";
  TPointGridIndex g;
  std::string error;
  // Mode 1 compares numbers as text, character by character: "10" sorts before "1B", and both
  // before "9".
  ASSERT_TRUE(g.Rebuild(doc, {}, 1, error));
  EXPECT_EQ(Shown(doc, g), (std::vector<std::string>{"1", "10", "10", "1B", "9", "P12A"}));
  EXPECT_EQ(g.Rows()[1], 1) << "equal numbers keep document order";
  // Rebuild writes the upper-cased code back into the point, yet this does not count as an edit.
  EXPECT_EQ(doc.Points[3].Code, "X");
  EXPECT_FALSE(doc.Modified);
  // Mode 2 orders by the leading digits as a number: 1, 1B, 9, 10, 10, with the letter-led P12A
  // last.
  ASSERT_TRUE(g.Rebuild(doc, {}, 2, error));
  EXPECT_EQ(Shown(doc, g), (std::vector<std::string>{"1", "1B", "9", "10", "10", "P12A"}));
  // Mode 0 keeps document order, numbers still upper-cased.
  ASSERT_TRUE(g.Rebuild(doc, {}, 0, error));
  EXPECT_EQ(Shown(doc, g), (std::vector<std::string>{"9", "10", "P12A", "10", "1", "1B"}));
  EXPECT_EQ(g.SelectionText(), "Selected points: 1");
  EXPECT_EQ(g.CountText(false), "6 points");

  // The patterns apply only while Filtering is set; "1*" keeps the four numbers starting with 1,
  // in mode-2 order.
  TPointFilter f;
  f.Filtering = true;
  f.NumberFilter = "1*";
  ASSERT_TRUE(g.Rebuild(doc, f, 2, error));
  EXPECT_EQ(Shown(doc, g), (std::vector<std::string>{"1", "1B", "10", "10"}));
  EXPECT_EQ(g.CountText(true), "FILTERING 4/6 points");
  f.NumberFilter.clear();
  // With FilterSelected alone only point 3 remains; RowOfPoint gives its row, and -1 for a point
  // filtered out.
  f.FilterSelected = true;
  ASSERT_TRUE(g.Rebuild(doc, f, 2, error));
  EXPECT_EQ(Shown(doc, g), (std::vector<std::string>{"10"}));
  EXPECT_EQ(g.RowOfPoint(3), 0);
  EXPECT_EQ(g.RowOfPoint(0), -1);

  f.FilterSelected = false;
  // An unbalanced "[" is not a valid pattern, so Rebuild returns false with a message.
  f.CodeFilter = "[";
  EXPECT_FALSE(g.Rebuild(doc, f, 2, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Shown(doc, g), (std::vector<std::string>{"10"})) << "a bad pattern leaves the rows as they were";
}
