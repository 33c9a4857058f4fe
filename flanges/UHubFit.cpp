/*
 * Turns measured hub points into a flange axis with two points, TP and OE, plus bearings and
 * deflections, and checks the result before it is stored. The set fit takes a common plane normal
 * from both circles with FitTwoParallelPlanes, fits each circle with that normal, and runs the
 * axis through the two centres. The single fit lets one circle pick its own plane and turns the
 * axis towards the bolts. Both fits project the mean bolt point onto the axis, place TP and OE
 * from that foot, and finish in FinishHub. Any failure after the ON counts are known returns the
 * Cleared result, so ResultValid stays false.
 */
#include "UHubFit.h"

#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "FlangeFit.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UFitList.h"
#include "UIntersect.h"
#include "UOgolne.h"
#include "URownOkregu.h"
#include "URownPlaszcz.h"

namespace {
constexpr long double kHalfPi = kPi / 2;

// Deviations, statistics and bearing spread of a circle fitted to its ON
// points (On, in list order) with the plane N.P + D = 0.
void CircleStatistics(const TLstPkt& All, const TLstPkt& On, const TVec3& N, long double D, const TArrayDbl& Azi,
                      const TArrayDbl& Dev, THubCircle& c) {
  // Dev is indexed like All, while k walks On, Azi and Dev together, so On must hold exactly All's
  // selected points in All's order.
  c.Dev.assign(All.size(), THubDev{0, 0, 0});
  std::vector<double> planes, radials, bearings;
  const long double n = Len(N);
  size_t k = 0;
  for (size_t i = 0; i < All.size(); ++i) {
    if (!All[i].Selected) continue;
    // Signed distance of the point from the plane. Dividing by |N| means N does not have to be a
    // unit vector.
    const double plane = static_cast<double>(-(Dot(N, Of(On[k])) + D) / n);
    c.Dev[i] = {Azi[k], Dev[k], plane};
    planes.push_back(plane), radials.push_back(Dev[k]), bearings.push_back(Azi[k]);
    ++k;
  }
  const TFitStats p = Statistics(planes), r = Statistics(radials);
  c.MaxPlane = p.Max, c.MPlane = p.RMS, c.MaxRad = r.Max, c.MRad = r.RMS;
  std::sort(bearings.begin(), bearings.end());
  if (bearings.empty()) return;
  // The wrap-around gap from the last bearing back to the first. For example, bearings 0, 1 and 2
  // rad give 2π−2 ≈ 4.28, which beats both neighbour gaps of 1, so the spread is 2 rad.
  double gap = static_cast<double>(kTwoPi) - bearings.back() + bearings.front();
  for (size_t i = 1; i < bearings.size(); ++i) gap = std::max(gap, bearings[i] - bearings[i - 1]);
  c.Spread = static_cast<double>(kTwoPi) - gap;
}

// Fits the ON points of a circle, with the plane normal N given or (Free)
// taken from the points. False below three ON points or when the fit fails.
bool FitHubCircle(const TLstPkt& All, TVec3& N, long double& D, bool Free, THubCircle& c) {
  TLstPkt on;
  // CopyPoints is called with the same flags in CalculateHubFit, so the ON list here matches the
  // one counted there.
  CopyPoints(All, on, true, false);
  c.OnCount = static_cast<int>(on.size());
  if (on.size() < 3) return false;
  long double a = N.X, b = N.Y, cc = N.Z, d = 0, x, y, z, r;
  TArrayDbl azi, dev;
  // The last argument is true when Free is false. In that case the given normal is passed in for
  // the circle fit to use.
  if (!FitCircle3D(on, a, b, cc, d, x, y, z, r, azi, dev, false, !Free)) return false;
  if (azi.size() != on.size() || dev.size() != on.size()) return false;
  N = {a, b, cc};
  D = d;
  c.Centre = {x, y, z}, c.R = r, c.D = d;
  CircleStatistics(All, on, N, d, azi, dev, c);
  return true;
}

// Four bolts: the two longest of the six pairs are the diagonals of the bolt
// square, and they must meet (or pass close to each other).
bool BoltDiagonalsMeet(const TLstPkt& Bolts) {
  struct TOdl {
    TPktXYZ P1, P2;
    double Dist;
  };
  std::vector<TOdl> pairs;
  // Four bolts give 6 pairs. The diagonals of a square are √2 times its side, so after the
  // descending sort they come first.
  for (size_t i = 0; i < Bolts.size(); ++i)
    for (size_t j = i + 1; j < Bolts.size(); ++j)
      pairs.push_back({Bolts[i], Bolts[j], static_cast<double>(Dist(Of(Bolts[i]), Of(Bolts[j])))});
  if (pairs.size() < 2) return false;
  std::stable_sort(pairs.begin(), pairs.end(), [](const TOdl& a, const TOdl& b) { return a.Dist > b.Dist; });
  TPktXYZ p;
  double defl;
  return IntersectLines3D(pairs[0].P1, pairs[0].P2, pairs[1].P1, pairs[1].P2, p, defl);
}

// A design bearing edit: empty gives none, a number its radians; false for
// any other text.
bool DesignBearing(const std::string& Text, std::optional<long double>& Rad) {
  const std::string t = TrimLow(Text);
  Rad.reset();
  if (t.empty()) return true;
  long double deg;
  if (!ParseFloat(t, deg)) return false;
  // Degrees to radians, e.g. "90" gives π/2.
  Rad = deg * kPi / 180;
  return true;
}

std::string Deg4(long double rad) { return FormatFixed(rad * 180 / kPi, 4); }

// From the axis points on: mirroring, bearings, design bearings and
// deflections (shared by both hub fits). N is the unit direction OE -> TP.
bool FinishHub(const THubFitInput& In, TVec3 N, THubFitResult& r) {
  std::optional<long double> designHz, designV;
  if (!DesignBearing(In.DesignHzText, designHz) || !DesignBearing(In.DesignVText, designV)) return false;
  if (In.Mirror) {
    // Mirroring reflects the hub about the foot. With Gap 2 and L 50, TP at −1 and OE at −51 along
    // N move to +1 and +51. N is then negated, so it still points from OE to TP.
    const long double L = Dist(Of(r.OEPoint), Of(r.TPPoint));
    r.TPPoint = ToPoint(Of(r.TPPoint) + In.Gap * N);
    r.OEPoint = ToPoint(Of(r.OEPoint) + (2 * L + In.Gap) * N);
    N = -1.0L * N;
  }
  const TAxisDeflections a =
      AxisDeflections(r.TPPoint, r.OEPoint, designHz, designV, TBearingMode::Auto, r.Dims.DiaRF);
  // Written as a negated comparison so that a NaN distance also fails.
  if (!(Dist(Of(r.TPPoint), Of(r.OEPoint)) > 0)) return false;
  r.Axis = N;
  r.VAngle = a.VAngle, r.HzAngle = a.HzAngle;
  r.DesignVBrg = a.DesignVBrg, r.DesignHzBrg = a.DesignHzBrg;
  if (!designV) r.ChosenVText = Deg4(r.DesignVBrg);
  if (!designHz) r.ChosenHzText = Deg4(r.DesignHzBrg);
  r.VDefl = a.VDefl, r.VDeflDl = a.VDeflDl;
  // Calculated minus design, wrapped on both sides so that a bearing just
  // across north of its design deflects by the small angle.
  r.HzDefl = r.HzAngle - r.DesignHzBrg;
  // The thresholds are ±3π/2, not ±π. For example, calculated 359° against design 1° gives 358°,
  // which becomes −2°.
  if (r.HzDefl > 3 * kHalfPi) r.HzDefl -= kTwoPi;
  if (r.HzDefl < -3 * kHalfPi) r.HzDefl += kTwoPi;
  r.HzDeflDl = std::tan(r.HzDefl) * r.Dims.DiaRF;
  // An axis whose Z component is within 0.01 of zero would make the ratios below blow up, so fixed
  // values of 90° and 9999 are stored instead.
  if (std::fabs(N.Z) <= 0.01L) {
    r.NDefl = r.EDefl = kHalfPi;
    r.NDeflDl = r.EDeflDl = 9999;
  } else {
    r.NDefl = -std::atan(N.Y / N.Z);
    r.NDeflDl = -N.Y * r.Dims.DiaRF / N.Z;
    r.EDefl = -std::atan(N.X / N.Z);
    r.EDeflDl = -N.X * r.Dims.DiaRF / N.Z;
  }
  for (long double v : {r.HzAngle, r.VAngle, r.HzDefl, r.VDefl, r.HzDeflDl, r.VDeflDl, r.NDefl, r.EDefl, r.NDeflDl,
                        r.EDeflDl})
    if (!std::isfinite(v)) return false;
  if (!IsFinite(Of(r.TPPoint)) || !IsFinite(Of(r.OEPoint))) return false;
  r.ResultValid = true;
  return true;
}

// Called only after the bolt count is checked as 2 or 4, so P is never empty here.
TVec3 Mean(const TLstPkt& P) {
  TVec3 s;
  for (const TPktXYZ& p : P) s = s + Of(p);
  return (1.0L / P.size()) * s;
}

// Results kept only when the whole fit succeeded; the per-point values and
// ON counts stay for the grids either way.
THubFitResult Cleared(const THubFitResult& r) {
  THubFitResult c;
  c.Dims = r.Dims;
  c.C1.OnCount = r.C1.OnCount, c.C2.OnCount = r.C2.OnCount;
  // Dev keeps one entry per point but every entry is zeroed, so the grids keep their rows without
  // values.
  c.C1.Dev.assign(r.C1.Dev.size(), THubDev{0, 0, 0});
  c.C2.Dev.assign(r.C2.Dev.size(), THubDev{0, 0, 0});
  return c;
}
}  // namespace

