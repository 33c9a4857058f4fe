/*
 * Fits a plane through the points in use, records each selected point's signed deviation and the
 * two angles that would level the plane, then either turns the document's points onto the level
 * plane or stores the plane with its centre and direction points. Fit is the common first step of
 * Rotate and Remember, which act only on a fit that succeeded. Both write their report into the
 * document's log between BeginLogUpdate and EndLogUpdate.
 */
#include "PlaneFitCalc.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "UOgolne.h"
#include "URotate.h"
#include "URownPlaszcz.h"

void TPlaneFitCalc::Clear() {
  List.Clear();
  Valid = false;
  Stats = {};
}

bool TPlaneFitCalc::Fit() {
  // Cleared first, so every early return below leaves the calculation marked invalid.
  Valid = false;
  const TLstPkt used = List.TakeUsed();
  if (List.Used < 3) {
    MessageDlg("At least 3 points needed.", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  long double offset = 0;
  // A failed read is ignored here, and offset stays at the value it held before the call. Rotate
  // and Remember check the read themselves before changing anything.
  ReadNumberEdit(PlaneOffsetText, offset);
  TVec3 n, c;
  long double d = 0;
  if (!FitPlaneByMoments(used, n.X, n.Y, n.Z, d, c.X, c.Y, c.Z) || !IsFinite(n) || !IsFinite(c) ||
      !std::isfinite(d)) {
    MessageDlg("ERROR - plane fitting", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  RefPoint = ReferencePoint(Picked, c);
  // The reference point decides which side of the plane is positive, which sets the signs of the
  // normal, of d and of every deviation.
  OrientPlane(n, d, c, RefPoint);

  const long double nl = Len(n);
  std::vector<double> dev;
  dev.reserve(used.size());
  for (size_t i = 0; i < List.Points.size(); ++i) {
    const TPktXYZ& p = List.Points[i];
    if (!p.Selected) continue;
    // Signed distance from the plane, (n·p + d) / |n|. For example, with n = (0,0,2) and d = -2, a
    // point at Z 3 gives (6 - 2) / 2 = 2.
    List.Dev[i][0] = static_cast<double>((Dot(n, Of(p)) + d) / nl);
    dev.push_back(List.Dev[i][0]);
  }
  Stats = Statistics(dev);

  // The normal is flipped to point upward so the angles do not depend on the orientation chosen
  // above.
  const TVec3 up = n.Z >= 0 ? n : -n;
  const long double h = std::sqrt(up.X * up.X + up.Y * up.Y);
  // For a normal that is all but vertical the plane is already level and its azimuth is undefined,
  // so no Z turn is used.
  AngleZ = h <= 1E-8L ? 0 : -static_cast<long double>(Azimuth(0, 0, static_cast<double>(up.X), static_cast<double>(up.Y)));
  // Tilt of the normal from vertical, negated. For example, up = (1, 0, 1) gives h ≈ 0.707 and
  // AngleY = -45°.
  AngleY = -std::atan2(h, up.Z);

  Normal = n;
  D = d;
  Centroid = c;
  Center = c + n * offset;
  // An offset so large that the centre no longer fits a point is no result.
  if (!StorableInPoint(Center) || !StorableInPoint(Center + n * 10)) {
    MessageDlg("ERROR - plane fitting", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  Valid = true;
  return true;
}

long double TPlaneFitCalc::MaxPointDistance() const {
  TLstPkt used;
  // Finds the largest distance between two points by pruning pairs with the triangle inequality,
  // dist(a, b) ≤ r[a] + r[b], where r is each point's distance from the centroid. Points are
  // visited by decreasing r, so each loop can stop at the first bound below the best distance
  // found so far. Example: points at X 0, 2 and 1 give r = 1, 1, 0. The first pair gives best = 2,
  // and the pair with r = 0 is cut because 1 + 0 < 2.
  CopyPoints(List.Points, used, true, false);
  const size_t n = used.size();
  // With fewer than two points there is no pair, so the result is 0.
  if (n < 2) return 0;
  // Pairs whose distances from the centroid cannot add up to the best
  // distance so far are skipped: far fewer than all pairs on real surveys.
  TVec3 c;
  for (const TPktXYZ& p : used) c += Of(p);
  c = c / static_cast<long double>(n);
  std::vector<long double> r(n);
  for (size_t i = 0; i < n; ++i) r[i] = Dist(Of(used[i]), c);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return r[a] > r[b]; });
  // The relative slack of 1e-12 keeps rounding in the bound from cutting a pair whose distance
  // equals the best.
  auto mayReach = [](long double bound, long double best) { return bound * (1 + 1e-12L) >= best; };
  long double best = 0;
  // Every later point has r no greater than this one, so 2r bounds every pair that is still left.
  for (size_t a = 0; a < n && mayReach(2 * r[order[a]], best); ++a) {
    const TVec3 pa = Of(used[order[a]]);
    for (size_t b = a + 1; b < n && mayReach(r[order[a]] + r[order[b]], best); ++b) {
      const long double dist = Dist(pa, Of(used[order[b]]));
      if (dist > best) best = dist;
    }
  }
  return best;
}

void TPlaneFitCalc::LogPointsAndReference(TPlikPTS& Doc) const {
  Doc.AddLogLine("");
  Doc.AddLogLine("Points:");
  Doc.AddLogLine(JoinPadded({{"No", 10}, {"X", 12}, {"Y", 12}, {"Z", 12}, {"dPlane", 12}, {"Code", 10}}));
  for (size_t i = 0; i < List.Points.size(); ++i) {
    const TPktXYZ& p = List.Points[i];
    if (!p.Selected) continue;
    Doc.AddLogLine(JoinPadded({{p.No, 10},
                               {FloatToStrPrec(p.X), 12},
                               {FloatToStrPrec(p.Y), 12},
                               {FloatToStrPrec(p.Z), 12},
                               {FloatToStrPrec(List.Dev[i][0]), 12},
                               {p.Code, 10}}));
  }
  Doc.AddLogLine("");
  Doc.AddLogLine("Point dPlane+:");
  // An empty point number means no reference point was picked, and the default side of the plane
  // was used.
  if (RefPoint.No.empty()) {
    Doc.AddLogLine("Point above the plane. If plane is vertical then not defined.");
  } else {
    std::string s;
    PointToText(RefPoint, s);
    Doc.AddLogLine(s);
  }
}

bool TPlaneFitCalc::Rotate(TPlikPTS& Doc, bool OnlySelected) {
  if (!Fit()) {
    MessageDlg("Plane Fit not possible", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // The centre comes from the offset, so a bad offset must stop the turn
  // before any point moves.
  long double offset;
  // Unlike Fit, this read must succeed before any point is touched.
  if (!ReadNumberEdit(PlaneOffsetText, offset)) {
    ShowMessage("Plane offset is not a number");
    return false;
  }
  Doc.StartOperation("PLANE FIT AND ROTATE (LEVEL)");
  Doc.BeginLogUpdate();
  LogPointsAndReference(Doc);
  auto deg = [](long double a) { return FormatFixed(a * 180 / kPi, 4, 10) + " deg"; };
  Doc.AddLogLine("");
  Doc.AddLogLine("Rotation angles:");
  Doc.AddLogLine("Z axis: " + deg(AngleZ));
  Doc.AddLogLine("Y axis: " + deg(AngleY));
  // The log shows the three turns in the order they are applied, and the third one undoes the
  // first Z turn.
  Doc.AddLogLine("Z axis: " + deg(-AngleZ));
  Doc.AddLogLine("Rotation center : " + FloatToStrPrec(Center.X) + "  " + FloatToStrPrec(Center.Y) + "  " +
                 FloatToStrPrec(Center.Z));
  Doc.AddLogLine("");

  const double cx = static_cast<double>(Center.X), cy = static_cast<double>(Center.Y),
               cz = static_cast<double>(Center.Z);
  // The three turns about the centre are: turn the normal's azimuth onto an axis, tip it upright
  // about Y, then turn back. The plane ends up level and keeps its horizontal directions.
  TRotate turnZ, turnY, turnBack;
  turnZ.SetRotation(cx, cy, cz, 0, 0, AngleZ);
  turnY.SetRotation(cx, cy, cz, 0, AngleY, 0);
  turnBack.SetRotation(cx, cy, cz, 0, 0, -AngleZ);
  int turned = 0;
  for (TPktXYZ& p : Doc.Points) {
    if (OnlySelected && !p.Selected) continue;
    double x, y, z;
    turnZ.RotatePoint(p.X, p.Y, p.Z, x, y, z);
    turnY.RotatePoint(x, y, z, x, y, z);
    turnBack.RotatePoint(x, y, z, x, y, z);
    // Subtracting the centre's Z after the turns puts the centre of the plane at Z 0.
    p.X = x, p.Y = y, p.Z = z - cz;
    Doc.AddLogLine(PadLeft(p.No, 10) + "  " + FloatToStrPrecPad(p.X) + "  " + FloatToStrPrecPad(p.Y) + "  " +
                   FloatToStrPrecPad(p.Z) + "  " + p.Code);
    ++turned;
  }
  Doc.AddLogLine(std::to_string(turned) + " points rotated with plane");
  Doc.EndLogUpdate();
  return true;
}

bool TPlaneFitCalc::Remember(TPlikPTS& Doc, TPlaneEdits& E) {
  if (!Fit()) {
    MessageDlg("Plane Fit not possible", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // The plane name is trimmed and upper-cased. An empty name stores no plane record, but the
  // points can still be added.
  const std::string name = UpperAscii(TrimLow(E.PlaneNo));
  if (name.empty() &&
      MessageDlg("No plane number. Plane will not be saved. Continue?", TMsgDlgType::mtWarning, mbYesNo) != mrYes)
    return false;
  std::vector<std::string> names;
  for (const TPlane& p : Doc.Planes) names.push_back(p.Name);
  // Without a name no record is stored, so none is overwritten either.
  if (!name.empty() && !ConfirmOverwrite("Plane", name, names)) return false;
  E.CenterNo = UpperEdit(E.CenterNo);
  const std::string centerNo = TrimLow(E.CenterNo);
  // Every question is asked before StartOperation, so answering No leaves the document unchanged.
  if (!ConfirmReplacePoints(Doc.Points, {centerNo})) return false;
  E.DirectionNo = UpperEdit(E.DirectionNo);
  const std::string dirNo = TrimLow(E.DirectionNo);
  if (!ConfirmReplacePoints(Doc.Points, {dirNo})) return false;
  long double offset;
  if (!ReadNumberEdit(PlaneOffsetText, offset)) {
    ShowMessage("Plane offset is not a number");
    return false;
  }

  Doc.StartOperation("PLANE FIT AND REMEMBER");
  Doc.BeginLogUpdate();
  // Old points carrying the new numbers are removed before the new points are added.
  RemovePointsByNumber(Doc, {centerNo, dirNo});
  // Deleting from the back keeps the indices of the records still to be visited valid.
  if (!name.empty())
    for (int i = static_cast<int>(Doc.Planes.size()) - 1; i >= 0; --i)
      if (Doc.Planes[static_cast<size_t>(i)].Name == name) Doc.DeletePlane(i);
  LogPointsAndReference(Doc);
  if (offset != 0) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Plane offset: " + FloatToStrPrec(offset));
  }
  TPlane plane;
  plane.Name = name;
  plane.X = Center.X, plane.Y = Center.Y, plane.Z = Center.Z;
  const TVec3 u = Normal / Len(Normal);
  plane.vX = u.X, plane.vY = u.Y, plane.vZ = u.Z;
  // Limit is the largest distance between two points in use.
  plane.Limit = MaxPointDistance();
  std::string text;
  PlaneToText(plane, text);
  Doc.AddLogLine("");
  Doc.AddLogLine(text);
  if (!name.empty()) {
    Doc.AddPlane(plane);
  } else {
    Doc.AddLogLine("");
    Doc.AddLogLine("Plane not saved");
  }
  // The heading is written only when at least one point will be added below.
  if (!centerNo.empty() || !dirNo.empty()) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Points added:");
  }
  // A point whose number is empty is skipped.
  auto add = [&](const std::string& no, const TVec3& at, const char* code) {
    if (no.empty()) return;
    std::string s;
    PointToText(AddComputedPoint(Doc, no, at, code), s);
    Doc.AddLogLine(s);
  };
  add(centerNo, Center, "PLC");
  // The direction point lies 10 units from the centre along the unit normal, on the positive side
  // of the plane.
  add(dirNo, Center + u * 10, "PLD");
  Doc.EndLogUpdate();
  return true;
}
