/*
 * Turns typed design values into a flange record: the axis direction from bearings and
 * deflections, the OE point set back from the TP by the flange length, the deflection distances
 * across the face, and the catalogue dimensions copied in. The report function renders that record
 * as text. The store function replaces any older TP, OE and flange of the same TP number before
 * adding the new ones and the report.
 */
#include "DesignFlange.h"

#include <algorithm>
#include <cmath>

#include "NumText.h"
#include "SurveyMath.h"
#include "UKonf.h"
#include "UOgolne.h"
#include "Vec3.h"

namespace {
constexpr long double kRad = kPi / 180;
std::string D(long double x) { return FloatToStrPrecDefl(x); }
std::string F4(long double rad) { return FormatFixed(rad / kRad, 4, 10); }
std::string Row(const std::string& title, const std::string& a, const std::string& b) {
  return PadLeft(title, 16) + PadLeft(a, 11) + "   " + PadLeft(b, 11);
}
std::string AxisLine(const char* label, const TPktXYZ& p) {
  return std::string(label) + PadLeft(p.No, 10) + " " + PadLeft(FloatToStrPrec(p.X), 12) + " " +
         PadLeft(FloatToStrPrec(p.Y), 10) + " " + PadLeft(FloatToStrPrec(p.Z), 10) + " " + p.Code;
}
}  // namespace

bool BuildDesignFlange(const TDesignFlangeInput& In, TFlange& F) {
  const TCatalogueDimensions& d = In.Dims;
  // The length is the end thickness when that is positive, otherwise the flange thickness; if
  // neither is positive there is no record.
  const long double L = d.EndThc > 0 ? d.EndThc : d.Thc;
  if (!(L > 0)) return false;
  F = TFlange();
  TVec3 dir;
  if (!In.VerticalPage) {
    F.DesignedHzBrg = In.HzBrg * kRad, F.DesignedVBrg = In.VBrg * kRad;
    F.HzDefl = In.HzDefl * kRad, F.VDefl = In.VDefl * kRad;
    const long double A = F.DesignedHzBrg + F.HzDefl, E = F.DesignedVBrg + F.VDefl;
    // Azimuth A is measured from the Y axis towards X and elevation E up from the horizontal.
    // Example: A = 90°, E = 0 gives (1, 0, 0).
    dir = {std::sin(A) * std::cos(E), std::cos(A) * std::cos(E), std::sin(E)};
  } else {
    F.DesignedVBrg = In.Up ? kPi / 2 : -kPi / 2;
    const long double n = In.NDefl * kRad, e = In.EDefl * kRad;
    // The axis is normal to both tilted directions. With n = e = 0 it is (1, 0, 0) x (0, 1, 0) =
    // (0, 0, 1), straight up, and it is negated for a downward flange.
    dir = Cross({std::cos(e), 0, std::sin(e)}, {0, std::cos(n), std::sin(n)});
    if (!In.Up) dir = -dir;
    F.HzDefl = Azimuth(0, 0, static_cast<double>(dir.Y), static_cast<double>(dir.X));
    // Clamped because rounding can push Z just past ±1, where asin has no real value.
    F.VDefl = std::asin(std::clamp(dir.Z, -1.0L, 1.0L));
  }
  TVec3 u;
  if (!Unit(dir, u)) return false;
  F.TP.No = In.TPNumber, F.TP.X = In.X, F.TP.Y = In.Y, F.TP.Z = In.Z, F.TP.Code = "FTP";
  // OE lies L back along the unit axis: TP (0, 0, 0), u = (0, 0, 1) and L = 30 give OE (0, 0,
  // -30).
  F.BP = ToPoint(Of(F.TP) - L * u);
  F.BP.No = In.OENumber, F.BP.Code = "FOE";
  F.HzDeflDl = std::tan(F.HzDefl) * d.DiaRF;
  F.VDeflDl = std::sin(F.VDefl) * d.DiaRF;
  // At or below 0.01 the axis is nearly horizontal and the ratios by dir.Z grow without bound, so
  // fixed values are stored instead.
  if (std::fabs(dir.Z) > 0.01L) {
    F.NDefl = -std::atan(dir.Y / dir.Z), F.EDefl = -std::atan(dir.X / dir.Z);
    F.NDeflDl = -dir.Y * d.DiaRF / dir.Z, F.EDeflDl = -dir.X * d.DiaRF / dir.Z;
  } else {
    F.NDefl = F.EDefl = kPi / 2;
    F.NDeflDl = F.EDeflDl = 9999;
  }
  F.MeanBHCorr = In.BHRotation * kRad;
  // Arc length of the rotation on the pitch circle: 1° (0.017453 rad) on a PCD of 200 gives about
  // 1.745.
  F.OPCRCorr = F.MeanBHCorr * d.PCD / 2;
  F.Name = In.Special ? In.TPNumber + "  SPECIAL FLANGE"
                      : In.TPNumber + " " + In.Size + "\" " + In.Class + "# " + In.Type + " " + In.Face + " " + In.End;
  F.No = In.FlangeNo;
  F.SrFace = F.TP, F.SrFace.Code = "1";
  F.Dia = d.Dia, F.DiaRF = d.DiaRF, F.Thc = d.Thc, F.ThcRF = d.ThcRF, F.DiaBolt = d.DiaBolt, F.PCD = d.PCD;
  F.NoBolt = d.NoBolt, F.ScriptAs = d.ScriptAs, F.ThcLAP = d.EndThc;
  // Within 0.01 rad of ±90° counts as vertical, even for a bearing typed on the horizontal page,
  // and selects the North/East deflections for display.
  const bool vertical = std::fabs(std::fabs(F.DesignedVBrg) - kPi / 2) < 0.01L;
  F.ShowHzVDefl = !vertical, F.ShowNEDefl = vertical;
  F.FlType = In.Type, F.FlClass = In.Class, F.FlFace = In.Face, F.FlEnd = In.End, F.FlSize = In.Size;
  return true;
}

