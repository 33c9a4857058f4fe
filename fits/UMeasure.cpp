/*
 * Measures distances and angles between named points, builds the points for extending a line and
 * for dropping a point onto a line under an angle, and produces both the short label texts and the
 * report lines for each result. Each measurement returns a result struct whose Valid flag gates
 * its label function, which then gives empty strings. StorePointWithReport adds a constructed
 * point and its report lines to the document as one operation.
 */
#include "UMeasure.h"

#include <cstdint>
#include <limits>

#include "NumText.h"
#include "SurveyMath.h"
#include "UFitList.h"
#include "UOgolne.h"

// Only the last matching point in list order counts, not the largest number. For example, with
// Letter 'i' and points "I7", "i12", "A3", the counter is 12 and the result is "I13". A match
// without digits, such as "I" or "Ix", gives "I01".
std::string ProposePointNumber(const TLstPkt& Points, char Letter) {
  const char upper = static_cast<char>(Letter >= 'a' && Letter <= 'z' ? Letter - 'a' + 'A' : Letter);
  const char lower = static_cast<char>(upper >= 'A' && upper <= 'Z' ? upper - 'A' + 'a' : upper);
  // Digits saturate at this bound rather than wrapping, and the +1 below is skipped once it is
  // reached.
  constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
  uint64_t counter = 0;
  for (const TPktXYZ& p : Points) {
    if (p.No.empty() || (p.No[0] != upper && p.No[0] != lower)) continue;
    uint64_t v = 0;
    for (size_t i = 1; i < p.No.size() && p.No[i] >= '0' && p.No[i] <= '9'; ++i) {
      const uint64_t digit = static_cast<uint64_t>(p.No[i] - '0');
      // If v is at most (kMax - digit) / 10, then v * 10 + digit cannot exceed kMax. Once v equals
      // kMax, every further digit keeps it there.
      v = v > (kMax - digit) / 10 ? kMax : v * 10 + digit;
    }
    counter = v;
  }
  const std::string text = std::to_string(counter < kMax ? counter + 1 : kMax);
  return std::string(1, upper) + (text.size() == 1 ? "0" : "") + text;
}

std::optional<double> AngleOrNone(const TVec3& a, const TVec3& b) {
  // The negated comparisons also reject a NaN length, not only zero.
  if (!(Len(a) > 0) || !(Len(b) > 0)) return std::nullopt;
  return static_cast<double>(AngleBetweenVectors(a.X, a.Y, a.Z, b.X, b.Y, b.Z));
}

TProjectedAngles AnglesBetween(const TVec3& a, const TVec3& b) {
  // Zeroing one coordinate projects both vectors onto a coordinate plane. For a = (0,0,1) and b =
  // (1,0,0), the space angle is 90 degrees and the XY projection of a is zero, so XY gets no
  // value.
  return {AngleOrNone(a, b), AngleOrNone({a.X, a.Y, 0}, {b.X, b.Y, 0}), AngleOrNone({a.X, 0, a.Z}, {b.X, 0, b.Z}),
          AngleOrNone({0, a.Y, a.Z}, {0, b.Y, b.Z})};
}

std::string DegText(std::optional<double> Rad, int SigDigits) {
  if (!Rad) return "---";
  return FormatFixed(RadToDeg(*Rad), 4, SigDigits);
}

void StorePointWithReport(TPlikPTS& Doc, const std::string& Caption, const TPktXYZ& P, bool Replace,
                          const std::vector<std::string>& Log) {
  // The operation is started before the log update, so the deletion, the addition and the log
  // lines are grouped under Caption.
  Doc.StartOperation(Caption);
  Doc.BeginLogUpdate();
  if (Replace) {
    const int old = IndexOfPoint(Doc.Points, P.No);
    // A negative index means no point has that number, and then nothing is removed.
    if (old >= 0) Doc.DeletePoint(old);
  }
  // The caller's point is copied so that its selection flag can be cleared before adding.
  TPktXYZ p = P;
  p.Selected = false;
  Doc.AddPoint(p);
  Doc.AddLogLines(Log);
  Doc.EndLogUpdate();
}

