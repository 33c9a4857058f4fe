/*
 * Reads an ARAY observation file into the points of a local station system whose origin is the
 * station. ReadRows collects the observation rows into obs_, carrying the code and constant set by
 * earlier "$$$" rows. ReadArayText then adds the station point and runs, in this order, Polar
 * (sights with a distance), PlaneGroups (sights without a distance, placed on planes the surveyor
 * accepts) and Results (points into Doc). The order matters because PlaneGroups tells measured
 * rows from angle-only rows by whether Polar filled Point.No. obs_ holds one read's rows and is
 * cleared on every way out.
 */
#include "UOBSBIEGDK.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "FileSys.h"
#include "TextCodec.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UKody.h"
#include "ULeicaGSI.h"
#include "UOgolne.h"

TObsbiegDK ObsbiegDK;

namespace {

constexpr const char* kBlanks = " \t";
// Length of the sight along which an angle-only row meets its plane.
constexpr long double kSight = 100000000;

// Unit 0 goes through DmsToDeg, 1 is decimal degrees and 2 is gon, where 200 gon is pi (for
// example, 100 gon gives pi/2). Any other unit gives 0.
long double AngleToRad(long double v, int unit) {
  switch (unit) {
    case 0: return DmsToDeg(v) * kPi / 180;
    case 1: return v * kPi / 180;
    case 2: return v * kPi / 200;
    default: return 0;
  }
}

// What an instrument measures: slope distances (and target constants) up to
// 1000 km in millimetres, angles within four full turns either way. Values
// beyond are not measurements, and in the computation they could reach
// coordinates that cannot be saved.
constexpr long double kMaxDistance = 1e9;
constexpr long double kMaxTurns = 4;

// The limit is 1440 in degree units and 1600 in gon. Unit 0 compares the raw DDD.MMSS value
// against 1440. A NaN fails, because fabs(NaN) <= limit is false.
bool AngleMeasurable(long double v, int unit) { return std::fabs(v) <= kMaxTurns * (unit == 2 ? 400 : 360); }

// Radians to DDD.MMSS text with 4 decimals, used only for the report rows.
std::string Dms4(long double rad) { return FormatFixed(DegToDms(rad * 180 / kPi), 4, 8); }

// A second-face reading turned to the first face: the same line of sight.
void FirstFace(TArayObservation& o) {
  // A zenith angle above pi is mirrored and Hz is turned by pi, so V = 270° becomes V = 90° with
  // Hz + 180°. A negative V is handled the same way, by taking its absolute value.
  if (o.V > kPi) {
    o.V = kTwoPi - o.V;
    o.Hz = AddAngles(static_cast<double>(o.Hz), static_cast<double>(kPi));
  }
  if (o.V < 0) {
    o.V = std::fabs(o.V);
    o.Hz = AddAngles(static_cast<double>(o.Hz), static_cast<double>(kPi));
  }
}

}  // namespace

// Any byte up to the blank, and DEL, makes the text unusable. Bytes above 0x7F pass, so UTF-8 text
// can stand as a field.
bool ArayFieldHolds(std::string_view Text) {
  return !Text.empty() && std::none_of(Text.begin(), Text.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7F';
  });
}

bool ReadArayConstant(const std::string& Text, long double& Constant) {
  // Zeroed first, so an empty text reads as constant 0 and is accepted.
  Constant = 0;
  return Text.empty() || (ParseFloat(Text, Constant) && std::fabs(Constant) <= kMaxDistance);
}

bool ReadArayObservation(const std::string& Line, int AngleUnit, TArayObservation& O) {
  long double hz = 0, v = 0;
  auto field = [&Line](int n, long double& value) { return ParseFloat(ExtractField(Line, n, kBlanks), value); };
  // NoLn is written even when a later field fails. Number, Hz and V are set only on success.
  if (!ParseInt(ExtractField(Line, 1, kBlanks), O.NoLn) || !field(3, hz) || !field(4, v) || !field(5, O.SlopeDist))
    return false;
  // The distance test is written negated so that a NaN distance also fails. A negative distance is
  // refused.
  if (!AngleMeasurable(hz, AngleUnit) || !AngleMeasurable(v, AngleUnit) ||
      !(O.SlopeDist >= 0 && O.SlopeDist <= kMaxDistance))
    return false;
  O.Number = ExtractField(Line, 2, kBlanks);
  O.Hz = AngleToRad(hz, AngleUnit);
  O.V = AngleToRad(v, AngleUnit);
  return true;
}

