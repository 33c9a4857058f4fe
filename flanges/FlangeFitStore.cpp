/*
 * Turns a flange-fit session into a stored flange record and writes it into the document, together
 * with the points the fit generates. StoreFlangeFit runs the steps in a fixed order: it removes
 * older results and their generated points, takes the codes off points left out of the fit, then
 * adds the axis points, bolt marks, hole centres, the record and, when asked, the mirrored
 * partner. The report is built last, so it can include the partner only when that partner was
 * really stored. BuildFlangeRecord and FlangeName are used for both the flange and its partner.
 */
#include "FlangeFitStore.h"

#include "FitReport.h"

#include <cfenv>
#include <cmath>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UKody.h"
#include "UKonf.h"
#include "UOgolne.h"

using namespace fitreport;

namespace {
// Generated points of a flange: its hole centres (<TP>CRC<k>) and bolt marks (<TP>_<k>_BLT).
bool IsGeneratedPoint(const std::string& no, const std::string& tp) {
  // A number only matches when it begins with tp and has more after it. The empty-tp test stops
  // every point from matching. Example: tp "F12" with "F12CRC3" leaves "CRC3", whose tail "3" is
  // all digits.
  if (tp.empty() || no.size() <= tp.size() || no.compare(0, tp.size(), tp) != 0) return false;
  const std::string rest = no.substr(tp.size());
  auto digits = [](const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; };
  if (rest.rfind("CRC", 0) == 0) return digits(rest.substr(3));
  // The size must be over 5 so that at least one digit sits between '_' and "_BLT". For
  // "F12_10_BLT" the rest is "_10_BLT", and substr(1, 7 - 5) gives "10".
  if (rest.size() > 5 && rest[0] == '_' && rest.compare(rest.size() - 4, 4, "_BLT") == 0)
    return digits(rest.substr(1, rest.size() - 5));
  return false;
}

}  // namespace

std::string FlangeName(const TFlangeFitSession& S, const std::string& TPNumber) {
  // A special flange has no catalogue texts, so only the TP number and the marker make up its
  // name.
  if (S.Special) return TPNumber + "  SPECIAL FLANGE";
  return TPNumber + " " + S.Size + "\" " + S.Class + "# " + S.Type + " " + S.Face + " " + S.End;
}

TFlange BuildFlangeRecord(const TFlangeFitSession& S) {
  const TFlangeFitResult& r = S.Fit;
  const TCatalogueDimensions& d = S.In.Dims;
  TFlange f;
  f.Name = FlangeName(S, S.TPNumber);
  // No is the TP number without its first character ("F12" gives "12"). The empty test avoids
  // substr(1) on an empty string, which throws.
  f.No = S.TPNumber.empty() ? std::string() : S.TPNumber.substr(1);
  f.TP = r.TPPoint, f.TP.No = S.TPNumber, f.TP.Code = "FTP", f.TP.Selected = false;
  f.BP = r.OEPoint, f.BP.No = S.OENumber, f.BP.Code = "FOE", f.BP.Selected = false;
  f.SrFace = ToPoint(r.Centre);
  // The face-centre point's code holds the face pattern number as text.
  f.SrFace.No = f.No, f.SrFace.Code = std::to_string(r.FacePattern);
  f.Dia = d.Dia, f.DiaRF = d.DiaRF, f.Thc = d.Thc, f.ThcRF = d.ThcRF, f.DiaBolt = d.DiaBolt, f.PCD = d.PCD;
  f.NoBolt = d.NoBolt, f.ScriptAs = d.ScriptAs, f.ThcLAP = d.EndThc;
  // The calculated PCD is twice the mean fitted bolt radius. The catalogue PCD is kept in PCD.
  f.PCDcalc = 2 * r.MeanBoltRadius;
  const TAxisDeflections& a = r.Axis;
  f.HzDeflDl = a.HzDeflDl, f.VDeflDl = a.VDeflDl, f.NDeflDl = a.NDeflDl, f.EDeflDl = a.EDeflDl;
  f.HzDefl = a.HzDefl, f.VDefl = a.VDefl, f.NDefl = a.NDefl, f.EDefl = a.EDefl;
  // Only one deflection pair is flagged for display: horizontal and vertical in horizontal mode,
  // north and east otherwise.
  f.ShowHzVDefl = a.HorizontalMode, f.ShowNEDefl = !a.HorizontalMode;
  f.DesignedHzBrg = a.DesignHzBrg, f.DesignedVBrg = a.DesignVBrg;
  f.MeanBHCorr = r.MeanBHCorr, f.OPCRCorr = r.OPCRCorr, f.BoltSquare = S.In.BoltSquare;
  f.FlType = S.Type, f.FlClass = S.Class, f.FlFace = S.Face, f.FlEnd = S.End, f.FlSize = S.Size;
  f.Mirrored = S.In.Mirror, f.Gap = S.In.Gap;
  f.RadialOffset = S.In.RadialOffset, f.PlaneOffset = S.In.PlaneOffset;
  f.Bolts = r.BoltPointsOut;
  return f;
}

