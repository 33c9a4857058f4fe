#include "HubFit.h"

#include <algorithm>
#include <cmath>

#include "SurveyMath.h"
#include "UIntersect.h"
#include "UMNK.h"
#include "URownOkregu.h"
#include "URownPlaszcz.h"

namespace {
// One circle fitted with the common normal; false when it cannot be fitted
// (fewer than three points in use give no result either).
bool FitHubCircle(const TLstPkt& Points, const TVec3& N, long double D, THubCircle& c) {
  TLstPkt on;
  std::vector<int> index;
  for (int i = 0; i < static_cast<int>(Points.size()); ++i)
    if (Points[i].Selected) on.push_back(Points[i]), index.push_back(i);
  c.Residuals.assign(Points.size(), {});
  c.OnCount = static_cast<int>(on.size());
  if (c.OnCount < 3) return false;
  long double A = N.X, B = N.Y, C = N.Z, d = D, X, Y, Z, R;
  TArrayDbl azi, dev;
  if (!FitCircle3D(on, A, B, C, d, X, Y, Z, R, azi, dev, false, true)) return false;
  c.Centre = {X, Y, Z}, c.R = R, c.D = d;
  c.Stats = CircleResiduals(on, index, N, d, azi, dev, c.Residuals);
  return true;
}

// Steps shared by both hub fits once the axis N (towards the joint) and its
// foot F at the bolt plane are known: TP and OE, mirroring, bearings and
// deflections.
void FinishHub(const THubFitInput& In, TVec3 N, THubFitResult& r) {
  r.HubLength = In.Dims.HubLength == 0 ? 50 : In.Dims.HubLength;
  TVec3 tp = r.Foot - N * (In.Gap / 2), oe = tp - N * r.HubLength;
  if (In.Mirror) {
    const long double L = Dist(oe, tp);
    tp += N * In.Gap;
    oe += N * (2 * L + In.Gap);
    N = -N;
  }
  r.Axis = N;
  r.TPPoint = ToPoint(tp), r.OEPoint = ToPoint(oe);

  std::optional<long double> hz, v;
  if (In.DesignHzDeg) hz = *In.DesignHzDeg * kPi / 180;
  if (In.DesignVDeg) v = *In.DesignVDeg * kPi / 180;
  r.DesignHzProposed = !hz, r.DesignVProposed = !v;
  // A hub has only the plain deflections: calculated minus design, the
  // horizontal one the smaller turn either way, as distances across the
  // overall diameter.
  r.Bearings = AxisDeflections(r.TPPoint, r.OEPoint, hz, v, TBearingMode::Auto, In.Dims.DiaRF);
  const TAxisDeflections& a = r.Bearings;
  r.VDefl = a.VDefl, r.VDeflDl = a.VDeflDl;
  r.HzDefl = a.HzDefl2D;
  r.HzDeflDl = std::tan(r.HzDefl) * In.Dims.DiaRF;
  if (std::fabs(N.Z) <= 0.01L) {
    r.NDefl = r.EDefl = kPi / 2;
    r.NDeflDl = r.EDeflDl = 9999;
  } else {
    r.NDefl = -std::atan(N.Y / N.Z), r.NDeflDl = -N.Y * In.Dims.DiaRF / N.Z;
    r.EDefl = -std::atan(N.X / N.Z), r.EDeflDl = -N.X * In.Dims.DiaRF / N.Z;
  }
  r.ResultValid = true;
}

// Four bolts: the two longest pairs, the diagonals of the bolt square, must
// cross (two bolts need no test).
bool BoltSquareOk(const TLstPkt& Bolts) {
  if (Bolts.size() == 2) return true;
  const std::vector<TOdl> pairs = BoltPairs(Bolts);
  TPktXYZ p;
  double defl;
  return pairs.size() >= 2 && IntersectLines3D(pairs[0].P1, pairs[0].P2, pairs[1].P1, pairs[1].P2, p, defl);
}

TVec3 Mean(const TLstPkt& Points) {
  TVec3 b;
  for (const TPktXYZ& p : Points) b += Of(p);
  return b / Points.size();
}
}  // namespace

std::vector<TOdl> BoltPairs(const TLstPkt& Bolts) {
  std::vector<TOdl> pairs;
  for (size_t i = 0; i < Bolts.size(); ++i)
    for (size_t j = i + 1; j < Bolts.size(); ++j)
      pairs.push_back({Bolts[i], Bolts[j], static_cast<double>(Dist(Of(Bolts[i]), Of(Bolts[j])))});
  std::stable_sort(pairs.begin(), pairs.end(), [](const TOdl& a, const TOdl& b) { return a.Dist > b.Dist; });
  return pairs;
}