bool TObsbiegDK::ReadAray(TPlikPTS& Doc, const std::string& FileName, int FromRec, int ToRec,
                          const std::string& Station, int AngleUnit, IObsPlaneFitUI& PlaneUI, std::string& Error) {
  // Only the file name, without its folder, appears in the report.
  const std::string name = std::filesystem::path(FileName).filename().string();
  std::string text;
  try {
    text = ReadFileBytes(FileName);
  } catch (const std::exception& e) {
    // On a read error the operation is still started and the name logged, so the report shows
    // which file failed.
    Doc.StartOperation("READ ARAY FILE");
    Doc.AddLogLine("");
    Doc.AddLogLine("Aray file: " + name);
    Error = e.what();
    return false;
  }
  return ReadArayText(Doc, text, name, FromRec, ToRec, Station, AngleUnit, PlaneUI, Error);
}

bool TObsbiegDK::ReadArayText(TPlikPTS& Doc, const std::string& Text, const std::string& Name, int FromRec,
                              int ToRec, const std::string& Station, int AngleUnit, IObsPlaneFitUI& PlaneUI,
                              std::string& Error) {
  // The whole file includes record 0, as in the other GSI readers.
  if (FromRec == -1) FromRec = 0, ToRec = INT_MAX;
  // obs_ starts empty here. It is also emptied at the end, so nothing carries over between reads.
  obs_.clear();
  Doc.StartOperation("READ ARAY FILE");
  Doc.AddLogLine("");
  Doc.AddLogLine("Aray file: " + Name);

  Doc.BeginLogUpdate();
  const bool read = ReadRows(Doc, Text, FromRec, ToRec, AngleUnit, Error);
  Doc.EndLogUpdate();
  // Rows that do not read leave no station point and no computed points in Doc.
  if (!read) {
    obs_.clear();
    return false;
  }

  // Only No and Code are set. The computed points are relative to this station, which is added
  // before them.
  TPktXYZ station;
  station.No = Station;
  station.Code = "STN";
  Doc.AddPoint(station);
  std::string row;
  PointToText(Doc.Points.back(), row);
  Doc.AddLogLine("");
  Doc.AddLogLine("Station point added:");
  Doc.AddLogLine(row);

  Doc.BeginLogUpdate();
  bool ok = true;
  // Polar throws on non-finite coordinates. Results then does not run, but the station point
  // already added stays in Doc.
  try {
    Polar();
    PlaneGroups(Doc, PlaneUI);
    Results(Doc, Name);
  } catch (const std::exception& e) {
    Error = e.what();
    ok = false;
  }
  obs_.clear();
  Doc.EndLogUpdate();
  return ok;
}

bool TObsbiegDK::ReadRows(TPlikPTS& Doc, const std::string& Text, int FromRec, int ToRec, int AngleUnit,
                          std::string& Error) {
  long double constant = 0;
  std::string code;
  // Rows in the chosen record range go into obs_. Blank rows and rows whose first field starts
  // with "#" are ignored. A row with "$$$" in field 2 is a setting: "Code:" sets the code for
  // every following row (a missing value clears it) and "Const:" sets the constant. Settings
  // apply, and are logged, even outside the record range.
  for (const std::string& line : TextLines(DecodeLegacyText(Text))) {
    auto refuse = [&Error, &line] {
      Error = "Line: " + LineForMessage(line);
      return false;
    };
    const std::string first = ExtractField(line, 1, kBlanks);
    if (first.empty() || first[0] == '#') continue;
    if (ExtractField(line, 2, kBlanks) == "$$$") {
      const std::string what = ExtractField(line, 3, kBlanks), value = ExtractField(line, 4, kBlanks);
      if (what == "Code:") {
        code = value;
      } else if (what == "Const:") {
        if (!ReadArayConstant(value, constant)) return refuse();
      }
      Doc.AddLogLine(line);
      continue;
    }
    TArayObservation o;
    // The record number must read as an integer even for rows outside the range. Errors in their
    // other fields are not checked.
    if (!ParseInt(first, o.NoLn)) return refuse();
    if (o.NoLn < FromRec || o.NoLn > ToRec) continue;
    if (!ReadArayObservation(line, AngleUnit, o)) return refuse();
    o.Constant = constant;
    o.Code = code;
    o.Line = line;
    // Fields 7 and 9 onward are copied from the raw row into the report unchecked.
    Doc.AddLogLine(PadLeft(std::to_string(o.NoLn), 7) + " " + PadLeft(o.Number, 16) + " " + PadLeft(Dms4(o.Hz), 10) +
                   " " + PadLeft(Dms4(o.V), 8) + " " + PadLeft(FormatFixed(o.SlopeDist, 0, 10), 12) + " " +
                   PadLeft(FormatFixed(o.Constant, 0, 12), 13) + " " + PadLeft(ExtractField(line, 7, kBlanks), 16) +
                   " " + o.Code + " " + ExtractRestFromField(line, 9, kBlanks));
    obs_.push_back(std::move(o));
  }
  return true;
}

