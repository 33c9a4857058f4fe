/*
 * Fits a plane through the switched-on points of one group and measures each point's signed
 * distance from it. Reset clears the results and sizes Dz to the points. FitPlane needs at least
 * three switched-on points and gets the plane from FitPlaneByMoments. Toggle flips one point's
 * switch and ignores an index out of range.
 */
#include "UPlaneFitObs.h"

#include <cmath>

#include "URownPlaszcz.h"

const char* const kPlaneFitTooFew = "At least 3 points needed.";
const char* const kPlaneFitError = "ERROR - plane fitting";
const char* const kPlaneFitNotPossible = "Plane Fit not possible.";

void TObsPlaneFit::Reset() {
  Dz.assign(Points.size(), 0.0);
  UsedCount = 0;
  MaxDz = 0;
  Mdz = 0;
  Fitted = false;
}

TObsPlaneFit::TStatus TObsPlaneFit::FitPlane() {
  // Cleared first, so every failing return leaves the fit marked as not fitted.
  Fitted = false;
  if (Dz.size() != Points.size()) Dz.assign(Points.size(), 0.0);
  TLstPkt on;
  CopyPoints(Points, on, true, false);
  UsedCount = static_cast<int>(on.size());
  if (on.size() < 3) return TooFewPoints;
  if (!FitPlaneByMoments(on, A, B, C, D, Xc, Yc, Zc)) return FitFailed;
  const long double norm = std::sqrt(A * A + B * B + C * C);
  MaxDz = 0;
  long double sum = 0;
  // Dz of switched-off points is not rewritten here.
  for (size_t i = 0; i < Points.size(); ++i) {
    const TPktXYZ& p = Points[i];
    if (!p.Selected) continue;
    // The distance is normalised by the normal's length. With A = B = 0, C = 1 and D = 2, a point
    // at z = -1.5 gets dz = -0.5.
    const long double dz = -(A * p.X + B * p.Y + C * p.Z + D) / norm;
    Dz[i] = static_cast<double>(dz);
    if (std::fabs(dz) > MaxDz) MaxDz = static_cast<double>(std::fabs(dz));
    sum += dz * dz;
  }
  // Mdz is the RMS of dz over UsedCount.
  Mdz = static_cast<double>(std::sqrt(sum / UsedCount));
  Fitted = true;
  return Ok;
}

void TObsPlaneFit::Toggle(int index) {
  if (index < 0 || index >= static_cast<int>(Points.size())) return;
  Points[static_cast<size_t>(index)].Selected = !Points[static_cast<size_t>(index)].Selected;
}
