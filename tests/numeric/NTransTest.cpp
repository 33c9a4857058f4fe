#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "NumericTestUtil.h"
#include "UNTrans.h"

namespace {

struct Vec3 {
  double x, y, z;
};

// Builds the engine's input from true positions: every file holds some of
// the points, expressed in its own frame, q = R'(p - t) / s, with optional
// noise, so that the true way back into file 0's frame is p = s.R.q + t.
class Survey {
 public:
  explicit Survey(unsigned seed = 1) : rng_(seed) {}

  // True positions of points "P1".."Pn" spread over a plant room.
  void MakeTruth(int n, bool flat = false) {
    std::uniform_real_distribution<double> xy(0, 30), z(0, 8);
    truth_.clear();
    for (int i = 0; i < n; ++i) truth_.push_back({xy(rng_), xy(rng_), flat ? 0.0 : z(rng_)});
  }
  const Vec3& Truth(int i) const { return truth_[i]; }

  // Adds a file holding the points of `ids` (0-based truth indices).
  void AddFile(const std::vector<int>& ids, double ax = 0, double ay = 0, double az = 0,
               Vec3 shift = {0, 0, 0}, double scale = 1, double noise = 0) {
    double R[9];
    RotationXYZ(ax, ay, az, R);
    std::normal_distribution<double> e(0, noise > 0 ? noise : 1);
    for (int id : ids) {
      const Vec3& p = truth_[id];
      const double d[3] = {p.x - shift.x, p.y - shift.y, p.z - shift.z};
      double q[3];
      for (int r = 0; r < 3; ++r) q[r] = (R[r] * d[0] + R[3 + r] * d[1] + R[6 + r] * d[2]) / scale;
      if (noise > 0)
        for (double& c : q) c += e(rng_);
      AddPoint("P" + std::to_string(id + 1), q[0], q[1], q[2]);
      owner_.push_back(id);
    }
    counts_.push_back(static_cast<int>(ids.size()));
  }

  // A point of the last file added by hand (counted into that file).
  void AddExtra(const std::string& no, double x, double y, double z, bool off = false) {
    AddPoint(no, x, y, z);
    off_.back() = off;
    owner_.push_back(-1);
    ++counts_.back();
  }

  void SetOff(const std::string& no, int file) {
    int start = 0;
    for (int f = 0; f < file; ++f) start += counts_[f];
    for (int k = start; k < start + counts_[file]; ++k)
      if (pts_[k].No == no) off_[k] = true;
  }

  int Run(TNTransDK& e, int params = 6) const {
    e.Points = pts_;
    e.FileCounts = counts_;
    e.OffFlags = off_;
    e.ParamCount = params;
    return e.Run();
  }

  // Index of point `no` in file `file` of the combined list.
  int Index(const std::string& no, int file) const {
    int start = 0;
    for (int f = 0; f < file; ++f) start += counts_[f];
    for (int k = start; k < start + counts_[file]; ++k)
      if (pts_[k].No == no) return k;
    return -1;
  }
  int Owner(int k) const { return owner_[k]; }
  std::size_t Size() const { return pts_.size(); }
  TLstPkt& Points() { return pts_; }

 private:
  void AddPoint(const std::string& no, double x, double y, double z) {
    TPktXYZ p;
    p.No = no;
    p.X = x;
    p.Y = y;
    p.Z = z;
    p.Code = "C" + no;
    pts_.push_back(p);
    off_.push_back(false);
  }

  std::mt19937 rng_;
  std::vector<Vec3> truth_;
  TLstPkt pts_;
  std::vector<int> counts_;
  std::vector<bool> off_;
  std::vector<int> owner_;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i < to; ++i) v.push_back(i);
  return v;
}

double Dist(const TPktXYZ& p, const Vec3& q) {
  return std::sqrt((p.X - q.x) * (p.X - q.x) + (p.Y - q.y) * (p.Y - q.y) + (p.Z - q.z) * (p.Z - q.z));
}