TFlangeStoreResult StoreFlangeFit(TPlikPTS& Doc, const TFlangeFitSession& S) {
  TFlangeStoreResult out;
  const std::string& tp = S.TPNumber;
  const std::string& oe = S.OENumber;
  // The operation starts before any change, so every deletion and addition below falls under
  // "FLANGE FIT". BeginLogUpdate is paired with EndLogUpdate at the end.
  Doc.StartOperation("FLANGE FIT");
  Doc.BeginLogUpdate();

  // Older results under these numbers and their mirrored counterparts,
  // with the points an earlier fit generated for them.
  RemoveOlderResults(Doc, tp, oe);
  // The loop runs backwards so that DeletePoint(i) does not shift indices not yet visited. It
  // removes the generated points of this TP and of its mirror number.
  for (int i = static_cast<int>(Doc.Points.size()) - 1; i >= 0; --i)
    if (IsGeneratedPoint(Doc.Points[i].No, tp) || IsGeneratedPoint(Doc.Points[i].No, MirrorNumber(tp)))
      Doc.DeletePoint(i);

  // Points left out of the fit lose their code, so the next collection
  // does not find them again.
  std::vector<std::pair<TPktXYZ, std::string>> off;
  // Each pair is a point to uncode and the number it belongs to. Face points name themselves.
  for (const TPktXYZ& p : S.In.FacePoints)
    if (!p.Selected) off.push_back({p, p.No});
  for (size_t b = 0; b < S.In.BoltPoints.size(); ++b) {
    const TPktXYZ& p = S.In.BoltPoints[b];
    if (p.Selected) continue;
    // When holes were fitted, bolt point b stands for HolePointLists[b]. The measured members of a
    // left-out hole are then uncoded, each paired with the hole's number.
    if (b < S.HolePointLists.size())
      for (const TPktXYZ& m : S.HolePointLists[b]) off.push_back({m, p.No});
    else
      off.push_back({p, p.No});
  }
  UncodePoints(Doc, off, TUncodeHeading::BeforeFirstUncoded);

  TFlange f = BuildFlangeRecord(S);
  Doc.AddPoint(f.TP);
  Doc.AddPoint(f.BP);
  // Bolt marks go into the document only with ExtensionTS. The record's Bolts holds them either
  // way.
  if (S.ExtensionTS)
    for (const TPktXYZ& m : S.Fit.BoltPointsOut) Doc.AddPoint(m);
  // Each hole centre, whether left out or not, is stored as tp followed by its own number. For
  // numbers of the form CRC<k>, IsGeneratedPoint lets a later fit delete them.
  if (!S.HolePointLists.empty())
    for (const TPktXYZ& c : S.In.BoltPoints) {
      TPktXYZ h = c;
      h.No = tp + c.No;
      h.Code = MakePointCode(cpBoltPlane, f.No);
      h.Selected = false;
      Doc.AddPoint(h);
    }
  Doc.AddFlange(f);
  out.Flange = f;

  // A partner is computed only for a mirrored flange with FitBoth set.
  if (S.In.Mirror && S.FitBoth) {
    TFlange partner;
    if (MirrorPartner(f, S.Fit.R, Konf.OldBoltRotationMethod, partner)) {
      // The partner takes the mirror numbers and its own name. It is marked not mirrored with zero
      // gap, because it is the flange computed back from the mirrored record.
      partner.TP.No = MirrorNumber(tp);
      partner.BP.No = MirrorNumber(oe);
      partner.No = partner.TP.No.empty() ? std::string() : partner.TP.No.substr(1);
      partner.SrFace.No = partner.No;
      partner.Name = FlangeName(S, partner.TP.No);
      partner.Mirrored = false;
      partner.Gap = 0;
      Doc.AddPoint(partner.TP);
      Doc.AddPoint(partner.BP);
      Doc.AddFlange(partner);
      out.Partner = partner;
      out.PartnerStored = true;
    } else {
      // The mirrored record f is already stored at this point. Only the partner is skipped, and
      // the report then omits it.
      MessageDlg("ERROR - the original (not mirrored) flange could not be computed. It is not stored.",
                 TMsgDlgType::mtError, mbOK);
    }
  }
  for (const std::string& line : FlangeFitReport(S, f, out.PartnerStored ? &out.Partner : nullptr))
    Doc.AddLogLine(line);
  Doc.EndLogUpdate();
  return out;
}

