#pragma once
// Thinning of dense face measurements before a flange fit: the points of
// the widest arc within a spread limit are kept, then the most crowded
// points are dropped until a given number remains.
#include "UPunkty.h"

class TTestyGO {
 public:
  // MaxSpread in radians. Points are removed in place; the survivors keep
  // their records and are left in order of their azimuth about the fitted
  // circle. A failed circle fit leaves the list as it is.
  void CheckAzimuthGaps(TLstPkt& Points, int MaxNumber, double MaxSpread) const;
};

extern TTestyGO TestyGO;
