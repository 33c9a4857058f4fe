/*
 * Fits a circle to the list's points in use, either in 3D or in one of three 2D coordinate views,
 * and stores the result in a point document. Fit reads the offset and fixed-radius texts, runs the
 * solver and orients the plane by a reference point. It then fills each selected entry's deviation
 * row and sets Normal, Center, Radius, Spread and the statistics; Valid is set only when all of
 * this succeeds. Store checks the edits and refits, asks its questions, and then changes the
 * document in one "CIRCLE FIT" operation, ending with Report. ProposedType suggests a 2D view from
 * the plane of the selected points.
 */
#include "CircleFitCalc.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "UKody.h"
#include "UOgolne.h"
#include "URownOkregu.h"
#include "URownPlaszcz.h"

namespace {
// Indexed by the clamped Type, in the order of TCircleType.
const char* const kTitles[] = {"Points on circle 2D NORTH:", "Points on circle 2D EAST:",
                               "Points on circle 2D VERTICAL", "Points on circle 3D:"};

// The view of a 2D type: which coordinates are handed to the 2D fit as X and
// Y, and which axis is the circle's normal.
struct TView {
  // TVec3 indices: the two fitted coordinates and the one that becomes the circle's axis.
  int First, Second, Axis;
};
TView ViewOf(int type) {
  switch (type) {
    case ctNorth: return {0, 2, 1};
    case ctEast: return {1, 2, 0};
    default: return {0, 1, 2};
  }
}

// Largest gap between neighbouring bearings around the full turn; the
// spread is the arc the points cover.
double BearingSpread(std::vector<double> b) {
  if (b.empty()) return 0;
  std::sort(b.begin(), b.end());
  // The gap across the wrap-around comes first. Bearings 0.1, 0.5 and 6.0 give a wrap gap of 2π −
  // 6.0 + 0.1 ≈ 0.383 and neighbour gaps of 0.4 and 5.5, so the spread is 6.283 − 5.5 ≈ 0.78 rad.
  long double gap = kTwoPi - b.back() + b.front();
  for (size_t i = 1; i < b.size(); ++i)
    if (b[i] - b[i - 1] > gap) gap = b[i] - b[i - 1];
  return static_cast<double>(kTwoPi - gap);
}

std::string WholeDegrees(double radians) {
  // Rounded to whole degrees before formatting.
  return FormatGeneral15(std::round(static_cast<long double>(radians) * 180 / kPi));
}
}  // namespace

std::string TCircleFitCalc::TypeTag(int Type) {
  static const char* const tags[] = {"N2D", "E2D", "V2D", "3D"};
  // The clamp keeps an out-of-range Type inside the table.
  return tags[std::clamp(Type, 0, 3)];
}

void TCircleFitCalc::Clear() {
  List.Clear();
  Valid = false;
  PlaneStats = RadStats = {};
  Spread = 0;
}

