/*
 * Carries out the translate, rotate, scale and temperature scale operations on a document's
 * points. Each public function first parses and range-checks its typed input. It then tries the
 * change on copies through StaysFinite. Only when every affected point stays finite does it open
 * an operation, write its header lines and move the points through ForPoints, which logs each new
 * position. A refusal returns before StartOperation, so the document and its log stay untouched.
 * Translate and rotate share MoveAndLog for the end of the report, and the two scalings share
 * ScaleBody.
 */
#include "UPointTransforms.h"

#include <cmath>

#include "NumText.h"
#include "SurveyMath.h"
#include "UOgolne.h"
#include "URotate.h"

namespace {

constexpr long double kDeg = 180.0L / kPi;

// Into 0 to 2*pi.
long double Turn(long double a) {
  while (a < 0) a += 2 * kPi;
  while (a >= 2 * kPi) a -= 2 * kPi;
  return a;
}

// Writes every (or every selected) point after f has changed it; returns the count.
template <class F>
int ForPoints(TPlikPTS& doc, bool selectedOnly, F&& f, bool pointToText) {
  // n counts only the points f was applied to, so with selectedOnly it is the number of selected
  // points; ScaleBody compares it with the document's size.
  int n = 0;
  std::string s;
  for (auto& p : doc.Points) {
    if (selectedOnly && !p.Selected) continue;
    f(p);
    // Scaling logs through PointToText, while translate and rotate log through PointLine, so the
    // two reports format points differently.
    if (pointToText) {
      PointToText(p, s);
      doc.AddLogLine(s);
    } else {
      doc.AddLogLine(PointLine(p));
    }
    ++n;
  }
  return n;
}

TOpResult Refused(const std::string& m) { return {false, m, 0}; }

// A factor or shift that would carry a point beyond the range of numbers is
// refused before anything changes: no file may hold an infinite coordinate.
template <class F>
bool StaysFinite(const TPlikPTS& doc, bool selectedOnly, F&& f) {
  // q copies only X, Y and Z, so f runs on the same coordinates as the real move without touching
  // the document; the first non-finite result ends the scan.
  TPktXYZ q;
  for (const auto& p : doc.Points) {
    if (selectedOnly && !p.Selected) continue;
    q.X = p.X, q.Y = p.Y, q.Z = p.Z;
    f(q);
    if (!std::isfinite(q.X) || !std::isfinite(q.Y) || !std::isfinite(q.Z)) return false;
  }
  return true;
}

// The "New coordinates:" block of translate and rotate: the moved points and
// their count; closes the log update the caller opened.
template <class F>
TOpResult MoveAndLog(TPlikPTS& doc, bool selectedOnly, F&& f, const char* counted) {
  doc.AddLogLine("");
  doc.AddLogLine("New coordinates:");
  doc.AddLogLine("");
  // The caller has already run StaysFinite with the same f, so every point written here is finite.
  const int n = ForPoints(doc, selectedOnly, f, false);
  doc.AddLogLine(std::to_string(n) + counted);
  doc.EndLogUpdate();
  return {true, "", n};
}

constexpr const char* kOutOfRange = "New coordinates are out of range";

}  // namespace

// A value that parses but is infinite or NaN is refused just like text that is not a number.
bool ReadNumber(const std::string& text, double& out) { return ParseFloat(text, out) && std::isfinite(out); }

std::string PointLine(const TPktXYZ& P) {
  return PadLeft(P.No, 10) + "  " + PadLeft(FloatToStrPrec(P.X), 12) + "  " + PadLeft(FloatToStrPrec(P.Y), 12) + "  " +
         PadLeft(FloatToStrPrec(P.Z), 12) + "  " + P.Code;
}

