/*
 * Tests TNTransDK::ApproxOrientation, which pairs source and target points by equal keys and moves
 * each source point in place by a rigid motion. Clouds are built with Random, displaced by a known
 * rotation and shift with Moved, fitted through Fit and compared point by point with Worst;
 * failures must return false and leave the source unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "NumericTestUtil.h"
#include "UNTrans.h"

namespace {

using LD = long double;

// Parallel arrays: Add keeps keys and coordinates at equal length, and index i is one point.
struct Cloud {
  std::vector<int> keys;
  std::vector<LD> x, y, z;
  void Add(int key, LD px, LD py, LD pz) {
    keys.push_back(key);
    x.push_back(px);
    y.push_back(py);
    z.push_back(pz);
  }
  std::size_t Size() const { return keys.size(); }
};

// Rotation by angles about X, Y, Z (applied Z last) and a shift.
Cloud Moved(const Cloud& c, double ax, double ay, double az, LD sx, LD sy, LD sz) {
  // R is read row-major: row r is R[3r..3r+2], giving p' = R p + s.
  LD R[9];
  RotationXYZ(ax, ay, az, R);
  Cloud m;
  for (std::size_t i = 0; i < c.Size(); ++i)
    m.Add(c.keys[i], R[0] * c.x[i] + R[1] * c.y[i] + R[2] * c.z[i] + sx,
          R[3] * c.x[i] + R[4] * c.y[i] + R[5] * c.z[i] + sy, R[6] * c.x[i] + R[7] * c.y[i] + R[8] * c.z[i] + sz);
  return m;
}

Cloud Random(int n, bool flat, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> d(-10, 10);
  Cloud c;
  // Coordinates are uniform in [-10, 10); flat puts each z at 0, so the figure is planar.
  for (int i = 0; i < n; ++i) c.Add(i, d(rng), d(rng), flat ? 0.0 : d(rng));
  return c;
}

bool Fit(Cloud& source, const Cloud& target) {
  return TNTransDK::ApproxOrientation(source.keys, source.x, source.y, source.z, target.keys, target.x,
                                      target.y, target.z);
}

// Pairs points by index, not key, so both clouds must list the same points in the same order.
double Worst(const Cloud& a, const Cloud& b) {
  double w = 0;
  for (std::size_t i = 0; i < a.Size(); ++i)
    w = std::max(w, static_cast<double>(std::hypot(a.x[i] - b.x[i], a.y[i] - b.y[i], a.z[i] - b.z[i])));
  return w;
}

}  // namespace

TEST(NTransApprox, RigidFitRecoversAnyRotation) {
  struct Case {
    const char* what;
    int n;
    bool flat;
    double ax, ay, az;
  };
  const Case cases[] = {
      {"quarter turn about the vertical", 12, false, 0, 0, M_PI / 2},
      {"half turn, tilted", 20, false, 0.7, -1.1, M_PI},
      {"flat figure, turned over", 15, true, 2.5, 0.4, -2.0},
      {"four points", 4, false, -0.3, 0.5, 1.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seed 11 for every case, so only n and flatness differ between figures.
    const Cloud original = Random(c.n, c.flat, 11);
    const Cloud target = Moved(original, c.ax, c.ay, c.az, 1000, -250, 30);
    Cloud source = original;
    ASSERT_TRUE(Fit(source, target));
    EXPECT_LT(Worst(source, target), 1e-9);
  }
}

TEST(NTransApprox, ThreePointsAreDampedButLandClose) {
  // Exactly three matched points keep the 0.01 damping in every pass; the
  // fit still lands within a small fraction of the figure's size.
  const Cloud original = Random(3, false, 5);
  const Cloud target = Moved(original, 0.2, 0.3, 2.0, 5, 6, 7);
  Cloud source = original;
  ASSERT_TRUE(Fit(source, target));
  EXPECT_LT(Worst(source, target), 1e-3);
}

TEST(NTransApprox, UnmatchedPointsMoveWithTheFitAndNoiseKeepsTheFigure) {
  Cloud original = Random(10, false, 3);
  Cloud target = Moved(original, 0.1, -0.4, 1.2, 3, 2, 1);
  std::mt19937 rng(4);
  std::normal_distribution<double> noise(0, 0.002);
  // Noise with sigma 0.002 on x of the targets only.
  for (std::size_t i = 0; i < target.Size(); ++i) target.x[i] += noise(rng);
  original.Add(99, 1, 2, 3);  // no partner
  const Cloud expected = Moved(original, 0.1, -0.4, 1.2, 3, 2, 1);
  Cloud source = original;
  ASSERT_TRUE(Fit(source, target));
  // Index 10 is the unpartnered point; it must end within 0.01 of where the exact motion puts it.
  EXPECT_LT(Worst(source, expected), 0.01);
  // Rigid: distances inside the figure are kept.
  const double before = std::hypot(original.x[0] - original.x[10], original.y[0] - original.y[10],
                                   original.z[0] - original.z[10]);
  const double after =
      std::hypot(source.x[0] - source.x[10], source.y[0] - source.y[10], source.z[0] - source.z[10]);
  EXPECT_NEAR(after, before, 1e-6);
}

TEST(NTransApprox, FailsAndLeavesTheSourceAlone) {
  const Cloud original = Random(6, false, 9);
  Cloud target = Moved(original, 0, 0, 1, 1, 1, 1);
  // Only two names match.
  for (std::size_t i = 2; i < target.Size(); ++i) target.keys[i] = 100 + static_cast<int>(i);
  Cloud source = original;
  EXPECT_FALSE(Fit(source, target));
  EXPECT_EQ(source.x, original.x);
  EXPECT_EQ(source.z, original.z);
  // All matched points on one spot.
  Cloud same;
  for (int i = 0; i < 4; ++i) same.Add(i, 2, 3, 4);
  Cloud s2 = same;
  // Turning four copies of (2, 3, 4) about z by 1 radian keeps them on one spot, so the target is
  // degenerate too.
  EXPECT_FALSE(Fit(s2, Moved(same, 0, 0, 1, 0, 0, 0)));
  EXPECT_EQ(s2.x, same.x);
}