std::vector<std::string> DesignFlangeReport(const TFlange& F) {
  std::vector<std::string> L{"", "  FLANGE NO: " + F.No, "FLANGE NAME: " + F.Name, ""};
  auto dim = [&](const char* label, long double v) { L.push_back(PadLeft(label, 23) + D(v)); };
  dim("Pitch circle diameter: ", F.PCD);
  dim("Face 1 diameter: ", F.DiaRF);
  dim("Face 1 circumference: ", kPi * F.DiaRF);
  dim("Thickness: ", F.Thc);
  dim("Thickness (exc RF): ", F.Thc - F.ThcRF);
  if (F.ThcRF != 0) dim("Raised Face thickness: ", F.ThcRF);
  L.push_back(PadLeft("Number of bolts: ", 23) + PadLeft(std::to_string(F.NoBolt), 7));
  L.push_back("");
  L.push_back(AxisLine("TP: ", F.TP));
  L.push_back(AxisLine("OE: ", F.BP));
  L.push_back("");
  const std::string dist = (F.Dia == F.DiaRF ? "Defl. AFF " : "Defl. ARF ") + Konf.LengthUnit + " ";
  if (F.ShowHzVDefl) {
    L.push_back(Row(" ", "Horizontal", "Vertical"));
    L.push_back(Row("Design Brg ", F4(F.DesignedHzBrg), F4(F.DesignedVBrg)));
    L.push_back(Row("Defl. [\u00b0] ", F4(F.HzDefl), F4(F.VDefl)));
    L.push_back(Row(dist, D(F.HzDeflDl), D(F.VDeflDl)));
  } else {
    L.push_back(Row(" ", "North", "East"));
    L.push_back(Row("Defl. [\u00b0] ", F4(F.NDefl), F4(F.EDefl)));
    L.push_back(Row(dist, D(F.NDeflDl), D(F.EDeflDl)));
  }
  L.push_back("");
  L.push_back("Mean Brg Corr: " + D(F.MeanBHCorr / kRad) + "\u00b0  " + D(F.OPCRCorr) + " " + Konf.LengthUnit +
              " arc length");
  return L;
}

void StoreDesignFlange(TPlikPTS& Doc, const TFlange& F) {
  Doc.StartOperation("ADD DESIGN FLANGE");
  Doc.BeginLogUpdate();
  // Each index is looked up after the previous deletion, so a shifted list never leaves a stale
  // index.
  if (int i = IndexOfPoint(Doc.Points, F.TP.No); i >= 0) Doc.DeletePoint(i);
  if (int i = IndexOfPoint(Doc.Points, F.BP.No); i >= 0) Doc.DeletePoint(i);
  if (int i = IndexOfFlange(Doc.Flanges, F.TP.No); i >= 0) Doc.DeleteFlange(i);
  Doc.AddPoint(F.TP);
  Doc.AddPoint(F.BP);
  Doc.AddFlange(F);
  for (const std::string& line : DesignFlangeReport(F)) Doc.AddLogLine(line);
  Doc.EndLogUpdate();
}