TOpResult TranslatePoints(TPlikPTS& Doc, const TTranslateRequest& R) {
  double dx = 0, dy = 0, dz = 0;
  // typed trims blanks and tabs, and an empty field takes fallback instead of being refused: a
  // blank vector component means 0, and a blank new-position field keeps the found point's
  // coordinate.
  auto typed = [](const std::string& text, double fallback, double& out) {
    std::string t = text;
    const auto b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
    t = b == std::string::npos ? "" : t.substr(b, e - b + 1);
    if (t.empty()) {
      out = fallback;
      return true;
    }
    return ReadNumber(t, out);
  };
  double tx = 0, ty = 0, tz = 0;
  if (R.Method == tmVector) {
    if (!typed(R.DX, 0, dx) || !typed(R.DY, 0, dy) || !typed(R.DZ, 0, dz)) return Refused("Coordinates are not numbers");
  } else {
    if (R.Point.No.empty()) return Refused("Find point first");
    if (R.Method == tmPointToNewPos) {
      if (!typed(R.X, R.Point.X, tx) || !typed(R.Y, R.Point.Y, ty) || !typed(R.Z, R.Point.Z, tz))
        return Refused("Coordinates are not numbers");
    }
    // For point to 0,0,0, tx, ty and tz stay 0, so the vector is minus the point: a point at (10,
    // 5, 2) gives DX -10, DY -5, DZ -2.
    dx = tx - R.Point.X, dy = ty - R.Point.Y, dz = tz - R.Point.Z;
  }
  const auto shift = [&](TPktXYZ& p) { p.X += dx, p.Y += dy, p.Z += dz; };
  // The trial move comes before StartOperation, so a refusal leaves no undo step and no log.
  if (!StaysFinite(Doc, R.SelectedOnly, shift)) return Refused(kOutOfRange);
  Doc.StartOperation("TRANSLATE");
  static const char* methods[] = {"Method: VECTOR", "Method: POINT TO NEW POSITION", "Method: POINT TO 0,0,0"};
  // methods is indexed by R.Method, relying on tmVector, tmPointToNewPos and tmPointTo0 being 0, 1
  // and 2.
  Doc.AddLogLine(methods[R.Method]);
  if (R.Method != tmVector) {
    Doc.AddLogLine(PointLine(R.Point));
    TPktXYZ to;
    to.No = "New pos:";
    to.X = tx, to.Y = ty, to.Z = tz;
    // PointLine ends with two blanks and the code; the code of to is empty, so dropping the last
    // two characters removes just those trailing blanks.
    std::string line = PointLine(to);
    Doc.AddLogLine(line.substr(0, line.size() - 2));  // no code field
  }
  Doc.AddLogLine("");
  Doc.AddLogLine("Translation vector:");
  Doc.AddLogLine("DX: " + FloatToStrPrec(dx));
  Doc.AddLogLine("DY: " + FloatToStrPrec(dy));
  Doc.AddLogLine("DZ: " + FloatToStrPrec(dz));
  // Here the log update opens after the header lines, and MoveAndLog closes it.
  Doc.BeginLogUpdate();
  return MoveAndLog(Doc, R.SelectedOnly, shift, " points translated");
}

