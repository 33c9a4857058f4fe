#pragma once
// The plane fit of the plane fit dialog: the plane of the points in use with
// the sign of its deviations, levelling a point file on it ("PLANE FIT AND
// ROTATE (LEVEL)") and storing it as a plane record with centre and
// direction points ("PLANE FIT AND REMEMBER"). No Qt here.
#include <string>

#include "UFitList.h"

struct TPlaneEdits {
  std::string PlaneNo, CenterNo, DirectionNo;
};

class TPlaneFitCalc {
 public:
  // Entry deviations: Dev[0] dPlane.
  TFitList List;
  std::string PlaneOffsetText;
  TPktXYZ Picked;  // the reference-point finder's point; empty number: the default

  bool Valid = false;
  TFitStats Stats;
  TVec3 Normal;  // unit, oriented by the reference point
  long double D = 0;
  TVec3 Centroid;
  TVec3 Center;  // centroid moved along the normal by the plane offset
  long double AngleZ = 0, AngleY = 0;
  TPktXYZ RefPoint;

  // Refits; "At least 3 points needed." and "ERROR - plane fitting" while
  // their cause remains. Returns Valid.
  bool Fit();
  // Largest distance between two points in use (only a store needs it).
  long double MaxPointDistance() const;
  // "&Fit plane and rotate": turns every point (or only the selected ones)
  // so that the plane becomes level with Z 0 at the centre. True when the
  // document was changed.
  bool Rotate(TPlikPTS& Doc, bool OnlySelected);
  // "Fit plane and remember". Upper-cases the point numbers in place.
  bool Remember(TPlikPTS& Doc, TPlaneEdits& Edits);
  void Clear();

 private:
  void LogPointsAndReference(TPlikPTS& Doc) const;
};
