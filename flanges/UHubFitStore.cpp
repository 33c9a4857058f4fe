/*
 * Turns a finished hub fit into a stored flange and its log report. StoreHubFit opens an operation
 * and a log update on the document and removes older points and flanges under the TP and OE
 * numbers and their mirrored forms. It then strips the code from circle points left out of the fit
 * and adds the TP and OE points and the flange built by BuildHubRecord. For a mirrored hub with
 * both flanges wanted, one of two global TMirrorFlange objects, chosen by form, derives the
 * partner flange, which is stored too. HubFitReport lines are appended before the log update ends.
 */
#include "UHubFitStore.h"

#include <cmath>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UFitList.h"
#include "UKonf.h"
#include "UOgolne.h"

TMirrorFlange HubMirrorFlange;
TMirrorFlange HubSingleMirrorFlange;

namespace {
std::string P(long double x) { return FloatToStrPrec(x); }
std::string D(long double x) { return FloatToStrPrecDefl(x); }
// Radians to degrees; F4 shows the degrees with four fixed decimals.
long double Deg(long double rad) { return rad * 180 / kPi; }
std::string F4(long double rad) { return FormatFixed(Deg(rad), 4); }
std::string Pad(const std::string& s, int w) { return PadLeft(s, w); }
const char* const kDegree = "\u00b0";

std::string HubName(const THubStoreSession& S, const std::string& TPNumber) {
  // Example: TP "FAB" and size "6" give "FAB 6\" HUB Butt Weld"; a special hub gives "FAB  SPECIAL
  // HUB".
  if (S.In.Dims.Special) return TPNumber + "  SPECIAL HUB";
  return TPNumber + " " + S.Size + "\" HUB Butt Weld";
}

// A bearing-block row: label in 16, one or two values in 11.
std::string Row(const std::string& label, const std::string& a, const std::string& b) {
  return Pad(label, 16) + Pad(a, 11) + "   " + Pad(b, 11);
}
std::string DistLabel(const TFlange& f) {
  // "AFF" when Dia equals DiaRF, otherwise "ARF", followed by the length unit.
  return (f.Dia == f.DiaRF ? "Defl. AFF " : "Defl. ARF ") + Konf.LengthUnit + " ";
}
std::string Dim(const std::string& label, const std::string& calc, long double design) {
  // The label takes 23 characters and the calculated value 7, followed by the design value in
  // brackets.
  return Pad(label, 23) + Pad(calc, 7) + "  [" + D(design) + "]";
}

void CircleBlock(std::vector<std::string>& L, const TLstPkt& pts, const THubCircle& c, bool withCentre) {
  const std::string U = Konf.LengthUnit;
  L.push_back(PointTableHead());
  for (const TPktXYZ& p : pts)
    if (p.Selected) L.push_back(PointTableLine(p));
  L.push_back("");
  L.push_back(Pad("No", 10) + " " + Pad("Bearing", 12) + " " + Pad("Radial", 10) + " " + Pad("Plane", 10));
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!pts[i].Selected) continue;
    // Dev is indexed in step with pts, including entries for points left out.
    const THubDev& d = c.Dev[i];
    L.push_back(Pad(pts[i].No, 10) + " " + Pad(D(Deg(d[0])), 12) + " " + Pad(D(d[1]), 10) + " " + Pad(D(d[2]), 10));
  }
  L.push_back("");
  // The max row, then the m row, each with the radial value first and the plane value second.
  L.push_back(Pad(" ", 10) + " " + Pad("max: ", 12) + " " + Pad(D(c.MaxRad), 10) + " " + U + " " +
              Pad(D(c.MaxPlane), 7) + " " + U);
  L.push_back(Pad(" ", 10) + " " + Pad("  m: ", 12) + " " + Pad(D(c.MRad), 10) + " " + U + " " + Pad(D(c.MPlane), 7) +
              " " + U);
  L.push_back("");
  const long long spread = std::llrint(static_cast<double>(Deg(c.Spread)));  // halves to the even neighbour
  L.push_back(Pad("Bearing spread: ", 23) + " " + Pad(std::to_string(spread), 10) + " [" + kDegree + "]");
  // Radius and centre appear only when asked for; the single form's only circle omits them.
  if (withCentre) {
    L.push_back(Pad("Radius: ", 23) + " " + Pad(D(c.R), 10));
    L.push_back(Pad("Center: ", 10) + " " + Pad(P(c.Centre.X), 12) + " " + Pad(P(c.Centre.Y), 12) + " " +
                Pad(P(c.Centre.Z), 12));
  }
}
}  // namespace

