#include "ULinePlaneIntersect.h"

#include <cmath>

#include "NumText.h"
#include "SurveyMath.h"
#include "UOgolne.h"
#include "URownPlaszcz.h"
#include "URownProstej.h"

namespace {

// Numbers are padded on the left to 12 characters so the columns of the parameter lines line up.
std::string Prec12(long double v) { return PadLeft(FloatToStrPrec(v), 12); }

}  // namespace

// Point = P0 + t*d with t = (Ps - P0)·n / (n·d). Example: P0 at the origin, d = (0,0,1), Ps =
// (0,0,5), n = (0,0,1) gives t = 5 and point (0,0,5). n·d = 0 divides by zero, and Compute rejects
// near-parallel cases before calling.
TVec3 LinePlanePoint(const TVec3& P0, const TVec3& d, const TVec3& Ps, const TVec3& n) {
  return P0 + (Dot(Ps - P0, n) / Dot(n, d)) * d;
}

// Fills the partial derivatives of point_k = P0_k + a*d_k/b, with a = (Ps-P0)·n and b = n·d, in
// column blocks of three: 0-2 for P0, 3-5 for Ps, 6-8 for d, 9-11 for n.
void LinePlaneJacobian(const TVec3& P0, const TVec3& d, const TVec3& Ps, const TVec3& n, long double J[3][12]) {
  const long double a = Dot(Ps - P0, n), b = Dot(n, d);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) {
      const long double delta = j == k ? 1 : 0;
      J[k][j] = delta - n[j] * d[k] / b;
      J[k][3 + j] = n[j] * d[k] / b;
      J[k][6 + j] = delta * a / b - a * n[j] * d[k] / (b * b);
      J[k][9 + j] = ((Ps[j] - P0[j]) * d[k] * b - a * d[j] * d[k]) / (b * b);
    }
}

void TLinePlaneIntersection::ClearResults() {
  PlaneEq = TPlaneEq();
  mA = mB = mC = PlaneM0 = 0;
  X0 = Y0 = Z0 = U = V = W = 0;
  mU = mV = mW = LineM0 = 0;
  I = M = TVec3();
  Plane.MaxDz = Plane.Mdz = 0;
  Plane.ZeroDeviations();
  // The points stay; line deviations are resized to one zero row per point, so indexes match
  // Line.Points.
  Line.Dev.assign(Line.Points.size(), TDevRow{});
}

std::string TLinePlaneIntersection::Compute(long double AccuracyFactor) {
  Valid = false;
  ClearResults();
  // With both lists empty there is nothing to fit and no warning.
  if (Plane.Points.empty() && Line.Points.empty()) return "";
  const TLstPkt planePts = Plane.TakeUsed();
  const TLstPkt linePts = Line.TakeUsed();

  // The plane takes two rows a point (its own and the unit-length
  // condition), the line four.
  for (const std::string& refusal : {SolverCapacityMessage(Plane.Used, 2), SolverCapacityMessage(Line.Used, 4)})
    if (!refusal.empty()) return refusal;
  // Each fit runs on its own, so one list's residuals show even while the other list is too short.
  if (Plane.Used >= 3) {
    TPlaneEq& p = PlaneEq;
    if (!FitPlaneIterative(planePts, p.A, p.B, p.C, p.D, p.Xs, p.Ys, p.Zs, mA, mB, mC, PlaneM0, AccuracyFactor))
      return "ERROR - plane fitting";
    PlaneDeviations(Plane, p);
  }
  if (Line.Used >= 2) {
    if (!FitLine3D(linePts, U, V, W, X0, Y0, Z0, mU, mV, mW, LineM0, AccuracyFactor)) return "ERROR - line fitting";
    const TVec3 p0{X0, Y0, Z0}, d{U, V, W};
    std::vector<double> lengths;
    for (size_t i = 0; i < Line.Points.size(); ++i) {
      const TPktXYZ& p = Line.Points[i];
      if (!p.Selected) continue;
      // Foot of the perpendicular: t = -(p0 - p)·d / d·d. Example: p0 at the origin, d = (1,0,0),
      // p = (2,3,0) gives foot (2,0,0), residual (0,-3,0) and dxyz 3. Unselected points keep their
      // zero rows.
      const TVec3 foot = p0 + (-Dot(p0 - Of(p), d) / Dot(d, d)) * d;
      const TVec3 r = foot - Of(p);
      TDevRow& dev = Line.Dev[i];
      dev = {static_cast<double>(r.X), static_cast<double>(r.Y), static_cast<double>(r.Z), 0};
      dev[3] = static_cast<double>(Len({dev[0], dev[1], dev[2]}));
      lengths.push_back(dev[3]);
    }
    const TFitStats s = Statistics(lengths);
    Line.MaxDxyz = s.Max, Line.Mdxyz = s.RMS;
  }
  // Without both fits, the result stays invalid but no warning is returned.
  if (Plane.Used < 3 || Line.Used < 2) return "";

  const TVec3 n = PlaneEq.Normal(), d{U, V, W}, p0{X0, Y0, Z0}, ps{PlaneEq.Xs, PlaneEq.Ys, PlaneEq.Zs};
  const long double alpha = AngleBetweenVectors(n.X, n.Y, n.Z, d.X, d.Y, d.Z);
  // The direction nearly perpendicular to the normal (within 1e-6 of a right angle) means the line
  // runs along the plane.
  if (std::fabs(alpha - kPi / 2) <= 0.000001L) return "ERROR - plane and line are parallel";

  const TVec3 point = LinePlanePoint(p0, d, ps, n);
  long double J[3][12];
  LinePlaneJacobian(p0, d, ps, n, J);
  // Sigmas line up with the Jacobian columns; the variance sum uses squared partials only, with no
  // covariance terms.
  const long double sigma[12] = {LineM0, LineM0, LineM0, PlaneM0, PlaneM0, PlaneM0, mU, mV, mW, mA, mB, mC};
  TVec3 m;
  for (int k = 0; k < 3; ++k) {
    long double s = 0;
    for (int q = 0; q < 12; ++q) s += J[k][q] * J[k][q] * sigma[q] * sigma[q];
    m[k] = std::sqrt(s);
  }
  // A non-finite point or sigma leaves Valid false without a warning.
  if (!IsFinite(point) || !IsFinite(m)) return "";
  I = point, M = m;
  Valid = true;
  return "";
}

