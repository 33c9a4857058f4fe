/*
 * Fits planes to point lists. A direct normal comes from the second moments about the centroid,
 * and it also starts the iterative fit. The iterative fit corrects that normal in ten
 * least-squares passes under a unit-length condition and reports accuracies. The parallel pair
 * shares one normal, started from the first three points of the first list. FillPlaneRows writes
 * the rows every pass solves, each list measured from its own centroid.
 */
#include "URownPlaszcz.h"

#include <cmath>

#include "NumericUtil.h"
#include "UMNK.h"

using numeric_detail::AllFinite;

namespace {
// Callers must pass a non-empty list, because the count is the divisor.
void Centroid(const TLstPkt& P, long double& X, long double& Y, long double& Z) {
  long double sx = 0, sy = 0, sz = 0;
  for (const auto& p : P) sx += p.X, sy += p.Y, sz += p.Z;
  long double n = static_cast<long double>(P.size());
  X = sx / n, Y = sy / n, Z = sz / n;
}

// Fills the point rows and the unit-length condition rows of one list,
// starting at row `first`; returns the next free row.
int FillPlaneRows(TMNK& m, int first, const TLstPkt& P, long double X0, long double Y0, long double Z0,
                  long double a, long double b, long double c) {
  int i = first;
  for (const auto& p : P) {
    long double dx = p.X - X0, dy = p.Y - Y0, dz = p.Z - Z0;
    double* r = m.ARow(i);
    r[0] = static_cast<double>(dx), r[1] = static_cast<double>(dy), r[2] = static_cast<double>(dz);
    // The observed value is minus the point's term in the current plane through the centroid, so
    // the solution is the change to (a, b, c).
    m.L(i) = static_cast<double>(-(a * dx + b * dy + c * dz));
    ++i;
  }
  const double c0 = static_cast<double>(2 * a), c1 = static_cast<double>(2 * b), c2 = static_cast<double>(2 * c);
  const double l = static_cast<double>(1 - a * a - b * b - c * c);
  // The linearised unit-length condition 2a·da + 2b·db + 2c·dc = 1 − a² − b² − c² is written once
  // per point, so it weighs as much as all the point rows together; callers size the system to
  // twice the point count.
  for (size_t k = 0; k < P.size(); ++k, ++i) {
    double* r = m.ARow(i);
    r[0] = c0, r[1] = c1, r[2] = c2;
    m.L(i) = l;
  }
  return i;
}
}  // namespace

bool FitPlaneByMoments(const TLstPkt& Points, long double& A, long double& B, long double& C, long double& D,
                       long double& Xs, long double& Ys, long double& Zs) {
  if (Points.empty()) return false;
  long double xs, ys, zs;
  Centroid(Points, xs, ys, zs);
  long double Dxx = 0, Dyy = 0, Dzz = 0, Dxy = 0, Dxz = 0, Dyz = 0;
  for (const auto& p : Points) {
    long double dx = p.X - xs, dy = p.Y - ys, dz = p.Z - zs;
    Dxx += dx * dx, Dyy += dy * dy, Dzz += dz * dz;
    Dxy += dx * dy, Dxz += dx * dz, Dyz += dy * dz;
  }
  const long double M1 = Dyy * Dzz - Dyz * Dyz, M2 = Dxx * Dzz - Dxz * Dxz, M3 = Dxx * Dyy - Dxy * Dxy;
  long double a = 0, b = 0, c = 0;
  // For points in a plane, the normal is the null vector of this scatter matrix, so each row of
  // its adjugate is a multiple of it. The row with the largest diagonal cofactor (M1, M2 or M3) is
  // taken, and on a tie the later test overwrites the earlier one.
  if (std::fabs(M1) >= std::fabs(M2) && std::fabs(M1) >= std::fabs(M3))
    a = M1, b = Dxz * Dyz - Dxy * Dzz, c = Dxy * Dyz - Dxz * Dyy;
  if (std::fabs(M2) >= std::fabs(M1) && std::fabs(M2) >= std::fabs(M3))
    a = Dxz * Dyz - Dxy * Dzz, b = M2, c = Dxy * Dxz - Dxx * Dyz;
  if (std::fabs(M3) >= std::fabs(M1) && std::fabs(M3) >= std::fabs(M2))
    a = Dxy * Dyz - Dyy * Dxz, b = Dxy * Dxz - Dxx * Dyz, c = M3;
  // The largest cofactor is about the product of the two largest spreads; for
  // points in one spot or on one line it is round-off of the coordinates.
  const long double trace = Dxx + Dyy + Dzz;
  const long double big = std::fmax(std::fabs(M1), std::fmax(std::fabs(M2), std::fabs(M3)));
  if (!(trace > 0) || !(big > numeric_detail::kDegenerateRatio * trace * trace)) return false;
  const long double len = std::sqrt(a * a + b * b + c * c);
  if (!(len > 0)) return false;
  a /= len, b /= len, c /= len;
  const long double d = -(a * xs + b * ys + c * zs);
  if (!AllFinite({a, b, c, d, xs, ys, zs})) return false;
  A = a, B = b, C = c, D = d, Xs = xs, Ys = ys, Zs = zs;
  return true;
}

