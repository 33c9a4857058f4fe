/*
 * Fits a straight line in space through the centroid of the points. ApproximateLine3D gets a start
 * direction from the offsets of the points to the centroid, all turned to one side of the line.
 * FitLine3D then keeps the centroid fixed and corrects only the direction in twenty least-squares
 * passes under a unit-length condition, reporting accuracies.
 */
#include "URownProstej.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "NumericUtil.h"
#include "UMNK.h"
#include "Vec3.h"

using numeric_detail::AllFinite;
using numeric_detail::SignOf;

namespace {
// Axes on which |v| is at least as large as on both others.
bool IsLargestAxis(const TVec3& v, int k) {
  // Ties make more than one axis largest; for example, (1, −1, 0) counts on both axes 0 and 1.
  const long double a = std::fabs(v[k]);
  for (int j = 0; j < 3; ++j)
    if (std::fabs(v[j]) > a) return false;
  return true;
}
}  // namespace

bool ApproximateLine3D(const TLstPkt& Points, double& U, double& V, double& W, double& X0, double& Y0, double& Z0) {
  const size_t n = Points.size();
  if (n < 2) return false;
  long double sx = 0, sy = 0, sz = 0;
  for (const auto& p : Points) sx += p.X, sy += p.Y, sz += p.Z;
  const long double cx = sx / n, cy = sy / n, cz = sz / n;
  std::vector<long double> dist(n);
  // The largest centroid coordinate sets the round-off scale for the one-spot test below.
  long double scale = std::fmax(std::fabs(cx), std::fmax(std::fabs(cy), std::fabs(cz)));
  for (size_t i = 0; i < n; ++i) {
    const long double dx = Points[i].X - cx, dy = Points[i].Y - cy, dz = Points[i].Z - cz;
    dist[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist[a] > dist[b]; });
  // Points in one spot (to round-off of their coordinates) give no direction.
  if (!(dist[order[0]] > 1e-12L * scale) || !(dist[order[0]] > 0)) return false;
  auto unitTo = [&](size_t i) {
    const long double r = dist[i];
    TVec3 d{(Points[i].X - cx) / r, (Points[i].Y - cy) / r, (Points[i].Z - cz) / r};
    // A point on the centroid gives a zero vector in place of the division's result.
    if (r == 0) d = TVec3{};
    return d;
  };
  const TVec3 d1 = unitTo(order[0]), d2 = unitTo(order[1]);
  int s = 1;
  for (int k = 0; k < 3; ++k)
    if (IsLargestAxis(d1, k) && SignOf(d1[k]) != SignOf(d2[k])) s = -1;
  TVec3 u{d1.X + s * d2.X, d1.Y + s * d2.Y, d1.Z + s * d2.Z};
  const long double lu = Len(u);
  if (!(lu > 0)) return false;
  u = TVec3{u.X / lu, u.Y / lu, u.Z / lu};
  int k = 0;
  for (int j = 1; j < 3; ++j)
    if (std::fabs(u[j]) >= std::fabs(u[k])) k = j;
  const int sigma = SignOf(u[k]);
  TVec3 S;
  long double sumR = 0;
  for (size_t idx : order) {
    const long double r = dist[idx];
    if (r == 0) continue;
    const TVec3 d{Points[idx].X - cx, Points[idx].Y - cy, Points[idx].Z - cz};
    // Each offset is turned to u's side on axis k before summing, so points at both ends add up
    // instead of cancelling, and longer offsets weigh more.
    const int sense = (SignOf(d[k] / r) == sigma) ? 1 : -1;
    S.X += sense * d.X, S.Y += sense * d.Y, S.Z += sense * d.Z;
    sumR += r;
  }
  TVec3 dir{S.X / sumR, S.Y / sumR, S.Z / sumR};
  const long double ld = Len(dir);
  if (!(ld > 0)) return false;
  dir = TVec3{dir.X / ld, dir.Y / ld, dir.Z / ld};
  if (!AllFinite({dir.X, dir.Y, dir.Z, cx, cy, cz})) return false;
  U = static_cast<double>(dir.X), V = static_cast<double>(dir.Y), W = static_cast<double>(dir.Z);
  X0 = static_cast<double>(cx), Y0 = static_cast<double>(cy), Z0 = static_cast<double>(cz);
  return true;
}

