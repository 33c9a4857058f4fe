#pragma once
// The circle fit of the circle fit dialog: 2D in one of three coordinate
// views or 3D, with fixed radius, offsets and the sign of plane deviations,
// and the store of centre, direction point and circle record with the
// "CIRCLE FIT" report. No Qt here.
#include <string>
#include <vector>

#include "UFitList.h"
#include "UObiekty.h"

// Fit types in the order of the dialog's choice.
enum TCircleType : int { ctNorth = 0, ctEast = 1, ctVertical = 2, ct3D = 3 };

// The texts of the dialog's number edits. Store upper-cases the point
// numbers in place, for the dialog to write back.
struct TCircleEdits {
  std::string CenterNo, DirectionNo, CircleNo;
};

class TCircleFitCalc {
 public:
  // Entry deviations: Dev[0] bearing (radians), Dev[1] radial, Dev[2] plane.
  TFitList List;
  int Type = ct3D;
  std::string FixedRadiusText, RadialOffsetText, PlaneOffsetText;
  TPktXYZ Picked;  // the reference-point finder's point; empty number: the default

  bool Valid = false;
  TFitStats PlaneStats, RadStats;
  double Spread = 0;  // radians of arc covered by the points in use
  TVec3 Normal;       // unit normal, oriented by the reference point
  long double PlaneD = 0;
  TVec3 Center;  // plane offset applied
  long double Radius = 0;  // radial offset subtracted
  long double RadialOffset = 0, PlaneOffset = 0, FixedRadius = 0;
  TPktXYZ RefPoint;

  // Refits from the list and the edit texts; "ERROR - circle fitting" when
  // the fit fails. Returns Valid.
  bool Fit();
  // The 2D view nearest to the plane of the points in use (from their own
  // normal in space, so a 2D view can be left); Type when there is none.
  int ProposedType() const;
  // "&Fit": checks and questions, then the store and the report in one undo
  // step. Refits first, so the stored values and the report agree. True
  // when the document was changed.
  bool Store(TPlikPTS& Doc, TCircleEdits& Edits);
  // The centre's code of a type: "N2D", "E2D", "V2D", "3D".
  static std::string TypeTag(int Type);
  void Clear();

 private:
  void Report(TPlikPTS& Doc, const std::string& CenterNo, const std::string& DirNo, const TVec3& DirPoint,
              bool Saved) const;
};

// The distinct circle codes of the points, in order of first occurrence.
std::vector<std::string> CircleCodes(const TLstPkt& Points);
