#pragma once
// The hub fits as computations: a hub set (two circles measured one on each
// side of the joint, and two or four bolt points) or a single hub (one circle
// and the bolts) turned into the axis points TP and OE, the bearings and the
// deflections of a flange record, and the checks before storing. No Qt.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "UPunkty.h"
#include "Vec3.h"

// The hub's dimensions held by a hub dialog.
struct THubDimensions {
  long double Dia = 0, DiaRF = 0;  // DiaRF always equals Dia: a hub has no raised face
  long double Thc = 0;             // single fit: the typed thickness
  long double DesignThc = 0;       // single fit: the catalogue's or the special input's thickness
  long double HubLength = 0, PipeDia = 0;
  int NoBolt = 0;
  std::string ScriptAs;
  bool Valid = false, Special = false;
};

// Bearing about the circle centre, radial and plane deviation of one point
// (all 0 for a point not in use).
using THubDev = std::array<double, 3>;

struct THubCircle {
  int OnCount = 0;
  std::vector<THubDev> Dev;  // parallel to the circle's point list
  double MaxPlane = 0, MPlane = 0, MaxRad = 0, MRad = 0;
  double Spread = 0;  // 2 pi minus the largest gap between neighbouring bearings
  TVec3 Centre;
  long double R = 0, D = 0;
};

struct THubFitInput {
  TLstPkt Circle1, Circle2;  // Selected = ON; the single fit uses Circle1 only
  TLstPkt Bolts;
  THubDimensions Dims;
  long double Gap = 0;
  bool Mirror = false;
  // Texts of the design bearing edits, in degrees; empty: chosen by the fit.
  std::string DesignHzText, DesignVText;
};

struct THubFitResult {
  bool ResultValid = false;
  int FaceNumber = 1;
  THubDimensions Dims;  // the input's, with NoBolt set and a zero hub length (single: thickness) taken as 50
  THubCircle C1, C2;
  TVec3 Axis;        // unit direction from OE towards TP
  TVec3 Foot;        // the bolt centre projected onto the axis
  TVec3 Reference;   // set: midpoint of the circle centres; single: the expected bolt centre
  TVec3 CentreDiff;  // Foot - Reference
  TPktXYZ TPPoint, OEPoint;  // coordinates only
  long double HzAngle = 0, VAngle = 0, DesignHzBrg = 0, DesignVBrg = 0;
  long double HzDefl = 0, VDefl = 0, HzDeflDl = 0, VDeflDl = 0;
  long double NDefl = 0, EDefl = 0, NDeflDl = 0, EDeflDl = 0;
  // A design bearing the fit chose is written back into its edit as this text.
  std::optional<std::string> ChosenHzText, ChosenVText;
};

// The hub set fit: common axis from the two circle centres, hub of circle 1's
// side (or, mirrored, of circle 2's side).
THubFitResult CalculateHubFit(const THubFitInput& In);
// The single hub fit: axis from the plane of Circle1, turned towards the bolts.
THubFitResult FitSingleHub(const THubFitInput& In);

// A vertical hub: its design vertical bearing within 0.01 of +-90 degrees.
bool IsVerticalHub(long double DesignVBrg);

// What the checks before storing look at.
struct THubCheckInput {
  const THubFitResult* Fit = nullptr;
  bool Single = false;
  std::string Code1, Code2;  // set fit: the circle codes
  const TLstPkt* DocPoints = nullptr;
  const TLstFlange* DocFlanges = nullptr;
};

// Decides whether the hub may be stored and writes the findings into Memo.
// Interactive: a refusal is shown and every doubtful finding asked (any
// answer but Yes ends with false). TPNumber and OENumber are upper-cased and
// trimmed in place.
bool CheckHubFitInput(const THubCheckInput& In, std::string& TPNumber, std::string& OENumber, bool Interactive,
                      std::vector<std::string>& Memo);

// The numbers proposed from the bolt code: its first two characters
// (trimmed, upper-cased) and, for a mirrored hub, "M"; TP "F" + it, OE "B" + it.
struct THubNumbers {
  std::string Flange, TP, OE;
};
THubNumbers ProposeHubNumbers(const std::string& BoltCode, bool Mirror);
