/*
 * Tests the absrot fit: BuildPairs matching document points to control points by number, the solve
 * of each type with its minimum counts, capacity and residuals, the use and hold flags of pairs,
 * and ApplyAbsrot moving points and flanges and writing its report, checked against golden files.
 * The fixture's Load builds six document points and a control list made by applying a Motion to
 * the first four, then pairs them, so an exact fit is known beforehand. A scripted message UI
 * records every message and answers questions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "CoreInit.h"
#include "Dialogs.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "TransformTestSupport.h"
#include "UAbsrot.h"
#include "UAbsrotReport.h"
#include "UPlikPTS.h"
#include "UTrXY.h"

namespace {

class Absrot : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from the same globals and precisions; the 3D report test sets its own
    // before writing its golden text.
    InitCoreGlobals();
    SetPrecisions(3, 1);
  }
  // Document: four control points and two others; control file: the four
  // moved by a known rigid motion (in 2D types only about Z).
  void Load(int type, Motion m = {}) {
    // The second Motion value is zeroed outside atr3D, so the control stays a motion the plane
    // types can fit exactly.
    if (type != atr3D) m.b = 0;
    doc.Points = {Pt("1", 0, 0, 0), Pt("2", 100, 0, 1), Pt("3", 100, 80, 2), Pt("4", 0, 80, 30),
                  Pt("S", 50, 40, 5, "STN"), Pt("9", 10, 20, 3)};
    control.clear();
    // Only the first four points get control counterparts; S and 9 stay unpaired, and 9 (index 5)
    // checks TransformPoint.
    for (int i = 0; i < 4; ++i) control.push_back(m(doc.Points[i]));
    if (type == atr2D)
      for (auto& c : control) c.Z = 777;  // heights play no part
    o.Type = type;
    // No prefix rule: pairs match by exact number.
    BuildPairs(doc.Points, control, false, "", o.Points);
    motion = m;
  }
  TPlikPTS doc;
  TLstPkt control;
  TAbsrotPairs o;
  Motion motion;
  ScopedMessageUI msgs;
};

std::string ReadFile(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/data/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The expected text of a golden file; with MERIDEX_UPDATE_GOLDEN set the
// file is written from the actual text first (then read the diff).
std::string Golden(const std::string& name, const std::string& actual) {
  // The file is written and closed within this statement, then read back, so while updating the
  // test compares the actual text with itself.
  if (std::getenv("MERIDEX_UPDATE_GOLDEN")) std::ofstream(std::string(TEST_DATA_DIR) + "/data/" + name, std::ios::binary) << actual;
  return ReadFile(name);
}

// Joins the log lines from index first on, each ending in a newline, so a test sees only what one
// call added.
std::string LogFrom(const TPlikPTS& doc, std::size_t first) {
  std::string out;
  for (std::size_t i = first; i < doc.Log.size(); ++i) out += doc.Log[i] + "\n";
  return out;
}

}  // namespace

TEST(AbsrotPairs, EveryCombinationOfEqualNumbersAndThePrefixRule) {
  TLstPkt doc = {Pt("AB17", 0, 0, 0), Pt("AC17", 1, 0, 0), Pt("12", 2, 0, 0), Pt("ab18", 3, 0, 0)};
  TLstPkt ctl = {Pt("12", 0, 0, 0), Pt("AB17", 0, 0, 0), Pt("12", 1, 1, 1), Pt("AC17", 0, 0, 0), Pt("AB18", 0, 0, 0)};
  TPairList pairs;
  BuildPairs(doc, ctl, false, "", pairs);
  ASSERT_EQ(pairs.Count(), 4);  // AB17, AC17, 12 twice; ab18 differs in case
  EXPECT_EQ(pairs.Source[2].No, "12");
  EXPECT_EQ(pairs.Control[3].X, 1);
  // Pairs follow document order, then control order: both control points numbered 12 pair with
  // document index 2.
  EXPECT_EQ(pairs.SourceIndex, (std::vector<int>{0, 1, 2, 2}));
  // With the prefix rule only AB17 stays; "ab" matches it though its case differs, and ab18 still
  // has no partner.
  BuildPairs(doc, ctl, true, "ab", pairs);
  ASSERT_EQ(pairs.Count(), 1);
  EXPECT_EQ(pairs.Source[0].No, "AB17");
  // A new pair is on and uses Z but holds no coordinate.
  EXPECT_TRUE(pairs.On(0) && pairs.Residuals[0].UseZ && !pairs.Residuals[0].FixX);
}

TEST(AbsrotPairs, SameAsComparingEveryPointWithEveryControlPoint) {
  // Many repeated numbers, numbers sharing their hash slot and numbers absent
  // from the other list.
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> no(0, 1500);
  TLstPkt doc, ctl;
  for (int i = 0; i < 1200; ++i) doc.push_back(Pt("P" + std::to_string(no(rng)), i, 0, 0));
  for (int j = 0; j < 1000; ++j) ctl.push_back(Pt("P" + std::to_string(no(rng)), 0, j, 0));
  std::vector<std::pair<int, int>> plain;
  for (int i = 0; i < 1200; ++i)
    for (int j = 0; j < 1000; ++j)
      if (doc[i].No == ctl[j].No) plain.emplace_back(i, j);
  TPairList pairs;
  BuildPairs(doc, ctl, false, "", pairs);
  std::vector<std::pair<int, int>> built;
  // Control Y holds each control point's index j, so the pairs become (document, control) index
  // pairs comparable with the double loop, order included.
  for (int k = 0; k < pairs.Count(); ++k) built.emplace_back(pairs.SourceIndex[k], static_cast<int>(pairs.Control[k].Y));
  EXPECT_EQ(built, plain);
  // Checks that the random numbers really repeat, so the comparison is not of two empty lists.
  EXPECT_GT(plain.size(), 500u);
  // An empty control list leaves no pairs, replacing the earlier ones.
  BuildPairs(doc, {}, false, "", pairs);
  EXPECT_EQ(pairs.Count(), 0);
}

TEST_F(Absrot, KnownRigidMotionsGiveZeroResidualsInEveryType) {
  for (int type : {atr2D, atr2DH, atr3D}) {
    Load(type, Motion{0.7, type == atr3D ? 0.2 : 0.0});
    ASSERT_EQ(o.Solve().Status, TSolveStatus::Solved) << type;
    EXPECT_EQ(o.UsedCount, 4);
    EXPECT_LT(o.MaxDr, 1e-9) << type;
    for (const auto& r : o.Points.Residuals) EXPECT_LT(std::fabs(r.dR), 1e-9);
    TPktXYZ t;
    o.TransformPoint(doc.Points[5], t);
    const TPktXYZ want = motion(doc.Points[5]);
    EXPECT_NEAR(t.X, want.X, 1e-8);
    EXPECT_NEAR(t.Y, want.Y, 1e-8);
    if (type == atr3D) EXPECT_NEAR(t.Z, want.Z, 1e-8);
    // atr2D keeps the source height exactly, since heights play no part in it.
    if (type == atr2D) EXPECT_EQ(t.Z, doc.Points[5].Z);
    if (type == atr2DH) EXPECT_NEAR(t.Z, want.Z, 1e-9);  // a pure height shift
    EXPECT_EQ(t.No, "9");
  }
}

TEST_F(Absrot, MinimumCountsPerType) {
  struct Case {
    int type;
    std::vector<std::array<bool, 3>> uses;  // per ON pair
    bool accepted, warning;
  };
  // Each case lists the X, Y, Z use per ON pair. For atr2D two pairs are enough though one lacks
  // Y, but two without Y are refused; atr3D accepts three pairs whose third is only Z, with a
  // warning.
  const std::vector<Case> cases = {
      {atr2D, {{1, 1, 1}, {1, 1, 1}}, true, false},
      {atr2D, {{1, 1, 1}, {1, 0, 1}}, true, false},
      {atr2D, {{1, 0, 1}, {1, 0, 1}}, false, false},
      {atr2DH, {{1, 1, 0}, {1, 1, 0}}, false, false},
      {atr2DH, {{1, 1, 0}, {1, 1, 1}}, true, false},
      {atr3D, {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}}, true, true},
      {atr3D, {{1, 1, 1}, {1, 1, 1}}, false, false},
  };
  for (const Case& c : cases) {
    Load(c.type);
    // Extra pairs are switched off from the end, then each false entry switches that coordinate
    // off, k being X, Y, Z.
    for (int i = o.Points.Count() - 1; i >= static_cast<int>(c.uses.size()); --i) o.Points.TogglePair(i);
    for (std::size_t i = 0; i < c.uses.size(); ++i)
      for (int k = 0; k < 3; ++k)
        if (!c.uses[i][k]) o.Points.ToggleUse(static_cast<int>(i), k);
    const TSolveResult r = o.Solve();
    EXPECT_EQ(r.Status == TSolveStatus::Solved, c.accepted) << c.type << " " << c.uses.size();
    EXPECT_EQ(o.ShowWarning, c.warning);
    if (!c.accepted) EXPECT_EQ(r.Message, TAbsrotPairs::MinimumMessage(c.type));
  }
}

// The plane types take one solver row a coordinate: more control points
// than it holds are refused with the capacity message; one fewer is solved.
TEST_F(Absrot, PlaneTypesBeyondTheSolverAreRefused) {
  TLstPkt many, moved;
  for (int i = 0; i < 25001; ++i) many.push_back(Pt(std::to_string(i), i % 200, i / 200, 0));
  for (const TPktXYZ& p : many) moved.push_back(Motion{}(p));
  for (int type : {atr2D, atr2DH}) {
    SCOPED_TRACE(type);
    o.Type = type;
    BuildPairs(many, moved, false, "", o.Points);
    const TSolveResult r = o.Solve();
    EXPECT_EQ(r.Status, TSolveStatus::Failed);
    EXPECT_EQ(r.Message, "Too many points for this fit: at most 25000.");
    // 25001 points is one over the limit; with pair 0 off exactly 25000 remain, and they are
    // solved.
    o.Points.TogglePair(0);
    EXPECT_EQ(o.Solve().Status, TSolveStatus::Solved);
    EXPECT_LT(o.MaxDr, 1e-6);
  }
}

TEST_F(Absrot, OffPairsGetResidualsOfTheNewSolution) {
  Load(atr2DH);
  control[3].X += 3, control[3].Z += 4;  // pair 4 is off by (3, 0, 4)
  BuildPairs(doc.Points, control, false, "", o.Points);
  o.Points.TogglePair(3);
  ASSERT_EQ(o.Solve().Status, TSolveStatus::Solved);
  const TAbsrotResidual& r = o.Points.Residuals[3];
  EXPECT_NEAR(r.dX, 3, 1e-9);
  EXPECT_NEAR(r.dZ, 4, 1e-9);
  EXPECT_NEAR(r.dR, 5, 1e-9);  // the OFF pair's dR counts the height
  // Switching the pair off cleared its use and hold flags.
  EXPECT_FALSE(r.UseX || r.FixX);
}

TEST_F(Absrot, HeldHeightWeighsPairCountTimesTenThousand) {
  Load(atr2DH, Motion{0, 0, 0, 0, 0});
  for (int i = 0; i < 4; ++i) control[i].Z = doc.Points[i].Z + i;  // height shifts 0, 1, 2, 3
  BuildPairs(doc.Points, control, false, "", o.Points);
  o.Points.ToggleFix(2, 2);
  ASSERT_EQ(o.Solve().Status, TSolveStatus::Solved);
  // Worked: shifts 0, 1, 2, 3; held pair 2 weighs 4 pairs × 10000 = 40000, the others 1, so (0 + 1
  // + 80000 + 3) / 40003 ≈ 1.99995.
  EXPECT_NEAR(o.HeightShift, (0 + 1 + 40000.0 * 2 + 3) / 40003.0, 1e-12);
}

TEST_F(Absrot, HoldAndUseFlagsFollowEachOther) {
  Load(atr3D);
  TPairList& p = o.Points;
  p.ToggleFix(0, 1);
  EXPECT_TRUE(p.Residuals[0].FixY && p.Residuals[0].UseY);
  p.ToggleUse(0, 1);  // switching the coordinate off clears its hold
  EXPECT_FALSE(p.Residuals[0].UseY || p.Residuals[0].FixY);
  p.TogglePair(1);
  EXPECT_FALSE(p.On(1) || p.Residuals[1].AnyUse());
  p.ToggleFix(1, 0);  // holding switches the coordinate and the pair on
  EXPECT_TRUE(p.On(1) && p.Control[1].Selected && p.Residuals[1].UseX && p.Residuals[1].FixX);
  EXPECT_FALSE(p.Residuals[1].UseY);
  // Removing pair 0 moves the rest down, so pair 0 now comes from document point 2.
  p.Remove(0);
  EXPECT_EQ(p.Count(), 3);
  EXPECT_EQ(p.Source[0].No, "2");
  p.Remove(7);  // out of range: nothing
  EXPECT_EQ(p.Count(), 3);
}

TEST_F(Absrot, ApplyMovesPointsAndWritesTheReport3D) {
  SetPrecisions(3, 3);
  Load(atr3D, Motion{0.5, 0.1});
  control[0].X += 0.04;  // a small residual to show
  BuildPairs(doc.Points, control, false, "", o.Points);
  // Pair 4 off and pair 2 holding Z give the report an OFF line and a held coordinate.
  o.Points.TogglePair(3);
  o.Points.ToggleFix(1, 2);
  ASSERT_EQ(o.Solve().Status, TSolveStatus::Solved);
  TAbsrotApplyOptions opt;
  opt.ControlFileName = "/jobs/a/SURVEY/control.MRDX";
  opt.ImportCoordinates = true;
  opt.ParameterBlock = true;
  const std::size_t start = doc.Log.size();
  ASSERT_EQ(ApplyAbsrot(doc, o, opt).Status, TSolveStatus::Solved);
  const std::string log = LogFrom(doc, start);
  EXPECT_EQ(log, Golden("absrot_3d.txt", log));
  // Imported: the ON control points end exactly on the control file.
  EXPECT_EQ(doc.Points[0].X, control[0].X);
  EXPECT_EQ(doc.Points[2].Z, control[2].Z);
  EXPECT_NE(doc.Points[3].X, control[3].X);  // OFF pair not imported
  // The whole apply is a single undo step.
  EXPECT_EQ(doc.UndoList.size(), 1u);
}

TEST_F(Absrot, ApplyReport2DShowsDashesForHeights) {
  Load(atr2D);
  ASSERT_EQ(o.Solve().Status, TSolveStatus::Solved);
  // Another tool uses the shared engine meanwhile: applying solves again.
  TrXY.Source.clear();
  TrXY.Cos = 0, TrXY.Sin = 1, TrXY.ShiftX = 5;
  TAbsrotApplyOptions opt;
  opt.ControlFileName = "ctl.DKP";
  opt.SelectedOnly = true;
  doc.Points[5].Selected = true;
  const std::size_t start = doc.Log.size();
  ASSERT_EQ(ApplyAbsrot(doc, o, opt).Status, TSolveStatus::Solved);
  const std::string log = LogFrom(doc, start);
  EXPECT_EQ(log, Golden("absrot_2d.txt", log));
  EXPECT_EQ(doc.Points[0].X, 0);  // not selected: not moved
  // Point 9 ends where the fixture's motion puts it, not where the values written into TrXY would.
  EXPECT_NEAR(doc.Points[5].X, motion(Pt("9", 10, 20, 3)).X, 1e-9);
}

TEST_F(Absrot, ReportOfNumbersBeyondAsciiSavesAndReopensUnchanged) {
  // Control numbers of an older installation's file (Windows-1252) whose
  // labels share a row of the sketch, one label beginning inside another.
  TLstPkt controls;
  ASSERT_TRUE(ReadPointsFromFile(std::string(TEST_DATA_DIR) + "/data/controls/non-ascii-numbers.DKP", controls));
  ASSERT_EQ(controls[0].No, "ÙÙ");
  doc.Points = controls;
  BuildPairs(doc.Points, controls, false, "", o.Points);
  TAbsrotApplyOptions opt;
  opt.ControlFileName = "non-ascii-numbers.DKP";
  ASSERT_EQ(ApplyAbsrot(doc, o, opt).Status, TSolveStatus::Solved);
  // Each log line must be valid UTF-8, and the log must come back unchanged after a save and
  // reload.
  for (const std::string& line : doc.Log) EXPECT_TRUE(IsValidUtf8(line)) << line;
  TempDir dir;
  const std::string path = (dir / "oriented.MRDX").string();
  ASSERT_TRUE(doc.SaveToFile(path, false, true));
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back.Log, doc.Log);
}

TEST_F(Absrot, ASolutionCarryingAPointPastTheStoredRangeIsRefused) {
  // Turned by 45 degrees, the far point of the fixture lands beyond the
  // largest double: nothing moves, no operation is logged.
  Load(atr2D, Motion{0.7853981633974483, 0, 0, 0, 0});
  TLstPkt far;
  ASSERT_TRUE(ReadPointsFromFile(std::string(TEST_DATA_DIR) + "/data/controls/far-point.DKP", far));
  doc.Points.push_back(far[0]);
  // A copy of the points, to check afterwards that the far point did not move.
  const TLstPkt before = doc.Points;
  const TSolveResult r = ApplyAbsrot(doc, o, {});
  EXPECT_EQ(r.Status, TSolveStatus::Failed);
  EXPECT_EQ(r.Message, "Error - absrot");
  EXPECT_EQ(doc.Points[6].Y, before[6].Y);
  // A failed apply pushes nothing to undo.
  EXPECT_TRUE(doc.UndoList.empty());
}

TEST_F(Absrot, RotatedFlangeFollowsThePoints) {
  Load(atr3D);
  ASSERT_EQ(o.Solve().Status, TSolveStatus::Solved);
  TFlange f;
  f.Name = "F1", f.No = "1";
  f.TP = Pt("F1", 10, 10, 0), f.BP = Pt("B1", 10, 0, 0), f.SrFace = f.TP;
  f.Dia = f.DiaRF = 200;
  f.DesignedHzBrg = 0, f.NoBolt = 4;
  doc.Flanges.push_back(f);
  TAbsrotApplyOptions opt;
  opt.RotateFlanges = true;
  ASSERT_EQ(ApplyAbsrot(doc, o, opt).Status, TSolveStatus::Solved);
  const TPktXYZ want = motion(f.TP);
  EXPECT_NEAR(doc.Flanges[0].TP.X, want.X, 1e-8);
  EXPECT_NEAR(doc.Flanges[0].TP.Y, want.Y, 1e-8);
  bool rotatedLine = false, aff = false;
  // Looks for the flange's header line and a deflection line with this prefix.
  for (const auto& l : doc.Log) rotatedLine |= l == "ROTATED FLANGE: F1", aff |= l.rfind("   Defl. AFF mm ", 0) == 0;
  EXPECT_TRUE(rotatedLine);
  EXPECT_TRUE(aff);
  // Rotating the flange shows no message and asks nothing.
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(Absrot, DuplicateWarningAnswersDecide) {
  TLstPkt pts = {Pt("1", 0, 0, 0), Pt("1", 1, 0, 0, "X")};
  // The first call gets mrNo and returns false, the second mrYes and returns true.
  msgs.ui.answers = {mrNo, mrYes};
  EXPECT_FALSE(ConfirmDuplicates(pts, "/a/b/file.MRDX"));
  EXPECT_TRUE(ConfirmDuplicates(pts, "/a/b/file.MRDX"));
  // The message names the file without its folder and separates its lines with carriage returns.
  EXPECT_EQ(msgs.ui.shown[0].text, "There are duplicate numbers in file.MRDX\rControl points may be not reliable\rContinue?");
  pts[1].No = "2";
  // With distinct numbers no question is asked, so shown stays at two.
  EXPECT_TRUE(ConfirmDuplicates(pts, "x"));
  EXPECT_EQ(msgs.ui.shown.size(), 2u);
}
