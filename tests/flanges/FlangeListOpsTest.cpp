#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CoreInit.h"
#include "FlangeListOps.h"
#include "PointMaker.h"
#include "TestSupport.h"
#include "UObiekty.h"
#include "UPlikPTS.h"

namespace {
using Lines = std::vector<std::string>;

TFlange Flange(const std::string& name, const std::string& tp, const std::string& oe) {
  TFlange f;
  f.Name = name, f.No = name, f.TP.No = tp, f.BP.No = oe;
  return f;
}

class FlangeListOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 2;
  }
  // A document holding the points and flanges as given (numbers not upper-cased).
  void Fill(TPlikPTS& d, const TLstPkt& pts, const TLstFlange& fls) {
    d.UndoCapacity = 5;
    d.Points = pts, d.Flanges = fls;
    d.WriteCalcLogHeader();
  }
  // What removing every flange one at a time, the last first, leaves and logs:
  // the lines each single removal writes after its own header and blank line.
  static Lines OneByOne(TPlikPTS& d) {
    Lines body;
    while (!d.Flanges.empty()) {
      const size_t before = d.Log.size();
      RemoveFlangeOperation(d, static_cast<int>(d.Flanges.size()) - 1, true);
      body.insert(body.end(), d.Log.begin() + static_cast<std::ptrdiff_t>(before + 3), d.Log.end());
    }
    return body;
  }
  static void ExpectSamePoints(const TLstPkt& a, const TLstPkt& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_TRUE(SamePoint(a[i], b[i])) << "point " << i << ": " << a[i].No << " vs " << b[i].No;
      EXPECT_EQ(a[i].Selected, b[i].Selected) << i;
    }
  }
  // Remove All on one copy, single removals on another: same points left in
  // the same order, and the same lines in the same order.
  void ExpectSameAsOneByOne(const TLstPkt& pts, const TLstFlange& fls) {
    TPlikPTS all, single;
    Fill(all, pts, fls);
    Fill(single, pts, fls);
    const size_t before = all.Log.size();
    RemoveAllFlangesOperation(all, true);
    const Lines expected = OneByOne(single);
    ASSERT_GE(all.Log.size(), before + 3);
    EXPECT_EQ(all.Log[before + 1], "#ID: 0    REMOVE ALL FLANGES");
    EXPECT_EQ(all.Log[before + 2], "");
    EXPECT_EQ(Lines(all.Log.begin() + static_cast<std::ptrdiff_t>(before + 3), all.Log.end()), expected);
    EXPECT_TRUE(all.Flanges.empty());
    ExpectSamePoints(all.Points, single.Points);
    // One undo step brings back every point and flange.
    EXPECT_EQ(all.UndoList.size(), 1u);
    all.Undo();
    ExpectSamePoints(all.Points, pts);
    EXPECT_EQ(all.Flanges.size(), fls.size());
    EXPECT_EQ(all.Log.size(), before);
  }
};
}  // namespace

TEST_F(FlangeListOpsTest, RemoveAllTakesTheFirstPointStillThereForEachNumber) {
  // 5 three times, a1 and A1 distinct, 9 shared by two flanges but present once,
  // 7 TP and OE of the same flange, X missing.
  const TLstPkt pts = {Pt("5", 1, 0, 0, "A"), Pt("a1", 2), Pt("9", 3), Pt("5", 4, 0, 0, "B"), Pt("7", 5),
                       Pt("A1", 6), Pt("7", 7), Pt("5", 8, 0, 0, "C"), Pt("8", 9, 0, 0, "", true)};
  const TLstFlange fls = {Flange("F1", "5", "9"), Flange("F2", "A1", "X"), Flange("F3", "5", "9"),
                          Flange("F4", "7", "7")};
  TPlikPTS d;
  Fill(d, pts, fls);
  const size_t before = d.Log.size();
  RemoveAllFlangesOperation(d, true);
  const Lines body(d.Log.begin() + static_cast<std::ptrdiff_t>(before + 3), d.Log.end());
  EXPECT_EQ(body, (Lines{"Removed: F4",
                         "Removed:          7         5.00         0.00         0.00  ",
                         "Removed:          7         7.00         0.00         0.00  ",
                         "Removed: F3",
                         "Removed:          5         1.00         0.00         0.00  A",
                         "Removed:          9         3.00         0.00         0.00  ",
                         "Removed: F2",
                         "Removed:         A1         6.00         0.00         0.00  ",
                         "Point: X NOT FOUND!",
                         "Removed: F1",
                         "Removed:          5         4.00         0.00         0.00  B",
                         "Point: 9 NOT FOUND!"}));
  ExpectSamePoints(d.Points, TLstPkt{Pt("a1", 2), Pt("5", 8, 0, 0, "C"), Pt("8", 9, 0, 0, "", true)});
  ExpectSameAsOneByOne(pts, fls);
}

TEST_F(FlangeListOpsTest, RemoveAllMatchesSingleRemovalsOnRandomDocuments) {
  std::mt19937 rng(5);
  for (int round = 0; round < 40; ++round) {
    // Few numbers, so that duplicates, shared and missing points are common.
    const int numbers = 2 + static_cast<int>(rng() % 8);
    auto number = [&] { return std::to_string(rng() % static_cast<unsigned>(numbers)); };
    TLstPkt pts;
    for (int i = 0, n = static_cast<int>(rng() % 30); i < n; ++i)
      pts.push_back(Pt(number(), i, -i, i * 0.5, rng() % 2 ? "T" : "", rng() % 3 == 0));
    TLstFlange fls;
    for (int i = 0, n = 1 + static_cast<int>(rng() % 12); i < n; ++i)
      fls.push_back(Flange("F" + std::to_string(i), number(), number()));
    SCOPED_TRACE(round);
    ExpectSameAsOneByOne(pts, fls);
  }
}

TEST_F(FlangeListOpsTest, RemoveAllWithoutPointsKeepsThem) {
  const TLstPkt pts = {Pt("1"), Pt("2")};
  TPlikPTS d;
  Fill(d, pts, {Flange("F1", "1", "2"), Flange("F2", "2", "1")});
  const size_t before = d.Log.size();
  RemoveAllFlangesOperation(d, false);
  EXPECT_EQ(Lines(d.Log.begin() + static_cast<std::ptrdiff_t>(before + 2), d.Log.end()),
            (Lines{"", "Removed: F2", "Removed: F1"}));
  EXPECT_TRUE(d.Flanges.empty());
  ExpectSamePoints(d.Points, pts);
  // Nothing to remove: no operation at all.
  RemoveAllFlangesOperation(d, true);
  EXPECT_EQ(d.UndoList.size(), 1u);
}
