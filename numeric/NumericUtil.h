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

inline int SignOf(long double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace numeric_detail
