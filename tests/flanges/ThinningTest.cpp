/*
 * Tests TestyGO.CheckAzimuthGaps, which thins a list of circle points in place under two limits: a
 * maximum count and an angular spread in radians, where 99999 disables either limit. Arc makes
 * points on a circle about the origin, numbered by position. KeptByPlainRule predicts the count
 * limit: it fits the circle, sorts the points by fitted azimuth, and repeatedly drops the point
 * whose two neighbouring gaps add up to the least. The thinned list must equal that prediction,
 * including the order of the kept points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "SurveyMath.h"
#include "URownOkregu.h"
#include "UTestyGO.h"

namespace {
constexpr double kDeg = static_cast<double>(kPi) / 180;

TLstPkt Arc(const std::vector<double>& degrees, double r = 100) {
  TLstPkt pts;
  for (double d : degrees) {
    TPktXYZ p;
    p.No = std::to_string(pts.size());
    p.X = r * std::cos(d * kDeg), p.Y = r * std::sin(d * kDeg), p.Z = 0;
    p.Selected = true;
    pts.push_back(p);
  }
  return pts;
}

std::vector<std::string> Numbers(const TLstPkt& pts) {
  std::vector<std::string> out;
  for (const auto& p : pts) out.push_back(p.No);
  return out;
}

// The crowding rule written out plainly: recompute every sum, drop the first
// smallest, until the number is reached (applied to azimuth-sorted points).
std::vector<int> PlainCrowding(std::vector<double> a, int maxNumber) {
  std::vector<int> idx(a.size());
  for (size_t k = 0; k < a.size(); ++k) idx[k] = static_cast<int>(k);
  const double turn = 2 * static_cast<double>(kPi);
  // gap is the turn forward from p to q; equal azimuths give a full turn, so two points in one
  // place never count as crowded.
  auto gap = [&](double p, double q) { return q > p ? q - p : turn - (p - q); };
  // A negative maximum is treated as 0, which empties the list.
  while (static_cast<int>(idx.size()) > std::max(maxNumber, 0)) {
    const int n = static_cast<int>(idx.size());
    // 999 exceeds any sum of two gaps, which is at most two full turns.
    double best = 999;
    int at = 0;
    for (int k = 0; k < n; ++k) {
      // Neighbours wrap around, so the first and last azimuths are adjacent; a lone point scores 0
      // and goes when the maximum is 0.
      const double s = n == 1 ? 0 : gap(a[idx[(k + n - 1) % n]], a[idx[k]]) + gap(a[idx[k]], a[idx[(k + 1) % n]]);
      // Strict < keeps the first index on ties, and the tested code must break ties the same way.
      if (s < best) best = s, at = k;
    }
    idx.erase(idx.begin() + at);
  }
  return idx;
}

// The numbers the plain rule keeps of these points (sorted by fitted azimuth first).
std::vector<std::string> KeptByPlainRule(const TLstPkt& pts, int maxNumber) {
  long double A, B, C, D, X, Y, Z, R;
  TArrayDbl azi, dev;
  EXPECT_TRUE(FitCircle3D(pts, A, B, C, D, X, Y, Z, R, azi, dev, false, false));
  std::vector<int> order(pts.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  // stable_sort keeps the input order among equal azimuths.
  std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return azi[i] < azi[j]; });
  std::vector<double> sorted;
  for (int i : order) sorted.push_back(azi[i]);
  std::vector<std::string> kept;
  for (int k : PlainCrowding(sorted, maxNumber)) kept.push_back(pts[order[k]].No);
  return kept;
}
}  // namespace

TEST(Thinning, WithoutLimitsNothingIsRemoved) {
  TLstPkt pts = Arc({0, 10, 20, 200, 300});
  TestyGO.CheckAzimuthGaps(pts, 99999, 99999);
  EXPECT_EQ(pts.size(), 5u);
}

TEST(Thinning, KeepsTheWidestArcWithinTheSpread) {
  std::vector<double> deg;
  // The 100 points are 270/99 ≈ 2.73° apart; 36 gaps span about 98.2° and 37 gaps about 100.9°, so
  // at most 37 points fit within the 100° spread.
  for (int k = 0; k < 100; ++k) deg.push_back(k * 270.0 / 99);
  TLstPkt pts = Arc(deg);
  TestyGO.CheckAzimuthGaps(pts, 99999, 100 * kDeg);
  ASSERT_EQ(pts.size(), 37u);
  // 37 consecutive points.
  std::vector<int> kept;
  for (const auto& p : pts) kept.push_back(std::stoi(p.No));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept.back() - kept.front(), 36);
}

TEST(Thinning, DropsTheMostCrowdedPointsOneAtATime) {
  // Fitted azimuths are measured in the circle's own plane frame; compare
  // with the plain rule on the same azimuths.
  const std::vector<double> deg{0, 5, 7, 50, 90, 93, 180, 181, 250, 300};
  TLstPkt pts = Arc(deg);
  const std::vector<std::string> expected = KeptByPlainRule(pts, 6);
  TestyGO.CheckAzimuthGaps(pts, 6, 99999);
  EXPECT_EQ(Numbers(pts), expected);
  EXPECT_EQ(pts.size(), 6u);
}

TEST(Thinning, ZeroPointsAndEqualAzimuths) {
  TLstPkt pts = Arc({0, 90, 180, 270});
  TestyGO.CheckAzimuthGaps(pts, 0, 99999);
  EXPECT_TRUE(pts.empty());
  pts = Arc({0, 90, 180, 270, 180}, 100);
  pts[4].X *= 1.0;  // the same place twice: a full turn apart, not crowded
  TestyGO.CheckAzimuthGaps(pts, 4, 99999);
  EXPECT_EQ(pts.size(), 4u);
  // Points 2 and 4, both at 180°, both survive.
  EXPECT_EQ(std::count_if(pts.begin(), pts.end(), [](const TPktXYZ& p) { return p.No == "2" || p.No == "4"; }), 2);
  pts = Arc({0, 90, 180});
  TestyGO.CheckAzimuthGaps(pts, -5, 99999);
  EXPECT_TRUE(pts.empty()) << "a negative number stops at an empty list";
}

TEST(Thinning, LinkedCrowdingKeepsExactlyThePlainRulesPoints) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> angle(0, 360);
  for (int round = 0; round < 5; ++round) {
    std::vector<double> deg(300);
    // Rounding to quarter degrees allows 1440 values for 300 draws, so repeated azimuths are
    // likely.
    for (double& d : deg) d = std::round(angle(rng) * 4) / 4;  // repeated azimuths too
    TLstPkt pts = Arc(deg);
    const std::vector<std::string> expected = KeptByPlainRule(pts, 40);
    TestyGO.CheckAzimuthGaps(pts, 40, 99999);
    EXPECT_EQ(Numbers(pts), expected) << round;
  }
}
