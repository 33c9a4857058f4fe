#pragma once
// Small helpers shared by the fits: finiteness of results and the
// scale-relative test that tells a real spread from round-off.
#include <cmath>
#include <initializer_list>

namespace numeric_detail {

inline bool AllFinite(std::initializer_list<long double> values) {
  for (long double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Relative size below which a spread counts as round-off of the coordinates.
constexpr long double kDegenerateRatio = 1e-14L;

// Direction from (X1, Y1) to (X2, Y2) from +X towards +Y, 0 up to but
// excluding 2*pi; -1 when the points coincide (as Azimuth of the survey
// helpers, without its extended-precision arctangent).
inline double FastAzimuth(double X1, double Y1, double X2, double Y2) {
  const double dx = X2 - X1, dy = Y2 - Y1;
  if (dx == 0 && dy == 0) return -1;
  double a = std::atan2(dy, dx);
  if (a < 0) a += 6.283185307179586;
  if (a >= 6.283185307179586) a = std::nextafter(6.283185307179586, 0.0);
  return a;
}

inline int SignOf(long double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace numeric_detail
