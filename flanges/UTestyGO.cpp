#include "UTestyGO.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "SurveyMath.h"
#include "URownOkregu.h"

TTestyGO TestyGO;

namespace {
// Forward gap from azimuth p to azimuth q; equal azimuths are a full turn apart.
double Gap(double p, double q) { return q > p ? q - p : 2 * static_cast<double>(kPi) - (p - q); }
double Forward(double from, double to) {
  double d = to - from;
  if (d < 0) d += 2 * static_cast<double>(kPi);
  return d;
}
}  // namespace

void TTestyGO::CheckAzimuthGaps(TLstPkt& Points, int MaxNumber, double MaxSpread) const {
  long double A, B, C, D, X, Y, Z, R;
  TArrayDbl azi, dev;
  if (!FitCircle3D(Points, A, B, C, D, X, Y, Z, R, azi, dev, false, false)) return;
  const int n = static_cast<int>(Points.size());

  // Ascending azimuth; equal azimuths keep their order (as the exchange sort
  // of strictly greater neighbours does).
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return azi[i] < azi[j]; });
  std::vector<double> a(n);
  TLstPkt sorted;
  sorted.reserve(n);
  for (int k = 0; k < n; ++k) a[k] = azi[order[k]], sorted.push_back(std::move(Points[order[k]]));

  // The widest arc, between two points, shorter than the spread limit. For
  // every pair both arcs are tested in the fixed order, so that ties keep
  // the first arc found.
  double best = 0;
  int start = 0, end = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double back = Forward(a[j], a[i]);  // from j forward to i
      if (back < MaxSpread && back > best) best = back, start = j, end = i;
      const double fwd = a[j] - a[i];  // from i forward to j (sorted: never negative)
      if (fwd < MaxSpread && fwd > best) best = fwd, start = i, end = j;
    }
  const double s = a[start], e = a[end];
  std::vector<int> kept;
  kept.reserve(n);
  for (int k = 0; k < n; ++k) {
    const bool in = s < e ? (s <= a[k] && a[k] <= e) : (a[k] >= s || a[k] <= e);
    if (in) kept.push_back(k);
  }

  // Crowding: repeatedly drop the point whose two neighbouring gaps sum
  // least (the first such position on ties). Neighbours are linked so each
  // removal costs a logarithm instead of a pass over the list.
  const int m = static_cast<int>(kept.size());
  std::vector<int> prev(m), next(m);
  std::vector<double> sum(m);
  for (int k = 0; k < m; ++k) prev[k] = (k + m - 1) % m, next[k] = (k + 1) % m;
  auto az = [&](int k) { return a[kept[k]]; };
  auto sumOf = [&](int k, int remaining) {
    return remaining == 1 ? 0.0 : Gap(az(prev[k]), az(k)) + Gap(az(k), az(next[k]));
  };
  std::set<std::pair<double, int>> bySum;
  for (int k = 0; k < m; ++k) bySum.insert({sum[k] = sumOf(k, m), k});
  std::vector<bool> alive(m, true);
  int remaining = m;
  const int limit = std::max(MaxNumber, 0);
  while (remaining > limit) {
    const int k = bySum.begin()->second;
    bySum.erase(bySum.begin());
    alive[k] = false;
    --remaining;
    if (remaining == 0) break;
    const int p = prev[k], q = next[k];
    next[p] = q, prev[q] = p;
    for (int t : {p, q}) {
      bySum.erase({sum[t], t});
      bySum.insert({sum[t] = sumOf(t, remaining), t});
    }
  }

  TLstPkt out;
  out.reserve(remaining);
  for (int k = 0; k < m; ++k)
    if (alive[k]) out.push_back(std::move(sorted[kept[k]]));
  Points.swap(out);
}
