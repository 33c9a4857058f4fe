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

// Every pair line, by the plain walk over (i, j).
Lines PairWalk(const TLstPkt& pts) {
  Lines out;
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j)
      if (pts[i].No == pts[j].No) out.push_back(DuplicateLine(pts[i], pts[j]));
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
  const Lines expected = PairWalk(pts);
  Lines lines;
  ListDuplicates(pts, lines);
  EXPECT_GT(expected.size(), 300u);
  EXPECT_EQ(lines, expected);
}

// Past the listed pairs, the listing keeps the walk's first lines and counts the rest.
TEST_F(Renumbering, DuplicateListingStopsAfterTenThousandPairs) {
  ASSERT_EQ(kDuplicateLinesListed, 10000u);
  struct Case {
    std::vector<int> groups;  // points of each shared number
    std::string last;         // the line after the pairs listed; empty: none
  };
  const Case cases[] = {
      {{141, 16, 5}, ""},  // 9870 + 120 + 10 pairs: exactly all listed
      {{141, 16, 6}, "... and 5 more pairs not listed"},
      {{200, 3}, "... and 9903 more pairs not listed"},
  };
  for (const Case& c : cases) {
    // The groups interleaved with single numbers, so that the walk switches
    // between groups as it goes down the list.
    TLstPkt pts;
    std::vector<int> left = c.groups;
    for (bool more = true; more;) {
      more = false;
      for (size_t g = 0; g < left.size(); ++g)
        if (left[g] > 0) {
          pts.push_back(Pt("G" + std::to_string(g), static_cast<double>(pts.size()), left[g] * 0.5, 0, g ? "" : "X"));
          pts.push_back(Pt("S" + std::to_string(pts.size())));
          more = --left[g] > 0 || more;
        }
    }
    Lines expected = PairWalk(pts);
    if (!c.last.empty()) {
      expected.resize(kDuplicateLinesListed);
      expected.push_back(c.last);
    }
    Lines lines;
    ListDuplicates(pts, lines);
    EXPECT_EQ(lines, expected) << c.groups.size() << " groups, first of " << c.groups[0];
  }

  // One number for 100,000 points: the pairs are counted past 32 bits, and
  // the listing ends at point 0 paired with point 10,000.
  TLstPkt same(100000, Pt("0"));
  for (size_t i = 0; i < same.size(); ++i) same[i].X = static_cast<double>(i);
  Lines lines;
  ListDuplicates(same, lines);
  ASSERT_EQ(lines.size(), kDuplicateLinesListed + 1);
  EXPECT_EQ(lines[kDuplicateLinesListed - 1], DuplicateLine(same[0], same[10000]));
  EXPECT_EQ(lines.back(), "... and 4999940000 more pairs not listed");
}

// The renumber check still finds the duplicates it would make; only its list is shortened.
TEST_F(Renumbering, RenumberCheckOnManyEqualNewNumbers) {
  TLstPkt pts;
  std::vector<int> rows;
  for (int i = 0; i < 200; ++i) pts.push_back(Pt(std::to_string(i), i, 0, 0, "", true)), rows.push_back(i);
  const auto entries = NumberByIncrement(pts, rows, 5, 0);
  const Lines dup = RenumberDuplicates(pts, entries);
  ASSERT_EQ(dup.size(), kDuplicateLinesListed + 1);
  EXPECT_EQ(dup.front(), "     5 dx:  -1.000 dy:   0.000 dz:   0.000");
  EXPECT_EQ(dup.back(), "... and 9900 more pairs not listed");
  // Onto numbers nobody has: nothing to ask.
  EXPECT_TRUE(RenumberDuplicates(pts, NumberByIncrement(pts, rows, 1000, 1)).empty());
}