TFlange BuildHubRecord(const THubStoreSession& S) {
  const THubFitResult& r = S.Fit;
  const THubDimensions& d = r.Dims;
  TFlange f;
  f.Name = HubName(S, S.TPNumber);
  // The flange number drops the first character of the TP number: "FAB" gives "AB", and an empty
  // TP number gives an empty one.
  f.No = S.TPNumber.empty() ? std::string() : S.TPNumber.substr(1);
  // The TP and OE points take the fitted positions, get fixed codes and are stored unselected.
  f.TP = r.TPPoint, f.TP.No = S.TPNumber, f.TP.Code = "FTP", f.TP.Selected = false;
  f.BP = r.OEPoint, f.BP.No = S.OENumber, f.BP.Code = "FOE", f.BP.Selected = false;
  // The face point sits at the TP position and carries the face number as its code.
  f.SrFace = r.TPPoint, f.SrFace.No = f.No, f.SrFace.Code = std::to_string(r.FaceNumber), f.SrFace.Selected = false;
  f.Dia = d.Dia, f.DiaRF = d.DiaRF, f.Thc = d.Thc, f.ThcRF = 0, f.ThcLAP = d.HubLength;
  f.NoBolt = static_cast<int>(S.In.Bolts.size());
  f.ScriptAs = d.ScriptAs;
  f.HzDeflDl = r.HzDeflDl, f.VDeflDl = r.VDeflDl, f.NDeflDl = r.NDeflDl, f.EDeflDl = r.EDeflDl;
  f.HzDefl = r.HzDefl, f.VDefl = r.VDefl, f.NDefl = r.NDefl, f.EDefl = r.EDefl;
  // A vertical hub shows north/east deflections; any other hub shows horizontal/vertical ones.
  const bool vertical = IsVerticalHub(r.DesignVBrg);
  f.ShowHzVDefl = !vertical, f.ShowNEDefl = vertical;
  f.DesignedHzBrg = r.DesignHzBrg, f.DesignedVBrg = r.DesignVBrg;
  f.FlType = f.FlClass = "HUB";
  f.FlFace = "FF";
  f.FlEnd = "Butt Weld";
  f.FlSize = S.Size;
  f.Mirrored = S.In.Mirror;
  f.Gap = S.In.Gap;
  return f;
}

