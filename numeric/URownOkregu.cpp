#include "URownOkregu.h"

#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "NumericUtil.h"
#include "SurveyMath.h"
#include "UMNK.h"
#include "URotate.h"
#include "URownPlaszcz.h"

using numeric_detail::AllFinite;

namespace {
// Mean circumcircle of the consecutive triples whose sides are all at least
// 0.5. False when a triple spans no triangle (its circumcircle does not
// exist) or every triple is skipped.
// Plane coordinates of the points, side by side for the passes.
struct XY {
  std::vector<double> x, y;
  explicit XY(size_t n) : x(n), y(n) {}
  explicit XY(const TLstPkt& P) : x(P.size()), y(P.size()) {
    for (size_t i = 0; i < P.size(); ++i) x[i] = P[i].X, y[i] = P[i].Y;
  }
  size_t size() const { return x.size(); }
};

bool StartCircle(const XY& P, long double& Xc0, long double& Yc0, long double& R0) {
  const size_t n = P.size();
  long double sumR = 0, sumX = 0, sumY = 0;
  size_t used = 0;
  long double next = n >= 2 ? Distance2D(P.x[0], P.y[0], P.x[1], P.y[1]) : 0;
  for (size_t k = 0; k + 2 < n; ++k) {
    struct {
      double X, Y;
    } p{P.x[k], P.y[k]}, q{P.x[k + 1], P.y[k + 1]}, s{P.x[k + 2], P.y[k + 2]};
    // Each side PQ is the side QS of the triple before.
    const long double a = next;
    const long double b = Distance2D(q.X, q.Y, s.X, s.Y);
    next = b;
    const long double c = Distance2D(p.X, p.Y, s.X, s.Y);
    if (a < 0.5 || b < 0.5 || c < 0.5) continue;
    const long double h = (a + b + c) / 2;
    const long double F2 = (h - a) * h * (h - b) * (h - c);
    const long double longest = std::max(a, std::max(b, c));
    // Area against the longest side squared: round-off level means a line.
    if (!(F2 > 0)) return false;
    const long double F = std::sqrt(F2);
    if (!(F > 1e-12L * longest * longest)) return false;
    const long double Rk = a * b * c / (4 * F);
    // The circumcentre of P, Q, S, taken relative to P. (A polar
    // construction from P along PQ turned by arccos(a / 2R) gives the same
    // point; the direct form needs no angle functions.)
    const long double qx = static_cast<long double>(q.X) - p.X, qy = static_cast<long double>(q.Y) - p.Y;
    const long double sx = static_cast<long double>(s.X) - p.X, sy = static_cast<long double>(s.Y) - p.Y;
    const long double den = 2 * (qx * sy - qy * sx);
    const long double q2 = qx * qx + qy * qy, s2 = sx * sx + sy * sy;
    const long double cx = (sy * q2 - qy * s2) / den, cy = (qx * s2 - sx * q2) / den;
    sumR += Rk;
    sumX += p.X + cx;
    sumY += p.Y + cy;
    ++used;
  }
  if (used == 0) return false;
  R0 = sumR / used, Xc0 = sumX / used, Yc0 = sumY / used;
  return AllFinite({R0, Xc0, Yc0});
}

// 20 passes of the linearised circle equation; fixed radius when !freeR.
bool CirclePasses(const XY& P, long double& xc, long double& yc, long double& r, bool freeR) {
  const int n = static_cast<int>(P.size());
  TMNK m;
  if (!m.SetSize(n, freeR ? 3 : 2)) return false;
  for (int pass = 0; pass < 20; ++pass) {
    for (int i = 0; i < n; ++i) {
      const long double dx = P.x[i] - xc, dy = P.y[i] - yc;
      double* row = m.ARow(i);
      row[0] = static_cast<double>(-2 * dx);
      row[1] = static_cast<double>(-2 * dy);
      if (freeR) row[2] = static_cast<double>(-2 * r);
      m.L(i) = static_cast<double>(-(dx * dx + dy * dy - r * r));
    }
    if (m.Solve(false) > 0) return false;
    xc += m.X[0], yc += m.X[1];
    if (freeR) r += m.X[2];
  }
  return AllFinite({xc, yc, r});
}

void AziDev(const XY& P, long double xc, long double yc, long double r, TArrayDbl& Azi, TArrayDbl& Dev) {
  Azi.resize(P.size());
  Dev.resize(P.size());
  for (size_t i = 0; i < P.size(); ++i) {
    Azi[i] = numeric_detail::FastAzimuth(static_cast<double>(xc), static_cast<double>(yc), P.x[i], P.y[i]);
    Dev[i] = static_cast<double>(Distance2D(xc, yc, P.x[i], P.y[i]) - r);
  }
}

bool Fit2D(const XY& xy, long double& Xc, long double& Yc, long double& R, bool freeR, TArrayDbl& Azi,
           TArrayDbl& Dev) {
  if (xy.size() < 3) return false;
  long double xc, yc, r0;
  if (!StartCircle(xy, xc, yc, r0)) return false;
  long double r = freeR ? r0 : R;
  if (!CirclePasses(xy, xc, yc, r, freeR)) return false;
  if (freeR) r = std::fabs(r);
  Xc = xc, Yc = yc;
  if (freeR) R = r;
  AziDev(xy, xc, yc, r, Azi, Dev);
  return true;
}
}  // namespace