bool FitLine3D(const TLstPkt& Points, double& U, double& V, double& W, double& X0, double& Y0, double& Z0,
               long double& mU, long double& mV, long double& mW, long double& m0, long double AccuracyFactor) {
  const int n = static_cast<int>(Points.size());
  if (n < 2) return false;
  double u0, v0, w0, x0, y0, z0;
  if (!ApproximateLine3D(Points, u0, v0, w0, x0, y0, z0)) return false;
  // The centroid is written out at once and stays fixed through the passes, so it is set even when
  // a later pass fails.
  X0 = x0, Y0 = y0, Z0 = z0;
  TVec3 u{u0, v0, w0};
  TMNK m;
  if (!m.SetSize(4 * n, 3)) return false;
  // Offsets from the centroid and their lengths do not change between passes.
  std::vector<TVec3> offs(n);
  std::vector<long double> lens(n);
  for (int i = 0; i < n; ++i) {
    offs[i] = TVec3{Points[i].X - static_cast<long double>(x0), Points[i].Y - static_cast<long double>(y0),
                   Points[i].Z - static_cast<long double>(z0)};
    lens[i] = Len(offs[i]);
  }
  for (int pass = 0; pass < 20; ++pass) {
    int row = 0;
    const double c0 = static_cast<double>(2 * u.X), c1 = static_cast<double>(2 * u.Y),
                 c2 = static_cast<double>(2 * u.Z);
    const double lUnit = static_cast<double>(1 - (u.X * u.X + u.Y * u.Y + u.Z * u.Z));
    bool largest[3];
    for (int k = 0; k < 3; ++k) largest[k] = IsLargestAxis(u, k);
    for (int i = 0; i < n; ++i) {
      const auto& p = Points[i];
      const TVec3& d = offs[i];
      // t is the point's signed distance along the line: its offset length, negated when the
      // offset lies against u on u's largest axis. Offset (−3, 0.4, 0) with u = (1, 0, 0) gives t
      // ≈ −3.027.
      long double t = lens[i];
      for (int k = 0; k < 3; ++k)
        if (largest[k] && SignOf(d[k]) != SignOf(u[k])) {
          t = -t;
          break;
        }
      const double td = static_cast<double>(t);
      // Three rows per point model point = centroid + t·u with t held fixed, so the unknowns are
      // the corrections to u. The fourth row is the unit-length condition, hence 4n rows.
      double* r = m.ARow(row);
      r[0] = td, r[1] = 0, r[2] = 0;
      m.L(row++) = static_cast<double>(p.X - (t * u.X + x0));
      r = m.ARow(row);
      r[0] = 0, r[1] = td, r[2] = 0;
      m.L(row++) = static_cast<double>(p.Y - (t * u.Y + y0));
      r = m.ARow(row);
      r[0] = 0, r[1] = 0, r[2] = td;
      m.L(row++) = static_cast<double>(p.Z - (t * u.Z + z0));
      r = m.ARow(row);
      r[0] = c0, r[1] = c1, r[2] = c2;
      m.L(row++) = lUnit;
    }
    if (m.Solve(true) != 0) return false;
    u.X += m.X[0], u.Y += m.X[1], u.Z += m.X[2];
  }
  const long double F = AccuracyFactor, N = Len(u), N3 = N * N * N;
  // Accuracies are formed as in the plane fit: MX times F times the clamped root of (N² − u²)/N³
  // per component, and m0 is F·Sigma0 over the root of n.
  const long double mu = F * m.MX[0] * std::sqrt(std::fmax(0.0L, (N * N - u.X * u.X) / N3));
  const long double mv = F * m.MX[1] * std::sqrt(std::fmax(0.0L, (N * N - u.Y * u.Y) / N3));
  const long double mw = F * m.MX[2] * std::sqrt(std::fmax(0.0L, (N * N - u.Z * u.Z) / N3));
  const long double s0 = F * m.Sigma0 / std::sqrt(static_cast<long double>(n));
  const long double ru = u.X / N, rv = u.Y / N, rw = u.Z / N;
  if (!AllFinite({mu, mv, mw, s0, ru, rv, rw})) return false;
  U = static_cast<double>(ru), V = static_cast<double>(rv), W = static_cast<double>(rw);
  mU = mu, mV = mv, mW = mw, m0 = s0;
  return true;
}