namespace {

std::string PointLine(const TPktXYZ& p) {
  std::string s;
  PointToText(p, s);
  return s;
}

// The squares and their sum are formed in long double before rounding back to double.
double Hypot(double a, double b) { return static_cast<double>(std::sqrt(static_cast<long double>(a) * a + static_cast<long double>(b) * b)); }

}  // namespace

// Coincident points still give a valid result, with every length 0.
TDistance MeasureDistance(const TPktXYZ& P1, const TPktXYZ& P2) {
  TDistance r;
  r.dx = P2.X - P1.X, r.dy = P2.Y - P1.Y, r.dz = P2.Z - P1.Z;
  r.D3 = static_cast<double>(Len({r.dx, r.dy, r.dz}));
  r.XY = Hypot(r.dx, r.dy), r.XZ = Hypot(r.dx, r.dz), r.YZ = Hypot(r.dy, r.dz);
  r.Valid = true;
  return r;
}

std::array<std::string, 5> DistanceLabels(const TDistance& R) {
  if (!R.Valid) return {};
  return {"3D: " + FloatToStrPrec(R.D3),
          "dx: " + FloatToStrPrec(R.dx) + "   dy: " + FloatToStrPrec(R.dy) + "   dz: " + FloatToStrPrec(R.dz),
          "XY: " + FloatToStrPrec(R.XY), "XZ: " + FloatToStrPrec(R.XZ), "YZ: " + FloatToStrPrec(R.YZ)};
}

std::vector<std::string> DistanceReport(const TPktXYZ& P1, const TPktXYZ& P2, const TDistance& R) {
  return {"",
          "Point 1: " + PointLine(P1),
          "Point 2: " + PointLine(P2),
          "",
          "3D distance           : " + FloatToStrPrec(R.D3),
          "2D distance (XY plane): " + FloatToStrPrec(R.XY),
          "2D distance (XZ plane): " + FloatToStrPrec(R.XZ),
          "2D distance (YZ plane): " + FloatToStrPrec(R.YZ),
          "dx: " + FloatToStrPrec(R.dx) + "   dy: " + FloatToStrPrec(R.dy) + "   dz: " + FloatToStrPrec(R.dz)};
}

TAngle3Points AngleAtPoint(const TPktXYZ& Left, const TPktXYZ& Central, const TPktXYZ& Right) {
  TAngle3Points r;
  const TVec3 a = Of(Left) - Of(Central), b = Of(Right) - Of(Central);
  // A zero-length leg leaves Valid false and all angles empty.
  if (!(Len(a) > 0) || !(Len(b) > 0)) return r;
  // Only the base part is assigned, so Valid stays false until it is set on the next line.
  static_cast<TProjectedAngles&>(r) = AnglesBetween(a, b);
  r.Valid = true;
  return r;
}

std::array<std::string, 4> Angle3PointsLabels(const TAngle3Points& R) {
  if (!R.Valid) return {};
  return {"Angle 3D :" + DegText(R.Space), "Angle XY plane :" + DegText(R.XY), "Angle XZ plane :" + DegText(R.XZ),
          "Angle YZ plane :" + DegText(R.YZ)};
}

std::vector<std::string> Angle3PointsReport(const TPktXYZ& Left, const TPktXYZ& Central, const TPktXYZ& Right,
                                            const TAngle3Points& R) {
  return {"Left point   : " + PointLine(Left), "Central point: " + PointLine(Central),
          "Right point  : " + PointLine(Right), "", "Angles [deg]:", "3D: " + DegText(R.Space),
          "XY: " + DegText(R.XY), "XZ: " + DegText(R.XZ), "YZ: " + DegText(R.YZ)};
}

