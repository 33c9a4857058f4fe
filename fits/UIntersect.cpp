/*
 * Finds where two lines in space, each given by two points, meet or pass closest, and formats the
 * result for a dialog and a report. IntersectLines3D normalises both directions and solves a
 * three-row, two-unknown least-squares system for the line parameters of the feet of the common
 * perpendicular, then returns their midpoint. IntersectTwoLines wraps that call and adds the
 * projected angles between the two point-to-point vectors. LineIntersectionLabels and
 * LineIntersectionReport only format a TLineIntersection that IntersectTwoLines produced.
 */
#include "UIntersect.h"

#include <cmath>

#include "UMNK.h"
#include "UMeasure.h"
#include "UOgolne.h"
#include "Vec3.h"

namespace {

// Unit direction from a to b, rounded to double as the hub fits expect;
// false for two points at one place.
bool UnitDirection(const TPktXYZ& a, const TPktXYZ& b, double d[3]) {
  // Differences and length are taken in long double; only the final unit components are rounded
  // back to double.
  const long double dx = static_cast<long double>(b.X) - a.X, dy = static_cast<long double>(b.Y) - a.Y,
                    dz = static_cast<long double>(b.Z) - a.Z;
  const long double len = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Zero length (both points at one place) fails; isfinite also rejects a NaN or overflowed
  // length, which the first test lets through.
  if (!(len != 0) || !std::isfinite(len)) return false;
  d[0] = static_cast<double>(dx / len);
  d[1] = static_cast<double>(dy / len);
  d[2] = static_cast<double>(dz / len);
  return true;
}

}  // namespace

bool IntersectLines3D(const TPktXYZ& A1, const TPktXYZ& B1, const TPktXYZ& A2, const TPktXYZ& B2, TPktXYZ& P,
                      double& Deflection) {
  // Outputs are reset first, so every false return below leaves P at the origin and Deflection at
  // 0.
  P.X = P.Y = P.Z = 0;
  Deflection = 0;
  double d1[3], d2[3];
  if (!UnitDirection(A1, B1, d1) || !UnitDirection(A2, B2, d2)) return false;
  // The comparison is exact, so directions that differ only in the last bits get past it and are
  // left to the solver and the finiteness check further down.
  const bool same = d1[0] == d2[0] && d1[1] == d2[1] && d1[2] == d2[2];
  const bool opposite = d1[0] == -d2[0] && d1[1] == -d2[1] && d1[2] == -d2[2];
  if (same || opposite) return false;

  // A1 + t1*d1 = A2 + t2*d2 in the least-squares sense: the feet of the
  // common perpendicular.
  const double a1[3] = {A1.X, A1.Y, A1.Z}, a2[3] = {A2.X, A2.Y, A2.Z};
  TMNK mnk;
  mnk.SetSize(3, 2);
  for (int k = 0; k < 3; ++k) {
    mnk.A(k, 0) = d1[k];
    mnk.A(k, 1) = -d2[k];
    mnk.L(k) = a2[k] - a1[k];
  }
  // A positive return from Solve counts as failure, and the outputs keep their reset values.
  if (mnk.Solve(false) > 0) return false;
  const double t1 = mnk.X[0], t2 = mnk.X[1];
  double q1[3], q2[3], p[3];
  for (int k = 0; k < 3; ++k) {
    q1[k] = a1[k] + t1 * d1[k];
    q2[k] = a2[k] + t2 * d2[k];
    p[k] = (q1[k] + q2[k]) / 2;
  }
  // The distance from the midpoint to one foot is half the gap between the lines; in the example
  // above it is 0.5.
  const double defl =
      std::sqrt((p[0] - q1[0]) * (p[0] - q1[0]) + (p[1] - q1[1]) * (p[1] - q1[1]) + (p[2] - q1[2]) * (p[2] - q1[2]));
  // Lines so nearly parallel that the feet run off to infinity give no point.
  if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) || !std::isfinite(defl)) return false;
  // Only the coordinates are written; P's other fields keep whatever the caller had in them.
  P.X = p[0], P.Y = p[1], P.Z = p[2];
  Deflection = defl;
  return true;
}

TLineIntersection IntersectTwoLines(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3, const TPktXYZ& P4) {
  TLineIntersection r;
  // IntersectLines3D writes straight into r, so on failure Point and Deflection are reset again;
  // Valid stays false and Angles keep their defaults.
  if (!IntersectLines3D(P1, P2, P3, P4, r.Point, r.Deflection)) {
    r.Point = TPktXYZ();
    r.Deflection = 0;
    return r;
  }
  // Angles use the raw point differences; neither is zero here, because IntersectLines3D has
  // already rejected coincident points.
  const TVec3 e1 = Of(P2) - Of(P1), e2 = Of(P4) - Of(P3);
  r.Angles = AnglesBetween(e1, e2);
  r.Valid = true;
  return r;
}

std::array<std::string, 4> LineIntersectionLabels(const TLineIntersection& R) {
  // An invalid result gives four empty strings, which callers write to blank their labels.
  if (!R.Valid) return {};
  const TPktXYZ& p = R.Point;
  return {"X= " + FloatToStrPrec(p.X) + "  Y= " + FloatToStrPrec(p.Y) + " Z= " + FloatToStrPrec(p.Z),
          "Deflection= " + FloatToStrPrec(R.Deflection),
          "Angles       3D= " + DegText(R.Angles.Space) + "    XY= " + DegText(R.Angles.XY),
          "[deg]        XZ= " + DegText(R.Angles.XZ) + "    YZ= " + DegText(R.Angles.YZ)};
}

std::vector<std::string> LineIntersectionReport(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3,
                                                const TPktXYZ& P4, const TPktXYZ& NewPoint,
                                                const TLineIntersection& R) {
  // Adapts PointToText's output parameter to a value that can go into the initializer list.
  auto line = [](const TPktXYZ& p) {
    std::string s;
    PointToText(p, s);
    return s;
  };
  return {"Line 1:",
          line(P1),
          line(P2),
          "Line 2:",
          line(P3),
          line(P4),
          "",
          "New point:",
          line(NewPoint),
          "Deflection: " + FloatToStrPrec(R.Deflection),
          "",
          "Angles       3D: " + DegText(R.Angles.Space) + "    XY: " + DegText(R.Angles.XY),
          "[deg]        XZ: " + DegText(R.Angles.XZ) + "    YZ: " + DegText(R.Angles.YZ)};
}
