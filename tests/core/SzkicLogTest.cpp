#include <gtest/gtest.h>

#include "CoreInit.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "USzkicLog.h"

namespace {
TPktXYZ Pt(const std::string& no, double x, double y, bool sel = true) {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Selected = sel;
  return p;
}
}  // namespace

TEST(SzkicLog, PutLabelWritesAndLengthens) {
  std::string line = "abc";
  TSzkicLog::PutLabel(line, "XY", 2);
  EXPECT_EQ(line, "aXY");
  TSzkicLog::PutLabel(line, "12", 5);
  EXPECT_EQ(line, "aXY 12");
  TSzkicLog::PutLabel(line, "", 1);
  EXPECT_EQ(line, "aXY 12");
  // Positions count characters: labels with letters beyond ASCII overwrite
  // and keep whole characters.
  line = "ÄÖÜ";
  TSzkicLog::PutLabel(line, "ß", 2);
  EXPECT_EQ(line, "ÄßÜ");
  TSzkicLog::PutLabel(line, "*", 1);
  EXPECT_EQ(line, "*ßÜ");
  TSzkicLog::PutLabel(line, "Ù1", 4);
  EXPECT_EQ(line, "*ßÜÙ1");
}

TEST(SzkicLog, CornersLabelsAndOverlaps) {
  TSzkicLog s;
  // Corners of a 4-row sketch (8 columns), one unselected point that only
  // widens the extent, and two points in one cell.
  s.Points = {Pt("A", 0, 0), Pt("B", 8, 4), Pt("U", 0, 4, false), Pt("C1", 4.2, 1.5), Pt("C2", 4.3, 1.6)};
  const auto lines = s.SketchLines(4, 4, 8, 0, 0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "----------");
  EXPECT_EQ(lines[5], "----------");
  EXPECT_EQ(lines[1], "|       *B|") << "a label past the last column lengthens the row";
  EXPECT_EQ(lines[2], "|        |");
  EXPECT_EQ(lines[3], "|    *C2 |") << "the later label wins, one star";
  EXPECT_EQ(lines[4], "|*A      |");
}

TEST(SzkicLog, StarsOverLabelsBeyondAscii) {
  // Ù (two bytes in UTF-8) labels a point with another one column to its
  // right: that point's label and star replace whole letters, and every line
  // stays valid text.
  TSzkicLog s;
  s.Points = {Pt("Ù", 0, 0), Pt("Ø7", 1, 0), Pt("X", 8, 4)};
  const auto lines = s.SketchLines(4, 4, 8, 0, 0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "|**Ø7    |");
  for (const std::string& l : lines) EXPECT_TRUE(IsValidUtf8(l)) << l;
}

TEST(SzkicLog, SameXAndEmptyList) {
  InitCoreGlobals();
  TempProgramFolder prog;
  TPlikPTS doc;
  TSzkicLog s;
  s.DrawSketch(&doc, 20);
  EXPECT_TRUE(doc.Log.empty()) << "an empty sketch writes nothing";
  s.Points = {Pt("1", 5, 0), Pt("2", 5, 10)};
  s.DrawSketch(&doc, 20);
  ASSERT_EQ(doc.Log.size(), 22u);
  EXPECT_EQ(doc.Log[0].size(), 42u);
  // Both points fall into one column, in the top and the bottom row.
  const size_t col = doc.Log[1].find('*');
  ASSERT_NE(col, std::string::npos);
  EXPECT_EQ(doc.Log[1].substr(col, 2), "*2");
  EXPECT_EQ(doc.Log[20].substr(col, 2), "*1");
  for (int r = 2; r < 20; ++r) EXPECT_EQ(doc.Log[static_cast<size_t>(r)], "|" + std::string(40, ' ') + "|");
  s.DrawSketch(nullptr, 20);  // no point window: nothing
}
