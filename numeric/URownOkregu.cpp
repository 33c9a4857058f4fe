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
bool StartCircle(const TLstPkt& P, long double& Xc0, long double& Yc0, long double& R0) {
  const size_t n = P.size();
  long double sumR = 0, sumX = 0, sumY = 0;
  size_t used = 0;
  for (size_t k = 0; k + 2 < n; ++k) {
    const TPktXYZ &p = P[k], &q = P[k + 1], &s = P[k + 2];
    const long double a = Distance2D(p.X, p.Y, q.X, q.Y);
    const long double b = Distance2D(q.X, q.Y, s.X, s.Y);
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
    const long double cosA = std::clamp(a / (2 * Rk), -1.0L, 1.0L);
    const double alpha = static_cast<double>(std::acos(cosA));
    const double az = Azimuth(p.X, p.Y, q.X, q.Y);
    double beta = AngleAtVertex(p.X, p.Y, s.X, s.Y, q.X, q.Y);
    if (beta > kPi) beta = static_cast<double>(kTwoPi - beta);
    const double delta = DoubledTriangleArea(p.X, p.Y, q.X, q.Y, s.X, s.Y);
    double dir;
    if ((delta <= 0 && beta > kPi / 2) || (delta > 0 && beta <= kPi / 2))
      dir = AddAngles(az, alpha);
    else
      dir = AddAngles(az, -alpha);
    sumR += Rk;
    sumX += p.X + PolarDeltaX(dir, Rk);
    sumY += p.Y + PolarDeltaY(dir, Rk);
    ++used;
  }
  if (used == 0) return false;
  R0 = sumR / used, Xc0 = sumX / used, Yc0 = sumY / used;
  return AllFinite({R0, Xc0, Yc0});
}

// 20 passes of the linearised circle equation; fixed radius when !freeR.
bool CirclePasses(const TLstPkt& P, long double& xc, long double& yc, long double& r, bool freeR) {
  const int n = static_cast<int>(P.size());
  TMNK m;
  if (!m.SetSize(n, freeR ? 3 : 2)) return false;
  for (int pass = 0; pass < 20; ++pass) {
    for (int i = 0; i < n; ++i) {
      const long double dx = P[i].X - xc, dy = P[i].Y - yc;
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

void AziDev(const TLstPkt& P, long double xc, long double yc, long double r, TArrayDbl& Azi, TArrayDbl& Dev) {
  Azi.resize(P.size());
  Dev.resize(P.size());
  for (size_t i = 0; i < P.size(); ++i) {
    Azi[i] = Azimuth(static_cast<double>(xc), static_cast<double>(yc), P[i].X, P[i].Y);
    Dev[i] = static_cast<double>(Distance2D(xc, yc, P[i].X, P[i].Y) - r);
  }
}

bool Fit2D(const TLstPkt& Points, long double& Xc, long double& Yc, long double& R, bool freeR, TArrayDbl& Azi,
           TArrayDbl& Dev) {
  if (Points.size() < 3) return false;
  long double xc, yc, r0;
  if (!StartCircle(Points, xc, yc, r0)) return false;
  long double r = freeR ? r0 : R;
  if (!CirclePasses(Points, xc, yc, r, freeR)) return false;
  if (freeR) r = std::fabs(r);
  Xc = xc, Yc = yc;
  if (freeR) R = r;
  AziDev(Points, xc, yc, r, Azi, Dev);
  return true;
}
}  // namespace

bool FitCircle2D(const TLstPkt& Points, long double& Xc, long double& Yc, long double& R, TArrayDbl& Azi,
                 TArrayDbl& Dev) {
  Xc = Yc = R = 0;
  return Fit2D(Points, Xc, Yc, R, true, Azi, Dev);
}

bool FitCircle2DFixedRadius(const TLstPkt& Points, long double& Xc, long double& Yc, long double R, TArrayDbl& Azi,
                            TArrayDbl& Dev) {
  Xc = Yc = 0;
  if (!std::isfinite(R)) return false;
  return Fit2D(Points, Xc, Yc, R, false, Azi, Dev);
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
    ShowMessage("ERROR - circle fit 3D (1)");
    return false;
  }
  if (UseGivenNormal) {
    if (!AllFinite({A, B, C}) || (A == 0 && B == 0 && C == 0)) return false;
    a = A, b = B, c = C;
    d = -(a * xs + b * ys + c * zs);
  }
  const double az = Azimuth(0, 0, static_cast<double>(a), static_cast<double>(b));
  const long double gamma = -static_cast<long double>(az);
  const long double theta = std::atan2(std::sqrt(a * a + b * b), c);
  const long double phi = kPi - theta;
  const double cx = static_cast<double>(xs), cy = static_cast<double>(ys), cz = static_cast<double>(zs);
  TRotate rot;
  TLstPkt turned = Points;
  for (auto& p : turned) {
    rot.SetRotation(cx, cy, cz, 0, 0, gamma);
    rot.RotatePoint(p.X, p.Y, p.Z, p.X, p.Y, p.Z);
    rot.SetRotation(cx, cy, cz, 0, phi, 0);
    rot.RotatePoint(p.X, p.Y, p.Z, p.X, p.Y, p.Z);
  }
  long double xc2 = 0, yc2 = 0, r = FixedRadius ? R : 0;
  TArrayDbl azi, dev;
  const bool ok = FixedRadius ? FitCircle2DFixedRadius(turned, xc2, yc2, r, azi, dev)
                              : FitCircle2D(turned, xc2, yc2, r, azi, dev);
  if (!ok) return false;
  AziDev(turned, xc2, yc2, r, azi, dev);
  double x, y, z;
  rot.SetRotation(cx, cy, cz, 0, -phi, 0);
  rot.RotatePoint(static_cast<double>(xc2), static_cast<double>(yc2), cz, x, y, z);
  rot.SetRotation(cx, cy, cz, 0, 0, -gamma);
  rot.RotatePoint(x, y, z, x, y, z);
  if (!AllFinite({x, y, z, d, r})) return false;
  if (!UseGivenNormal) A = a, B = b, C = c;
  D = d;
  Xc = x, Yc = y, Zc = z;
  R = r;
  Azi.swap(azi);
  Dev.swap(dev);
  return true;
}
