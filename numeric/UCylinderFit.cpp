/*
 * Fits a circular cylinder to 3D points by repeated linearised least squares, one row per point,
 * with five unknowns: radius, two axis-point coordinates, axis azimuth and elevation. FitToPoints
 * and FitToTwoCircles only find a start axis (from StartPoint/StartDir, a 3D line fit, or two
 * circle centres) and pass it to Adjust. Adjust turns near-vertical axes about X, runs a fixed
 * number of passes and turns the result back. Radius, AxisPoint, AxisDir and Deviations are
 * written only when every step succeeds with finite values.
 */
#include "UCylinderFit.h"

#include <cmath>

#include "NumericUtil.h"
#include "SurveyMath.h"
#include "UMNK.h"
#include "URotate.h"
#include "URownOkregu.h"
#include "URownProstej.h"

using numeric_detail::AllFinite;

TCylinderFit CylinderFit;

namespace {
// Axes less than 20 degrees from the vertical are turned out of it first.
constexpr long double kSteepLimit = 0.3490658503988659L;

// Azimuth and elevation of the start direction. The azimuth is folded into
// one half turn; the elevation is folded with it, so that the angles still
// describe the start axis (in its opposite sense). Folding the azimuth alone
// would mirror an inclined axis and can lead the passes to a wrong cylinder.
void StartAngles(const double d[3], long double& phi, long double& theta) {
  const long double len = std::sqrt(static_cast<long double>(d[0]) * d[0] + static_cast<long double>(d[1]) * d[1] +
                                    static_cast<long double>(d[2]) * d[2]);
  phi = Azimuth(0, 0, d[0], d[1]);
  theta = std::asin(std::fmax(-1.0L, std::fmin(1.0L, d[2] / len)));
  if (phi < 0) phi = 0;  // vertical direction: no horizontal part
  // Adding pi to phi and negating theta gives the opposite unit vector, so the axis line is
  // unchanged: d=(-1,0,0.5) has phi=pi, theta=0.4636 and becomes phi=0, theta=-0.4636, i.e.
  // (0.894,0,-0.447) = -d/|d|.
  if (phi >= kPi) phi -= kPi, theta = -theta;
  // Azimuths just below pi are sent to 0 the same way, so nearly opposite directions start alike.
  if (std::fabs(phi - kPi) < 0.001L) phi = 0, theta = -theta;
}
}  // namespace