bool RotationAngles(const TRotateRequest& R, long double& AX, long double& AY, long double& AZ, std::string& Message) {
  AX = AY = AZ = 0;
  if (R.Page == rpXYZ) {
    double z, y, x;
    // All three angles must parse and lie in -360 to 360 before the centre is checked, so bad
    // angles are reported first.
    if (!ReadNumber(R.AngleZ, z) || !ReadNumber(R.AngleY, y) || !ReadNumber(R.AngleX, x)) {
      Message = "Angles are not numbers";
      return false;
    }
    for (double a : {z, y, x})
      if (!(a >= -360 && a <= 360)) {
        Message = "Angles are not in -360 <= angle <= 360";
        return false;
      }
    if (R.Centre.No.empty()) {
      Message = "Choose center point first.";
      return false;
    }
    // Typed degrees are negated and turned into radians: 90 in the Z field gives AZ = -pi/2, and
    // RotatePoints negates again when logging, so the report shows 90.
    AX = -x / kDeg, AY = -y / kDeg, AZ = -z / kDeg;
    return true;
  }
  if (R.Centre.No.empty()) {
    Message = "Choose center point first.";
    return false;
  }
  if (R.Second.No.empty()) {
    Message = "Choose second point first.";
    return false;
  }
  const TPktXYZ& C = R.Centre;
  const TPktXYZ& S = R.Second;
  // The differences are taken in long double so that large coordinates lose no digits before hypot
  // and atan2.
  const long double dx = static_cast<long double>(S.X) - C.X, dy = static_cast<long double>(S.Y) - C.Y,
                    dz = static_cast<long double>(S.Z) - C.Z;
  const long double h = std::hypot(dx, dy);
  // Without a horizontal direction from C to S there is no azimuth to turn;
  // above, S straight below C is the half turn, straight above (or at C) no turn.
  const bool halfTurnUp = R.SecondOn == soAbove && dz < 0;
  // When h is zero, only the Above case with S lower than C passes; every other case is refused,
  // including Above with S level with C or higher.
  if (!(h > 0) && !halfTurnUp) {
    Message = "Center point and second point are at one horizontal position.";
    return false;
  }
  // t is the slope from C to S: 0 when level, pi/2 straight up.
  const long double t = std::atan2(dz, h);
  const long double az = Azimuth(C.Y, C.X, S.Y, S.X);
  switch (R.SecondOn) {
    // Each side subtracts its own quarter of a turn from the azimuth, and Turn wraps the result:
    // with az = pi/4 and East, AZ = Turn(-pi/4) = 7*pi/4. Level adds a tilt of t about X for north
    // or south and about Y for east or west, with the sign depending on the side.
    case soNorth: AZ = Turn(az), AX = R.Level ? -t : 0; break;
    case soSouth: AZ = Turn(az - kPi), AX = R.Level ? t : 0; break;
    case soEast: AZ = Turn(az - kPi / 2), AY = R.Level ? t : 0; break;
    case soWest: AZ = Turn(az - 3 * kPi / 2), AY = R.Level ? -t : 0; break;
    // Above ignores Level and leaves AZ at 0. With S straight below C, dx = dy = 0 and dz < 0,
    // which gives AX = atan2(0, dz) = pi and AY = 0: a half turn about X.
    default: AX = std::atan2(dy, dz), AY = -std::atan2(dx, std::hypot(dy, dz)); break;
  }
  return true;
}

TOpResult RotatePoints(TPlikPTS& Doc, const TRotateRequest& R) {
  long double ax, ay, az;
  std::string message;
  if (!RotationAngles(R, ax, ay, az, message)) return Refused(message);
  TRotate rot;
  // The rotation is about the centre point, and turn writes the rotated coordinates back into the
  // same point.
  rot.SetRotation(R.Centre.X, R.Centre.Y, R.Centre.Z, ax, ay, az);
  const auto turn = [&](TPktXYZ& p) { rot.RotatePoint(p.X, p.Y, p.Z, p.X, p.Y, p.Z); };
  if (!StaysFinite(Doc, R.SelectedOnly, turn)) return Refused(kOutOfRange);
  Doc.StartOperation("ROTATE");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine("Center point:");
  Doc.AddLogLine(PointLine(R.Centre));
  if (R.Page == rpXYZ) {
    Doc.AddLogLine("Method: X,Y,Z axis");
  } else {
    static const char* names[] = {"Method: NORTH ", "Method: SOUTH ", "Method: EAST ", "Method: WEST ", "Method: ABOVE "};
    // names follows TSecondOn order; "+ LEVEL" is written only for the sides where Level can
    // change the angles, so never for Above.
    Doc.AddLogLine(std::string(names[R.SecondOn]) + (R.Level && R.SecondOn != soAbove ? "+ LEVEL" : ""));
    Doc.AddLogLine("Second point:");
    Doc.AddLogLine(PointLine(R.Second));
  }
  // deg undoes the sign applied in RotationAngles, so the X,Y,Z page logs the angles as typed.
  auto deg = [](long double a) { return FormatFixed(-a * kDeg, 4, 10) + " deg"; };
  Doc.AddLogLine("");
  Doc.AddLogLine("Rotation angles:");
  Doc.AddLogLine("Z axis: " + deg(az));
  Doc.AddLogLine("X axis: " + deg(ax));
  Doc.AddLogLine("Y axis: " + deg(ay));
  return MoveAndLog(Doc, R.SelectedOnly, turn, " points rotated");
}