THubStoreResult StoreHubFit(TPlikPTS& Doc, const THubStoreSession& S) {
  THubStoreResult out;
  const std::string& tp = S.TPNumber;
  const std::string& oe = S.OENumber;
  Doc.StartOperation(S.Single ? "SINGLE HUB FIT" : "HUB SET FIT");
  Doc.BeginLogUpdate();

  // Older results under these numbers and under their mirrored numbers,
  // which are also the numbers of the partner of a mirrored hub.
  auto removePoint = [&](int i) {
    // A missing entry (negative index) is skipped.
    if (i >= 0) Doc.DeletePoint(i);
  };
  auto removeFlange = [&](int i) {
    if (i >= 0) Doc.DeleteFlange(i);
  };
  // Each index is looked up just before its own deletion, so earlier deletions that shift the
  // lists cannot misdirect it.
  removePoint(IndexOfPoint(Doc.Points, tp));
  removePoint(IndexOfPoint(Doc.Points, oe));
  removeFlange(IndexOfFlange(Doc.Flanges, tp));
  removePoint(IndexOfMirrorPoint(Doc.Points, tp));
  removePoint(IndexOfMirrorPoint(Doc.Points, oe));
  removeFlange(IndexOfMirrorFlange(Doc.Flanges, tp));

  // Points left out of the fit lose their code, so the next collection by
  // code does not find them again.
  const TLstPkt* circles[] = {&S.In.Circle1, S.Single ? nullptr : &S.In.Circle2};
  for (const TLstPkt* c : circles) {
    if (!c) continue;
    bool headed = false;
    for (const TPktXYZ& p : *c) {
      if (p.Selected) continue;
      // The header is written once per circle, before that circle's first left-out point.
      if (!headed) Doc.AddLogLine("Code has been removed from points:");
      headed = true;
      const int i = IndexOfSamePoint(Doc.Points, p);
      // A left-out point not found in the document is reported and skipped, and the remaining
      // points are still processed.
      if (i < 0) {
        MessageDlg("ERROR - point " + p.No, TMsgDlgType::mtError, mbOK);
        continue;
      }
      Doc.Points[i].Code.clear();
      std::string line;
      PointToText(Doc.Points[i], line);
      Doc.AddLogLine(line);
    }
  }

  // The hub's own points and flange are added whatever happens to the partner below.
  TFlange f = BuildHubRecord(S);
  Doc.AddPoint(f.TP);
  Doc.AddPoint(f.BP);
  Doc.AddFlange(f);
  out.Flange = f;

  if (S.In.Mirror && S.FitBoth) {
    // Each form has its own mirror state, which keeps the last hub set into it.
    TMirrorFlange& m = S.Single ? HubSingleMirrorFlange : HubMirrorFlange;
    m.Offset = static_cast<double>(S.In.Gap);
    m.CentrePoint = f.TP;
    m.AxisPoint = f.BP;
    m.Flange = f;
    if (m.TransformFlange()) {
      TFlange p = m.Flange;
      // The partner's numbers are the mirrored ones (a trailing "M" toggled),
      // never a number with a character cut off that was not an "M".
      p.TP.No = MirrorNumber(tp);
      p.BP.No = MirrorNumber(oe);
      // Same numbering rule as the hub: the TP number without its first character.
      p.No = p.TP.No.empty() ? std::string() : p.TP.No.substr(1);
      p.Name = S.In.Dims.Special ? p.TP.No + "  SPECIAL FLANGE" : HubName(S, p.TP.No);
      p.SrFace.No = p.No;
      // The partner is stored unmirrored and with no gap.
      p.Mirrored = false;
      p.Gap = 0;
      Doc.AddPoint(p.TP);
      Doc.AddPoint(p.BP);
      Doc.AddFlange(p);
      out.Partner = p;
      out.PartnerStored = true;
    } else {
      // The mirrored hub stays stored; only the partner is missing, and the report then has no
      // partner block.
      MessageDlg("ERROR - the original (not mirrored) flange could not be computed. It is not stored.",
                 TMsgDlgType::mtError, mbOK);
    }
  }
  Doc.AddLogLines(HubFitReport(S, f, out.PartnerStored ? &out.Partner : nullptr));
  Doc.EndLogUpdate();
  return out;
}

