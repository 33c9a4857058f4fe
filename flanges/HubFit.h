#pragma once
// The hub set fit: two measured circles of a hub connection and two or four
// bolt points give the common axis, the face centre of one hub at the joint
// (TP), a point one hub length behind it (OE), the bearings with their
// deflections from the design bearings, and every point's residuals.
#include <optional>
#include <string>
#include <vector>

#include "FlangeFit.h"

// The hub's dimensions held by a hub dialog.
struct HubDimensions {
  long double Dia = 0, DiaRF = 0, Thc = 0, HubLength = 0, PipeDia = 0;
  long double DesignThc = 0;  // single fit: the catalogue's or the special input's thickness
  int NoBolt = 0;
  std::string ScriptAs;
  bool Valid = false, Special = false;
};

// Two points with their distance (the pairs of bolt points).
struct TOdl {
  TPktXYZ P1, P2;
  double Dist = 0;
};

struct THubFitInput {
  TLstPkt Circle1, Circle2;  // Selected = ON
  TLstPkt Bolts;
  HubDimensions Dims;
  long double Gap = 0;
  bool Mirror = false;
  std::optional<long double> DesignHzDeg, DesignVDeg;  // none: chosen by the fit
};

struct THubCircle {
  int OnCount = 0;
  std::vector<TFaceResidual> Residuals;  // parallel to the circle's points; OFF points zero
  TCircleStats Stats;
  TVec3 Centre;
  long double R = 0, D = 0;
};

struct THubFitResult {
  bool ResultValid = false;
  THubCircle Circle[2];
  TVec3 Axis, Mid, Foot, CentreDiff;
  TPktXYZ TPPoint, OEPoint;
  long double HubLength = 0;  // as used (50 when the dimensions give 0)
  TAxisDeflections Bearings;  // calculated and design bearings
  long double HzDefl = 0, VDefl = 0, HzDeflDl = 0, VDeflDl = 0, NDefl = 0, EDefl = 0, NDeflDl = 0, EDeflDl = 0;
  bool DesignHzProposed = false, DesignVProposed = false;
  int NoBolt = 0;
  int FaceNumber = 1;
  std::string Warning;  // a warning box the fit asks for (a list beyond the solver)
};

// A fit that stops (no result) returns every value cleared: no residual,
// statistic or centre of a fit that did not complete.
THubFitResult CalculateHubFit(const THubFitInput& In);
// The single hub fit: one circle (Circle1) and the bolts; the axis from the
// circle's plane turned towards the bolts. Mid holds the expected bolt centre.
THubFitResult CalculateSingleHubFit(const THubFitInput& In);

// Bolt pairs by falling distance; for four bolts the first two are the diagonals.
std::vector<TOdl> BoltPairs(const TLstPkt& Bolts);
