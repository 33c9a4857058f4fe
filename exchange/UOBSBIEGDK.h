#pragma once
// ARAY observation files read into coordinates of the local station system:
// polar computation of the sights with a distance, and placement of sights
// without distance on the planes fitted through their code groups.
#include <string>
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