// The report lines come in a fixed order: circle residuals, dimensions, axis points, centre
// difference, deflections, bolt table, extension extras, warnings and partner.
std::vector<std::string> FlangeFitReport(const TFlangeFitSession& S, const TFlange& Stored, const TFlange* Partner) {
  const TFlangeFitResult& r = S.Fit;
  const TFlangeFitInput& in = S.In;
  const TCatalogueDimensions& d = in.Dims;
  const TAxisDeflections& a = r.Axis;
  const std::string U = Konf.LengthUnit;
  std::vector<std::string> L;
  // The circle statistics are rebuilt from the fit's fields for CircleBlock.
  const TCircleStats stats{r.MaxPlane, r.RmsPlane, r.MaxRad, r.RmsRad, r.BearingSpread};
  CircleBlock(L, in.FacePoints, r.FaceResiduals, stats);
  L.insert(L.end(), {"", "SELECTED FLANGE:", Stored.Name, ""});
  if (d.NoBolt > 0) L.push_back(Dim("Pitch circle diameter: ", D(2 * r.MeanBoltRadius), d.PCD));
  const long double R = r.R;
  // Face pattern 1 is checked against the raised-face diameter, other patterns against the overall
  // diameter. Example: R = 50 gives a diameter of 100 and a circumference of about 314.16.
  if (r.FacePattern == 1) {
    L.push_back(Dim("Face 1 diameter: ", D(2 * R), d.DiaRF));
    L.push_back(Dim("Face 1 circumference: ", D(2 * kPi * R), kPi * d.DiaRF));
  } else {
    L.push_back(Dim("Overall diameter (OD): ", D(2 * R), d.Dia));
    const std::string label = "Face " + std::to_string(r.FacePattern) + " circumference: ";
    L.push_back(Dim(label.c_str(), D(2 * kPi * R), kPi * d.Dia));
  }
  L.push_back(Dim("Thickness: ", D(d.Thc), d.DesignThc));
  // This is thickness without the raised face. Example: Thc 20 and ThcRF 2 give 18, set against
  // the design values taken the same way.
  L.push_back(Dim("Thickness (exc RF): ", D(d.Thc - d.ThcRF), d.DesignThc - d.DesignThcRF));
  L.push_back(Pad("Radial offset: ", 23) + Pad(D(in.RadialOffset), 7) + "  plane: " + Pad(D(in.PlaneOffset), 7));
  if (d.ThcRF != 0) L.push_back(Dim("Raised Face thickness: ", D(d.ThcRF), d.DesignThcRF));
  L.push_back(Pad("Number of bolts: ", 23) + Pad(std::to_string(d.NoBolt), 7));
  if (in.Mirror) L.insert(L.end(), {"", "Result flange is mirrored with gap: " + P(in.Gap)});
  L.push_back("");
  L.push_back(AxisLine("TP: ", Stored.TP));
  L.push_back(AxisLine("OE: ", Stored.BP));
  // The centre difference is shown only when bolts exist and its projected length is positive.
  if (r.CentreDiffProjected > 0 && d.NoBolt > 0) {
    L.push_back("");
    L.push_back("Flange and bolt centers diff. (projected on face surface): " + Pad(P(r.CentreDiffProjected), 8));
    L.push_back("Global coordinates DX: " + Pad(P(r.CentreDiff.X), 8) + " DY: " + Pad(P(r.CentreDiff.Y), 8) +
                " DZ: " + Pad(P(r.CentreDiff.Z), 8));
  }
  L.push_back("");
  const std::string dist = DistLabel(Stored);
  // In non-horizontal mode, north and east deflections come first, then the bearings. In
  // horizontal mode, the bearings come first, then the 2D and horizontal/vertical deflections.
  if (!a.HorizontalMode) {
    L.push_back(Row(" ", "North", "East"));
    L.push_back(Row("Defl. [\u00b0] ", F(a.NDefl), F(a.EDefl)));
    L.push_back(Row(dist, D(a.NDeflDl), D(a.EDeflDl)));
    L.push_back("");
    L.push_back(Row(" ", "Horizontal", "Vertical"));
    L.push_back(Row("Bearing ", F(a.HzAngle), F(a.VAngle)));
    L.push_back(Row("Design Brg ", F(a.DesignHzBrg), F(a.DesignVBrg)));
    if (NonStandardVertical(a.DesignHzBrg, a.DesignVBrg)) L.push_back("NON STANDARD DESIGN BEARING !!!");
  } else {
    L.push_back(Row(" ", "Horizontal", "Vertical"));
    L.push_back(Row("Bearing ", F(a.HzAngle), F(a.VAngle)));
    L.push_back(Row("Design Brg", F(a.DesignHzBrg), F(a.DesignVBrg)));
    L.push_back(Row("Defl.2D [\u00b0]", F(a.HzDefl2D)));
    L.push_back(Row("Defl. [\u00b0]", F(a.HzDefl), F(a.VDefl)));
    L.push_back(Row(dist, D(a.HzDeflDl), D(a.VDeflDl)));
    if (NonStandardHorizontal(a.DesignHzBrg, a.DesignVBrg)) L.push_back("NON STANDARD DESIGN BEARING !!!");
  }
  if (d.NoBolt > 0) {
    L.insert(L.end(), {"", "Bolt Hole:", PointHeader()});
    for (const TPktXYZ& p : in.BoltPoints)
      if (p.Selected) L.push_back(PointLine(p));
    L.push_back("");
    L.push_back(Pad("No", 10) + " " + Pad("Bearing", 12) + " " + Pad("B CORR", 10) + " " + Pad("Dist", 10) + " " +
                Pad("D DEFL", 10));
    // Index i is shared by BoltPoints and BoltResults, and left-out bolts are skipped. Bearing and
    // correction go through Deg, while radius and its deviation stay lengths.
    for (size_t i = 0; i < in.BoltPoints.size(); ++i) {
      if (!in.BoltPoints[i].Selected) continue;
      const TBoltResult& b = r.BoltResults[i];
      L.push_back(Pad(in.BoltPoints[i].No, 10) + " " + Pad(D(Deg(b.Bearing)), 12) + " " + Pad(D(Deg(b.Correction)), 10) +
                  " " + Pad(D(b.Radius), 10) + " " + Pad(D(b.RadiusDev), 10));
    }
    if (in.BoltSquare == 1) L.insert(L.end(), {"", "ONE BOLT SQUARE!"});
    L.push_back("");
    L.push_back(MeanCorrLine(r.MeanBHCorr, r.OPCRCorr));
  }
  // PointToText writes into s, so the same string is reused for F2 and for each bolt mark.
  if (S.ExtensionTS) {
    std::string s;
    L.insert(L.end(), {" ", "Additional (Extension TS):"});
    PointToText(r.F2Point, s);
    L.push_back("F2: " + s);
    L.push_back("Bolts:");
    for (const TPktXYZ& m : r.BoltPointsOut) {
      PointToText(m, s);
      L.push_back(s);
    }
  }
  if (!S.Memo.empty()) {
    L.insert(L.end(), {"", "WARNING!", ""});
    L.insert(L.end(), S.Memo.begin(), S.Memo.end());
  }
  // The partner block is given this flange's 2D horizontal deflection.
  if (Partner) PartnerBlock(L, *Partner, a.HzDefl2D, true);
  return L;
}
