#pragma once
// Measurements between named points and the single-point constructions:
// distances, angles, a line extended by an offset, a point dropped onto a
// line under an angle; the number proposal of constructed points.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "UPlikPTS.h"
#include "UPunkty.h"
#include "Vec3.h"

// Letter followed by one more than the number after that letter in the last
// point, in list order, whose number begins with the letter (either case);
// a leading 0 below 10 (I01 .. I09, I10). The number after the letter is its
// run of leading digits (0 without any), read without overflow.
std::string ProposePointNumber(const TLstPkt& Points, char Letter);

// Angle between two vectors, 0 to pi; none when either has length 0.
std::optional<double> AngleOrNone(const TVec3& a, const TVec3& b);
// Angles between two directions in space and between their projections on
// the XY, XZ and YZ planes; a projection of zero length gives no value.
struct TProjectedAngles {
  std::optional<double> Space, XY, XZ, YZ;  // radians, 0 to pi
};
TProjectedAngles AnglesBetween(const TVec3& a, const TVec3& b);
// Degrees in fixed notation with 4 decimals and at most SigDigits
// significant digits; "---" for an angle without value.
std::string DegText(std::optional<double> Rad, int SigDigits = 8);

// One operation of the document: the new point (replacing the first point of
// its number when Replace) and its report.
void StorePointWithReport(TPlikPTS& Doc, const std::string& Caption, const TPktXYZ& P, bool Replace,
                          const std::vector<std::string>& Log);

// Distance from point 1 to point 2, in space and in the coordinate planes.
struct TDistance {
  bool Valid = false;
  double dx = 0, dy = 0, dz = 0, D3 = 0, XY = 0, XZ = 0, YZ = 0;
};
TDistance MeasureDistance(const TPktXYZ& P1, const TPktXYZ& P2);
// "3D", "dx/dy/dz", "XY", "XZ", "YZ" label texts.
std::array<std::string, 5> DistanceLabels(const TDistance& R);
std::vector<std::string> DistanceReport(const TPktXYZ& P1, const TPktXYZ& P2, const TDistance& R);

// The angle at a central point between the directions to a left and a right
// point, in space and between the projections on XY, XZ and YZ. No result
// when a point lies at the central point.
struct TAngle3Points : TProjectedAngles {
  bool Valid = false;
};
TAngle3Points AngleAtPoint(const TPktXYZ& Left, const TPktXYZ& Central, const TPktXYZ& Right);
std::array<std::string, 4> Angle3PointsLabels(const TAngle3Points& R);
std::vector<std::string> Angle3PointsReport(const TPktXYZ& Left, const TPktXYZ& Central, const TPktXYZ& Right,
                                            const TAngle3Points& R);

// The angles between the direction from point 1 to point 2 and the XY, XZ
// and YZ planes, 0 to 90 degrees (90 for a direction perpendicular to the
// plane). No result when the points lie at one place.
struct TAngle2Points {
  bool Valid = false;
  double XY = 0, XZ = 0, YZ = 0;
};
TAngle2Points AngleAgainstPlanes(const TPktXYZ& P1, const TPktXYZ& P2);
std::array<std::string, 3> Angle2PointsLabels(const TAngle2Points& R);
std::vector<std::string> Angle2PointsReport(const TPktXYZ& P1, const TPktXYZ& P2, const TAngle2Points& R);

// The point at Offset beyond point 2 on the line from point 1 through point 2
// (negative: back towards point 1). False when the points lie at one place
// or the new point would lie beyond what a point can hold.
bool ExtendLine(const TPktXYZ& P1, const TPktXYZ& P2, double Offset, TVec3& N);
std::vector<std::string> ExtendLineReport(const TPktXYZ& P1, const TPktXYZ& P2, double Offset,
                                          const TPktXYZ& NewPoint);

// Largest angle accepted, just below 180 degrees.
constexpr double kMaxLineAngle = 3.141592652589793;
// The point N on the line through P1 and P2 from which P3 is seen under
// Alpha (radians, 0 < Alpha < pi) against the direction from P1 to P2.
// False when P1 and P2 lie at one place or N would lie beyond what a point
// can hold.
bool PointToLine(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3, double Alpha, TVec3& N);
std::vector<std::string> PointToLineReport(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3, double Alpha,
                                           const TPktXYZ& NewPoint);