// Largest distance of the transformed points from their true positions.
double WorstTransformed(const Survey& s, const TNTransDK& e) {
  double worst = 0;
  for (std::size_t k = 0; k < s.Size(); ++k)
    if (s.Owner(k) >= 0) worst = std::max(worst, Dist(e.Transformed[k], s.Truth(s.Owner(k))));
  return worst;
}

class NTransTest : public ::testing::Test {
 protected:
  void SetUp() override { InitNTransGlobals(); }
  TNTransDK& e = NTransDK;
};

}  // namespace

TEST_F(NTransTest, PureShiftErrorFree) {
  Survey s;
  s.MakeTruth(12);
  s.AddFile(Range(0, 10));
  s.AddFile(Range(3, 12), 0, 0, 0, {100, -50, 2});
  ASSERT_EQ(s.Run(e), NTransOk);
  EXPECT_LT(WorstTransformed(s, e), 1e-9);
  for (std::size_t k = 0; k < s.Size(); ++k) {
    EXPECT_LT(std::fabs(e.Corrections[k].X) + std::fabs(e.Corrections[k].Y) + std::fabs(e.Corrections[k].Z),
              1e-9);
    EXPECT_LT(e.Accuracies[k].X + e.Accuracies[k].Y + e.Accuracies[k].Z, 1e-9);
  }
  // File 0 keeps its coordinates; its numbers and codes come through.
  EXPECT_NEAR(e.Transformed[0].X, s.Points()[0].X, 1e-9);
  EXPECT_EQ(e.Transformed[0].No, "P1");
  EXPECT_EQ(e.Adjusted[0].Code, "CP1");
  EXPECT_EQ(e.Occurrences[s.Index("P5", 1)], -2);
  EXPECT_EQ(e.Occurrences[s.Index("P12", 1)], 1);
  EXPECT_EQ(e.Occurrences[s.Index("P1", 0)], -1);
}

TEST_F(NTransTest, CopyTurnedAboutTheVerticalLandsOnTheFirstFile) {
  Survey s;
  s.MakeTruth(15);
  s.AddFile(Range(0, 15));
  s.AddFile(Range(0, 15), 0, 0, M_PI / 2, {40, 12, -3});
  ASSERT_EQ(s.Run(e), NTransOk);
  EXPECT_LT(WorstTransformed(s, e), 1e-9);
  // The passes leave exactly agreeing points where they are.
  for (std::size_t k = 15; k < 30; ++k) EXPECT_NEAR(e.Adjusted[k].X, e.Transformed[k].X, 1e-9);
}

