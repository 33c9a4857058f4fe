#pragma once
// ARAY observation files read into coordinates of the local station system:
// polar computation of the sights with a distance, and placement of sights
// without distance on the planes fitted through their code groups.
#include <string>
#include <string_view>
#include <vector>

#include "UPlaneFitObs.h"
#include "UPlikPTS.h"

struct TArayObservation {
  int NoLn = 0;
  std::string Number;
  long double Hz = 0;
  long double V = 0;
  long double SlopeDist = 0;
  long double Constant = 0;
  std::string Code;
  long double HorizDist = 0;
  long double HeightDiff = 0;
  TPktXYZ Point;  // no coordinates while Point.No is empty
  std::string Line;
  bool Done = false;
  bool InFit = false;
};

// The reading rules of ARAY rows, which the GSI converter also checks every
// row it writes with, so that what it writes reads back.
// Fields 1 to 5 of an observation row: record number, point number, Hz and V
// (in AngleUnit as for ReadAray, to radians) and the slope distance. False
// when one does not read, or lies outside what an instrument measures.
bool ReadArayObservation(const std::string& Line, int AngleUnit, TArayObservation& O);
// The value of a "$$$" Const: row, 0 when empty; false when it does not read
// or lies outside the distances an instrument measures.
bool ReadArayConstant(const std::string& Text, long double& Constant);
// Text that stands as one field of a row: not empty, no blank, tab or other
// control character.
bool ArayFieldHolds(std::string_view Text);

// The surveyor's choice for one plane group: true when the plane in Fit is
// accepted (Fit holds the points with their switches and the fitted plane).
class IObsPlaneFitUI {
 public:
  virtual ~IObsPlaneFitUI() = default;
  virtual bool AcceptPlane(TObsPlaneFit& Fit) = 0;
};

class TObsbiegDK {
 public:
  // Reads the file into Doc (an undo step with its report) and computes it.
  // AngleUnit 0 DDD.MMSS, 1 decimal degrees, 2 gon. FromRec -1: every
  // record. False, with Error set, when reading or computing stopped.
  bool ReadAray(TPlikPTS& Doc, const std::string& FileName, int FromRec, int ToRec, const std::string& Station,
                int AngleUnit, IObsPlaneFitUI& PlaneUI, std::string& Error);
  // The same on the file's text (tests and benchmarks).
  bool ReadArayText(TPlikPTS& Doc, const std::string& Text, const std::string& Name, int FromRec, int ToRec,
                    const std::string& Station, int AngleUnit, IObsPlaneFitUI& PlaneUI, std::string& Error);

 private:
  bool ReadRows(TPlikPTS& Doc, const std::string& Text, int FromRec, int ToRec, int AngleUnit, std::string& Error);
  void Polar();
  void PlaneGroups(TPlikPTS& Doc, IObsPlaneFitUI& PlaneUI);
  void Results(TPlikPTS& Doc, const std::string& Name);
  std::vector<TArayObservation> obs_;
};

extern TObsbiegDK ObsbiegDK;