// Rows with distance 0 are angle-only: Point.No stays empty and PlaneGroups places them. The
// constant is added to SlopeDist in place, so Polar must run once per read.
void TObsbiegDK::Polar() {
  for (TArayObservation& o : obs_) {
    if (o.SlopeDist == 0) continue;
    o.SlopeDist += o.Constant;
    FirstFace(o);
    // With V as a zenith angle, cos(V - pi/2) = sin V. V = pi/2 gives HorizDist = S and HeightDiff
    // = 0, while V = 0 gives HeightDiff = S.
    o.HorizDist = std::fabs(o.SlopeDist * std::cos(o.V - kPi / 2));
    o.HeightDiff = -o.SlopeDist * std::sin(o.V - kPi / 2);
    o.Point.No = o.Number;
    o.Point.Code = o.Code;
    // X comes from PolarDeltaY and Y from PolarDeltaX. The place lambda pairs them the same way,
    // so measured and placed points share one axis order.
    o.Point.X = PolarDeltaY(static_cast<double>(o.Hz), o.HorizDist);
    o.Point.Y = PolarDeltaX(static_cast<double>(o.Hz), o.HorizDist);
    o.Point.Z = static_cast<double>(o.HeightDiff);
    if (!std::isfinite(o.Point.X) || !std::isfinite(o.Point.Y) || !std::isfinite(o.Point.Z))
      throw std::runtime_error("Line: " + LineForMessage(o.Line));
  }
}

