#pragma once
// The plane through the switched-on points of an observation group, with
// each point's signed distance from it.
#include <vector>

#include "UPunkty.h"

class TObsPlaneFit {
 public:
  enum TStatus { Ok, TooFewPoints, FitFailed };

  TLstPkt Points;  // Selected: the point is switched on
  std::vector<double> Dz;
  int UsedCount = 0;
  double MaxDz = 0;
  double Mdz = 0;
  long double A = 0, B = 0, C = 0, D = 0;
  long double Xc = 0, Yc = 0, Zc = 0;
  bool Fitted = false;

  void Reset();
  TStatus FitPlane();
  void Toggle(int index);
};

// Messages of the plane-fit dialog.
extern const char* const kPlaneFitTooFew;       // "At least 3 points needed."
extern const char* const kPlaneFitError;        // "ERROR - plane fitting"
extern const char* const kPlaneFitNotPossible;  // "Plane Fit not possible."
