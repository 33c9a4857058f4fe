/*
 * Fits a plane rotation plus a shift, with scale 1, that carries the Source points onto the Target
 * points. Start reduces both lists to their centroids. ComputeAllCoords then fits the rotation
 * linearly on every coordinate. ComputeFlaggedCoords starts from a linear fit on the used
 * coordinates and refines the angle and shift by repeated linearised least squares, weighting held
 * coordinates heavily. Both write Cos, Sin, ShiftX and ShiftY, which TransformPoint applies about
 * the two centroids, and FillResiduals then measures the fit against the original pairs.
 */
#include "UTrXY.h"

#include <cmath>

#include "Dialogs.h"
#include "NumericUtil.h"
#include "SurveyMath.h"
#include "UMNK.h"

TTrXY TrXY;

namespace {
// Every failed computation ends here, so the caller gets false after the one message.
bool Fail() {
  ShowMessage("Error");
  return false;
}
}  // namespace

bool TTrXY::Compute(bool UseCoordFlags) { return UseCoordFlags ? ComputeFlaggedCoords() : ComputeAllCoords(); }

// Count, centroids of all pairs and the reduced working copies.
bool TTrXY::Start(bool needFlags) {
  const size_t n = Source.size();
  // Returning false on an empty list or unequal counts keeps Count above zero for the divisions
  // that follow.
  if (n == 0 || Target.size() != n) return false;
  if (needFlags && (UseFlags.size() < n || FixFlags.size() < n)) return false;
  Count = static_cast<int>(n);
  long double s[4] = {};
  for (size_t i = 0; i < n; ++i) s[0] += Source[i].X, s[1] += Source[i].Y, s[2] += Target[i].X, s[3] += Target[i].Y;
  SourceCentroid[0] = s[0] / n, SourceCentroid[1] = s[1] / n;
  TargetCentroid[0] = s[2] / n, TargetCentroid[1] = s[3] / n;
  sx_.resize(n), sy_.resize(n), tx_.resize(n), ty_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    sx_[i] = Source[i].X - SourceCentroid[0], sy_[i] = Source[i].Y - SourceCentroid[1];
    tx_[i] = Target[i].X - TargetCentroid[0], ty_[i] = Target[i].Y - TargetCentroid[1];
  }
  return true;
}

bool TTrXY::ComputeAllCoords() {
  if (!Start(false)) return Fail();
  const int n = Count;
  // The start angle comes from the first reduced pair only and affects just the absolute terms of
  // the first pass.
  const double th0 = AngleAtVertex(static_cast<double>(tx_[0]), static_cast<double>(ty_[0]), 0, 0,
                                   static_cast<double>(sx_[0]), static_cast<double>(sy_[0]));
  long double a = std::cos(static_cast<long double>(th0)), b = std::sin(static_cast<long double>(th0));
  TMNK m;
  if (!m.SetSize(2 * n, 2)) return Fail();
  // a and b hold the unnormalised similarity solution, and each pass solves for its correction, so
  // later passes add only round-off. Example: reduced source (1,0) and target (0,1) give a=0 and
  // b=1, so Cos 0 and Sin 1, a quarter turn. The scale sqrt(a²+b²) is dropped.
  for (int pass = 0; pass < 20; ++pass) {
    for (int i = 0; i < n; ++i) {
      const long double x = sx_[i], y = sy_[i];
      double* r = m.ARow(2 * i);
      r[0] = static_cast<double>(x), r[1] = static_cast<double>(-y);
      m.L(2 * i) = static_cast<double>(tx_[i] - (a * x - b * y));
      r = m.ARow(2 * i + 1);
      r[0] = static_cast<double>(y), r[1] = static_cast<double>(x);
      m.L(2 * i + 1) = static_cast<double>(ty_[i] - (b * x + a * y));
    }
    if (m.Solve(false) != 0) return Fail();
    a += m.X[0], b += m.X[1];
    const long double len = std::sqrt(a * a + b * b);
    if (!(len > 0) || !std::isfinite(len)) return Fail();  // no direction
    Cos = a / len, Sin = b / len;
  }
  // Both sets are centred, so a pure rotation needs no shift.
  ShiftX = ShiftY = 0;
  FillResiduals(false);
  return true;
}

