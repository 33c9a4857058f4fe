#include <gtest/gtest.h>

#include <filesystem>

#include "DuplicateNumbers.h"
#include "PointFixture.h"
#include "Renumber.h"

namespace {

using Lines = std::vector<std::string>;

using Renumbering = PointFixture;

Lines NewNumbers(const std::vector<TRenumberEntry>& e) {
  Lines out;
  for (const auto& x : e) out.push_back(x.Change ? x.NewNo : "-");
  return out;
}

}  // namespace

TEST_F(Renumbering, DuplicatePairsInListOrderWithTheirDifferences) {
  TLstPkt pts = {Pt("7", 1, 2, 3, "20"), Pt("8"), Pt("7", 0.5, 2, 1, "21"), Pt("x7"), Pt("7", 1, 2, 3, "20")};
  Lines lines;
  ListDuplicates(pts, lines);
  EXPECT_EQ(lines, (Lines{"     7 dx:   0.500 dy:   0.000 dz:   2.000  Code: 20 <==> 21",
                          "     7 dx:   0.000 dy:   0.000 dz:   0.000",
                          "     7 dx:  -0.500 dy:   0.000 dz:  -2.000  Code: 21 <==> 20"}));
  // Numbers compare exactly: a and A differ.
  TLstPkt cases = {Pt("a"), Pt("A"), Pt("b"), Pt("b")};
  ListDuplicates(cases, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 6), "     b");
  ListDuplicates(TLstPkt{Pt("1"), Pt("2")}, lines);
  EXPECT_TRUE(lines.empty());
  // Only the numbers of the control points count.
  ListCommonDuplicates(TLstPkt{Pt("7"), Pt("8"), Pt("7"), Pt("8")}, TLstPkt{Pt("7")}, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 6), "     7");
}

TEST_F(Renumbering, IncrementFollowsTheRowOrderOfSelectedPoints) {
  TLstPkt pts = {Pt("9", 0, 0, 0, "", true), Pt("5", 0, 0, 0, "", true), Pt("6"), Pt("7", 0, 0, 0, "", true)};
  // Rows as shown: 5, 6, 7, 9.
  EXPECT_EQ(NewNumbers(NumberByIncrement(pts, {1, 2, 3, 0}, 100, 10)), (Lines{"100", "-", "110", "120"}));
  // Another sort: 9, 7, 5 (and 6 hidden by a filter).
  EXPECT_EQ(NewNumbers(NumberByIncrement(pts, {0, 3, 1}, 100, 10)), (Lines{"100", "110", "120"}));
  // A selected point hidden by the filter (5) keeps its number.
  EXPECT_EQ(NewNumbers(NumberByIncrement(pts, {0, 2, 3}, 1, 1)), (Lines{"1", "-", "2"}));
  // Large numbers do not wrap around.
  EXPECT_EQ(NumberByIncrement(pts, {0, 1}, 2147483647, 2147483647)[1].NewNo, "4294967294");
}

TEST_F(Renumbering, DictionaryRulesAndTheDuplicateCheckOverHiddenPoints) {
  WriteText(prog / "dict.txt", "A1 B1 extra\n\n   \na2\tB2\r\nA1 C1\n");
  TDictionaryRead d = ReadRenumberDictionary((prog / "dict.txt").string());
  ASSERT_EQ(d.Status, TDictionaryRead::Ok);
  EXPECT_EQ(d.Pairs.size(), 3u) << "blank lines are skipped";
  TLstPkt pts = {Pt("A1"), Pt("A2"), Pt("a2"), Pt("B1")};
  // The first pair wins; numbers compare exactly.
  EXPECT_EQ(NewNumbers(NumberByDictionary(pts, {0, 1, 2}, d.Pairs)), (Lines{"B1", "-", "B2"}));
  // B1 is hidden (row list 0..2) and still collides with the new B1.
  const auto entries = NumberByDictionary(pts, {0, 1, 2}, d.Pairs);
  Lines dup = RenumberDuplicates(pts, entries);
  ASSERT_EQ(dup.size(), 1u);
  EXPECT_EQ(dup[0].substr(0, 6), "    B1");

  WriteText(prog / "bad.txt", "A1 B1\nA2\n");
  d = ReadRenumberDictionary((prog / "bad.txt").string());
  EXPECT_EQ(d.Status, TDictionaryRead::MissingNewNumber);
  EXPECT_EQ(d.BadLine, 2);
  EXPECT_TRUE(d.Pairs.empty());
  EXPECT_EQ(ReadRenumberDictionary((prog / "none.txt").string()).Status, TDictionaryRead::ReadError);
}