TEST_F(NTransTest, SparseAndFlatTiesStillPlaceTheFiles) {
  struct Case {
    const char* what;
    bool flat;
    std::vector<int> second;  // truth points of file 1; file 0 holds P1..P10
  };
  const Case cases[] = {
      {"exactly three common points", false, {2, 5, 8, 10, 11, 12, 13}},
      {"every point in one plane", true, {0, 1, 2, 3, 4, 10, 11, 12}},
      {"three common points in one plane", true, {1, 4, 7, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Survey s(6);
    s.MakeTruth(14, c.flat);
    s.AddFile(Range(0, 10));
    s.AddFile(c.second, 0, 0, 2.2, {30, -10, 0});
    ASSERT_EQ(s.Run(e), NTransOk);
    EXPECT_LT(WorstTransformed(s, e), 1e-8);
  }
}

TEST_F(NTransTest, ChainOfFilesUnderLargeRotationsWithNoise) {
  // File 0 .. 4 each overlap only their neighbours; every file is turned far
  // from file 0's frame, so the linearised passes depend on the approximate
  // alignment.
  Survey s(3);
  s.MakeTruth(60);
  s.AddFile(Range(0, 16));
  s.AddFile(Range(10, 28), 0.4, -0.3, 2.5, {5, 7, 1}, 1, 0.001);
  s.AddFile(Range(22, 40), -0.6, 0.2, -1.8, {-20, 3, 4}, 1, 0.001);
  s.AddFile(Range(34, 52), 1.2, 0.9, 3.0, {100, 200, -5}, 1, 0.001);
  s.AddFile(Range(46, 60), 0.1, -1.0, 0.7, {-7, -9, 0.5}, 1, 0.001);
  ASSERT_EQ(s.Run(e), NTransOk);
  EXPECT_LT(WorstTransformed(s, e), 0.02);
  // Common points: accuracies from the noise, adjusted positions closer to
  // truth than a millimetre-noise file alone would put them.
  const int k = s.Index("P25", 2);  // in files 1 and 2
  EXPECT_EQ(e.Occurrences[k], 2);
  EXPECT_GT(e.Accuracies[k].X, 1e-5);
  EXPECT_LT(e.Accuracies[k].X, 0.01);
  EXPECT_LT(Dist(e.Adjusted[k], s.Truth(24)), 0.01);
  EXPECT_NEAR(e.Adjusted[k].X, e.Adjusted[s.Index("P25", 1)].X, 1e-9);
}

TEST_F(NTransTest, PointInFilesTwoAndThreeTakesTheWeightedMean) {
  Survey s(5);
  s.MakeTruth(30);
  s.AddFile(Range(0, 20));
  s.AddFile(Range(8, 26), 0.2, 0.1, 1.0, {3, 4, 5}, 1, 0.002);
  s.AddFile(Range(12, 30), -0.1, 0.3, -2.0, {-3, 9, 1}, 1, 0.002);
  ASSERT_EQ(s.Run(e), NTransOk);
  const int a = s.Index("P23", 1), b = s.Index("P23", 2);
  EXPECT_EQ(e.Occurrences[a], 2);
  EXPECT_EQ(e.Occurrences[b], 2);
  // Weighted by the unscaled accuracies: sigma0 scales both alike.
  const double wa = 1 / (std::pow(e.Accuracies[a].X / 1.0, 2));
  const double wb = 1 / (std::pow(e.Accuracies[b].X / 1.0, 2));
  const double mean = (wa * e.Transformed[a].X + wb * e.Transformed[b].X) / (wa + wb);
  EXPECT_NEAR(e.Adjusted[a].X, mean, 1e-6);
  EXPECT_NEAR(e.Adjusted[b].X, mean, 1e-6);
  // A number of file 0 takes file 0's coordinates.
  const int c = s.Index("P15", 2);
  EXPECT_EQ(e.Occurrences[c], -3);
  EXPECT_NEAR(e.Adjusted[c].X, s.Points()[s.Index("P15", 0)].X, 1e-9);
}

TEST_F(NTransTest, OccurrenceCountsAcrossThreeFiles) {
  Survey t;
  t.MakeTruth(20);
  t.AddFile(Range(0, 10));
  t.AddExtra("100", t.Truth(0).x + 0.5, t.Truth(0).y, t.Truth(0).z);
  t.AddFile(Range(4, 15), 0, 0, 0.5, {1, 2, 3});
  t.AddExtra("ONLY2", 3, 4, 5);
  t.AddFile(Range(8, 20));
  t.AddExtra("100", t.Truth(0).x + 0.5, t.Truth(0).y, t.Truth(0).z);
  ASSERT_EQ(t.Run(e), NTransOk);
  EXPECT_EQ(e.Occurrences[t.Index("100", 0)], -2);
  EXPECT_EQ(e.Occurrences[t.Index("100", 2)], -2);
  EXPECT_EQ(e.Occurrences[t.Index("P12", 1)], 2);
  EXPECT_EQ(e.Occurrences[t.Index("ONLY2", 1)], 1);
  EXPECT_EQ(e.Occurrences[t.Index("P1", 0)], -1);
  EXPECT_EQ(e.Occurrences[t.Index("P6", 1)], -2);
  EXPECT_EQ(e.Occurrences[t.Index("P9", 2)], -3);
}

TEST_F(NTransTest, OffPointsTieNothing) {
  Survey s(9);
  s.MakeTruth(20);
  s.AddFile(Range(0, 14));
  s.AddFile(Range(6, 20), 0.1, -0.2, 0.8, {2, 2, 2}, 1, 0.002);
  s.SetOff("P8", 1);  // also in file 0
  ASSERT_EQ(s.Run(e), NTransOk);
  const int off = s.Index("P8", 1);
  EXPECT_EQ(e.Occurrences[off], 1);
  EXPECT_EQ(e.Occurrences[s.Index("P8", 0)], -1);
  EXPECT_EQ(e.Transformed[off].No, "P8");  // the caller sees its own number
  // Still transformed with its file, and corrected by interpolation.
  EXPECT_LT(Dist(e.Transformed[off], s.Truth(7)), 0.02);
  EXPECT_NE(e.Corrections[off].X, 0.0);

  // An OFF point standing on a common point of its file takes that point's
  // correction almost exactly.
  Survey t(9);
  t.MakeTruth(20);
  t.AddFile(Range(0, 14));
  t.AddFile(Range(6, 20), 0.1, -0.2, 0.8, {2, 2, 2}, 1, 0.002);
  const TPktXYZ on = t.Points()[t.Index("P10", 1)];
  t.AddExtra("P10", on.X, on.Y, on.Z, true);
  ASSERT_EQ(t.Run(e), NTransOk);
  const int extra = static_cast<int>(t.Size()) - 1;
  EXPECT_EQ(e.Occurrences[extra], 1);
  EXPECT_NEAR(e.Corrections[extra].X, e.Corrections[t.Index("P10", 1)].X, 1e-6);
  EXPECT_NEAR(e.Corrections[extra].Y, e.Corrections[t.Index("P10", 1)].Y, 1e-6);
}

TEST_F(NTransTest, OffPointsOfOneNumberNeverMatchEachOther) {
  Survey s;
  s.MakeTruth(16);
  s.AddFile(Range(0, 10));
  s.AddExtra("X", 1, 2, 3, true);
  s.AddExtra("17!@#$%^1", 1, 2, 3);  // a number that looks like a marked one
  s.AddFile(Range(4, 16), 0, 0, 1.0, {1, 1, 1});
  s.AddExtra("X", 1, 2, 3, true);
  s.AddExtra("17", 1, 2, 3, true);
  ASSERT_EQ(s.Run(e), NTransOk);
  EXPECT_EQ(e.Occurrences[s.Index("X", 0)], -1);
  EXPECT_EQ(e.Occurrences[s.Index("X", 1)], 1);
  EXPECT_EQ(e.Occurrences[s.Index("17", 1)], 1);
  EXPECT_EQ(e.Occurrences[s.Index("17!@#$%^1", 0)], -1);
}

TEST_F(NTransTest, DuplicateNumberInsideAFileCountsButTiesNothing) {
  Survey s(2);
  s.MakeTruth(16);
  s.AddFile(Range(0, 10));
  s.AddFile(Range(4, 16), 0.3, 0, 1.0, {1, 1, 1}, 1, 0.001);
  const TPktXYZ p = s.Points()[s.Index("P15", 1)];
  s.AddExtra("P15", p.X + 0.01, p.Y, p.Z);
  ASSERT_EQ(s.Run(e), NTransOk);
  const int a = s.Index("P15", 1), b = static_cast<int>(s.Size()) - 1;
  EXPECT_EQ(e.Occurrences[a], 2);
  EXPECT_EQ(e.Occurrences[b], 2);
  EXPECT_NEAR(e.Adjusted[a].X, e.Adjusted[b].X, 1e-9);  // one weighted mean for both
  EXPECT_EQ(e.FileTies[1], 6);                           // P5..P10 only

  // A number twice in the reference file: its last point decides.
  Survey t(2);
  t.MakeTruth(16);
  t.AddFile(Range(0, 10));
  t.AddExtra("P6", t.Points()[5].X + 0.5, t.Points()[5].Y, t.Points()[5].Z);
  t.AddFile(Range(4, 16), 0.3, 0, 1.0, {1, 1, 1});
  ASSERT_EQ(t.Run(e), NTransOk);
  const int later = t.Index("P6", 1);
  EXPECT_EQ(e.Occurrences[later], -3);
  EXPECT_NEAR(e.Adjusted[later].X, t.Points()[10].X, 1e-6);
}

TEST_F(NTransTest, ScaleSolvedOnlyWithSevenParameters) {
  Survey s(4);
  s.MakeTruth(20);
  s.AddFile(Range(0, 20));
  s.AddFile(Range(0, 20), 0.2, 0.1, -0.7, {10, 5, 0}, 1.001);
  ASSERT_EQ(s.Run(e, 7), NTransOk);
  double worst7 = 0;
  for (std::size_t k = 20; k < 40; ++k) worst7 = std::max(worst7, std::fabs(e.Corrections[k].X));
  EXPECT_LT(worst7, 1e-7);
  EXPECT_LT(WorstTransformed(s, e), 1e-7);
  ASSERT_EQ(s.Run(e, 6), NTransOk);
  double worst6 = 0;
  for (std::size_t k = 20; k < 40; ++k) worst6 = std::max(worst6, std::fabs(e.Corrections[k].X));
  EXPECT_GT(worst6, 1e-3);  // a 1 mm/m scale over a 30 m room stays in the corrections
}

TEST_F(NTransTest, DisconnectedFileFailsWithZeroResults) {
  Survey s;
  s.MakeTruth(40);
  s.AddFile(Range(0, 12));
  s.AddFile(Range(6, 20), 0, 0, 0.4, {1, 2, 3});
  s.AddFile(Range(25, 40), 0, 0, 0.2, {3, 2, 1});  // shares nothing
  const TLstPkt input = s.Points();
  const int code = s.Run(e);
  EXPECT_NE(code, NTransOk);
  EXPECT_EQ(e.ResultCode, code);
  ASSERT_EQ(e.PointCount, static_cast<int>(s.Size()));
  for (std::size_t k = 0; k < s.Size(); ++k) {
    EXPECT_EQ(e.Transformed[k].No, input[k].No);
    EXPECT_EQ(e.Adjusted[k].Code, input[k].Code);
    EXPECT_EQ(e.Transformed[k].X, 0.0);
    EXPECT_EQ(e.Adjusted[k].Z, 0.0);
    EXPECT_EQ(e.Corrections[k].Y, 0.0);
    EXPECT_EQ(e.Occurrences[k], 0);
  }
  ASSERT_EQ(e.FileResults.size(), 3u);
  for (const auto& r : e.FileResults) {
    EXPECT_TRUE(r.Name.empty());
    EXPECT_EQ(r.ErrorCount, 0);
  }
}

TEST_F(NTransTest, FilesThatCannotBePlacedGiveCodeTwo) {
  // Common points on one line leave a rotation free; two common points leave
  // the file undetermined. Either way the run fails instead of handing back
  // a file shrunk onto its centroid.
  auto add = [&](const char* no, double x, double y, double z) {
    e.Points.push_back(TPktXYZ{no, x, y, z, "", false});
  };
  e.Points.clear();
  add("A", 0, 0, 0);
  add("B", 1, 0, 0);
  add("C", 2, 0, 0);
  add("D", 5, 5, 5);
  add("A", 10, 0, 0);
  add("B", 11, 0, 0);
  add("C", 12, 0, 0);
  add("E", 13, 4, 1);
  e.FileCounts = {4, 4};
  e.OffFlags.assign(8, false);
  e.ParamCount = 6;
  EXPECT_EQ(e.Run(), NTransSingular);
  EXPECT_EQ(e.Transformed[6].X, 0.0);

  Survey s;
  s.MakeTruth(12);
  s.AddFile(Range(0, 10));
  s.AddFile({2, 7, 11}, 0, 0, 0.5, {1, 2, 3});  // P12 occurs once: two common points
  EXPECT_EQ(s.Run(e), NTransSingular);
  EXPECT_EQ(e.Transformed[10].X, 0.0);
}

TEST_F(NTransTest, RunIsRepeatableAndLeavesInputAlone) {
  Survey s(8);
  s.MakeTruth(25);
  s.AddFile(Range(0, 15));
  s.AddFile(Range(8, 25), 0.5, 0.2, 2.0, {4, 4, 4}, 1, 0.003);
  s.SetOff("P12", 1);
  ASSERT_EQ(s.Run(e), NTransOk);
  const TLstPkt input = e.Points;
  const auto off = e.OffFlags;
  const TLstPkt first = e.Adjusted;
  const auto acc = e.Accuracies;
  ASSERT_EQ(e.Run(), NTransOk);
  EXPECT_EQ(e.Points.size(), input.size());
  for (std::size_t k = 0; k < input.size(); ++k) {
    EXPECT_EQ(e.Points[k].X, input[k].X);
    EXPECT_EQ(e.Adjusted[k].X, first[k].X);
    EXPECT_EQ(e.Accuracies[k].Z, acc[k].Z);
  }
  EXPECT_EQ(e.OffFlags, off);
  EXPECT_EQ(e.FileResults.size(), 2u);
}

TEST_F(NTransTest, LongNumbersMatchOnTheirFirst255Characters) {
  Survey s;
  s.MakeTruth(10);
  s.AddFile(Range(0, 8));
  s.AddFile(Range(2, 10), 0, 0, 0.2, {1, 0, 0});
  const std::string stem(255, 'N');
  s.Points()[0].No = stem + "A";
  s.Points()[s.Index("P9", 1)].No = stem + "B";
  ASSERT_EQ(s.Run(e), NTransOk);
  EXPECT_EQ(e.Occurrences[0], -2);
  EXPECT_EQ(e.Transformed[0].No, stem + "A");
}

TEST_F(NTransTest, RefusesInputBeyondCapacityOrMalformed) {
  struct Case {
    const char* what;
    std::vector<int> counts;
    std::size_t points;
    std::size_t flags;
    int params;
    int code;
  };
  std::vector<int> files118(118, 3);
  const Case cases[] = {
      {"one file", {5}, 5, 5, 6, NTransInvalidInput},
      {"counts not adding up", {3, 3}, 7, 7, 6, NTransInvalidInput},
      {"negative count", {8, -1}, 7, 7, 6, NTransInvalidInput},
      {"flags short", {3, 3}, 6, 5, 6, NTransInvalidInput},
      {"parameter count", {3, 3}, 6, 6, 5, NTransInvalidInput},
      {"118 files", files118, 354, 354, 6, NTransOverCapacity},
      {"1001 points in a later file", {3, 1001}, 1004, 1004, 6, NTransOverCapacity},
      {"100001 points", {100001 - 1000, 1000}, 100001, 100001, 6, NTransOverCapacity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e.Points.assign(c.points, TPktXYZ{"1", 1, 2, 3, "K", false});
    e.FileCounts = c.counts;
    e.OffFlags.assign(c.flags, false);
    e.ParamCount = c.params;
    EXPECT_EQ(e.Run(), c.code);
    EXPECT_EQ(e.Transformed.size(), c.points);
    EXPECT_EQ(e.Transformed.back().No, "1");
    EXPECT_EQ(e.Transformed.back().X, 0.0);
  }
  // A coordinate that is not a number.
  Survey n;
  n.MakeTruth(10);
  n.AddFile(Range(0, 10));
  n.AddFile(Range(0, 10), 0, 0, 0.3, {1, 1, 1});
  n.Points()[13].Y = std::nan("");
  EXPECT_EQ(n.Run(e), NTransInvalidInput);
  EXPECT_EQ(e.Adjusted[13].Y, 0.0);
  // A first file of any size is within capacity; flags may be longer.
  Survey s;
  s.MakeTruth(1200);
  s.AddFile(Range(0, 1200));
  s.AddFile(Range(0, 10), 0, 0, 0.3, {1, 1, 1});
  e.Points = s.Points();
  e.FileCounts = {1200, 10};
  e.OffFlags.assign(1300, false);
  e.ParamCount = 6;
  EXPECT_EQ(e.Run(), NTransOk);
  EXPECT_EQ(e.Transformed.size(), 1210u);
}
