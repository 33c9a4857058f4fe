/*
 * Turns a computed hub fit into stored data and a log report. HubSetSession copies the fit's input
 * and result into a session. The caller then sets TPNumber, OENumber, Size and FitBoth, which
 * HubSetSession leaves at their defaults. StoreHubFit removes older results under the two numbers
 * and uncodes the circles' OFF points. It adds TP, OE and the record that BuildHubRecord makes,
 * can derive and store the mirrored partner through one of two shared transformers, and appends
 * the HubFitReport lines to the log. One test, whether the design vertical bearing is about ±90°,
 * decides both the record's deflection display and the report's bearing layout.
 */
#include "HubFitStore.h"

#include <cmath>

#include "Dialogs.h"
#include "FitReport.h"
#include "SurveyMath.h"
#include "UKonf.h"
#include "UOgolne.h"

using namespace fitreport;

// Shared between stores: each store sets Offset, CentrePoint, AxisPoint and Flange before
// TransformFlange, so a transformer keeps the last stored hub's settings until the next store.
TMirrorFlange HubMirrorFlange;
TMirrorFlange HubSingleMirrorFlange;

namespace {
bool IsVerticalHub(long double designV) { return std::fabs(std::fabs(designV) - kPi / 2) < 0.01L; }
}  // namespace

// Circles and their results are copied in the same order, so CircleResults stays parallel to
// Circles. HubLength is taken from the result, so the length the fit actually used is the one
// stored and reported.
THubStoreSession HubSetSession(const THubFitInput& In, const THubFitResult& R, bool Single) {
  THubStoreSession s;
  s.SetFit = !Single;
  if (Single) {
    s.Circles = {In.Circle1};
    s.CircleResults = {R.Circle[0]};
  } else {
    s.Circles = {In.Circle1, In.Circle2};
    s.CircleResults = {R.Circle[0], R.Circle[1]};
  }
  s.Dims = In.Dims;
  s.Dims.HubLength = R.HubLength;
  s.DesignThc = In.Dims.DesignThc;
  // Only the single fit puts 50 in place of a zero thickness; the set fit keeps Thc as given, zero
  // included.
  if (Single && s.Dims.Thc == 0) s.Dims.Thc = 50;
  s.Gap = In.Gap;
  s.NoBolt = R.NoBolt;
  s.TPPoint = R.TPPoint, s.OEPoint = R.OEPoint;
  s.Bearings = R.Bearings;
  s.HzDefl = R.HzDefl, s.VDefl = R.VDefl, s.HzDeflDl = R.HzDeflDl, s.VDeflDl = R.VDeflDl;
  s.NDefl = R.NDefl, s.EDefl = R.EDefl, s.NDeflDl = R.NDeflDl, s.EDeflDl = R.EDeflDl;
  s.FaceNumber = R.FaceNumber;
  s.CentreDiff = R.CentreDiff;
  s.Mirror = In.Mirror;
  return s;
}

// Flange No is the TP number without its first character, so TP "F12" gives "12". An empty TP
// number gives an empty No, because substr(1) would throw on an empty string.
TFlange BuildHubRecord(const THubStoreSession& S) {
  TFlange f;
  f.Name = S.Dims.Special ? S.TPNumber + "  SPECIAL HUB" : S.TPNumber + " " + S.Size + "\" HUB Butt Weld";
  f.No = S.TPNumber.empty() ? std::string() : S.TPNumber.substr(1);
  // TP and BP are stored unselected with the codes FTP and FOE. SrFace sits at the TP position,
  // carries the flange No, and has the face number as its code.
  f.TP = S.TPPoint, f.TP.No = S.TPNumber, f.TP.Code = "FTP", f.TP.Selected = false;
  f.BP = S.OEPoint, f.BP.No = S.OENumber, f.BP.Code = "FOE", f.BP.Selected = false;
  f.SrFace = f.TP, f.SrFace.No = f.No, f.SrFace.Code = std::to_string(S.FaceNumber);
  // The hub length travels in the record's ThcLAP field.
  f.Dia = S.Dims.Dia, f.DiaRF = S.Dims.DiaRF, f.Thc = S.Dims.Thc, f.ThcLAP = S.Dims.HubLength;
  f.NoBolt = S.NoBolt, f.ScriptAs = S.Dims.ScriptAs;
  f.HzDeflDl = S.HzDeflDl, f.VDeflDl = S.VDeflDl, f.NDeflDl = S.NDeflDl, f.EDeflDl = S.EDeflDl;
  f.HzDefl = S.HzDefl, f.VDefl = S.VDefl, f.NDefl = S.NDefl, f.EDefl = S.EDefl;
  // A vertical hub shows North/East deflections and any other hub shows Hz/V deflections, by the
  // same test the report uses for its layout.
  const bool vertical = IsVerticalHub(S.Bearings.DesignVBrg);
  f.ShowHzVDefl = !vertical, f.ShowNEDefl = vertical;
  f.DesignedHzBrg = S.Bearings.DesignHzBrg, f.DesignedVBrg = S.Bearings.DesignVBrg;
  f.FlType = f.FlClass = "HUB", f.FlFace = "FF", f.FlEnd = "Butt Weld", f.FlSize = S.Size;
  f.Mirrored = S.Mirror, f.Gap = S.Gap;
  return f;
}