bool TTrXY::ComputeFlaggedCoords() {
  if (!Start(true)) return Fail();
  const int n = Count;
  int k = 0;
  for (int i = 0; i < n; ++i) k += UseFlags[i][0] + UseFlags[i][1];
  // With exactly three used coordinates, the later three-unknown fit is just determined, so the
  // linear start takes both coordinates of every pair.
  const bool allRows = k == 3;
  // Linear start on the used coordinates (on all when exactly three are used).
  {
    int rows = 0;
    for (int i = 0; i < n; ++i) rows += (UseFlags[i][0] || allRows) + (UseFlags[i][1] || allRows);
    TMNK m;
    if (!m.SetSize(rows, 2)) return Fail();
    int r = 0;
    for (int i = 0; i < n; ++i) {
      const double x = static_cast<double>(sx_[i]), y = static_cast<double>(sy_[i]);
      if (UseFlags[i][0] || allRows) {
        m.A(r, 0) = x, m.A(r, 1) = -y, m.L(r) = static_cast<double>(tx_[i]);
        ++r;
      }
      if (UseFlags[i][1] || allRows) {
        m.A(r, 0) = y, m.A(r, 1) = x, m.L(r) = static_cast<double>(ty_[i]);
        ++r;
      }
    }
    if (m.Solve(false) != 0) return Fail();
    const long double a = m.X[0], b = m.X[1], len = std::sqrt(a * a + b * b);
    if (!(len > 0) || !std::isfinite(len)) return Fail();
    Cos = a / len, Sin = b / len;
  }
  long double th = Azimuth(0, 0, static_cast<double>(Cos), static_cast<double>(Sin));
  long double tx = 0, ty = 0;
  TMNK m;
  if (!m.SetSize(k, 3)) return Fail();
  // Gauss-Newton on the shift and the angle. The columns are the derivatives by tx, by ty and by
  // the angle of the rotated coordinate, and only used coordinates give rows, k in all.
  for (int pass = 0; pass < 30; ++pass) {
    const long double c = std::cos(th), s = std::sin(th);
    int r = 0;
    for (int i = 0; i < n; ++i) {
      const long double x = sx_[i], y = sy_[i];
      if (UseFlags[i][0]) {
        double* row = m.ARow(r);
        row[0] = 1, row[1] = 0, row[2] = static_cast<double>(-x * s - y * c);
        m.L(r) = static_cast<double>(tx_[i] - (x * c - y * s + tx));
        // A held observation weighs 1000 times its row number in this pass.
        m.P(r) = FixFlags[i][0] ? 1000.0 * (r + 1) : 1.0;
        ++r;
      }
      if (UseFlags[i][1]) {
        double* row = m.ARow(r);
        row[0] = 0, row[1] = 1, row[2] = static_cast<double>(x * c - y * s);
        m.L(r) = static_cast<double>(ty_[i] - (x * s + y * c + ty));
        m.P(r) = FixFlags[i][1] ? 1000.0 * (r + 1) : 1.0;
        ++r;
      }
    }
    if (m.Solve(false) != 0) return Fail();
    tx += m.X[0], ty += m.X[1], th += m.X[2];
  }
  if (!numeric_detail::AllFinite({th, tx, ty})) return Fail();
  Cos = std::cos(th), Sin = std::sin(th), ShiftX = tx, ShiftY = ty;
  FillResiduals(true);
  return true;
}

void TTrXY::FillResiduals(bool useFlags) {
  Residuals.assign(Count, TResidualXY{});
  long double sum = 0, maxDev = 0;
  for (int i = 0; i < Count; ++i) {
    double xt, yt;
    TransformPoint(Source[i].X, Source[i].Y, xt, yt);
    TResidualXY& r = Residuals[i];
    r.dX = Target[i].X - static_cast<long double>(xt);
    r.dY = Target[i].Y - static_cast<long double>(yt);
    // Unused coordinates drop out of dXY, but every pair still counts in the RMS denominator.
    const bool ux = !useFlags || UseFlags[i][0], uy = !useFlags || UseFlags[i][1];
    r.dXY = std::sqrt((ux ? r.dX * r.dX : 0) + (uy ? r.dY * r.dY : 0));
    sum += r.dXY * r.dXY;
    if (r.dXY > maxDev) maxDev = r.dXY;
  }
  RMS = static_cast<double>(std::sqrt(sum / Count));
  MaxDev = static_cast<double>(maxDev);
}

void TTrXY::TransformPoint(double X, double Y, double& XT, double& YT) const {
  // The fit was set up on reduced coordinates, so the point is reduced by the source centroid and
  // then restored with the target centroid.
  const long double dx = X - SourceCentroid[0], dy = Y - SourceCentroid[1];
  XT = static_cast<double>(Cos * dx - Sin * dy + ShiftX + TargetCentroid[0]);
  YT = static_cast<double>(Sin * dx + Cos * dy + ShiftY + TargetCentroid[1]);
}