// A group is led by the first row not yet done whose code is a plane or face code; its members are
// all rows with that exact code. Measured members go into the fit and are marked Done at once. A
// group goes to the dialog only when it has at least one measured row and at least one angle-only
// row. A rejected group leaves its angle-only rows without points, and Results reports them as not
// processed.
void TObsbiegDK::PlaneGroups(TPlikPTS& Doc, IObsPlaneFitUI& PlaneUI) {
  // Rows by code, and bolt rows by the number inside their code.
  std::unordered_map<std::string, std::vector<size_t>> byCode, boltsByNumber;
  for (size_t i = 0; i < obs_.size(); ++i) {
    byCode[obs_[i].Code].push_back(i);
    if (IsBoltCode(obs_[i].Code)) boltsByNumber[GetCodeNumber(obs_[i].Code)].push_back(i);
  }
  TObsPlaneFit fit;
  std::string row;
  for (size_t g = 0; g < obs_.size(); ++g) {
    const TArayObservation& lead = obs_[g];
    if (lead.Done || lead.Code.empty()) continue;
    const bool plane = IsPlaneCode(lead.Code);
    if (!plane && !IsFaceCode(lead.Code)) continue;
    const std::string G = lead.Code;
    const std::vector<size_t>& members = byCode[G];

    fit.Points.clear();
    // InFit marks only the current group's fitted rows.
    for (TArayObservation& o : obs_) o.InFit = false;
    int angleOnly = 0;
    for (size_t i : members) {
      TArayObservation& o = obs_[i];
      if (o.Done) continue;
      if (o.Point.No.empty()) {
        ++angleOnly;
      } else {
        o.Done = o.InFit = true;
        TPktXYZ p = o.Point;
        p.Selected = true;
        fit.Points.push_back(p);
      }
    }
    if (fit.Points.empty() || angleOnly == 0) continue;
    // Dz is sized to the points and old results cleared before the dialog sees the fit.
    fit.Reset();
    if (!PlaneUI.AcceptPlane(fit)) continue;

    // "P" is appended to the code of every row that went into the fit, whether or not it was
    // switched off in the dialog.
    for (size_t i : members)
      if (obs_[i].InFit) {
        obs_[i].Point.Code += "P";
        obs_[i].InFit = false;
      }
    Doc.AddLogLine("");
    Doc.AddLogLine("PLANE FIT");
    PointTableHeader(row);
    Doc.AddLogLine(row + "  " + PadLeft("dz", 6));
    for (size_t i = 0; i < fit.Points.size(); ++i) {
      if (!fit.Points[i].Selected) continue;
      PointToText(fit.Points[i], row);
      Doc.AddLogLine(row + "  " + PadLeft(FloatToStrPrecDefl(fit.Dz[i]), 6));
    }
    Doc.AddLogLine("Max dh: " + FloatToStrPrecDefl(fit.MaxDz) + "   mdh: " + FloatToStrPrecDefl(fit.Mdz));

    const long double norm = std::sqrt(fit.A * fit.A + fit.B * fit.B + fit.C * fit.C);
    // The station is the origin, and r is the sight direction scaled to kSight. The point t·r lies
    // on A x + B y + C z + D = 0 when t = -D / (A rx + B ry + C rz). For example, with the plane z
    // = -2 (C = 1, D = 2) and V = pi (straight down), rz = -kSight, t = 2 / kSight and z = -2.
    // Done is set first, so a row that finds no point here is not tried on a later plane.
    auto place = [&](TArayObservation& o) {
      if (o.Done || !o.Point.No.empty()) return;
      o.Done = true;
      FirstFace(o);
      const long double h = std::fabs(kSight * std::cos(o.V - kPi / 2));
      const long double rx = PolarDeltaY(static_cast<double>(o.Hz), h);
      const long double ry = PolarDeltaX(static_cast<double>(o.Hz), h);
      const long double rz = -kSight * std::sin(o.V - kPi / 2);
      // The test below compares the cosine between the sight and the plane normal with 1e-9.
      const long double denom = fit.A * rx + fit.B * ry + fit.C * rz;
      // A sight along the plane, or one that meets it behind the station,
      // has no point on it: the row stays not processed.
      if (!(std::fabs(denom) > 1e-9L * kSight * norm)) return;
      const long double t = -fit.D / denom;
      if (!(t > 0)) return;
      const double x = static_cast<double>(t * rx), y = static_cast<double>(t * ry), z = static_cast<double>(t * rz);
      // So far out that it cannot be stored: no point either.
      if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
      o.Point.No = o.Number;
      o.Point.Code = o.Code;
      o.Point.X = x;
      o.Point.Y = y;
      o.Point.Z = z;
      o.Point.Selected = false;
    };
    for (size_t i : members) place(obs_[i]);
    // A face group also places the bolt rows whose code number matches its own. Plane groups place
    // only their own members.
    if (!plane) {
      auto it = boltsByNumber.find(GetCodeNumber(G));
      if (it != boltsByNumber.end())
        for (size_t i : it->second) place(obs_[i]);
    }
  }
}

// Rows are written in file order. Each row with a point is added to Doc under its record number;
// each without one is logged with its raw line and counted.
void TObsbiegDK::Results(TPlikPTS& Doc, const std::string& Name) {
  std::string row;
  Doc.AddLogLine("");
  Doc.AddLogLine("Calculated coordinates: " + Name);
  PointTableHeader(row);
  Doc.AddLogLine(PadLeft("Record", 6) + "   " + row);
  int missing = 0;
  for (const TArayObservation& o : obs_) {
    if (!o.Point.No.empty()) {
      Doc.AddPoint(o.Point);
      PointToText(Doc.Points.back(), row);
      Doc.AddLogLine(PadLeft(std::to_string(o.NoLn), 6) + "   " + row);
    } else {
      Doc.AddLogLine("Line " + std::to_string(o.NoLn) + " not processed: " + o.Line);
      ++missing;
    }
  }
  if (missing > 0) {
    Doc.AddLogLine("");
    Doc.AddLogLine("     " + std::to_string(missing) + " points not processed!");
  }
}