bool TCylinderFit::Adjust(const TLstPkt& Points, const double P0in[3], const double din[3], int passes) {
  const int n = static_cast<int>(Points.size());
  // Five unknowns need at least five points.
  if (n < 5) return false;
  double P0[3] = {P0in[0], P0in[1], P0in[2]};
  double d[3] = {din[0], din[1], din[2]};
  const long double dlen = std::sqrt(static_cast<long double>(d[0]) * d[0] + static_cast<long double>(d[1]) * d[1] +
                                     static_cast<long double>(d[2]) * d[2]);
  if (!AllFinite({dlen, P0[0], P0[1], P0[2]}) || !(dlen > 0)) return false;
  long double phi, theta;
  StartAngles(d, phi, theta);
  // Working copy of the coordinates, side by side for the passes.
  std::vector<double> wx(n), wy(n), wz(n);
  for (int i = 0; i < n; ++i) wx[i] = Points[i].X, wy[i] = Points[i].Y, wz[i] = Points[i].Z;
  TRotate rot;
  // Elevation above 70 degrees: every azimuth coefficient carries cos(theta), which tends to 0
  // there, so points, direction and start point are turned about X and the angles taken again.
  const bool steep = kPi / 2 - std::fabs(theta) < kSteepLimit;
  if (steep) {
    rot.SetRotation(0, 0, 0, kPi / 2, 0, 0);
    for (int i = 0; i < n; ++i) rot.RotatePoint(wx[i], wy[i], wz[i], wx[i], wy[i], wz[i]);
    rot.RotatePoint(d[0], d[1], d[2], d[0], d[1], d[2]);
    rot.RotatePoint(P0[0], P0[1], P0[2], P0[0], P0[1], P0[2]);
    StartAngles(d, phi, theta);
  }
  // Start radius: mean distance from the start axis.
  long double R = 0;
  {
    const long double ux = d[0] / dlen, uy = d[1] / dlen, uz = d[2] / dlen;
    for (int i = 0; i < n; ++i) {
      const long double ex = wx[i] - static_cast<long double>(P0[0]), ey = wy[i] - static_cast<long double>(P0[1]),
                        ez = wz[i] - static_cast<long double>(P0[2]);
      const long double cx = ey * uz - ez * uy, cy = ez * ux - ex * uz, cz = ex * uy - ey * ux;
      // |e x u| is the point's distance from the start axis.
      R += std::sqrt(cx * cx + cy * cy + cz * cz);
    }
    R /= n;
  }
  if (!(R > 0) || !std::isfinite(R)) return false;
  // The axis point moves in the two coordinates other than the largest one of d.
  int held = 0;
  // The axis point could slide along the axis, so the coordinate of d's largest component (ties go
  // to the later index) is held. For d=(0.1,0.2,0.97): held=2, c1=0, c2=1.
  for (int k = 1; k < 3; ++k)
    if (std::fabs(d[k]) >= std::fabs(d[held])) held = k;
  const int c1 = held == 0 ? 1 : 0, c2 = held == 2 ? 1 : 2;
  long double p0[3] = {P0[0], P0[1], P0[2]};
  TMNK m;
  if (!m.SetSize(n, 5)) return false;
  // Each pass relinearises at the current values and refills all n rows. There is no convergence
  // test.
  for (int pass = 0; pass < passes; ++pass) {
    const long double cf = std::cos(phi), sf = std::sin(phi), ct = std::cos(theta), st = std::sin(theta);
    const long double dv[3] = {cf * ct, sf * ct, st};
    // Columns 4 and 5 carry the angle unknowns scaled by 1/100.
    const long double invR = 1 / R, angleScale = invR / 100;
    for (int i = 0; i < n; ++i) {
      const long double w[3] = {wx[i] - p0[0], wy[i] - p0[1], wz[i] - p0[2]};
      const long double t = w[0] * dv[0] + w[1] * dv[1] + w[2] * dv[2];
      const long double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
      const long double q = ww - t * t;
      // Round-off can make q slightly negative for a point on the axis.
      const long double rho = q > 0 ? std::sqrt(q) : 0.0L;
      const long double ts = t * angleScale;
      double* row = m.ARow(i);
      row[0] = 1;
      // Coefficients are minus the derivatives of the distance rho, with R used for each point's
      // rho: (w - t dv)/R for the axis point, and t/R times w dotted with the angle derivative of
      // dv for the angles.
      row[1] = static_cast<double>((w[c1] - t * dv[c1]) * invR);
      row[2] = static_cast<double>((w[c2] - t * dv[c2]) * invR);
      row[3] = static_cast<double>(ts * (w[1] * cf - w[0] * sf) * ct);
      row[4] = static_cast<double>(ts * (w[2] * ct - (w[0] * cf + w[1] * sf) * st));
      m.L(i) = static_cast<double>(rho - R);
    }
    // A failed solve on any pass ends the fit; the members keep their previous results.
    if (m.Solve(false) != 0) return false;
    R += m.X[0];
    p0[c1] += m.X[1];
    p0[c2] += m.X[2];
    phi += m.X[3] / 100.0L;
    theta += m.X[4] / 100.0L;
  }
  double dir[3] = {static_cast<double>(std::cos(phi) * std::cos(theta)),
                   static_cast<double>(std::sin(phi) * std::cos(theta)), static_cast<double>(std::sin(theta))};
  double pt[3] = {static_cast<double>(p0[0]), static_cast<double>(p0[1]), static_cast<double>(p0[2])};
  if (steep) {
    // Undo the turn about X.
    rot.SetRotation(0, 0, 0, -kPi / 2, 0, 0);
    rot.RotatePoint(dir[0], dir[1], dir[2], dir[0], dir[1], dir[2]);
    rot.RotatePoint(pt[0], pt[1], pt[2], pt[0], pt[1], pt[2]);
  }
  const double radius = static_cast<double>(R);
  if (!AllFinite({radius, dir[0], dir[1], dir[2], pt[0], pt[1], pt[2]})) return false;
  // Deviations of the input points from the fitted surface.
  const long double dd = static_cast<long double>(dir[0]) * dir[0] + static_cast<long double>(dir[1]) * dir[1] +
                         static_cast<long double>(dir[2]) * dir[2];
  std::vector<double> dev(n);
  for (int i = 0; i < n; ++i) {
    const long double w[3] = {Points[i].X - static_cast<long double>(pt[0]),
                              Points[i].Y - static_cast<long double>(pt[1]),
                              Points[i].Z - static_cast<long double>(pt[2])};
    // f locates the foot point on the axis; the perpendicular part's length minus the radius is
    // positive outside the surface.
    const long double f = (w[0] * dir[0] + w[1] * dir[1] + w[2] * dir[2]) / dd;
    const long double ex = w[0] - f * dir[0], ey = w[1] - f * dir[1], ez = w[2] - f * dir[2];
    dev[i] = static_cast<double>(std::sqrt(ex * ex + ey * ey + ez * ez) - radius);
    if (!std::isfinite(dev[i])) return false;
  }
  // Only reached when every deviation is finite, so a failure leaves the previous fit in place.
  Radius = radius;
  for (int k = 0; k < 3; ++k) AxisPoint[k] = pt[k], AxisDir[k] = dir[k];
  Deviations.swap(dev);
  return true;
}