// Older results under the TP and OE numbers are removed before the new points and record are
// added. Everything, the report included, is written between BeginLogUpdate and EndLogUpdate.
THubStoreResult StoreHubFit(TPlikPTS& Doc, const THubStoreSession& S) {
  THubStoreResult out;
  Doc.StartOperation(S.SetFit ? "HUB SET FIT" : "SINGLE HUB FIT");
  Doc.BeginLogUpdate();
  RemoveOlderResults(Doc, S.TPNumber, S.OENumber);
  for (const TLstPkt& circle : S.Circles) {
    std::vector<std::pair<TPktXYZ, std::string>> off;
    // Points left OFF in the fit are gathered with their numbers and passed to UncodePoints;
    // selected points keep their codes.
    for (const TPktXYZ& p : circle)
      if (!p.Selected) off.push_back({p, p.No});
    UncodePoints(Doc, off);
  }
  const TFlange hub = BuildHubRecord(S);
  Doc.AddPoint(hub.TP);
  Doc.AddPoint(hub.BP);
  Doc.AddFlange(hub);
  out.Hub = hub;
  // The partner is built only when both Mirror and FitBoth are set. The set fit and the single fit
  // each use their own transformer.
  if (S.Mirror && S.FitBoth) {
    TMirrorFlange& m = S.SetFit ? HubMirrorFlange : HubSingleMirrorFlange;
    // The transformer takes the gap as its offset, the stored TP as its centre, the OE as its axis
    // point and the new record as the flange to turn.
    m.Offset = static_cast<double>(S.Gap);
    m.CentrePoint = hub.TP;
    m.AxisPoint = hub.BP;
    m.Flange = hub;
    // When TransformFlange fails, the error is shown, nothing of the partner is stored and
    // PartnerStored stays false.
    if (m.TransformFlange()) {
      TFlange p = m.Flange;
      // The partner's numbers toggle the trailing "M": never cut from a number without one.
      p.TP.No = MirrorNumber(S.TPNumber);
      p.BP.No = MirrorNumber(S.OENumber);
      p.No = p.TP.No.empty() ? std::string() : p.TP.No.substr(1);
      p.SrFace.No = p.No;
      p.Name = S.Dims.Special ? p.TP.No + "  SPECIAL FLANGE" : p.TP.No + " " + S.Size + "\" HUB Butt Weld";
      // The partner is stored as an ordinary flange: not mirrored and with no gap of its own.
      p.Mirrored = false;
      p.Gap = 0;
      Doc.AddPoint(p.TP);
      Doc.AddPoint(p.BP);
      Doc.AddFlange(p);
      out.Partner = p;
      out.PartnerStored = true;
    } else {
      MessageDlg("ERROR - the hub on the other side of the joint could not be computed. It is not stored.",
                 TMsgDlgType::mtError, mbOK);
    }
  }
  // The report gets a partner block only when the partner was actually stored.
  for (const std::string& line : HubFitReport(S, hub, out.PartnerStored ? &out.Partner : nullptr))
    Doc.AddLogLine(line);
  Doc.EndLogUpdate();
  return out;
}

