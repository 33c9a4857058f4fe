/*
 * Shared pieces of the flange fit reports: fixed-width lines for points, angles and deflection
 * rows, the circle block with per-point residuals and statistics, and the block describing the
 * unmirrored partner flange. Two functions edit the document directly. One deletes earlier results
 * of a TP and OE number, including their mirrored counterparts. The other clears the code of the
 * listed points and logs each one under a single heading.
 */
#include "FitReport.h"

#include <cmath>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UKonf.h"
#include "UOgolne.h"

namespace fitreport {
std::string P(long double x) { return FloatToStrPrec(x); }
std::string D(long double x) { return FloatToStrPrecDefl(x); }
long double Deg(long double rad) { return rad * 180 / kPi; }
// Angles in degrees, 10 significant digits and 4 decimals.
std::string F(long double rad) { return FormatFixed(Deg(rad), 4, 10); }
std::string Pad(const std::string& s, int w) { return PadLeft(s, w); }

std::string PointLine(const TPktXYZ& p) {
  return Pad(p.No, 10) + " " + Pad(P(p.X), 12) + " " + Pad(P(p.Y), 12) + " " + Pad(P(p.Z), 12) + " " + Pad(p.Code, 10);
}
std::string PointHeader() {
  return Pad("No", 10) + " " + Pad("X", 12) + " " + Pad("Y", 12) + " " + Pad("Z", 12) + " " + Pad("Code", 10);
}
std::string AxisLine(const char* label, const TPktXYZ& p) {
  return std::string(label) + Pad(p.No, 10) + " " + Pad(P(p.X), 12) + " " + Pad(P(p.Y), 10) + " " + Pad(P(p.Z), 10) +
         " " + p.Code;
}
std::string Row(const std::string& label, const std::string& a, const std::string& b) {
  std::string s = Pad(label, 16) + Pad(a, 11);
  // An empty second value leaves only the label and the first value, as the Defl.2D row uses.
  if (!b.empty()) s += "   " + Pad(b, 11);
  return s;
}
// AFF when the face diameter equals the raised-face diameter, otherwise ARF.
std::string DistLabel(const TFlange& f) { return (f.Dia == f.DiaRF ? "Defl. AFF " : "Defl. ARF ") + Konf.LengthUnit + " "; }
std::string MeanCorrLine(long double m, long double arc) {
  return "Mean Brg Corr: " + D(Deg(m)) + "\u00b0  " + D(arc) + " " + Konf.LengthUnit + " arc length";
}
std::string Dim(const char* label, const std::string& calc, long double design) {
  return Pad(label, 23) + Pad(calc, 7) + "  [" + D(design) + "]";
}

void CircleBlock(std::vector<std::string>& L, const TLstPkt& Points, const std::vector<TFaceResidual>& Residuals,
                 const TCircleStats& Stats) {
  const std::string U = Konf.LengthUnit;
  L.push_back(PointHeader());
  for (const TPktXYZ& p : Points)
    if (p.Selected) L.push_back(PointLine(p));
  L.push_back("");
  L.push_back(Pad("No", 10) + " " + Pad("Bearing", 12) + " " + Pad("Radial", 10) + " " + Pad("Plane", 10));
  // Residuals is read by the same index as Points, so it needs one entry per point, selected or
  // not.
  for (size_t i = 0; i < Points.size(); ++i) {
    if (!Points[i].Selected) continue;
    const TFaceResidual& f = Residuals[i];
    L.push_back(Pad(Points[i].No, 10) + " " + Pad(D(Deg(f.Azimuth)), 12) + " " + Pad(D(f.Radial), 10) + " " +
                Pad(D(f.Plane), 10));
  }
  L.push_back("");
  L.push_back(Pad(" ", 10) + " " + Pad("max: ", 12) + " " + Pad(D(Stats.MaxRad), 10) + " " + U + " " +
              Pad(D(Stats.MaxPlane), 7) + " " + U);
  L.push_back(Pad(" ", 10) + " " + Pad("  m: ", 12) + " " + Pad(D(Stats.RmsRad), 10) + " " + U + " " +
              Pad(D(Stats.RmsPlane), 7) + " " + U);
  L.push_back("");
  // Whole degrees, halves to the even neighbour.
  const long long spread = std::llrint(static_cast<double>(Deg(Stats.Spread)));
  L.push_back(Pad("Bearing spread: ", 23) + " " + Pad(std::to_string(spread), 10) + " [\u00b0]");
}

bool NonStandardHorizontal(long double h, long double v) {
  // True unless h is 0, 90, 180 or 270 degrees and v is 0. Example: h = pi/2 with v = 0 gives
  // false; h = 0.1 gives true.
  return (h != 0 && std::fabs(h - kPi / 2) > 1e-6L && std::fabs(h - kPi) > 1e-6L && std::fabs(h - 3 * kPi / 2) > 1e-7L) ||
         v != 0;
}
bool NonStandardVertical(long double h, long double v) {
  // True unless h is 0 and v is +90 or -90 degrees.
  return h != 0 || (std::fabs(v - kPi / 2) > 1e-6L && std::fabs(v + kPi / 2) > 1e-6L);
}

void PartnerBlock(std::vector<std::string>& L, const TFlange& p, std::optional<long double> Defl2D, bool MeanCorr) {
  std::string s;
  L.push_back(std::string(35, '-'));
  L.push_back("ORIGINAL (NOT MIRRORED) FLANGE: ");
  L.push_back(p.Name);
  L.push_back("Flange number: " + p.No);
  PointToText(p.TP, s);
  L.push_back("TP: " + s);
  PointToText(p.BP, s);
  L.push_back("OE: " + s);
  L.push_back("");
  // North/East rows for a flange shown with N/E deflections, otherwise horizontal/vertical rows
  // with the optional 2D deflection between the design bearing and the deflections.
  if (p.ShowNEDefl) {
    L.push_back(Row(" ", "North", "East"));
    L.push_back(Row("Defl. [\u00b0] ", F(p.NDefl), F(p.EDefl)));
    L.push_back(Row(DistLabel(p), D(p.NDeflDl), D(p.EDeflDl)));
  } else {
    L.push_back(Row(" ", "Horizontal", "Vertical"));
    L.push_back(Row("Design Brg ", F(p.DesignedHzBrg), F(p.DesignedVBrg)));
    if (Defl2D) L.push_back(Row("Defl.2D [\u00b0]", F(*Defl2D)));
    L.push_back(Row("Defl. [\u00b0] ", F(p.HzDefl), F(p.VDefl)));
    L.push_back(Row(DistLabel(p), D(p.HzDeflDl), D(p.VDeflDl)));
  }
  if (MeanCorr) {
    L.push_back("");
    L.push_back(MeanCorrLine(p.MeanBHCorr, p.OPCRCorr));
  }
}
}  // namespace fitreport

