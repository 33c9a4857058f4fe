#pragma once
// The cylinder fits of the three cylinder dialogs: from points on the
// surface, from two rings, and from two rings that give the start axis of a
// fit to a final list. Each stores the two outermost projections on the
// axis as "CYL_CNT" points with its report. No Qt here.
#include <functional>
#include <string>

#include "UFitList.h"

struct TCylinderEdits {
  std::string Center1, Center2;
};

// Entry deviations of every list: Dev[0] radial (distance from the axis
// minus the radius).
class TCylinderCalcBase {
 public:
  bool Valid = false;
  double Radius = 0;
  TVec3 AxisPoint, AxisDir;  // AxisDir of unit length
  TEndPoints Ends;

  // Empties one list; the cylinder is then no longer valid.
  void ClearList(TFitList& L, TFitStats& Stats) {
    L.Clear();
    Stats = {};
    Valid = false;
  }

 protected:
  // Takes the global CylinderFit's result and its deviations for the
  // entries in use of L.
  void TakeAxis();
  static void TakeDeviations(TFitList& L, const std::vector<double>& Dev, TFitStats& Stats);
  // The checks from the fit's result on, the store and the report, for the
  // already checked point counts.
  bool StoreAxis(TPlikPTS& Doc, TCylinderEdits& E, const std::string& Caption,
                 const std::function<void(TPlikPTS&)>& Report);
  // The two rings' entries in use (at least 3 each) as one cylinder, with
  // their deviations; the cylinder stays in the global CylinderFit.
  static bool FitRings(TFitList& L1, TFitList& L2, TFitStats& S1, TFitStats& S2, const TLstPkt& Used1,
                       const TLstPkt& Used2);
  // "At least 5 points needed." and the question below 8 points.
  static bool CheckFinalCount(int Used);
  void ReportTable(TPlikPTS& Doc, const TFitList& L) const;
  static void ReportStats(TPlikPTS& Doc, const TFitStats& S);
  void ReportRadius(TPlikPTS& Doc) const;
  void ReportCentres(TPlikPTS& Doc, const std::string& No1, const std::string& No2) const;
};

// Flexible cylinder: free radius and axis from the points alone.
class TCylinderFitCalc : public TCylinderCalcBase {
 public:
  TFitList List;
  TFitStats Stats;
  bool Fit();
  bool Store(TPlikPTS& Doc, TCylinderEdits& E);
  void Clear();
};

// One cylinder through two rings of points.
class TCylinderFit2CirclesCalc : public TCylinderCalcBase {
 public:
  TFitList List1, List2;
  TFitStats Stats1, Stats2;
  bool Fit();
  bool Store(TPlikPTS& Doc, TCylinderEdits& E);
};

// Two rings give the start axis; the final list gives the cylinder.
class TCylinderFitCombinedCalc : public TCylinderCalcBase {
 public:
  TFitList List1, List2, List3;
  TFitStats Stats1, Stats2, Stats3;
  bool Fit();
  bool Store(TPlikPTS& Doc, TCylinderEdits& E);
};