double TLinePlaneIntersection::Angle() const {
  const TVec3 n = PlaneEq.Normal();
  long double a = AngleBetweenVectors(U, V, W, n.X, n.Y, n.Z);
  // The angle between direction and normal is folded into [0, 90°]; the line-plane angle is its
  // complement, so a line along the normal gives 90°.
  if (a > kPi / 2) a = kPi - a;
  return static_cast<double>(kPi / 2 - a);
}

void TLinePlaneIntersection::Store(TPlikPTS& Doc, const std::string& No, const std::string& Code,
                                   bool Replace) const {
  // The whole report is built between BeginLogUpdate and EndLogUpdate and added in one AddLogLines
  // call.
  Doc.StartOperation("LINE AND PLANE INTERSECTION");
  Doc.BeginLogUpdate();
  std::vector<std::string> log = {"", "Points on plane:"};
  AppendPlaneTable(log, Plane);
  const TPlaneEq& p = PlaneEq;
  log.push_back("");
  log.push_back("Calculated plane parameters:");
  log.push_back("Point (X,Y,Z) : " + Prec12(p.Xs) + "  " + Prec12(p.Ys) + "  " + Prec12(p.Zs));
  log.push_back("Vector (A,B,C): " + FloatToStrPrec(p.A) + " " + FloatToStrPrec(p.B) + " " + FloatToStrPrec(p.C));
  log.push_back("mA: " + FloatToStrPrec(mA) + " mB: " + FloatToStrPrec(mB) + " mC: " + FloatToStrPrec(mC) +
                " mX,mY,mZ: " + FloatToStrPrec(PlaneM0));
  log.push_back("");
  log.push_back("Points on line:");
  log.push_back(JoinPadded({{"No", 10}, {"X", 12}, {"Y", 12}, {"Z", 12}, {"dX", 12}, {"dY", 12}, {"dZ", 12},
                            {"dXYZ", 12}, {"Code", 4}},
                           "  "));
  for (size_t i = 0; i < Line.Points.size(); ++i) {
    const TPktXYZ& q = Line.Points[i];
    if (!q.Selected) continue;
    // A Dev shorter than Points prints zero residuals instead of reading past its end.
    const TDevRow r = i < Line.Dev.size() ? Line.Dev[i] : TDevRow{};
    std::vector<std::pair<std::string, int>> fields = {{q.No, 10}};
    for (double v : {q.X, q.Y, q.Z, r[0], r[1], r[2], r[3]}) fields.push_back({FloatToStrPrec(v), 12});
    fields.push_back({q.Code, 4});
    log.push_back(JoinPadded(fields, "  "));
  }
  log.push_back("");
  log.push_back("Calculated line parameters:");
  log.push_back("Point (XYZ)   : " + Prec12(X0) + "  " + Prec12(Y0) + "  " + Prec12(Z0));
  log.push_back("Vector (u,v,w): " + Prec12(U) + "  " + Prec12(V) + "  " + Prec12(W));
  log.push_back("mU: " + FloatToStrPrec(mU) + " mV: " + FloatToStrPrec(mV) + " mW: " + FloatToStrPrec(mW) +
                " mX,mY,mZ: " + FloatToStrPrec(LineM0));

  if (Replace) {
    // With Replace, the existing point with the same number is deleted before the new one is
    // added, so the number is not duplicated.
    const int old = IndexOfPoint(Doc.Points, No);
    if (old >= 0) Doc.DeletePoint(old);
  }
  // Only I's coordinates are used; the number and code come from the caller.
  TPktXYZ np = ToPoint(I);
  np.No = No, np.Code = Code;
  Doc.AddPoint(np);
  std::string header, line;
  PointTableHeader(header);
  PointToText(np, line);
  log.push_back("");
  log.push_back("Intersection point:");
  log.push_back(header);
  log.push_back(line);
  log.push_back("");
  // The sigmas written are the propagated M from the last Compute.
  AppendStdDeviations(log, M, false);
  log.push_back("Angle between plane and line: " + FormatFixed(RadToDeg(Angle()), 4, 8) + " [deg]");
  Doc.AddLogLines(log);
  Doc.EndLogUpdate();
}
