#pragma once
// Planes fitted to measured point lists and intersected: three planes in a
// point, two planes in a line (the two ends of the stretch the measured
// points cover), each with standard deviations from a simultaneous
// adjustment of the planes and the result.
#include <string>
#include <vector>

#include "UFitList.h"
#include "UPlikPTS.h"
#include "UPunkty.h"
#include "Vec3.h"

// The point list of one plane; Dev[i][0] is each entry's deviation from the
// fitted plane (0 for entries not in use), MaxDz and Mdz the largest absolute
// deviation and the root mean square deviation of the entries in use.
struct TPlaneList : TFitList {
  double MaxDz = 0, Mdz = 0;

  // Deviations set to 0, one per entry.
  void ZeroDeviations() { Dev.assign(Points.size(), TDevRow{}); }
};

// A*x + B*y + C*z + D = 0 with (A, B, C) of unit length, through (Xs, Ys, Zs).
struct TPlaneEq {
  long double A = 0, B = 0, C = 0, D = 0, Xs = 0, Ys = 0, Zs = 0;
  TVec3 Normal() const { return {A, B, C}; }
};

// dz = -(A*x + B*y + C*z + D) / |(A, B, C)| of every entry in use, with the
// largest |dz| and the root mean square over the entries in use.
void PlaneDeviations(TPlaneList& L, const TPlaneEq& P);

// Report lines: the table of a list's entries in use with their deviations.
void AppendPlaneTable(std::vector<std::string>& Log, const TPlaneList& L);
// "Standard deviations:" and the mx/my/mz lines, closed by an empty line.
void AppendStdDeviations(std::vector<std::string>& Log, const TVec3& M, bool BlankAfterTitle);

// The point where three planes meet.
class TThreePlanesIntersection {
 public:
  TPlaneList Lists[3];
  TPlaneEq Planes[3];
  TVec3 X;  // the intersection
  TVec3 M;  // its standard deviations
  bool Valid = false;

  // Parameters, result and deviations to 0 (statistics stay), no result.
  void ClearResults();
  // Fits the three planes and intersects them. Returns the warning to show,
  // "" for none (also when a list is empty or a solution fails).
  std::string Compute();
  // Adds the intersection point and its report to the document, as one
  // operation; needs a result.
  void Store(TPlikPTS& Doc, const std::string& No, const std::string& Code) const;
};

// The line where two planes meet, given by two points on it.
class TTwoPlanesIntersection {
 public:
  TPlaneList Lists[2];
  TPlaneEq Planes[2];
  TVec3 Q1, Q2;  // the first and the second point
  TVec3 M1, M2;  // their standard deviations
  bool Valid = false;

  void ClearResults();
  std::string Compute();
  // The angle between the two planes' normals, radians, 0 to pi.
  double Angle() const;
  void Store(TPlikPTS& Doc, const std::string& No1, const std::string& Code1, const std::string& No2,
             const std::string& Code2) const;
};