void RemoveOlderResults(TPlikPTS& Doc, const std::string& tp, const std::string& oe) {
  auto point = [&](int i) {
    if (i >= 0) Doc.DeletePoint(i);
  };
  auto flange = [&](int i) {
    if (i >= 0) Doc.DeleteFlange(i);
  };
  // Each index is computed after the previous deletion, so the shifting lists never leave a stale
  // index; a number that is not found (index below 0) is skipped.
  point(IndexOfPoint(Doc.Points, tp));
  point(IndexOfPoint(Doc.Points, oe));
  flange(IndexOfFlange(Doc.Flanges, tp));
  point(IndexOfMirrorPoint(Doc.Points, tp));
  point(IndexOfMirrorPoint(Doc.Points, oe));
  flange(IndexOfMirrorFlange(Doc.Flanges, tp));
}

void UncodePoints(TPlikPTS& Doc, const std::vector<std::pair<TPktXYZ, std::string>>& Points,
                  TUncodeHeading Heading) {
  // headed keeps the heading to one line however many points follow.
  bool headed = false;
  auto head = [&] {
    if (!headed) Doc.AddLogLine("Code has been removed from points:");
    headed = true;
  };
  for (const auto& [p, name] : Points) {
    // With BeforeFirstPoint the heading is written before the first lookup, even if that point is
    // missing; otherwise it is written only once a point is found.
    if (Heading == TUncodeHeading::BeforeFirstPoint) head();
    const int i = IndexOfSamePoint(Doc.Points, p);
    if (i < 0) {
      // A point that is not found is reported and skipped, and the remaining points are still
      // processed.
      ShowMessage("ERROR - point " + name);
      continue;
    }
    Doc.Points[i].Code.clear();
    head();
    std::string line;
    PointToText(Doc.Points[i], line);
    Doc.AddLogLine(line);
  }
}