bool TCylinderFit::FitToPoints(const TLstPkt& Points, bool UseStartAxis) {
  double P0[3], d[3];
  if (UseStartAxis) {
    for (int k = 0; k < 3; ++k) P0[k] = static_cast<double>(StartPoint[k]), d[k] = static_cast<double>(StartDir[k]);
  } else {
    long double mu, mv, mw, m0;
    // The line fit's accuracy outputs are not used.
    if (!FitLine3D(Points, d[0], d[1], d[2], P0[0], P0[1], P0[2], mu, mv, mw, m0, 1.0L)) return false;
  }
  return Adjust(Points, P0, d, 500);
}

bool TCylinderFit::FitToTwoCircles(const TLstPkt& Points1, const TLstPkt& Points2) {
  long double a, b, c, dd, x1, y1, z1, x2, y2, z2, r;
  TArrayDbl azi, dev;
  // Only the centres are kept; the second call overwrites everything else from the first.
  if (!FitCircle3D(Points1, a, b, c, dd, x1, y1, z1, r, azi, dev, false, false)) return false;
  if (!FitCircle3D(Points2, a, b, c, dd, x2, y2, z2, r, azi, dev, false, false)) return false;
  const long double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
  if (!(len > 0)) return false;  // coincident centres give no axis
  const double P0[3] = {static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(z1)};
  const double d[3] = {static_cast<double>((x2 - x1) / len), static_cast<double>((y2 - y1) / len),
                       static_cast<double>((z2 - z1) / len)};
  // Deviations lists Points1's points first, which the split below relies on.
  TLstPkt all = Points1;
  all.insert(all.end(), Points2.begin(), Points2.end());
  if (!Adjust(all, P0, d, 50)) return false;
  Deviations1.assign(Deviations.begin(), Deviations.begin() + Points1.size());
  Deviations2.assign(Deviations.begin() + Points1.size(), Deviations.end());
  return true;
}