// Each circle gets its residual block, and in the set fit also its radius and centre. Then come
// the hub's dimensions, TP and OE, the centre difference, the bearings laid out by the vertical
// test, and the partner block when one is given. titles holds two entries, matching the one or two
// circles a session has.
std::vector<std::string> HubFitReport(const THubStoreSession& S, const TFlange& Hub, const TFlange* Partner) {
  std::vector<std::string> L;
  const char* titles[] = {"First circle:", "Second circle:"};
  for (size_t c = 0; c < S.Circles.size(); ++c) {
    if (c > 0) L.push_back("");
    L.push_back(titles[c]);
    const THubCircle& r = S.CircleResults[c];
    CircleBlock(L, S.Circles[c], r.Residuals, r.Stats);
    if (S.SetFit) {
      L.push_back(Pad("Radius: ", 23) + " " + Pad(D(r.R), 10));
      L.push_back(Pad("Center: ", 10) + " " + Pad(P(r.Centre.X), 12) + " " + Pad(P(r.Centre.Y), 12) + " " +
                  Pad(P(r.Centre.Z), 12));
    }
  }
  const HubDimensions& d = S.Dims;
  L.insert(L.end(), {"", "SELECTED FLANGE:", Hub.Name, ""});
  L.push_back(Dim("Overall diameter (OD): ", " ", d.Dia));
  const std::string face = "Face " + std::to_string(S.FaceNumber) + " circumference: ";
  // The circumference is π times the overall diameter, so Dia 300 gives about 942.48.
  L.push_back(Dim(face.c_str(), " ", kPi * d.Dia));
  // The single fit shows the thickness it used beside the catalogue's DesignThc; the set fit shows
  // only Thc.
  L.push_back(S.SetFit ? Dim("Thickness: ", " ", d.Thc) : Dim("Thickness: ", D(d.Thc), S.DesignThc));
  long double measured = 0;
  // The set fit adds its two circles' radii; with both around the same pipe, 150 + 150 gives a
  // diameter of 300. The single fit has one radius and doubles it.
  for (const THubCircle& r : S.CircleResults) measured += r.R;
  if (!S.SetFit) measured *= 2;
  L.push_back(Dim("Pipe Overall Diameter: ", D(measured), d.PipeDia));
  L.push_back(Pad("Entered gap: ", 23) + Pad(D(S.Gap), 7));
  if (S.Mirror) L.insert(L.end(), {"", "Result flange is mirrored with gap: " + P(S.Gap)});
  L.push_back("");
  L.push_back(AxisLine("TP: ", Hub.TP));
  L.push_back(AxisLine("OE: ", Hub.BP));
  L.push_back("");
  const long double diff = Len(S.CentreDiff);
  L.push_back("Difference between centers: " + Pad(P(diff), 10));
  // Above 5 units a warning is added, worded by which centres were compared: circle midpoint for
  // the set fit, circle centre and flange size for the single fit.
  if (diff > 5.0L) {
    if (S.SetFit)
      L.insert(L.end(), {"Difference between centers calculated from bolts and from midpoint",
                         "of circles seems to be large."});
    else
      L.insert(L.end(), {"Difference between centers calculated from bolts and from",
                         "circle center and flange size seems to be large."});
  }
  L.push_back("");
  const TAxisDeflections& a = S.Bearings;
  const std::string dist = DistLabel(Hub);
  // The lambda writes the header row and the calculated and design bearings. A non-vertical hub
  // lists them before its deflections, a vertical hub after its North/East deflections.
  auto bearingRows = [&] {
    L.push_back(Row(" ", "Horizontal", "Vertical"));
    L.push_back(Row("Bearing ", F(a.HzAngle), F(a.VAngle)));
    L.push_back(Row("Design Brg ", F(a.DesignHzBrg), F(a.DesignVBrg)));
  };
  if (!IsVerticalHub(a.DesignVBrg)) {
    bearingRows();
    L.push_back(Row("Defl. [\u00b0] ", F(S.HzDefl), F(S.VDefl)));
    L.push_back(Row(dist, D(S.HzDeflDl), D(S.VDeflDl)));
    if (NonStandardHorizontal(a.DesignHzBrg, a.DesignVBrg)) L.push_back("NON STANDARD DESIGN BEARING !!!");
  } else {
    L.push_back(Row(" ", "North", "East"));
    L.push_back(Row("Defl. [\u00b0] ", F(S.NDefl), F(S.EDefl)));
    L.push_back(Row(dist, D(S.NDeflDl), D(S.EDeflDl)));
    L.push_back("");
    bearingRows();
    if (NonStandardVertical(a.DesignHzBrg, a.DesignVBrg)) L.push_back("NON STANDARD DESIGN BEARING !!!");
  }
  if (Partner) PartnerBlock(L, *Partner, std::nullopt, S.SetFit);
  return L;
}