// The 0.01 tolerance is in radians, about 0.57°, because the design bearings are stored in
// radians.
bool IsVerticalHub(long double DesignVBrg) { return std::fabs(std::fabs(DesignVBrg) - kHalfPi) < 0.01L; }

THubFitResult CalculateHubFit(const THubFitInput& In) {
  THubFitResult r;
  r.Dims = In.Dims;
  r.Dims.NoBolt = static_cast<int>(In.Bolts.size());
  r.C1.Dev.assign(In.Circle1.size(), THubDev{0, 0, 0});
  r.C2.Dev.assign(In.Circle2.size(), THubDev{0, 0, 0});
  // Returns with ResultValid false and the ON counts still 0.
  if (In.Circle1.empty() || In.Circle2.empty()) return r;
  TLstPkt on1, on2;
  CopyPoints(In.Circle1, on1, true, false);
  CopyPoints(In.Circle2, on2, true, false);
  r.C1.OnCount = static_cast<int>(on1.size()), r.C2.OnCount = static_cast<int>(on2.size());
  // A circle of fewer than three points has no centre: no hub.
  if (on1.size() < 3 || on2.size() < 3) return r;
  long double A, B, C, D1, D2, x1, y1, z1, x2, y2, z2;
  // One normal shared by both circles, each with its own offset D1 and D2.
  if (!FitTwoParallelPlanes(on1, on2, A, B, C, D1, D2, x1, y1, z1, x2, y2, z2)) return r;
  TVec3 N;
  if (!Unit(TVec3{A, B, C}, N)) return r;
  // A separate copy for circle 2, because FitHubCircle writes the fitted normal back into its
  // argument.
  TVec3 N2 = N;
  if (!FitHubCircle(In.Circle1, N, D1, false, r.C1) || !FitHubCircle(In.Circle2, N2, D2, false, r.C2))
    return Cleared(r);
  const size_t bolts = In.Bolts.size();
  if (bolts != 2 && bolts != 4) return Cleared(r);
  const TVec3 d = r.C2.Centre - r.C1.Centre;
  // Centres closer than 1e-5 in every component give no axis direction.
  if (std::fabs(d.X) < 0.00001L && std::fabs(d.Y) < 0.00001L && std::fabs(d.Z) < 0.00001L) return Cleared(r);
  if (!Unit(d, N)) return Cleared(r);
  r.Reference = 0.5L * (r.C1.Centre + r.C2.Centre);
  if (bolts == 4 && !BoltDiagonalsMeet(In.Bolts)) return Cleared(r);
  const TVec3 B0 = Mean(In.Bolts);
  // The mean bolt point projected onto the line through circle 1's centre along the axis.
  r.Foot = r.C1.Centre + Dot(N, B0 - r.C1.Centre) * N;
  r.CentreDiff = r.Foot - r.Reference;
  // The default of 50 is applied after Reference is computed, so it affects only TP and OE.
  if (r.Dims.HubLength == 0) r.Dims.HubLength = 50;
  r.TPPoint = ToPoint(r.Foot - (In.Gap / 2) * N);
  r.OEPoint = ToPoint(Of(r.TPPoint) - r.Dims.HubLength * N);
  if (!FinishHub(In, N, r)) return Cleared(r);
  return r;
}

