/*
 * Tests the point operations directly on a TPlikPTS, without dialogs: translate, rotate, scale,
 * temperature scale, the datum commands, mean grouping and the RunMean flow. Each operation takes
 * a request holding text as typed plus flags, and returns a result with Done, Message or Count. A
 * success adds one undo step and log lines, while the refusals checked here leave points and undo
 * list unchanged. The PointOps fixture sets up core globals and three-decimal precisions before
 * each test and starts from five points.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "CoreInit.h"
#include "Dialogs.h"
#include "NumText.h"
#include <algorithm>
#include <cmath>
#include <random>
#include "TransformTestSupport.h"
#include "UDatum.h"
#include "UMean.h"
#include "UPointTransforms.h"

namespace {

class PointOps : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    // Log lines are formatted with these precisions, so "10.000" below has three decimals.
    SetPrecisions(3, 3);
    doc.Points = {Pt("1", 0, 0, 0), Pt("2", 0, 10, 0), Pt("3", 10, 10, 5), Pt("4", 1, 2, 3), Pt("5", -4, 3, 1)};
  }
  // Needs a non-empty log; back() is not checked.
  std::string LastLog() const { return doc.Log.back(); }
  bool LogHas(const std::string& line) const {
    for (const auto& l : doc.Log)
      if (l == line) return true;
    return false;
  }
  void ExpectAt(int i, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(doc.Points[i].X, x, tol) << i;
    EXPECT_NEAR(doc.Points[i].Y, y, tol) << i;
    EXPECT_NEAR(doc.Points[i].Z, z, tol) << i;
  }
  TPlikPTS doc;
  ScopedMessageUI msgs;
};

}  // namespace

TEST_F(PointOps, TranslateVariants) {
  TTranslateRequest r;
  r.Method = tmVector;
  EXPECT_TRUE(TranslatePoints(doc, r).Done);  // all empty: the zero vector, still one step
  EXPECT_EQ(doc.UndoList.size(), 1u);
  EXPECT_EQ(LastLog(), "5 points translated");
  ExpectAt(2, 10, 10, 5);

  // Neither "1,5" nor "1,500" is accepted: a comma is read neither as a decimal point nor as a
  // thousands separator.
  r.DX = "1,5";
  EXPECT_EQ(TranslatePoints(doc, r).Message, "Coordinates are not numbers");
  r.DX = "1,500";
  EXPECT_EQ(TranslatePoints(doc, r).Message, "Coordinates are not numbers");
  // Both refusals added no undo step.
  EXPECT_EQ(doc.UndoList.size(), 1u);

  r.Method = tmPointToNewPos;
  EXPECT_EQ(TranslatePoints(doc, r).Message, "Find point first");
  r.Point = doc.Points[2];
  // Spaces around the number are accepted. X and Y are left empty, so point 3 keeps its X and Y.
  r.Z = " 100 ";
  ASSERT_TRUE(TranslatePoints(doc, r).Done);
  // Point 3 moves from Z 5 to Z 100, a shift of 95, so point 1 goes from Z 0 to 95.
  ExpectAt(2, 10, 10, 100);
  ExpectAt(0, 0, 0, 95);
  EXPECT_TRUE(LogHas("  New pos:        10.000        10.000       100.000"));

  // Clears the fields left over from the previous request.
  r = {};
  r.Method = tmPointTo0;
  r.Point = doc.Points[3];
  ASSERT_TRUE(TranslatePoints(doc, r).Done);
  ExpectAt(3, 0, 0, 0);
  // Point 4 was at Z 3 and reached 98 after the +95 shift. The log lists its coordinates before
  // this move.
  EXPECT_TRUE(LogHas("         4         1.000         2.000        98.000  "));  // the old coordinates

  r.SelectedOnly = true;
  // No point is selected, so none moves, but the count is still logged.
  EXPECT_EQ(TranslatePoints(doc, r).Count, 0);
  EXPECT_EQ(LastLog(), "0 points translated");
}

TEST_F(PointOps, RotationExamples) {
  struct Case {
    int page, on;
    bool level;
    TPktXYZ c, s;
    double z;  // typed Z angle on the X,Y,Z page
    double x, y, zz;  // where S ends
    const char* logLine;  // a line the rotation writes
  };
  // Traced cases. North brings S due north at its horizontal distance: (10, 10) gives (0, 14.142),
  // a -45 degree turn. With Level, S (10, 0, 10) also reaches (0, 14.142, 0), its full distance
  // laid flat. Above lifts S (3, 4, 0) to (0, 0, 5). South keeps Z: (3, 4, 7) gives (0, -5, 7).
  const std::vector<Case> cases = {
      {rpXYZ, 0, false, Pt("C", 0, 0, 0), Pt("S", 0, 10, 0), 90, 10, 0, 0, "Z axis: 90.0000 deg"},
      {rpTwoPoints, soNorth, false, Pt("C", 0, 0, 0), Pt("S", 10, 10, 0), 0, 0, 14.1421356237, 0, "Z axis: -45.0000 deg"},
      {rpTwoPoints, soNorth, true, Pt("C", 0, 0, 0), Pt("S", 10, 0, 10), 0, 0, 14.1421356237, 0, nullptr},
      {rpTwoPoints, soAbove, false, Pt("C", 0, 0, 0), Pt("S", 3, 4, 0), 0, 0, 0, 5, "Z axis: 0.0000 deg"},
      {rpTwoPoints, soEast, true, Pt("C", 1, 1, 1), Pt("S", 1, 6, 1), 0, 6, 1, 1, nullptr},
      {rpTwoPoints, soSouth, false, Pt("C", 0, 0, 0), Pt("S", 3, 4, 7), 0, 0, -5, 7, nullptr},
      {rpTwoPoints, soWest, false, Pt("C", 0, 0, 0), Pt("S", 0, 2, 0), 0, -2, 0, 0, nullptr},
      // Straight below the centre: the half turn about X.
      {rpTwoPoints, soAbove, false, Pt("C", 1, 2, 3), Pt("S", 1, 2, -7), 0, 1, 2, 13, "X axis: -180.0000 deg"},
  };
  for (const Case& c : cases) {
    // A fresh document for each case holds only the centre and S, so S is index 1.
    TPlikPTS d;
    d.Points = {c.c, c.s};
    TRotateRequest r;
    r.Page = c.page, r.SecondOn = c.on, r.Level = c.level, r.Centre = c.c, r.Second = c.s;
    // The Z angle is passed as text with two decimals, as the dialog would show it.
    r.AngleZ = FormatFixed(c.z, 2), r.AngleX = "0", r.AngleY = "0";
    ASSERT_TRUE(RotatePoints(d, r).Done);
    EXPECT_NEAR(d.Points[1].X, c.x, 1e-9) << c.on;
    EXPECT_NEAR(d.Points[1].Y, c.y, 1e-9) << c.on;
    EXPECT_NEAR(d.Points[1].Z, c.zz, 1e-9) << c.on;
    if (c.logLine) {
      bool seen = false;
      for (const auto& l : d.Log) seen |= l == c.logLine;
      EXPECT_TRUE(seen) << c.logLine;
    }
  }
}

TEST_F(PointOps, RotationInputChecks) {
  TRotateRequest r;
  r.Page = rpXYZ;
  // The limits are inclusive: 360 and -360 are accepted.
  r.AngleZ = "360", r.AngleX = "-360", r.AngleY = "0";
  EXPECT_EQ(RotatePoints(doc, r).Message, "Choose center point first.");
  r.Centre = doc.Points[0];
  EXPECT_TRUE(RotatePoints(doc, r).Done);
  r.AngleZ = "360.5";
  EXPECT_EQ(RotatePoints(doc, r).Message, "Angles are not in -360 <= angle <= 360");
  r.AngleZ = "4,5";
  EXPECT_EQ(RotatePoints(doc, r).Message, "Angles are not numbers");
  r.Page = rpTwoPoints;
  EXPECT_EQ(RotatePoints(doc, r).Message, "Choose second point first.");
  r.Second = Pt("S", 0, 0, 10);  // straight above the centre
  // S straight above the centre gives no azimuth for North and no turn for Above.
  for (int on : {soNorth, soAbove}) {
    r.SecondOn = on;
    EXPECT_EQ(RotatePoints(doc, r).Message, "Center point and second point are at one horizontal position.");
  }
  // Straight below and at the centre: no azimuth for North, no turn above.
  for (const TPktXYZ& s : {Pt("S", 0, 0, -10), Pt("S", 0, 0, 0)}) {
    r.Second = s;
    // Below the centre is tried with North, and S at the centre itself with Above.
    r.SecondOn = s.Z < 0 ? soNorth : soAbove;
    EXPECT_EQ(RotatePoints(doc, r).Message, "Center point and second point are at one horizontal position.");
  }
  r.Second = Pt("S", 5, 0, 0);
  r.SecondOn = soAbove, r.Level = true;
  ASSERT_TRUE(RotatePoints(doc, r).Done);
  EXPECT_TRUE(LogHas("Method: ABOVE "));  // Level does not apply to Above
  // One step from each of the two successful rotations.
  EXPECT_EQ(doc.UndoList.size(), 2u);
}

TEST_F(PointOps, ScaleAndTemperature) {
  EXPECT_EQ(ScalePoints(doc, scNone, "", false).Message, "Select scale factor");
  EXPECT_EQ(ScalePoints(doc, scCustom, "2,5", false).Message, "Scale factor is not a number");
  doc.Points[2] = Pt("3", 1.5, 2, 0);
  // Metres to millimetres: (1.5, 2, 0) becomes (1500, 2000, 0).
  ASSERT_TRUE(ScalePoints(doc, scMToMm, "", false).Done);
  ExpectAt(2, 1500, 2000, 0);
  EXPECT_TRUE(LogHas("Scale factor: m --> mm (x1000)"));
  doc.Points[0].Selected = doc.Points[1].Selected = true;
  // Spaces are trimmed, and with selection only the two selected points are scaled.
  ASSERT_TRUE(ScalePoints(doc, scCustom, " -2 ", true).Done);
  EXPECT_EQ(LastLog(), "Scaled 2 of 5 points");
  EXPECT_TRUE(LogHas("Scale factor: custom x-2"));

  // Six decimals for coordinates, so the result below can be compared as text.
  SetPrecisions(6, 3);
  TTemperatureRequest t;
  t.Temperature = "20";
  doc.Points = {Pt("1", 10000, 0, 0)};
  // At 20 degrees the factor is exactly 1 and X stays 10000.
  ASSERT_TRUE(TemperatureScale(doc, t).Done);
  EXPECT_EQ(doc.Points[0].X, 10000);
  EXPECT_TRUE(LogHas("Scale factor: 1.000000000"));
  t.Temperature = "30";
  ASSERT_TRUE(TemperatureScale(doc, t).Done);
  // At 30 degrees X shrinks to 9998.830137, a factor of 0.9998830137.
  EXPECT_EQ(FormatFixed(doc.Points[0].X, 6), "9998.830137");
  EXPECT_TRUE(LogHas("Temperature on site: 30.0\xC2\xB0" "C"));
  t.Temperature = "-10";
  ASSERT_TRUE(TemperatureScale(doc, t).Done);
  EXPECT_GT(doc.Points[0].X, 9998.830137);
  t.CustomCoefficient = true;
  t.Coefficient = "0.01";
  t.Temperature = "-80";  // 0.01 * -100 + 1 = 0
  EXPECT_EQ(TemperatureScale(doc, t).Message,
            "Temperature scale factor cannot be computed for this coefficient and temperature");
  // Temperature and coefficient are both bad here, yet the coefficient message comes first, so the
  // coefficient is checked first.
  t.Temperature = "x";
  EXPECT_EQ(TemperatureScale(doc, t).Message, "Temperature on site is not a number");
  t.Coefficient = "1,2";
  EXPECT_EQ(TemperatureScale(doc, t).Message, "Custom coefficient is not a number");
}

TEST_F(PointOps, MovesBeyondTheRangeOfNumbersAreRefusedWithoutAStep) {
  // Point 4 sits near the largest double values, about 1.8e308.
  doc.Points[3] = Pt("4", 1e308, -1e308, 2);
  const TLstPkt before = doc.Points;
  TTranslateRequest tr;
  // Adding 1e308 to 1e308 leaves the range of double.
  tr.Method = tmVector, tr.DX = "1e308", tr.DY = "-1e308";
  EXPECT_EQ(TranslatePoints(doc, tr).Message, "New coordinates are out of range");
  TRotateRequest ro;
  // A half turn about a centre at X -1.7e308 would send X 1e308 to about 2 × -1.7e308 - 1e308 =
  // -4.4e308, beyond range.
  ro.Page = rpXYZ, ro.AngleZ = "180", ro.AngleY = "0", ro.AngleX = "0", ro.Centre = Pt("C", -1.7e308, 0, 0);
  EXPECT_EQ(RotatePoints(doc, ro).Message, "New coordinates are out of range");
  EXPECT_EQ(ScalePoints(doc, scCustom, "1e10", false).Message, "New coordinates are out of range");
  TTemperatureRequest te;
  te.CustomCoefficient = true, te.Coefficient = "1", te.Temperature = "19.00000000000001";  // factor about 1e14
  EXPECT_EQ(TemperatureScale(doc, te).Message, "New coordinates are out of range");
  // None of the four refusals added an undo step or moved a point.
  EXPECT_TRUE(doc.UndoList.empty());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(doc.Points[i].X, before[i].X);
  // Only the points that move count: the large point left out of a selection.
  doc.Points[0].Selected = true;
  // Point 4 is not selected, so its 1e308 is not scaled and the scale succeeds.
  EXPECT_TRUE(ScalePoints(doc, scCustom, "1e10", true).Done);
  EXPECT_EQ(doc.Points[3].X, 1e308);
}

TEST_F(PointOps, DatumRoundTrip) {
  Datum.DefineDatum(doc);
  // Defining again removes the three old datum points before adding new ones: 5 + 3 = 8.
  Datum.DefineDatum(doc);
  EXPECT_TRUE(LogHas("Old datum removed: 3 points"));
  ASSERT_EQ(doc.Points.size(), 8u);
  EXPECT_EQ(doc.Points[7].No, "~~D3");
  EXPECT_EQ(doc.Points[7].Code, "Datum");
  const TLstPkt before = doc.Points;
  TTranslateRequest t;
  t.Method = tmVector, t.DX = "100", t.DY = "200", t.DZ = "5";
  ASSERT_TRUE(TranslatePoints(doc, t).Done);
  TRotateRequest r;
  r.Page = rpXYZ, r.Centre = doc.Points[2], r.AngleZ = "30", r.AngleX = "0", r.AngleY = "0";
  ASSERT_TRUE(RotatePoints(doc, r).Done);
  // After a translation and a rotation, the restore brings every point, the datum points included,
  // back to within 1e-9.
  ASSERT_TRUE(Datum.RestoreDatum(doc));
  for (std::size_t i = 0; i < before.size(); ++i) ExpectAt(static_cast<int>(i), before[i].X, before[i].Y, before[i].Z, 1e-9);
  // This restore warns only in the log; no message box is shown.
  EXPECT_TRUE(LogHas("WARNING! All flanges, circles, planes etc. stay unchanged!"));
  EXPECT_TRUE(msgs.ui.shown.empty());

  ASSERT_TRUE(ScalePoints(doc, scMToMm, "", false).Done);
  // After a scaling, the restore still succeeds but warns in a message box and in the log.
  ASSERT_TRUE(Datum.RestoreDatum(doc));
  EXPECT_TRUE(msgs.ui.Saw("Datum restoration may not be appropriate!"));
  EXPECT_TRUE(LogHas("Datum restoration may not be appropriate!"));

  Datum.RemoveDatum(doc);
  EXPECT_EQ(doc.Points.size(), 5u);
  // A second removal finds nothing and only logs it.
  Datum.RemoveDatum(doc);
  EXPECT_EQ(LastLog(), "No points removed. Datum not defined.");
}

TEST_F(PointOps, RestoreChangesNothingWithoutAUsableDatum) {
  doc.AddPoint(Pt("~~D1", 0, 0, 0));
  doc.AddPoint(Pt("~~D2", 1, 0, 0));
  const std::size_t undo = doc.UndoList.size(), log = doc.Log.size();
  EXPECT_FALSE(Datum.RestoreDatum(doc));
  EXPECT_TRUE(msgs.ui.Saw("Incomplete or not defined datum. At least one point is missing: ~~D1 ~~D2 ~~D3"));
  // All three datum points now exist, but being in line they still give no restore.
  doc.AddPoint(Pt("~~D3", 2, 0, 0));  // on the line through the other two
  EXPECT_FALSE(Datum.RestoreDatum(doc));
  // A failed restore adds neither an undo step nor a log line, and leaves the datum points where
  // they were.
  EXPECT_EQ(doc.UndoList.size(), undo);
  EXPECT_EQ(doc.Log.size(), log);
  EXPECT_EQ(doc.Points[7].X, 2);
}

TEST_F(PointOps, DatumWithTwoPointsOfOneNumberTouchesTheFirst) {
  doc.Points = {Pt("~~D1", 5, 5, 5), Pt("~~D1", 6, 6, 6)};
  Datum.DefineDatum(doc);
  ASSERT_EQ(doc.Points.size(), 4u);
  // Only the first ~~D1 is removed. The second moves to the front unchanged, so 2 - 1 + 3 = 4
  // points remain.
  EXPECT_EQ(doc.Points[0].X, 6);
  EXPECT_TRUE(LogHas("Old datum removed: 1 points"));
}

TEST(AutoMean, GroupsFromTheSeedOnly) {
  const TLstPkt pts = {Pt("1", 0, 0, 0), Pt("2", 0, 0, 2), Pt("3", 0, 0, 4), Pt("4", 10, 0, 0), Pt("5", 10, 0, 3)};
  const auto g = AutoMeanGroups(pts, 3);
  ASSERT_EQ(g.size(), 1u);  // 3 lies 4 from seed 1; 5 lies exactly 3 from 4
  // A group lists the later points in index order, then the seed last.
  EXPECT_EQ(g[0], (std::vector<int>{1, 0}));
  // With distance 0 no point is strictly closer than 0, so there are no groups.
  EXPECT_TRUE(AutoMeanGroups(pts, 0).empty());
  const auto all = AutoMeanGroups(pts, 1e9);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST(AutoMean, SameGroupsAsComparingEverySeedWithEveryLaterPoint) {
  // A fixed seed keeps the random points the same on every run.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0, 20);
  TLstPkt pts;
  // Z is drawn from 0 to 5 while X and Y span 0 to 20.
  for (int i = 0; i < 600; ++i) pts.push_back(Pt(std::to_string(i), u(rng), u(rng), u(rng) / 4));
  for (double d : {0.7, 1.5, 3.0}) {
    std::vector<std::vector<int>> want;
    std::vector<char> used(pts.size(), 0);
    // Reference grouping: each unused point in turn is a seed, and the group takes the later
    // unused points strictly closer than d.
    for (std::size_t s = 0; s < pts.size(); ++s) {
      if (used[s]) continue;
      std::vector<int> g;
      for (std::size_t j = s + 1; j < pts.size(); ++j) {
        const double dx = pts[j].X - pts[s].X, dy = pts[j].Y - pts[s].Y, dz = pts[j].Z - pts[s].Z;
        if (!used[j] && std::sqrt(dx * dx + dy * dy + dz * dz) < d) g.push_back(static_cast<int>(j));
      }
      // A seed with no neighbours stays unused. Only later points are compared, so it can never
      // join a later group.
      if (g.empty()) continue;
      g.push_back(static_cast<int>(s));
      for (int j : g) used[j] = 1;
      want.push_back(g);
    }
    EXPECT_EQ(AutoMeanGroups(pts, d), want) << d;
  }
}

TEST_F(PointOps, MeanAcceptLeaveCancel) {
  // A and B lie 1 apart and C and D lie 2 apart, both within 3. E is alone, so two groups are
  // asked.
  doc.Points = {Pt("A", 0, 0, 0, "c1"), Pt("B", 0, 0, 1), Pt("C", 50, 0, 0), Pt("D", 50, 0, 2), Pt("E", 99, 0, 0)};
  TMeanOptions o;
  o.MaxDistance = 3;
  o.DeleteMeaned = true;
  int refreshes = 0;
  std::vector<TMeanAnswer> answers(2);
  answers[0].Choice = TMeanChoice::Accept;
  answers[1].Choice = TMeanChoice::Leave;
  std::size_t asked = 0;
  RunMean(
      doc, o,
      [&](TMeanGroup& g) {
        TMeanAnswer a = answers[asked++];
        if (a.Choice == TMeanChoice::Accept) {
          EXPECT_EQ(g.NewNumber, "B");  // the group: B, then the seed A
          a.Result = g.Result, a.Result.No = "M1";
        } else {
          a.Marked = 1;  // keep the seed C
        }
        return a;
      },
      [&] { ++refreshes; });
  // One answer for each group, and a refresh after each.
  EXPECT_EQ(asked, 2u);
  EXPECT_EQ(refreshes, 2);
  // A and B are deleted as meaned, and D is deleted by Leave, which kept only C. M1 is appended
  // last with Z (0 + 1) / 2 = 0.5.
  ASSERT_EQ(doc.Points.size(), 3u);
  EXPECT_EQ(doc.Points[0].No, "C");
  EXPECT_EQ(doc.Points[1].No, "E");
  EXPECT_EQ(doc.Points[2].No, "M1");
  EXPECT_EQ(doc.Points[2].Z, 0.5);
  EXPECT_EQ(doc.UndoList.size(), 2u);
  EXPECT_TRUE(LogHas("Extisting points deleted"));
  // Logging is resumed when RunMean returns.
  EXPECT_FALSE(doc.LogSuspended);

  // One candidate: no group.
  TPlikPTS one;
  one.Points = {Pt("1", 0, 0, 0)};
  // A single point forms no group, so the only effect is the message.
  RunMean(one, o, [](TMeanGroup&) { return TMeanAnswer{}; }, nullptr);
  EXPECT_TRUE(msgs.ui.Saw("No more points to mean"));
}

TEST_F(PointOps, ManualMeanAllOffAndNumberReused) {
  doc.Points = {Pt("1", 1, 1, 1), Pt("2", 3, 3, 3), Pt("3", 5, 5, 5)};
  doc.Points[1].Selected = true;
  TMeanOptions o;
  o.Automatic = false;
  RunMean(
      doc, o,
      [](TMeanGroup& g) {
        // Toggling every row switches each point off.
        for (std::size_t r = 0; r < g.Points.size(); ++r) g.Toggle(static_cast<int>(r));
        EXPECT_EQ(g.Result.X, 0);  // nothing ON: the mean is the origin
        TMeanAnswer a;
        a.Choice = TMeanChoice::Accept;
        a.Result = g.Result, a.Result.No = "2";
        return a;
      },
      nullptr);
  // Not deleting meaned points, but point 2 goes so the number stays single.
  ASSERT_EQ(doc.Points.size(), 3u);
  // Point 2 is deleted and the new "2" is appended at the end, so point 3 moves to index 1.
  EXPECT_EQ(doc.Points[1].No, "3");
  EXPECT_EQ(doc.Points[2].No, "2");
  // The selection is cleared after the mean.
  for (const auto& p : doc.Points) EXPECT_FALSE(p.Selected);
  const auto it = std::find(doc.Log.begin(), doc.Log.end(), "Points selected manually");
  ASSERT_NE(it, doc.Log.end());
  // The header is followed by two empty lines with no point listed between them.
  EXPECT_EQ(*(it + 1), "");
  EXPECT_EQ(*(it + 2), "");  // no ON point between the empty lines

  // Manual Leave deletes the OFF points too; Cancel changes nothing.
  doc.Points = {Pt("1", 1, 1, 1), Pt("2", 3, 3, 3), Pt("3", 5, 5, 5)};
  RunMean(doc, o, [](TMeanGroup& g) {
    g.Toggle(2);
    TMeanAnswer a;
    a.Choice = TMeanChoice::Leave;
    a.Marked = 0;
    return a;
  }, nullptr);
  ASSERT_EQ(doc.Points.size(), 1u);
  // A default answer is Cancel, and it leaves the one point.
  RunMean(doc, o, [](TMeanGroup&) { return TMeanAnswer{}; }, nullptr);
  EXPECT_EQ(doc.Points.size(), 1u);
}

TEST(MeanGroup, DisplayOrderFollowsTheSortMode) {
  TMeanGroup g;
  // Points are sorted by number as a value: 9, 10, 100.
  g.Load({Pt("10", 0, 0, 0, "x"), Pt("9", 2, 0, 0, "y"), Pt("100", 4, 0, 0)}, 2);
  EXPECT_EQ(g.Order, (std::vector<int>{1, 0, 2}));
  // The new number and code come from the first point in display order.
  EXPECT_EQ(g.NewNumber, "9");
  EXPECT_EQ(g.NewCode, "y");
  // The mean X of 0, 2 and 4 is 2.
  EXPECT_EQ(g.Result.X, 2);
  g.SortMode = 1;
  g.Compute();
  // Sort mode 1 orders the numbers as text: "10", "100", "9".
  EXPECT_EQ(g.Order, (std::vector<int>{0, 2, 1}));
  g.Toggle(2);  // row 2 shows point "9"
  EXPECT_FALSE(g.Points[1].Selected);
  // Without point "9" the mean X of 0 and 4 is still 2.
  EXPECT_EQ(g.Result.X, 2);
}