// A refusal is shown only when Interactive, is always added to Memo, and ends the check with
// false. A question stops the check unless answered Yes; otherwise its note goes to Memo and the
// check goes on. A non-interactive run therefore accepts every question and only records it.
bool CheckHubFitInput(const THubFitResult& R, const std::string& Code1, const std::string& Code2,
                      const TLstPkt* DocPoints, const TLstFlange* DocFlanges, std::string& TPNumber,
                      std::string& OENumber, bool Interactive, std::vector<std::string>& Memo, bool Single) {
  Memo.clear();
  auto refuse = [&](const std::string& text) {
    if (Interactive) MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
    Memo.push_back(text);
    return false;
  };
  auto ask = [&](const std::string& question, const std::string& note) {
    if (Interactive && MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return false;
    Memo.push_back(note);
    return true;
  };
  // Upper-cases and trims spaces and tabs, so " f12 " and "F12" compare equal; an all-blank text
  // becomes empty.
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  // The code comparison runs before the validity test, so two equal codes are reported as such
  // rather than as a failed fit.
  if (!Single && upper(Code1) == upper(Code2)) return refuse("Code of first and second circle are identical.");
  if (!R.ResultValid) return refuse("Flange fit not possible.");
  // The numbers are written back trimmed and upper-cased before the empty tests, so a number made
  // only of blanks is refused.
  TPNumber = upper(TPNumber);
  if (TPNumber.empty()) return refuse("Type TP Number first.");
  OENumber = upper(OENumber);
  if (OENumber.empty()) return refuse("Type OP Number first.");
  // Centres that differ by less than 0.0001 on every axis count as identical. The single fit skips
  // this test and the centre-difference question.
  const TVec3 d = R.Circle[0].Centre - R.Circle[1].Centre;
  if (!Single && std::fabs(d.X) < 0.0001L && std::fabs(d.Y) < 0.0001L && std::fabs(d.Z) < 0.0001L)
    return refuse("Circle centers seems to be identical. Flange fit not possible.");
  const std::string diff = FloatToStrPrecDefl(Len(R.CentreDiff));
  if (!Single && Len(R.CentreDiff) > 5.0L &&
      !ask("Difference between centers calculated from bolts and from midpoint\rof circles seems is: " + diff +
               "\rContinue?",
           "Difference between centers: " + diff))
    return false;
  // Existing points and flanges are looked up only when both lists are given.
  if (DocPoints && DocFlanges) {
    const TLstPkt& pts = *DocPoints;
    const TLstFlange& fls = *DocFlanges;
    if ((IndexOfPoint(pts, TPNumber) >= 0 || IndexOfPoint(pts, OENumber) >= 0 || IndexOfFlange(fls, TPNumber) >= 0) &&
        !ask("Flange or points already exists. Replace it?", "Flange or points already exists."))
      return false;
    if ((IndexOfMirrorPoint(pts, TPNumber) >= 0 || IndexOfMirrorPoint(pts, OENumber) >= 0 ||
         IndexOfMirrorFlange(fls, TPNumber) >= 0) &&
        !ask("Mirrored (opposite) flange or points already exists. Replace it?",
             "Mirrored (opposite) flange or points already exists."))
      return false;
  }
  // Spread is compared in radians against π, the 180° of the message. One circle is checked for
  // the single fit and two for the set fit.
  for (int c = 0; c < (Single ? 1 : 2); ++c) {
    const std::string text = "Bearing spread on circle " + std::to_string(c + 1) + " is smaller than 180\u00b0";
    if (R.Circle[c].Stats.Spread < kPi && !ask(text + "\rContinue?", text)) return false;
  }
  // A vertical hub whose design Hz bearing is anything other than exactly 0 needs confirmation.
  if (R.Bearings.DesignHzBrg != 0 && IsVerticalHub(R.Bearings.DesignVBrg) &&
      !ask("Design Hz Bearing for vertical flanges is usually 0.\rContinue?",
           "Design Hz Bearing for vertical flanges is usually 0."))
    return false;
  return true;
}
