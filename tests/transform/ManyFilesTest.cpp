/*
 * Tests for the multi-file orientation step, which reads point files, finds points that share a
 * number across files, checks the data and runs the engine so that later files land in the first
 * file's system. Each test writes MRDX files built from the six control points moved by a Motion,
 * then calls `ReadAndRun`. It inspects `Messages`, `RunResult`, `EngineResult` and the per-file
 * and per-point tables, and may then call `WriteReport` or `WritePlan` into a `TPlikPTS`. `prep`
 * drives `engine`, whose `OffFlags` index points across all listed files in file order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "CoreInit.h"
#include "Dialogs.h"
#include "DkpFile.h"
#include "MrdxFile.h"
#include "TestSupport.h"
#include "TransformTestSupport.h"
#include "UKonf.h"
#include "UNTransPrep.h"

namespace {

// Control points spread in space, numbered C1..C6.
TLstPkt Controls() {
  // Coordinates vary on all three axes, so the subsets the tests pick are not on one line.
  return {Pt("C1", 0, 0, 0), Pt("C2", 100, 0, 5), Pt("C3", 100, 80, 10), Pt("C4", 0, 80, 40), Pt("C5", 50, 40, 90),
          Pt("C6", 20, 70, 3)};
}

class ManyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    Konf.BackupFile = false;
    SetPrecisions(3, 3);
    // Each test starts with no point switched off; later tests set flags by global point index.
    engine.OffFlags.clear();
  }
  // A file of the given control points seen through a motion, plus own points.
  std::string File(const std::string& name, const std::vector<std::string>& numbers, const Motion& m,
                   const TLstPkt& own = {}) {
    TLstPkt pts;
    for (const auto& c : Controls())
      if (std::find(numbers.begin(), numbers.end(), c.No) != numbers.end()) pts.push_back(m(c));
    for (const auto& p : own) pts.push_back(m(p));
    const std::string path = (prog / name).string();
    EXPECT_TRUE(WritePointFileMrdx(path, pts, {}, {}, {}, {}, {}, "", false, true));
    return path;
  }
  // Matches a whole message exactly, not a prefix.
  bool Says(const std::string& m) const { return std::find(prep.Messages.begin(), prep.Messages.end(), m) != prep.Messages.end(); }
  TempProgramFolder prog;
  ScopedMessageUI msgs;
  TNTransDK engine;
  // Declared after `engine`, so it is constructed after the engine it is handed.
  TNTransPrep prep{engine};
};

const Motion kSame{0, 0, 0, 0, 0};

}  // namespace

TEST_F(ManyFiles, OneFileIsNotEnough) {
  // The blank second entry does not count as a file, so a single file gives the message, result -1
  // and a count of 0.
  prep.FileList = {File("a.MRDX", {"C1", "C2", "C3"}, kSame), "  "};
  prep.ReadAndRun();
  EXPECT_EQ(prep.Messages, (std::vector<std::string>{"At least two files are necessary"}));
  EXPECT_EQ(prep.RunResult, -1);
  EXPECT_EQ(prep.FileCommonCounts, (std::vector<int>{0}));
  prep.FileList.push_back("/no/such.MRDX");
  prep.ReadAndRun();
  // An unreadable path is reported as the last message and names the path as given.
  EXPECT_EQ(prep.Messages.back(), "ERROR reading file /no/such.MRDX");
}

TEST_F(ManyFiles, AChainOfFilesIsOrientedOntoTheFirst) {
  prep.FileList = {File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame),
                   File("2.MRDX", {"C1", "C2", "C3", "C5", "C6"}, Motion{0.5, 0.1, 10, 20, 30}, {Pt("X", 7, 7, 7)}),
                   File("3.MRDX", {"C5", "C6", "C3", "C4"}, Motion{-0.2, 0, 5, 5, 5})};
  prep.ReadAndRun();
  EXPECT_TRUE(prep.Messages.empty()) << prep.Messages.front();
  ASSERT_EQ(prep.RunResult, 0);
  // File 1 shares C1–C3 with file 2 and C3–C4 with file 3, and 0 with itself.
  EXPECT_EQ(prep.FileInfo[0].CommonWith, (std::vector<int>{0, 3, 2}));
  // File 2's own point X has no partner, so it counts 5 of its 6 points.
  EXPECT_EQ(prep.FileCommonCounts, (std::vector<int>{4, 5, 4}));
  // File 3's X1 is its own system, X2 the first file's.
  const TNTransGridRow& c4 = prep.GridData[prep.GridData.size() - 3];
  EXPECT_EQ(c4.No, "C4");
  EXPECT_NEAR(c4.X2, 0, 1e-6);
  EXPECT_NEAR(c4.Z2, 40, 1e-6);
  // `NoF` is zero-based: 2 is the third file.
  EXPECT_EQ(c4.NoF, 2);

  TPlikPTS doc;
  prep.WriteReport(doc, spKeepAll);
  ASSERT_EQ(doc.Points.size(), 4u + 6u + 4u);
  // File 1 gives indices 0–3 and file 2's five controls give 4–8, so X is 9. It comes back at its
  // written coordinates once its motion is undone.
  EXPECT_NEAR(doc.Points[9].X, 7, 1e-6);  // the own point X of file 2
  EXPECT_EQ(doc.Log.back(), " Absrot OK");
  const std::vector<int> map = prep.RowMap();
  // 13 is the sum of the common counts 4 + 5 + 4.
  EXPECT_EQ(map.size(), 1u + 3 + 13);
  EXPECT_EQ(map[1], -1);
  EXPECT_EQ(map[2], 0);
}

TEST_F(ManyFiles, SeparateGroupsAndColinearFilesFail) {
  prep.FileList = {File("1.MRDX", {"C1", "C2", "C3"}, kSame), File("2.MRDX", {"C1", "C2", "C3"}, kSame),
                   File("3.MRDX", {"C4", "C5", "C6"}, kSame), File("4.MRDX", {"C4", "C5", "C6"}, kSame)};
  prep.ReadAndRun();
  const std::string sep = "Possible separate group of points or not enough common points with the rest of the files: ";
  // Files 1 and 2 share points only with each other, as do files 3 and 4. Only the group without
  // the first file is reported.
  EXPECT_FALSE(Says(sep + "1.MRDX"));
  EXPECT_FALSE(Says(sep + "2.MRDX"));
  EXPECT_TRUE(Says(sep + "3.MRDX"));
  EXPECT_TRUE(Says(sep + "4.MRDX"));
  EXPECT_TRUE(Says("ABSROT NOT POSSIBLE!!! Check your data and try again."));
  // A failed check gives 999, while read and list errors give -1.
  EXPECT_EQ(prep.RunResult, 999);

  // Three common points on one line; and a file whose common points coincide.
  TLstPkt line = {Pt("L1", 0, 0, 0), Pt("L2", 50, 1, 0), Pt("L3", 100, 0, 0)};
  // L2 is 1 unit off the line over 100 units yet is still reported, so the colinearity test has a
  // tolerance.
  TLstPkt spot = {Pt("S1", 5, 5, 5), Pt("S2", 5, 5, 5), Pt("S3", 5, 5, 5)};
  const std::string a = (prog / "a.MRDX").string(), b = (prog / "b.MRDX").string();
  TLstPkt both = line;
  both.insert(both.end(), spot.begin(), spot.end());
  ASSERT_TRUE(WritePointFileMrdx(a, line, {}, {}, {}, {}, {}, "", false, true));
  ASSERT_TRUE(WritePointFileMrdx(b, spot, {}, {}, {}, {}, {}, "", false, true));
  // Listing one file twice makes every point common.
  prep.FileList = {a, a};
  prep.ReadAndRun();
  EXPECT_TRUE(Says("Colinear points in the file: a.MRDX"));
  EXPECT_EQ(prep.RunResult, 999);
  prep.FileList = {b, b};
  prep.ReadAndRun();
  EXPECT_TRUE(Says("Colinear points in the file: b.MRDX"));
}

TEST_F(ManyFiles, DuplicatesListedOnceAndOffCopiesIgnored) {
  const std::string one = File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame);
  const std::string two = File("2.MRDX", {"C1", "C2", "C3", "C4"}, kSame, {Pt("C2", 1, 1, 1), Pt("C2", 2, 2, 2)});
  prep.FileList = {one, two};
  prep.ReadAndRun();
  EXPECT_TRUE(Says("Duplicate numbers in 2.MRDX: C2"));
  EXPECT_EQ(prep.RunResult, 999);
  // Switch two of the three copies off: no duplicate any more.
  engine.OffFlags[9] = engine.OffFlags[5] = true;
  prep.ReadAndRun();
  EXPECT_FALSE(Says("Duplicate numbers in 2.MRDX: C2"));
  EXPECT_EQ(prep.RunResult, 0);
}

TEST_F(ManyFiles, PrefixModeMatchesOnlyPrefixedNumbers) {
  const std::string one = File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame, {Pt("X1", 1, 2, 3)});
  const std::string two = File("2.MRDX", {"C1", "C2", "C3", "C4"}, Motion{0.3, 0, 1, 1, 1}, {Pt("X1", 1, 2, 3)});
  prep.FileList = {one, two};
  prep.PrefixMode = true;
  // C1..C4 still match this prefix, so it is compared trimmed and without regard to case.
  prep.Prefix = " c ";
  prep.ReadAndRun();
  ASSERT_EQ(prep.RunResult, 0);
  EXPECT_EQ(prep.FileInfo[0].CommonCount, 4);  // X1 matches nothing
  // X1 sits after file 1's four controls (index 4) and after file 2's four (index 9).
  EXPECT_EQ(engine.Transformed[4].No, "X1");
  EXPECT_EQ(engine.Transformed[9].No, "X1");
  TPlikPTS doc;
  prep.WriteReport(doc, spMean);  // the two X1 are not merged
  EXPECT_EQ(std::count_if(doc.Points.begin(), doc.Points.end(), [](const TPktXYZ& p) { return p.No == "X1"; }), 2);
  // Four merged controls plus two unmerged X1 make 6.
  EXPECT_EQ(doc.Points.size(), 6u);
}

TEST_F(ManyFiles, SimilarPointsMeanedOrFirstLeft) {
  auto run = [&](int similar, TPlikPTS& doc) {
    prep.FileList = {File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame), File("2.MRDX", {"C1", "C2", "C3", "C4"}, kSame),
                     File("3.MRDX", {"C1", "C2", "C3", "C4"}, kSame)};
    prep.ReadAndRun();
    EXPECT_EQ(prep.RunResult, 0);
    prep.WriteReport(doc, similar);
  };
  TPlikPTS mean, first, all;
  run(spMean, mean);
  EXPECT_EQ(mean.Points.size(), 4u);
  int deleted = 0, means = 0;
  for (const auto& l : mean.Log) deleted += l.rfind("Deleted: ", 0) == 0, means += l.rfind("Mean:    ", 0) == 0;
  // Three files times four numbers is 12 deleted lines, one mean per number.
  EXPECT_EQ(deleted, 12);
  EXPECT_EQ(means, 4);
  run(spLeaveFirst, first);
  ASSERT_EQ(first.Points.size(), 4u);
  EXPECT_EQ(first.Points[0].No, "C1");
  const auto it = std::find(first.Log.begin(), first.Log.end(), "First occurence of similar control points left. Points deleted:");
  ASSERT_NE(it, first.Log.end());
  // Log lines name files one-based.
  EXPECT_EQ(*(it + 2), "        C4         0.000        80.000        40.000        File 3");
  run(spKeepAll, all);
  EXPECT_EQ(all.Points.size(), 12u);
}

TEST_F(ManyFiles, AFailedCheckWritesTheReportButAddsNoPoints) {
  prep.FileList = {File("1.MRDX", {"C1", "C2"}, kSame), File("2.MRDX", {"C1", "C2"}, kSame)};
  prep.ReadAndRun();
  // Two common points are too few for the check.
  ASSERT_NE(prep.RunResult, 0);
  TPlikPTS doc;
  prep.WriteReport(doc, spKeepAll);
  EXPECT_TRUE(doc.Points.empty());
  EXPECT_EQ(doc.Log.back(), " ABSROT FAILS!!!");
  prep.WritePlan(doc);
  const auto it = std::find(doc.Log.begin(), doc.Log.end(), "Number of common points between files");
  ASSERT_NE(it, doc.Log.end());
  EXPECT_EQ(*(it + 1), "File_No   [1]  [2]");
  // The plan's matrix shows each file against itself as 0.
  EXPECT_EQ(*(it + 2), "    [1]    0    2");
  EXPECT_TRUE(std::find(doc.Log.begin(), doc.Log.end(), "   [2] 2.MRDX") != doc.Log.end());
}

TEST_F(ManyFiles, CapacityIsCheckedBeforeTheEngineRuns) {
  TLstPkt big;
  for (int i = 0; i < TNTransDK::MaxPointsPerLaterFile + 1; ++i) big.push_back(Pt("P" + std::to_string(i), i, i % 7, i % 3));
  const std::string b = (prog / "big.MRDX").string();
  ASSERT_TRUE(WritePointFileMrdx(b, big, {}, {}, {}, {}, {}, "", false, true));
  prep.FileList = {b, b};
  prep.ReadAndRun();
  EXPECT_EQ(prep.RunResult, -1);
  // `rfind(s, 0) == 0` tests that the message starts with `s`.
  EXPECT_EQ(prep.Messages.back().rfind("Too many points or files", 0), 0u);
}

TEST_F(ManyFiles, AFailedAdjustmentReportsEveryFileAsNotOriented) {
  // Two common points: the engine cannot orient the second file at all.
  prep.FileList = {File("1.MRDX", {"C1", "C2"}, kSame), File("2.MRDX", {"C1", "C2"}, Motion{})};
  prep.ReadAndRun();
  // A positive `EngineResult` marks an engine failure, and every file is then reported.
  ASSERT_GT(prep.EngineResult, 0);
  EXPECT_TRUE(Says("Error in file: 1.MRDX"));
  EXPECT_TRUE(Says("Error in file: 2.MRDX"));
  TPlikPTS doc;
  prep.WriteReport(doc, spKeepAll);
  EXPECT_EQ(std::count(doc.Log.begin(), doc.Log.end(), "ERROR during absrot file!"), 2);
  EXPECT_EQ(std::count(doc.Log.begin(), doc.Log.end(), "File absroted"), 0);
  EXPECT_NE(std::find(doc.Log.begin(), doc.Log.end(), "Errors on 2 files."), doc.Log.end());
  EXPECT_NE(std::find(doc.Log.begin(), doc.Log.end(), "ABSROT ON SOME FILES WAS NOT CORRECT!!!"), doc.Log.end());

  EXPECT_TRUE(doc.Points.empty());

  // A failed check with an adjustment that went through: the files were
  // oriented and their points are added, the footer still says it failed.
  const std::string one = File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame);
  const Motion moved{0.3, 0.01, 5, -7, 2};
  // C2 twice in file 2 at one spot: refused by the duplicate check, harmless to the adjustment.
  prep.FileList = {one, File("2.MRDX", {"C1", "C2", "C3", "C4"}, moved, {Pt("C2", 100, 0, 5), Pt("N", 10, 20, 30)})};
  prep.ReadAndRun();
  ASSERT_EQ(prep.RunResult, 999);
  ASSERT_EQ(prep.EngineResult, 0);
  EXPECT_FALSE(Says("Error in file: 1.MRDX"));
  TPlikPTS checked;
  prep.WriteReport(checked, spKeepAll);
  EXPECT_EQ(std::count(checked.Log.begin(), checked.Log.end(), "File absroted"), 2);
  EXPECT_EQ(checked.Log.back(), " ABSROT FAILS!!!");
  // File 1's 4 points plus file 2's C1–C4, the extra C2 and N.
  ASSERT_EQ(checked.Points.size(), 4u + 6u);
  const TPktXYZ& own = checked.Points.back();  // file 2's own point, in file 1's system
  EXPECT_EQ(own.No, "N");
  // N comes back at its written coordinates, now in file 1's system.
  EXPECT_NEAR(own.X, 10, 1e-6);
  EXPECT_NEAR(own.Y, 20, 1e-6);
  EXPECT_NEAR(own.Z, 30, 1e-6);
}

TEST_F(ManyFiles, UnreadableFilesGoToTheMessageListWithoutMessageBoxes) {
  const std::string one = File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame);
  const std::string junk = (prog / "junk.MRDX").string();
  WriteText(junk, "not a point file");
  // A missing path, text that is no point file, and a `list.txt` that is never written each give
  // exactly one message.
  for (const std::string& bad : {std::string("/no/such.MRDX"), junk, (prog / "list.txt").string()}) {
    prep.FileList = {one, bad};
    prep.ReadAndRun();
    EXPECT_EQ(prep.Messages, (std::vector<std::string>{"ERROR reading file " + bad}));
    EXPECT_EQ(prep.RunResult, -1);
  }
  // The message UI must have shown nothing, so read errors only fill `Messages`.
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.shown.front().text;

  // A DKP file without its log is read for its points; no log is created.
  std::string dkpText;
  for (const auto& c : Controls()) dkpText += DkpPointLine(Motion{}(c)) + "\r\n";
  const std::string dkp = (prog / "2.DKP").string();
  WriteText(dkp, dkpText);
  prep.FileList = {one, dkp};
  prep.ReadAndRun();
  EXPECT_EQ(prep.RunResult, 0) << (prep.Messages.empty() ? "" : prep.Messages.front());
  // File 1 has 4 points and the DKP all 6 controls.
  EXPECT_EQ(engine.FileCounts, (std::vector<int>{4, 6}));
  EXPECT_FALSE(std::filesystem::exists(CompanionLogName(dkp)));
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST(ManyFilesFarthestPair, SameAsComparingEveryPair) {
  auto plain = [](const TLstPkt& pts, const std::vector<int>& c) {
    // `best2` starts at -1, so the first pair wins even at zero distance. A strict `>` keeps the
    // earliest pair on ties, and `FarthestPair` must match that choice.
    std::pair<int, int> best{c[0], c[1]};
    double best2 = -1;
    for (std::size_t a = 0; a < c.size(); ++a)
      for (std::size_t b = a + 1; b < c.size(); ++b) {
        const double dx = pts[c[a]].X - pts[c[b]].X, dy = pts[c[a]].Y - pts[c[b]].Y, dz = pts[c[a]].Z - pts[c[b]].Z;
        if (dx * dx + dy * dy + dz * dz > best2) best2 = dx * dx + dy * dy + dz * dz, best = {c[a], c[b]};
      }
    return best;
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-50, 50);
  std::uniform_int_distribution<int> grid(0, 3);
  for (int round = 0; round < 60; ++round) {
    TLstPkt pts;
    // n runs from 2 up to 415 in steps of 7.
    const int n = 2 + round * 7;
    const bool ties = round % 3 == 0;    // a small lattice: many equal distances
    const bool sphere = round % 3 == 1;  // every point as far from the centroid
    for (int i = 0; i < n; ++i) {
      if (ties) {
        pts.push_back(Pt("P", grid(rng), grid(rng), 0));
      } else if (sphere) {
        const double t = u(rng), f = u(rng);
        // Every point lies 30 from a centre far from the origin, so all distances are close and
        // the coordinates are large.
        pts.push_back(Pt("P", 1e6 + 30 * std::cos(t) * std::cos(f), 2e6 + 30 * std::sin(t) * std::cos(f), 30 * std::sin(f)));
      } else {
        pts.push_back(Pt("P", 5e5 + u(rng), u(rng) * 0.1, u(rng)));
      }
    }
    std::vector<int> c;
    for (int i = 0; i < n; ++i)
      if (i % 4 != 1 || n < 8) c.push_back(i);
    EXPECT_EQ(FarthestPair(pts, c), plain(pts, c)) << "round " << round;
  }
  const TLstPkt same = {Pt("A", 1, 1, 1), Pt("B", 1, 1, 1), Pt("C", 1, 1, 1)};
  // All points equal: the first pair in `c` is kept.
  EXPECT_EQ(FarthestPair(same, {0, 1, 2}), (std::pair<int, int>{0, 1}));
  // A single index gives that index paired with -1.
  EXPECT_EQ(FarthestPair(same, {2}), (std::pair<int, int>{2, -1}));
}

TEST_F(ManyFiles, CountsTakeEveryPairOfEqualNumbers) {
  // File 2 holds C1 twice and C2 three times, in turns, with one C2 OFF.
  const std::string one = File("1.MRDX", {"C1", "C2", "C3", "C4"}, kSame);
  const std::string two =
      File("2.MRDX", {"C1", "C2", "C3"}, kSame, {Pt("C2", 1, 0, 0), Pt("C1", 2, 0, 0), Pt("C2", 3, 0, 0), Pt("Q", 4, 0, 0)});
  prep.FileList = {one, two};
  prep.ReadAndRun();
  EXPECT_TRUE(Says("Duplicate numbers in 2.MRDX: C1 C2"));
  EXPECT_FALSE(Says("Duplicate numbers in 1.MRDX:"));
  // Each pair of equal numbers counts: C1 gives 1×2, C2 1×3 and C3 1, so 6.
  EXPECT_EQ(prep.FileInfo[0].CommonWith, (std::vector<int>{0, 6}));  // C1 x2, C2 x3, C3
  EXPECT_EQ(prep.FileInfo[1].CommonWith, (std::vector<int>{6, 0}));
  EXPECT_EQ(prep.PointInfo[0].Occurrences, 3);  // C1 of file 1 and both C1 of file 2
  EXPECT_EQ(prep.PointInfo[1].Occurrences, 4);
  EXPECT_EQ(prep.PointInfo[10].Occurrences, 1);  // Q
  EXPECT_EQ(prep.FileInfo[1].CommonCount, 6);
  std::vector<bool> dup;
  for (const auto& p : prep.PointInfo) dup.push_back(p.Duplicate);
  // Only the copies inside file 2 are flagged (4, 5, 7, 8, 9); file 1's single copies are not.
  EXPECT_EQ(dup, (std::vector<bool>{false, false, false, false, true, true, false, true, true, true, false}));
  // One C2 of file 2 OFF: two copies are left, still a duplicate; that copy is not flagged.
  engine.OffFlags[7] = true;
  prep.ReadAndRun();
  EXPECT_TRUE(Says("Duplicate numbers in 2.MRDX: C1 C2"));
  EXPECT_FALSE(prep.PointInfo[7].Duplicate);
  EXPECT_TRUE(prep.PointInfo[9].Duplicate);
  EXPECT_EQ(prep.FileInfo[0].CommonWith[1], 6);  // OFF points are counted like the others
}
