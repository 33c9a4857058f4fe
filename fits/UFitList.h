#pragma once
// The point lists of the fit dialogs and what every fit dialog shares around
// them: filling a list from a document, switching entries on and off,
// statistics, the sign of plane deviations, the end points of an axis, the
// questions before a store and the report's table lines. No Qt here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "UMNK.h"
#include "UPlikPTS.h"
#include "UPunkty.h"
#include "Vec3.h"

// Up to four deviations of one list entry (which ones is the dialog's
// business: dPlane; bearing, radial, plane; radial; dx, dy, dz, dxyz).
using TDevRow = std::array<double, 4>;

// Copies of document points; an entry's Selected flag means "in use".
// Entries not in use stay in the list but take no part in a fit.
struct TFitList {
  TLstPkt Points;
  std::vector<TDevRow> Dev;  // one per entry, in list order; written only by a successful fit
  int Used = 0;              // entries in use at the last fit (also a failed one)

  int Count() const { return static_cast<int>(Points.size()); }
  // True when a number of Add equals the number of an entry already listed.
  bool HasDuplicateNumbers(const TLstPkt& Add) const;
  // Appends, sorts by the point window's sort mode (0 keeps the order) and
  // sizes the deviations to the list.
  void Append(const TLstPkt& Add, int SortMode);
  // Both false (and nothing changes) for an index outside the list.
  bool Toggle(int Index);
  bool Remove(int Index);
  void Clear();
  // Copies of the entries in use, in list order; sets Used.
  TLstPkt TakeUsed();
};

// Text of a code edit: upper-cased (a-z only), as written back into the edit.
std::string UpperEdit(std::string_view Text);
// Without leading and trailing characters below code 33.
std::string TrimLow(std::string_view Text);

// Appends the selected points of the document (asks before adding numbers
// the list already holds), then clears the document's selection. False when
// nothing was added ("No points selected", or the duplicate question not
// answered Yes).
bool AddSelectedPoints(TFitList& List, TLstPkt& DocPoints, int SortMode);
// Appends every document point whose code is exactly Code (the trimmed,
// upper-cased edit text; empty collects the points without code), then
// clears the document's selection. False after "No points with code: ".
bool AddPointsWithCode(TFitList& List, TLstPkt& DocPoints, const std::string& Code, int SortMode);

// Largest absolute value (replaced only by a strictly larger one) and root
// mean square over the values, divided by their number.
struct TFitStats {
  double Max = 0;
  double RMS = 0;
};
TFitStats Statistics(const std::vector<double>& Values);

// False, after the solver's capacity message (SolverCapacityMessage) as a
// warning, when the points do not fit.
bool WithinSolverCapacity(int Used, int RowsPerPoint);

// The coordinates can be stored in a point: finite also once rounded to the
// point's doubles (a huge offset can carry an extended value past them).
bool StorableInPoint(const TVec3& v);

// Number-edit text: empty gives 0; false (Value 0) when it is not a number.
bool ReadNumberEdit(std::string_view Text, long double& Value);

// Reference point of the plane sign: the picked point when it has a number,
// otherwise a point 10000 above Origin.
TPktXYZ ReferencePoint(const TPktXYZ& Picked, const TVec3& Origin);
// Negates the plane (N, D) when the reference point lies on its negative
// side (angle to N greater than 90 degrees). A reference point at Origin
// decides nothing and keeps the fitted orientation.
void OrientPlane(TVec3& N, long double& D, const TVec3& Origin, const TPktXYZ& Ref);

// The two outermost feet of the points on the line P0 + t*d: A is the foot
// of the earlier point of the farthest pair (in list order), B the other.
// When every foot is the same, both are that foot. Points must not be empty.
struct TEndPoints {
  TVec3 A, B;
};
TEndPoints ExtremeProjection(const TLstPkt& Points, const TVec3& P0, const TVec3& d);

// False, after "Enter point number first.", when the number a dialog would
// store (trimmed) is empty.
bool PointNumberGiven(const std::string& No);

// Store questions. Each asks once per given non-empty number (or name) that
// exists in the document; false at the first answer that is not Yes.
bool ConfirmReplacePoints(const TLstPkt& DocPoints, const std::vector<std::string>& Numbers);
// Kind is "Plane" or "Circle"; Names are the document's object names.
bool ConfirmOverwrite(const std::string& Kind, const std::string& Name, const std::vector<std::string>& Names);
// A computed point appended to the document (not selected); returns it.
TPktXYZ AddComputedPoint(TPlikPTS& Doc, const std::string& No, const TVec3& At, const std::string& Code);
// Removes the document points of these numbers, each looked up anew.
void RemovePointsByNumber(TPlikPTS& Doc, const std::vector<std::string>& Numbers);

// Fields right-aligned in their widths and joined by Sep.
std::string JoinPadded(const std::vector<std::pair<std::string, int>>& Fields, const std::string& Sep = " ");
// Label right-aligned in LabelWidth followed by the value right-aligned in 7.
std::string StatText(const std::string& Label, int LabelWidth, double Value);
// Report table of points: "No" 10, "X" "Y" "Z" 12, "Code" 10, single blanks.
std::string PointTableHead();
std::string PointTableLine(const TPktXYZ& P);
// A point line "No X Y Z [Tag]" with widths 10, 12, 10, 10.
std::string CenterLine(const std::string& No, const TVec3& P, const std::string& Tag);