bool TCircleFitCalc::Fit() {
  Valid = false;
  const TLstPkt used = List.TakeUsed();
  // The edit texts are read before the count check, so the offsets are current even when the fit
  // is refused.
  ReadNumberEdit(RadialOffsetText, RadialOffset);
  ReadNumberEdit(PlaneOffsetText, PlaneOffset);
  ReadNumberEdit(FixedRadiusText, FixedRadius);
  // At least 3 points, and no more than the solver accepts.
  if (List.Used < 3 || !WithinSolverCapacity(List.Used, 1)) return false;

  TArrayDbl azi, dev;
  TVec3 n, c;
  long double d = 0, r = 0;
  bool ok;
  if (Type == ct3D) {
    // r starts at the fixed radius; a non-zero one tells the solver to hold it, and it is copied
    // back afterwards so the result uses exactly that value.
    r = FixedRadius;
    ok = FitCircle3D(used, n.X, n.Y, n.Z, d, c.X, c.Y, c.Z, r, azi, dev, FixedRadius != 0, false);
    if (FixedRadius != 0) r = FixedRadius;
  } else {
    const TView v = ViewOf(Type);
    TLstPkt flat(used.size());
    long double mean = 0;
    for (size_t i = 0; i < used.size(); ++i) {
      const TVec3 p = Of(used[i]);
      flat[i].X = static_cast<double>(p[v.First]);
      flat[i].Y = static_cast<double>(p[v.Second]);
      // The mean axis coordinate becomes the centre's third coordinate and the plane: with axis
      // values 10 and 12 the mean is 11, d = −11, and the point at 12 lies 1 off the plane.
      mean += p[v.Axis];
    }
    mean /= static_cast<long double>(used.size());
    long double xc = 0, yc = 0;
    if (FixedRadius != 0) {
      ok = FitCircle2DFixedRadius(flat, xc, yc, FixedRadius, azi, dev);
      r = FixedRadius;
    } else {
      ok = FitCircle2D(flat, xc, yc, r, azi, dev);
    }
    c[v.First] = xc, c[v.Second] = yc, c[v.Axis] = mean;
    n[v.Axis] = 1;
    d = -mean;
  }
  // Rejected when anything is not finite or the solver did not return one bearing and one
  // deviation per point.
  ok = ok && IsFinite(n) && IsFinite(c) && std::isfinite(d) && std::isfinite(r) && azi.size() == used.size() &&
       dev.size() == used.size();
  if (!ok) {
    MessageDlg("ERROR - circle fitting", TMsgDlgType::mtWarning, mbOK);
    return false;
  }

  RefPoint = ReferencePoint(Picked, c);
  // The normal is oriented by the reference point (Picked, or the default when its number is
  // empty), and the plane deviations below take their sign from it.
  OrientPlane(n, d, c, RefPoint);

  const long double nl = Len(n);
  std::vector<double> plane, radial, bearings;
  plane.reserve(used.size()), radial.reserve(used.size()), bearings.reserve(used.size());
  size_t k = 0;
  // k walks the solver's arrays while i walks every entry, which relies on the selected entries
  // being in the same order as the points in use.
  for (size_t i = 0; i < List.Points.size(); ++i) {
    const TPktXYZ& p = List.Points[i];
    if (!p.Selected) continue;
    TDevRow& row = List.Dev[i];
    row[0] = azi[k];
    row[1] = dev[k];
    // Divided by the normal's length, so this is a signed distance from the plane.
    row[2] = static_cast<double>((Dot(n, Of(p)) + d) / nl);
    bearings.push_back(row[0]), radial.push_back(row[1]), plane.push_back(row[2]);
    ++k;
  }
  PlaneStats = Statistics(plane);
  RadStats = Statistics(radial);

  Normal = n;
  PlaneD = d;
  // The radial offset shrinks the radius (0.50 with an offset of 0.02 gives 0.48); the centre
  // moves along the normal by the plane offset.
  Radius = r - RadialOffset;
  Center = c + n * PlaneOffset;
  Spread = BearingSpread(bearings);
  // An offset so large that the centre no longer fits a point is no result.
  if (!StorableInPoint(Center) || !std::isfinite(static_cast<double>(Radius))) {
    MessageDlg("ERROR - circle fitting", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  Valid = true;
  return true;
}

int TCircleFitCalc::ProposedType() const {
  TLstPkt used;
  CopyPoints(List.Points, used, true, false);
  long double a, b, c, d, x, y, z;
  // Without a plane the current Type is kept.
  if (!FitPlaneByMoments(used, a, b, c, d, x, y, z)) return Type;
  a = std::fabs(a), b = std::fabs(b), c = std::fabs(c);
  int t = Type;
  // The largest absolute normal component picks the view, and later checks win ties: the normal
  // (0.1, 0.9, 0.2) gives North, and equal components give Vertical.
  if (a >= b && a >= c) t = ctEast;
  if (b >= a && b >= c) t = ctNorth;
  if (c >= a && c >= b) t = ctVertical;
  return t;
}

bool TCircleFitCalc::Store(TPlikPTS& Doc, TCircleEdits& E) {
  if (List.Used < 3) {
    MessageDlg("At least 3 points needed.", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  // An empty circle number asks the user; Yes goes on without storing a circle record.
  if (TrimLow(E.CircleNo).empty() &&
      MessageDlg("No circle number. Circle will not be saved. Continue?", TMsgDlgType::mtWarning, mbYesNo) != mrYes)
    return false;
  long double value;
  // The comma operator shows the message and returns false.
  if (!ReadNumberEdit(RadialOffsetText, value)) return ShowMessage("Wrong offset."), false;
  if (!ReadNumberEdit(PlaneOffsetText, value)) return ShowMessage("Wrong offset - plane."), false;
  if (!ReadNumberEdit(FixedRadiusText, value)) return ShowMessage("Wrong radius."), false;
  // What is stored is fitted from the list and the edits as they are now.
  Fit();
  if (!Valid) {
    MessageDlg("Circle fit not possible.", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // Upper-cased in place so that the dialog shows the numbers that were stored.
  E.CenterNo = UpperEdit(E.CenterNo);
  const std::string centerNo = TrimLow(E.CenterNo);
  if (centerNo.empty()) {
    MessageDlg("Type Center Point Number first.", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  if (!ConfirmReplacePoints(Doc.Points, {centerNo})) return false;
  const TSubJob& job = MngOb.CurrentSubJob;
  std::string dirNo;
  // The direction point is asked for only when the sub-job setting is on; otherwise dirNo stays
  // empty.
  if (job.DirectionPointForCircles) {
    E.DirectionNo = UpperEdit(E.DirectionNo);
    dirNo = TrimLow(E.DirectionNo);
    if (!ConfirmReplacePoints(Doc.Points, {dirNo})) return false;
  }
  const std::string name = UpperAscii(TrimLow(E.CircleNo));
  std::vector<std::string> names;
  for (const TCircle& c : Doc.Circles) names.push_back(c.Name);
  // Without a name no record is stored, so none is overwritten either.
  if (!name.empty() && !ConfirmOverwrite("Circle", name, names)) return false;

  // Everything from here on belongs to the one "CIRCLE FIT" operation.
  Doc.StartOperation("CIRCLE FIT");
  // Old points with these numbers go before the new ones are added.
  RemovePointsByNumber(Doc, {centerNo, dirNo});
  if (!name.empty())
    for (int i = static_cast<int>(Doc.Circles.size()) - 1; i >= 0; --i)
      if (Doc.Circles[static_cast<size_t>(i)].Name == name) Doc.DeleteCircle(i);

  bool headed = false;
  // Entries left out of the fit lose their code in the document; the heading is written once, and
  // an entry not found there is reported and skipped.
  for (const TPktXYZ& e : List.Points) {
    if (e.Selected) continue;
    if (!headed) Doc.AddLogLine("Code has been removed from points:"), headed = true;
    const int i = IndexOfSamePoint(Doc.Points, e);
    if (i < 0) {
      ShowMessage("ERROR - point " + e.No);
      continue;
    }
    TPktXYZ& p = Doc.Points[static_cast<size_t>(i)];
    p.Code.clear();
    std::string s;
    PointToText(p, s);
    Doc.AddLogLine(s);
  }

  AddComputedPoint(Doc, centerNo, Center, TypeTag(Type));
  TVec3 dirPoint;
  if (!dirNo.empty()) {
    // The direction point lies on the normal at the sub-job's distance from the centre.
    dirPoint = Center + Normal * static_cast<long double>(job.DirectionPointForCirclesDistance);
    AddComputedPoint(Doc, dirNo, dirPoint, "CRD");
  }

  Doc.AddLogLine("");
  Doc.BeginLogUpdate();
  Report(Doc, centerNo, dirNo, dirPoint, !name.empty());
  if (!name.empty()) {
    TCircle c;
    c.Name = name;
    // The record stores the normal divided by its length.
    const TVec3 u = Normal / Len(Normal);
    c.vX = u.X, c.vY = u.Y, c.vZ = u.Z;
    c.X = Center.X, c.Y = Center.Y, c.Z = Center.Z;
    c.R = Radius;
    Doc.AddCircle(c);
  }
  Doc.EndLogUpdate();
  return true;
}

void TCircleFitCalc::Report(TPlikPTS& Doc, const std::string& CenterNo, const std::string& DirNo,
                            const TVec3& DirPoint, bool Saved) const {
  const bool opposite = MngOb.CurrentSubJob.OppositeRadiusDeflections;
  // s flips only the printed radial deviation; the Radius column below adds the unflipped value.
  const double s = opposite ? -1 : 1;
  Doc.AddLogLine(kTitles[std::clamp(Type, 0, 3)]);
  Doc.AddLogLine(PointTableHead());
  for (const TPktXYZ& p : List.Points)
    if (p.Selected) Doc.AddLogLine(PointTableLine(p));
  Doc.AddLogLine("");
  Doc.AddLogLine(JoinPadded({{"No", 10}, {"Bearing", 12}, {"Radial", 10}, {"Plane", 10}, {"Radius", 10}}));
  for (size_t i = 0; i < List.Points.size(); ++i) {
    const TPktXYZ& p = List.Points[i];
    if (!p.Selected) continue;
    const TDevRow& r = List.Dev[i];
    Doc.AddLogLine(JoinPadded({{p.No, 10},
                               {FormatFixed(static_cast<long double>(r[0]) * 180 / kPi, 4, 10), 12},
                               {FloatToStrPrecDefl(s * r[1]), 10},
                               {FloatToStrPrecDefl(r[2]), 10},
                               {FloatToStrPrecDefl(Radius + r[1]), 10}}));
  }
  if (opposite) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Opposite radius deflections ON");
  }
  Doc.AddLogLine("");
  Doc.AddLogLine("Offset radial: " + PadLeft(FloatToStrPrecDefl(RadialOffset), 7));
  Doc.AddLogLine(" Offset plane: " + PadLeft(FloatToStrPrecDefl(PlaneOffset), 7));
  Doc.AddLogLine("");
  Doc.AddLogLine(StatText("max Plane: ", 15, PlaneStats.Max) + StatText("mPlane:", 10, PlaneStats.RMS));
  Doc.AddLogLine(StatText("max Rad: ", 15, RadStats.Max) + StatText("mRad:", 10, RadStats.RMS));
  Doc.AddLogLine(StatText(FixedRadius == 0 ? "Radius: " : "Fixed radius: ", 15, static_cast<double>(Radius)) +
                 StatText("Circ:", 10, static_cast<double>(kTwoPi * Radius)));
  Doc.AddLogLine(PadLeft("Bearing spread:", 33) + PadLeft(WholeDegrees(Spread) + " [\u00B0]", 7));
  Doc.AddLogLine("");
  Doc.AddLogLine("Center:");
  Doc.AddLogLine(CenterLine(CenterNo, Center, TypeTag(Type)));
  if (!DirNo.empty()) {
    Doc.AddLogLine("Direction:");
    Doc.AddLogLine(CenterLine(DirNo, DirPoint, "CRD"));
  }
  Doc.AddLogLine("");
  Doc.AddLogLine("Vector normal to the plane:");
  Doc.AddLogLine(FloatToStrPrec4(Normal.X) + " " + FloatToStrPrec4(Normal.Y) + " " + FloatToStrPrec4(Normal.Z));
  if (!Saved) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Circle not saved");
  }
}

std::vector<std::string> CircleCodes(const TLstPkt& Points) {
  std::vector<std::string> codes;
  std::unordered_set<std::string> seen;
  for (const TPktXYZ& p : Points)
    if (IsCircleCode(p.Code) && seen.insert(p.Code).second) codes.push_back(p.Code);
  return codes;
}