THubFitResult FitSingleHub(const THubFitInput& In) {
  THubFitResult r;
  r.Dims = In.Dims;
  r.Dims.NoBolt = static_cast<int>(In.Bolts.size());
  r.C1.Dev.assign(In.Circle1.size(), THubDev{0, 0, 0});
  if (In.Circle1.empty()) return r;
  TVec3 N;
  long double D = 0;
  if (!FitHubCircle(In.Circle1, N, D, true, r.C1)) return Cleared(r);
  const size_t bolts = In.Bolts.size();
  if (bolts != 2 && bolts != 4) return Cleared(r);
  const long double n = Len(N);
  if (!(n > 0)) return Cleared(r);
  // Scaling D together with N keeps the plane N.P + D = 0 the same while making N a unit vector.
  N = (1 / n) * N, D = D / n;
  if (bolts == 4 && !BoltDiagonalsMeet(In.Bolts)) return Cleared(r);
  const TVec3 B0 = Mean(In.Bolts);
  const TVec3& Cc = r.C1.Centre;
  r.Foot = Cc + Dot(N, B0 - Cc) * N;
  // The axis points from the circle towards the bolts; bolts in the circle's
  // plane give it no direction.
  const long double side = Dot(N, r.Foot) + D;
  if (!(side != 0)) return Cleared(r);
  if (side < 0) N = -1.0L * N;
  // The bolt centre expected one hub length from the circle, on the bolts' side.
  r.Reference = Cc + In.Dims.HubLength * N;
  r.CentreDiff = r.Foot - r.Reference;
  if (r.Dims.HubLength == 0) r.Dims.HubLength = 50;
  if (r.Dims.Thc == 0) r.Dims.Thc = 50;
  r.TPPoint = ToPoint(r.Foot - (In.Gap / 2) * N);
  r.OEPoint = ToPoint(Of(r.TPPoint) - r.Dims.HubLength * N);
  if (!FinishHub(In, N, r)) return Cleared(r);
  return r;
}