TAngle2Points AngleAgainstPlanes(const TPktXYZ& P1, const TPktXYZ& P2) {
  TAngle2Points r;
  const TVec3 d = Of(P2) - Of(P1);
  if (!(Len(d) > 0)) return r;
  constexpr double kRight = 1.5707963267948966;
  // A direction perpendicular to a plane has no projection on it: 90 degrees.
  auto against = [&](const TVec3& projection) { return AngleOrNone(d, projection).value_or(kRight); };
  r.XY = against({d.X, d.Y, 0});
  r.XZ = against({d.X, 0, d.Z});
  r.YZ = against({0, d.Y, d.Z});
  r.Valid = true;
  return r;
}

std::array<std::string, 3> Angle2PointsLabels(const TAngle2Points& R) {
  if (!R.Valid) return {};
  return {"Angle 1-2 => XY plane :" + DegText(R.XY), "Angle 1-2 => XZ plane :" + DegText(R.XZ),
          "Angle 1-2 => YZ plane :" + DegText(R.YZ)};
}

std::vector<std::string> Angle2PointsReport(const TPktXYZ& P1, const TPktXYZ& P2, const TAngle2Points& R) {
  return {"Point 1: " + PointLine(P1), "Point 2: " + PointLine(P2), "", "Angles [deg]:",
          "1-2 => XY: " + DegText(R.XY), "1-2 => XZ: " + DegText(R.XZ), "1-2 => YZ: " + DegText(R.YZ)};
}

bool ExtendLine(const TPktXYZ& P1, const TPktXYZ& P2, double Offset, TVec3& N) {
  const TVec3 d = Of(P2) - Of(P1);
  TVec3 u;
  if (!Unit(d, u)) return false;
  // With P1 (0,0,0), P2 (3,4,0) and Offset 5: u = (0.6,0.8,0) and N = (6,8,0).
  N = Of(P2) + static_cast<long double>(Offset) * u;
  return StorableInPoint(N);
}

std::vector<std::string> ExtendLineReport(const TPktXYZ& P1, const TPktXYZ& P2, double Offset,
                                          const TPktXYZ& NewPoint) {
  return {"Line:", PointLine(P1), PointLine(P2), "", "Offset: " + FloatToStrPrec(Offset), "", "New point:",
          PointLine(NewPoint)};
}

bool PointToLine(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3, double Alpha, TVec3& N) {
  TVec3 d;
  if (!Unit(Of(P2) - Of(P1), d)) return false;
  // d is a unit vector, so Dot(d,d) is 1 and t is the distance along d from P1 to the foot of P3.
  const long double t = Dot(d, Of(P3) - Of(P1)) / Dot(d, d);
  const TVec3 foot = Of(P1) + t * d;
  const long double h = Len(Of(P3) - foot);
  constexpr double kRight = 1.5707963267948966;
  long double s = 0;
  // With h = 1 and Alpha = 45 degrees, s = -1: N lies one unit before the foot, and from N the
  // vector to P3 makes 45 degrees with d. Exactly 90 degrees leaves s = 0, so N is the foot.
  if (Alpha < kRight)
    s = -h / std::tan(static_cast<long double>(Alpha));
  else if (Alpha > kRight)
    s = h / std::tan(static_cast<long double>(3.141592653589793 - Alpha));
  N = foot + s * d;
  return StorableInPoint(N);
}

std::vector<std::string> PointToLineReport(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3, double Alpha,
                                           const TPktXYZ& NewPoint) {
  // The deflections are the offset from P3 to the new point: its length and its X, Y and Z
  // components.
  const TVec3 off = Of(NewPoint) - Of(P3);
  std::string defl;
  CoordsToText("", FloatToStrPrec(Len(off)), defl, static_cast<double>(off.X), static_cast<double>(off.Y),
               static_cast<double>(off.Z));
  return {"Line:",
          PointLine(P1),
          PointLine(P2),
          "Point:",
          PointLine(P3),
          "",
          "Angle: " + FormatFixed(Alpha * 57.29577951308232, 4, 12),
          "",
          "Defelctions:",
          defl,
          "",
          "New point:",
          PointLine(NewPoint)};
}
