/*
 * Fits a 3D line to the entries in use and stores its two end points. Fit clears Valid and solves
 * with FitLine3D. It then normalizes the direction, takes Ends from the extreme projections of the
 * used points and fills every entry's Dev row with the vector to its foot on the line and that
 * vector's length. Stats covers only the selected entries. Store checks the count, both numbers
 * and Valid, asks before replacing points, writes the report and adds the two LF points.
 */
#include "LineFitCalc.h"

#include <cmath>

#include "Dialogs.h"
#include "UOgolne.h"
#include "URownProstej.h"

void TLineFitCalc::Clear() {
  List.Clear();
  Valid = false;
  Stats = {};
}

bool TLineFitCalc::Fit() {
  Valid = false;
  const TLstPkt used = List.TakeUsed();
  // Two points are the fewest that fix a line; beyond capacity the fit is not tried.
  if (List.Used < 2 || !WithinSolverCapacity(List.Used, 4)) return false;
  double u, v, w, x0, y0, z0;
  long double mu, mv, mw, m0;
  if (!FitLine3D(used, u, v, w, x0, y0, z0, mu, mv, mw, m0, 1.0L)) return false;
  NormalizeVector(u, v, w);
  const TVec3 p0{x0, y0, z0}, d{u, v, w};
  Ends = ExtremeProjection(used, p0, d);
  // dd is 1 after normalizing, but dividing by it keeps the projection right for a direction of
  // any length.
  const long double dd = Dot(d, d);
  std::vector<double> lengths;
  lengths.reserve(used.size());
  for (size_t i = 0; i < List.Points.size(); ++i) {
    const TVec3 p = Of(List.Points[i]);
    // The foot is p0 + d * t with t = Dot(p - p0, d) / dd, and p is then subtracted. With p0 =
    // (0,0,0), d = (1,0,0) and p = (2,3,0), the foot is (2,0,0) and the row is (0,-3,0, 3).
    const TVec3 off = p0 + d * (-Dot(p0 - p, d) / dd) - p;
    TDevRow& r = List.Dev[i];
    r = {static_cast<double>(off.X), static_cast<double>(off.Y), static_cast<double>(off.Z),
         static_cast<double>(Len(off))};
    if (List.Points[i].Selected) lengths.push_back(r[3]);
  }
  Stats = Statistics(lengths);
  LinePoint = p0;
  LineDir = d;
  Valid = true;
  return true;
}

bool TLineFitCalc::Store(TPlikPTS& Doc, TLineEdits& E) {
  E.FirstNo = UpperEdit(E.FirstNo);
  E.SecondNo = UpperEdit(E.SecondNo);
  const std::string no1 = TrimLow(E.FirstNo), no2 = TrimLow(E.SecondNo);
  auto warn = [](const char* text) {
    MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
    return false;
  };
  if (List.Used < 2) return warn("At least 2 points needed.");
  if (no1.empty()) return warn("Type first point number.");
  if (no2.empty()) return warn("Type second point number.");
  if (!Valid) {
    MessageDlg("Line fit not possible.", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  if (!ConfirmReplacePoints(Doc.Points, {no1, no2})) return false;

  Doc.StartOperation("LINE FIT");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine("Points and deflections:");
  Doc.AddLogLine(JoinPadded({{"No", 10}, {"X", 12}, {"Y", 12}, {"Z", 12}, {"dX", 12}, {"dY", 12}, {"dZ", 12},
                             {"dXYZ", 12}, {"Code", 4}},
                            "  "));
  for (size_t i = 0; i < List.Points.size(); ++i) {
    const TPktXYZ& p = List.Points[i];
    const TDevRow& r = List.Dev[i];
    std::string s = JoinPadded(
        {{p.No, 10}, {FloatToStrPrec(p.X), 12}, {FloatToStrPrec(p.Y), 12}, {FloatToStrPrec(p.Z), 12}}, "  ");
    // Entries that are off still print their deviations, but bracketed, with OFF at the end of the
    // line.
    for (double v : r) s += "  " + (p.Selected ? FloatToStrPrecPad(v) : PadLeftBracketed(FloatToStrPrec(v), 12));
    s += "  " + PadLeft(p.Code, 4);
    if (!p.Selected) s += "  OFF";
    Doc.AddLogLine(s);
  }
  auto triple = [](const TVec3& v) {
    return FloatToStrPrecPad(v.X) + "  " + FloatToStrPrecPad(v.Y) + "  " + FloatToStrPrecPad(v.Z);
  };
  Doc.AddLogLine("");
  Doc.AddLogLine("Calculated parameters:");
  Doc.AddLogLine("Point (XYZ): " + triple(LinePoint));
  Doc.AddLogLine("Vector     : " + triple(LineDir));
  // Old points with the two numbers are removed only after the user has confirmed, and the new
  // ones are added after the report lines.
  RemovePointsByNumber(Doc, {no1, no2});
  TPktXYZ a = ToPoint(Ends.A), b = ToPoint(Ends.B);
  a.No = no1, b.No = no2;
  a.Code = b.Code = "LF";
  Doc.AddLogLine("Points on line:");
  std::string s;
  PointTableHeader(s);
  Doc.AddLogLine(s);
  for (const TPktXYZ* p : {&a, &b}) {
    PointToText(*p, s);
    Doc.AddLogLine(s);
  }
  Doc.AddPoint(a);
  Doc.AddPoint(b);
  Doc.EndLogUpdate();
  return true;
}