bool FitCircle2D(const TLstPkt& Points, long double& Xc, long double& Yc, long double& R, TArrayDbl& Azi,
                 TArrayDbl& Dev) {
  Xc = Yc = R = 0;
  return Fit2D(XY(Points), Xc, Yc, R, true, Azi, Dev);
}

bool FitCircle2DFixedRadius(const TLstPkt& Points, long double& Xc, long double& Yc, long double R, TArrayDbl& Azi,
                            TArrayDbl& Dev) {
  Xc = Yc = 0;
  if (!std::isfinite(R)) return false;
  return Fit2D(XY(Points), Xc, Yc, R, false, Azi, Dev);
}

bool FitCircle3D(const TLstPkt& Points, long double& A, long double& B, long double& C, long double& D,
                 long double& Xc, long double& Yc, long double& Zc, long double& R, TArrayDbl& Azi, TArrayDbl& Dev,
                 bool FixedRadius, bool UseGivenNormal) {
  Xc = Yc = Zc = D = 0;
  if (!UseGivenNormal) A = B = C = 0;
  if (!FixedRadius) R = 0;
  if (Points.size() < 3) return false;
  long double a, b, c, d, xs, ys, zs;
  if (!FitPlaneByMoments(Points, a, b, c, d, xs, ys, zs)) {
    MessageDlg("ERROR - circle fit 3D (1)", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  if (UseGivenNormal) {
    if (!AllFinite({A, B, C}) || (A == 0 && B == 0 && C == 0)) return false;
    a = A, b = B, c = C;
    d = -(a * xs + b * ys + c * zs);
  }
  // The plane is a result of its own: it stays with the caller also when the
  // circle in it cannot be fitted.
  if (!UseGivenNormal) A = a, B = b, C = c;
  D = d;
  const double az = Azimuth(0, 0, static_cast<double>(a), static_cast<double>(b));
  const long double gamma = -static_cast<long double>(az);
  const long double theta = std::atan2(std::sqrt(a * a + b * b), c);
  const long double phi = kPi - theta;
  const double cx = static_cast<double>(xs), cy = static_cast<double>(ys), cz = static_cast<double>(zs);
  TRotate rot, turnZ, turnY;
  turnZ.SetRotation(cx, cy, cz, 0, 0, gamma);
  turnY.SetRotation(cx, cy, cz, 0, phi, 0);
  // The turned copy: only its plane coordinates take part in the 2D fit.
  XY turned(Points.size());
  for (size_t i = 0; i < Points.size(); ++i) {
    double x, y, z;
    turnZ.RotatePoint(Points[i].X, Points[i].Y, Points[i].Z, x, y, z);
    turnY.RotatePoint(x, y, z, turned.x[i], turned.y[i], z);
  }
  long double xc2 = 0, yc2 = 0, r = FixedRadius ? R : 0;
  TArrayDbl azi, dev;
  if (FixedRadius && !std::isfinite(r)) return false;
  if (!Fit2D(turned, xc2, yc2, r, !FixedRadius, azi, dev)) return false;
  double x, y, z;
  rot.SetRotation(cx, cy, cz, 0, -phi, 0);
  rot.RotatePoint(static_cast<double>(xc2), static_cast<double>(yc2), cz, x, y, z);
  rot.SetRotation(cx, cy, cz, 0, 0, -gamma);
  rot.RotatePoint(x, y, z, x, y, z);
  if (!AllFinite({x, y, z, d, r})) return false;
  Xc = x, Yc = y, Zc = z;
  R = r;
  Azi.swap(azi);
  Dev.swap(dev);
  return true;
}