namespace {

// The product is formed in long double and then rounded to double, the same steps StaysFinite
// tried first.
void Scale(TPktXYZ& p, long double k) {
  p.X = static_cast<double>(p.X * k), p.Y = static_cast<double>(p.Y * k), p.Z = static_cast<double>(p.Z * k);
}

bool ScaleStaysFinite(const TPlikPTS& doc, long double k, bool selectedOnly) {
  return StaysFinite(doc, selectedOnly, [k](TPktXYZ& p) { Scale(p, k); });
}

void ScaleBody(TPlikPTS& doc, long double k, bool selectedOnly, TOpResult& r) {
  doc.AddLogLine("");
  doc.AddLogLine("Scaled points (new coordinates):");
  r.Count = ForPoints(doc, selectedOnly, [k](TPktXYZ& p) { Scale(p, k); }, true);
  // The "n of m" line appears only when some points were skipped, that is when only selected
  // points were scaled and not all points were selected.
  if (r.Count != static_cast<int>(doc.Points.size())) {
    doc.AddLogLine("");
    doc.AddLogLine("Scaled " + std::to_string(r.Count) + " of " + std::to_string(doc.Points.size()) + " points");
  }
  doc.EndLogUpdate();
  r.Done = true;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

TOpResult ScalePoints(TPlikPTS& Doc, int Choice, const std::string& CustomFactor, bool SelectedOnly) {
  // scNone and any value outside the three choices are refused.
  if (Choice < scMmToM || Choice > scCustom) return Refused("Select scale factor");
  // k is 0.001 for mm to m and 1000 otherwise; for the custom choice the parsed factor replaces
  // it.
  double k = Choice == scMmToM ? 0.001 : 1000;
  if (Choice == scCustom && !ReadNumber(Trim(CustomFactor), k)) return Refused("Scale factor is not a number");
  if (!ScaleStaysFinite(Doc, k, SelectedOnly)) return Refused(kOutOfRange);
  Doc.StartOperation("SCALE");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine(Choice == scMmToM   ? "Scale factor: mm --> m (x0.001)"
                 : Choice == scMToMm ? "Scale factor: m --> mm (x1000)"
                                     : "Scale factor: custom x" + Trim(CustomFactor));
  TOpResult r;
  ScaleBody(Doc, k, SelectedOnly, r);
  return r;
}

TOpResult TemperatureScale(TPlikPTS& Doc, const TTemperatureRequest& R) {
  double alpha = static_cast<double>(kCarbonSteel), t;
  if (R.CustomCoefficient && !ReadNumber(Trim(R.Coefficient), alpha)) return Refused("Custom coefficient is not a number");
  if (!ReadNumber(Trim(R.Temperature), t)) return Refused("Temperature on site is not a number");
  // The built-in coefficient is used at its long double value rather than through the double
  // alpha.
  const long double a = R.CustomCoefficient ? static_cast<long double>(alpha) : kCarbonSteel;
  const long double denominator = a * (t - 20) + 1;
  // A length cannot shrink to nothing or below: no factor for such input.
  if (!(denominator > 0)) return Refused("Temperature scale factor cannot be computed for this coefficient and temperature");
  // k reduces lengths measured at t to 20 degrees. Carbon steel at 30 gives a denominator of
  // 1.000117 and k of about 0.999883; a coefficient of 0.01 at -80 gives a denominator of 0 and is
  // refused.
  const long double k = 1 / denominator;
  if (!ScaleStaysFinite(Doc, k, R.SelectedOnly)) return Refused(kOutOfRange);
  Doc.StartOperation("TEMPERATURE SCALE");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine(R.CustomCoefficient ? "Custom line expansion coefficient: " + FormatFixed(a, 9, 12) + " / 1\xC2\xB0" "C"
                                     : "Line expansion coefficient: Carbon steel (0.0000117) / 1\xC2\xB0" "C");
  Doc.AddLogLine("");
  Doc.AddLogLine("Temperature on site: " + FormatFixed(t, 1, 12) + "\xC2\xB0" "C");
  Doc.AddLogLine("Reduction to 20\xC2\xB0" "C");
  Doc.AddLogLine("");
  Doc.AddLogLine("Scale factor: " + FormatFixed(k, 9, 12));
  TOpResult r;
  ScaleBody(Doc, k, R.SelectedOnly, r);
  return r;
}