TEST_F(Renumbering, DictionaryNewNumbersAreUpperCasedAsEveryReadNumber) {
  // "a1 x" does not name A1 (old numbers compare exactly); "A1 b1" gives B1,
  // which the duplicate check finds beside the point B1, and "A2 c-2ä" gives
  // C-2ä (letters a to z only).
  const auto file = std::filesystem::path(TEST_DATA_DIR) / "core/data/renumber/lower-case.txt";
  const TDictionaryRead d = ReadRenumberDictionary(file.string());
  ASSERT_EQ(d.Status, TDictionaryRead::Ok);
  TPlikPTS doc;
  doc.Points = {Pt("A1"), Pt("A2"), Pt("B1")};
  const auto entries = NumberByDictionary(doc.Points, {0, 1, 2}, d.Pairs);
  EXPECT_EQ(NewNumbers(entries), (Lines{"B1", "C-2ä", "-"}));
  const Lines dup = RenumberDuplicates(doc.Points, entries);
  ASSERT_FALSE(dup.empty());
  EXPECT_EQ(dup[0].substr(0, 6), "    B1");
  ApplyRenumber(doc, entries, {"Renumerated according to dictionary file: lower-case.txt"});
  EXPECT_EQ(doc.Points[0].No, "B1");
  EXPECT_EQ(doc.Points[1].No, "C-2ä");
}

TEST_F(Renumbering, NumbersWithCharactersXmlCannotHoldSaveAndReopen) {
  // New numbers holding U+FFFF and U+FFFE: the saved file leaves them out,
  // as it leaves out control characters, and opens.
  const auto file = std::filesystem::path(TEST_DATA_DIR) / "core/data/renumber/noncharacter-number.txt";
  const TDictionaryRead d = ReadRenumberDictionary(file.string());
  ASSERT_EQ(d.Status, TDictionaryRead::Ok);
  TPlikPTS doc;
  doc.Points = {Pt("A1"), Pt("A2")};
  ApplyRenumber(doc, NumberByDictionary(doc.Points, {0, 1}, d.Pairs), {"noncharacter-number.txt"});
  const std::string path = (prog / "renumbered.MRDX").string();
  ASSERT_TRUE(doc.SaveToFile(path, false, false));
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(path));
  ASSERT_EQ(back.Points.size(), 2u);
  EXPECT_EQ(back.Points[0].No, "B1");
  EXPECT_EQ(back.Points[1].No, "C2");
}

TEST_F(Renumbering, ApplyLogsEveryChangedPointInRowOrder) {
  TPlikPTS doc;
  doc.Points = {Pt("9", 1, 2, 3, "C", true), Pt("5", 0, 0, 0, "", true), Pt("6")};
  const auto entries = NumberByIncrement(doc.Points, {1, 2, 0}, 100, 10);
  EXPECT_EQ(ApplyRenumber(doc, entries, {"", "First new number: 100", "Increment       : 10", "",
                                         "Only selected points are renumerated"}),
            2);
  EXPECT_EQ(doc.Points[1].No, "100");
  EXPECT_EQ(doc.Points[0].No, "110");
  EXPECT_EQ(doc.Points[2].No, "6");
  std::string header, row;
  PointTableHeader(header);
  PointToText(doc.Points[0], row);
  const Lines tail(doc.Log.end() - 6, doc.Log.end());
  EXPECT_EQ(tail[0], "New points:");
  EXPECT_EQ(tail[1], "    Old No -> " + header);
  EXPECT_EQ(tail[3], "         9 -> " + row);
  EXPECT_EQ(tail[5], "2 points were renumarated");
  EXPECT_EQ(doc.UndoList.front(), "#ID: 0    RENUMERATE POINTS");
}

// The grouped listing gives exactly the lines of the plain pair walk, in its order.
TEST_F(Renumbering, GroupedDuplicateListingMatchesThePairWalk) {
  TLstPkt pts;
  unsigned seed = 3;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    pts.push_back(Pt(std::to_string((seed >> 8) % 60), i, i * 0.5, 0, (seed >> 4) % 2 ? "A" : "B"));
  }
  Lines expected;
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j)
      if (pts[i].No == pts[j].No) expected.push_back(DuplicateLine(pts[i], pts[j]));
  Lines lines;
  ListDuplicates(pts, lines);
  EXPECT_GT(expected.size(), 300u);
  EXPECT_EQ(lines, expected);
}