bool FitPlaneIterative(const TLstPkt& Points, long double& A, long double& B, long double& C, long double& D,
                       long double& Xs, long double& Ys, long double& Zs, long double& mA, long double& mB,
                       long double& mC, long double& m0, long double AccuracyFactor) {
  const int n = static_cast<int>(Points.size());
  if (n < 3) return false;
  long double a, b, c, d0;
  // The centroid is written straight into Xs, Ys, Zs, so these are set even when a later pass
  // fails.
  if (!FitPlaneByMoments(Points, a, b, c, d0, Xs, Ys, Zs)) return false;
  TMNK m;
  if (!m.SetSize(2 * n, 3)) return false;
  for (int pass = 0; pass < 10; ++pass) {
    FillPlaneRows(m, 0, Points, Xs, Ys, Zs, a, b, c);
    if (m.Solve(true) != 0) return false;
    a += m.X[0], b += m.X[1], c += m.X[2];
  }
  const long double F = AccuracyFactor, N = std::sqrt(a * a + b * b + c * c);
  const long double N3 = N * N * N;
  // Each accuracy is the solver's MX times F times the square root of (N² − a²)/N³, clamped at
  // zero against round-off; for N = 1 and a = 0.6 the root is 0.8.
  const long double ma = F * m.MX[0] * std::sqrt(std::fmax(0.0L, (N * N - a * a) / N3));
  const long double mb = F * m.MX[1] * std::sqrt(std::fmax(0.0L, (N * N - b * b) / N3));
  const long double mc = F * m.MX[2] * std::sqrt(std::fmax(0.0L, (N * N - c * c) / N3));
  const long double ra = a / N, rb = b / N, rc = c / N;
  const long double rd = -(ra * Xs + rb * Ys + rc * Zs);
  const long double s0 = F * m.Sigma0 / std::sqrt(static_cast<long double>(n));
  if (!AllFinite({ma, mb, mc, ra, rb, rc, rd, s0})) return false;
  A = ra, B = rb, C = rc, D = rd, mA = ma, mB = mb, mC = mc, m0 = s0;
  return true;
}

bool FitTwoParallelPlanes(const TLstPkt& Points1, const TLstPkt& Points2, long double& A, long double& B,
                          long double& C, long double& D1, long double& D2, long double& X1, long double& Y1,
                          long double& Z1, long double& X2, long double& Y2, long double& Z2) {
  const int p = static_cast<int>(Points1.size()), q = static_cast<int>(Points2.size());
  if (p < 3 || q < 1) return false;
  long double x1, y1, z1, x2, y2, z2;
  Centroid(Points1, x1, y1, z1);
  Centroid(Points2, x2, y2, z2);
  const auto& P1 = Points1[0];
  const auto& P2 = Points1[1];
  const auto& P3 = Points1[2];
  // The start normal is (P3 − P1) × (P2 − P1), so swapping the second and third points flips it.
  const long double ux = static_cast<long double>(P3.X) - P1.X, uy = static_cast<long double>(P3.Y) - P1.Y,
                    uz = static_cast<long double>(P3.Z) - P1.Z;
  const long double vx = static_cast<long double>(P2.X) - P1.X, vy = static_cast<long double>(P2.Y) - P1.Y,
                    vz = static_cast<long double>(P2.Z) - P1.Z;
  long double a = uy * vz - uz * vy, b = uz * vx - ux * vz, c = ux * vy - uy * vx;
  const long double len = std::sqrt(a * a + b * b + c * c);
  // The first three points must span a triangle, not merely round-off.
  const long double spread = (ux * ux + uy * uy + uz * uz) + (vx * vx + vy * vy + vz * vz);
  if (!(len > 0) || !(len > std::sqrt(numeric_detail::kDegenerateRatio) * spread)) return false;
  a /= len, b /= len, c /= len;
  // The centroids are returned before the passes, so they are set even when a solve fails.
  X1 = x1, Y1 = y1, Z1 = z1, X2 = x2, Y2 = y2, Z2 = z2;
  TMNK m;
  if (!m.SetSize(2 * p + 2 * q, 3)) return false;
  for (int pass = 0; pass < 10; ++pass) {
    // Both lists share one correction to (a, b, c), each measured from its own centroid, which
    // keeps the two planes parallel.
    int i = FillPlaneRows(m, 0, Points1, x1, y1, z1, a, b, c);
    FillPlaneRows(m, i, Points2, x2, y2, z2, a, b, c);
    if (m.Solve(false) != 0) return false;
    a += m.X[0], b += m.X[1], c += m.X[2];
  }
  // Each offset puts a plane with the adjusted normal through its own list's centroid, using the
  // normal exactly as the ten passes left it.
  const long double d1 = -(a * x1 + b * y1 + c * z1), d2 = -(a * x2 + b * y2 + c * z2);
  if (!AllFinite({a, b, c, d1, d2})) return false;
  A = a, B = b, C = c, D1 = d1, D2 = d2;
  return true;
}