THubNumbers ProposeHubNumbers(const std::string& BoltCode, bool Mirror) {
  THubNumbers n;
  // For example, a bolt code of "ab12" gives "AB". Mirrored, that becomes "ABM", with TP "FABM"
  // and OE "BABM". A code shorter than two characters is kept whole.
  n.Flange = UpperEdit(TrimLow(BoltCode)).substr(0, 2);
  if (Mirror) n.Flange += "M";
  n.TP = "F" + n.Flange;
  n.OE = "B" + n.Flange;
  return n;
}

bool CheckHubFitInput(const THubCheckInput& In, std::string& TPNumber, std::string& OENumber, bool Interactive,
                      std::vector<std::string>& Memo) {
  Memo.clear();
  // A missing fit fails without writing anything into Memo.
  if (!In.Fit) return false;
  const THubFitResult& f = *In.Fit;
  auto refuse = [&](const std::string& text) {
    if (Interactive) MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
    Memo.push_back(text);
    return false;
  };
  auto ask = [&](const std::string& question, const std::string& note) {
    // Non-interactively, every question counts as Yes and its note goes into Memo. An interactive
    // No returns false and records nothing.
    if (Interactive && MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return false;
    Memo.push_back(note);
    return true;
  };
  if (!In.Single && UpperEdit(TrimLow(In.Code1)) == UpperEdit(TrimLow(In.Code2)))
    return refuse("Code of first and second circle are identical.");
  if (!f.ResultValid) return refuse("Flange fit not possible.");
  // The numbers are normalised in place before any document lookup, even when a later check
  // refuses.
  TPNumber = TrimLow(UpperEdit(TPNumber));
  if (TPNumber.empty()) return refuse("Type TP Number first.");
  OENumber = TrimLow(UpperEdit(OENumber));
  if (OENumber.empty()) return refuse("Type OP Number first.");
  if (!In.Single) {
    const TVec3 d = f.C2.Centre - f.C1.Centre;
    // This tolerance of 1e-4 is looser than the 1e-5 the fit itself uses, so nearly coincident
    // centres are refused here.
    if (std::fabs(d.X) < 0.0001L && std::fabs(d.Y) < 0.0001L && std::fabs(d.Z) < 0.0001L)
      return refuse("Circle centers seems to be identical. Flange fit not possible.");
    const std::string diff = FloatToStrPrecDefl(Len(f.CentreDiff));
    if (Len(f.CentreDiff) > 5.0L &&
        !ask("Difference between centers calculated from bolts and from midpoint\rof circles seems is: " + diff +
                 "\rContinue?",
             "Difference between centers: " + diff))
      return false;
  }
  if (In.DocPoints && In.DocFlanges) {
    const TLstPkt& pts = *In.DocPoints;
    const TLstFlange& fls = *In.DocFlanges;
    if ((IndexOfPoint(pts, TPNumber) >= 0 || IndexOfPoint(pts, OENumber) >= 0 || IndexOfFlange(fls, TPNumber) >= 0) &&
        !ask("Flange or points already exists. Replace it?", "Flange or points already exists."))
      return false;
    if ((IndexOfMirrorPoint(pts, TPNumber) >= 0 || IndexOfMirrorPoint(pts, OENumber) >= 0 ||
         IndexOfMirrorFlange(fls, TPNumber) >= 0) &&
        !ask("Mirrored (opposit) flange or points already exists. Replace it?",
             "Mirrored (opposit) flange or points already exists."))
      return false;
  }
  const std::string spread1 = "Bearing spread on circle 1 is smaller than 180\u00b0";
  // A spread below π means the ON points cover less than half the circle.
  if (f.C1.Spread < kPi && !ask(spread1 + "\rContinue?", spread1)) return false;
  const std::string spread2 = "Bearing spread on circle 2 is smaller than 180\u00b0";
  if (!In.Single && f.C2.Spread < kPi && !ask(spread2 + "\rContinue?", spread2)) return false;
  const std::string vertical = "Design Hz Bearing for vertical flanges is usually 0.";
  if (f.DesignHzBrg != 0 && IsVerticalHub(f.DesignVBrg) && !ask(vertical + "\rContinue?", vertical)) return false;
  return true;
}