namespace {
// Every result zero, per-point values sized to the lists: what a fit that
// stops leaves behind, so that no residual of a fit without result is shown.
THubFitResult Cleared(const THubFitInput& In) {
  THubFitResult r;
  r.NoBolt = static_cast<int>(In.Bolts.size());
  r.Circle[0].Residuals.assign(In.Circle1.size(), {});
  r.Circle[1].Residuals.assign(In.Circle2.size(), {});
  return r;
}

THubFitResult SetFit(const THubFitInput& In) {
  THubFitResult r = Cleared(In);
  if (In.Circle1.empty() || In.Circle2.empty()) return r;
  TLstPkt on1, on2;
  CopyPoints(In.Circle1, on1, true, false);
  CopyPoints(In.Circle2, on2, true, false);
  // Fewer than three points in use on a circle: no common plane, no circle.
  if (on1.size() < 3 || on2.size() < 3) return r;
  // The common plane takes two solver rows a point of both circles.
  r.Warning = SolverCapacityMessage(static_cast<int>(on1.size() + on2.size()), 2);
  if (!r.Warning.empty()) return r;
  long double A, B, C, D1, D2, x1, y1, z1, x2, y2, z2;
  if (!FitTwoParallelPlanes(on1, on2, A, B, C, D1, D2, x1, y1, z1, x2, y2, z2)) return r;
  TVec3 N;
  if (!Unit({A, B, C}, N)) return r;
  THubCircle c1, c2;
  if (!FitHubCircle(In.Circle1, N, D1, c1) || !FitHubCircle(In.Circle2, N, D2, c2)) return r;
  r.Circle[0] = c1, r.Circle[1] = c2;
  if (r.NoBolt != 0 && r.NoBolt != 2 && r.NoBolt != 4) return r;
  const TVec3 d = c2.Centre - c1.Centre;
  if (std::fabs(d.X) < 0.00001L && std::fabs(d.Y) < 0.00001L && std::fabs(d.Z) < 0.00001L) return r;
  N = d / Len(d);
  r.Mid = (c1.Centre + c2.Centre) / 2;
  if (!BoltSquareOk(In.Bolts)) return r;
  const TVec3 b = Mean(In.Bolts);
  r.Foot = c1.Centre + N * Dot(N, b - c1.Centre);
  r.CentreDiff = r.Foot - r.Mid;
  FinishHub(In, N, r);
  return r;
}

THubFitResult SingleFit(const THubFitInput& In) {
  THubFitResult r = Cleared(In);
  if (In.Circle1.empty()) return r;
  TLstPkt on;
  std::vector<int> index;
  for (int i = 0; i < static_cast<int>(In.Circle1.size()); ++i)
    if (In.Circle1[i].Selected) on.push_back(In.Circle1[i]), index.push_back(i);
  THubCircle& c = r.Circle[0];
  c.OnCount = static_cast<int>(on.size());
  // Fewer than three points in use: no plane, no axis, no result.
  if (on.size() < 3) return r;
  r.Warning = SolverCapacityMessage(c.OnCount, 1);
  if (!r.Warning.empty()) return r;
  long double A, B, C, D, X, Y, Z, R;
  TArrayDbl azi, dev;
  if (!FitCircle3D(on, A, B, C, D, X, Y, Z, R, azi, dev, false, false)) return r;
  c.Centre = {X, Y, Z}, c.R = R, c.D = D;
  c.Stats = CircleResiduals(on, index, {A, B, C}, D, azi, dev, c.Residuals);
  if (r.NoBolt != 2 && r.NoBolt != 4) return r;
  TVec3 N;
  if (!Unit({A, B, C}, N)) return r;
  if (!BoltSquareOk(In.Bolts)) return r;
  const TVec3 b = Mean(In.Bolts);
  r.Foot = c.Centre + N * Dot(N, b - c.Centre);
  // The axis towards the bolts; bolts in the circle's plane count as in front.
  if (Dot(N, r.Foot) + D < 0) N = -N;
  // The expected bolt centre lies one hub length from the circle towards the
  // bolts (along the turned axis, so that the difference means the same
  // whichever way the plane's normal came out of the fit).
  const long double length = In.Dims.HubLength == 0 ? 50 : In.Dims.HubLength;
  r.Mid = c.Centre + N * length;
  r.CentreDiff = r.Foot - r.Mid;
  FinishHub(In, N, r);
  return r;
}
}  // namespace

namespace {
// A fit without result keeps only its warning.
THubFitResult Finished(const THubFitInput& In, THubFitResult r) {
  if (r.ResultValid) return r;
  THubFitResult cleared = Cleared(In);
  cleared.Warning = std::move(r.Warning);
  return cleared;
}
}  // namespace

THubFitResult CalculateHubFit(const THubFitInput& In) { return Finished(In, SetFit(In)); }

THubFitResult CalculateSingleHubFit(const THubFitInput& In) { return Finished(In, SingleFit(In)); }