std::vector<std::string> HubFitReport(const THubStoreSession& S, const TFlange& Stored, const TFlange* Partner) {
  const THubFitResult& r = S.Fit;
  const THubDimensions& d = r.Dims;
  const std::string U = Konf.LengthUnit;
  std::vector<std::string> L;
  L.push_back("First circle:");
  CircleBlock(L, S.In.Circle1, r.C1, !S.Single);
  if (!S.Single) {
    L.insert(L.end(), {"", "Second circle:"});
    CircleBlock(L, S.In.Circle2, r.C2, true);
  }
  L.insert(L.end(), {"", "SELECTED FLANGE:", Stored.Name, ""});
  L.push_back(Dim("Overall diameter (OD): ", " ", d.Dia));
  // Example: an OD of 273.1 gives a circumference of about 857.97.
  L.push_back(Dim("Face " + std::to_string(r.FaceNumber) + " circumference: ", " ", kPi * d.Dia));
  // Only the single form has a calculated thickness to show beside the design one.
  if (S.Single)
    L.push_back(Dim("Thickness: ", D(d.Thc), d.DesignThc));
  else
    L.push_back(Dim("Thickness: ", " ", d.Thc));
  // The measured pipe diameter is twice the single circle's radius, or the two radii added, e.g.
  // 84.1 + 84.3 = 168.4.
  const long double measured = S.Single ? 2 * r.C1.R : r.C1.R + r.C2.R;
  L.push_back(Dim("Pipe Overall Diameter: ", D(measured), d.PipeDia));
  L.push_back(Pad("Entered gap: ", 23) + Pad(D(S.In.Gap), 7));
  if (S.In.Mirror) L.insert(L.end(), {"", "Result flange is mirrored with gap: " + P(S.In.Gap)});
  L.push_back("");
  L.push_back("TP: " + CenterLine(Stored.TP.No, Of(Stored.TP), "FTP"));
  L.push_back("OE: " + CenterLine(Stored.BP.No, Of(Stored.BP), "FOE"));
  L.push_back("");
  const long double diff = Len(r.CentreDiff);
  L.push_back("Difference between centers: " + Pad(P(diff), 10));
  // Centres more than 5 length units apart add a warning, worded after how the second centre was
  // found.
  if (diff > 5.0L) {
    if (S.Single)
      L.insert(L.end(), {"Difference between centers calculated from bolts and from",
                         "circle center and flange size seems to be large."});
    else
      L.insert(L.end(), {"Difference between centers calculated from bolts and from midpoint",
                         "of circles seems to be large."});
  }
  L.push_back("");
  const std::string dist = DistLabel(Stored);
  const std::string deflDeg = std::string("Defl. [") + kDegree + "] ";
  const long double h = r.DesignHzBrg, v = r.DesignVBrg;
  const long double eps6 = 1e-6L, eps7 = 1e-7L;
  auto bearings = [&] {
    L.push_back(Row(" ", "Horizontal", "Vertical"));
    L.push_back(Row("Bearing ", F4(r.HzAngle), F4(r.VAngle)));
    L.push_back(Row("Design Brg ", F4(h), F4(v)));
  };
  // Non-vertical hubs list the bearings first; vertical hubs list the north/east deflections
  // first.
  if (!IsVerticalHub(v)) {
    bearings();
    L.push_back(Row(deflDeg, F4(r.HzDefl), F4(r.VDefl)));
    L.push_back(Row(dist, D(r.HzDeflDl), D(r.VDeflDl)));
    // A horizontal design counts as standard when h is 0, 90°, 180° or 270° (within 1e-6 rad, or
    // 1e-7 for 270°) and v is exactly 0. For example, h = π/2 + 5e-7 still counts as standard.
    if ((h != 0 && std::fabs(h - kPi / 2) > eps6 && std::fabs(h - kPi) > eps6 && std::fabs(h - 3 * kPi / 2) > eps7) ||
        v != 0)
      L.push_back("NON STANDARD DESIGN BEARING !!!");
  } else {
    L.push_back(Row(" ", "North", "East"));
    L.push_back(Row(deflDeg, F4(r.NDefl), F4(r.EDefl)));
    L.push_back(Row(dist, D(r.NDeflDl), D(r.EDeflDl)));
    L.push_back("");
    bearings();
    // A vertical design counts as standard when h is exactly 0 and v is within 1e-6 rad of +90° or
    // -90°.
    if (h != 0 || (std::fabs(v - kPi / 2) > eps6 && std::fabs(v + kPi / 2) > eps6))
      L.push_back("NON STANDARD DESIGN BEARING !!!");
  }
  if (Partner) {
    const TFlange& p = *Partner;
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
    // The partner's own ShowNEDefl chooses its block, not the hub's vertical test.
    if (p.ShowNEDefl) {
      L.push_back(Row(" ", "North", "East"));
      L.push_back(Row(deflDeg, F4(p.NDefl), F4(p.EDefl)));
      L.push_back(Row(DistLabel(p), D(p.NDeflDl), D(p.EDeflDl)));
    } else {
      L.push_back(Row(" ", "Horizontal", "Vertical"));
      L.push_back(Row("Design Brg ", F4(p.DesignedHzBrg), F4(p.DesignedVBrg)));
      L.push_back(Row(deflDeg, F4(p.HzDefl), F4(p.VDefl)));
      L.push_back(Row(DistLabel(p), D(p.HzDeflDl), D(p.VDeflDl)));
    }
    // The correction line is reported only for the set fit.
    if (!S.Single) {
      L.push_back("");
      L.push_back("Mean Brg Corr: " + D(Deg(p.MeanBHCorr)) + kDegree + "  " + D(p.OPCRCorr) + " " + U +
                  " arc length");
    }
  }
  return L;
}
