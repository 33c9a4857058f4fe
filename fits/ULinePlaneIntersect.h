#pragma once
// A fitted line meeting a fitted plane: the point with standard deviations
// propagated from the accuracies of both fits, and the angle between them.
#include <string>
#include <vector>

#include "UPlaneIntersect.h"

// The measured points of a line; Dev[i] holds the vector from entry i (in
// use) to its foot on the fitted line and its length; MaxDxyz and Mdxyz are
// the largest and the root mean square length over the entries in use.
struct TLineList : TFitList {
  double MaxDxyz = 0, Mdxyz = 0;
};

// I = P0 + d * ((Ps - P0) . n) / (n . d): line through P0 along d, plane
// through Ps with normal n.
TVec3 LinePlanePoint(const TVec3& P0, const TVec3& d, const TVec3& Ps, const TVec3& n);
// Partial derivatives of the three coordinates of that point by the twelve
// quantities P0, Ps, d, n (in this order, X, Y, Z each).
void LinePlaneJacobian(const TVec3& P0, const TVec3& d, const TVec3& Ps, const TVec3& n, long double J[3][12]);

class TLinePlaneIntersection {
 public:
  TPlaneList Plane;
  TLineList Line;
  // The plane as the iterative fit gives it, with its accuracies.
  TPlaneEq PlaneEq;
  long double mA = 0, mB = 0, mC = 0, PlaneM0 = 0;
  // The line: a point (its centroid) and the unit direction, with accuracies.
  double X0 = 0, Y0 = 0, Z0 = 0, U = 0, V = 0, W = 0;
  long double mU = 0, mV = 0, mW = 0, LineM0 = 0;
  TVec3 I, M;  // the intersection and its standard deviations
  bool Valid = false;

  // Fitted parameters, result, plane statistics, deviations and residuals to 0.
  void ClearResults();
  // Fits what has enough points and intersects. Returns the warning to show,
  // "" for none (also with too few points: the store says why).
  std::string Compute(long double AccuracyFactor);
  // The angle between line and plane, radians, 0 to pi/2.
  double Angle() const;
  // Adds the point and the report as one operation; with Replace the first
  // point of that number is removed first.
  void Store(TPlikPTS& Doc, const std::string& No, const std::string& Code, bool Replace) const;
};
