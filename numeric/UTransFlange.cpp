#include "UTransFlange.h"

#include <algorithm>
#include <cmath>

#include "NumericUtil.h"
#include "SurveyMath.h"
#include "URotate.h"
#include "Vec3.h"

namespace {
bool Finite(const TPktXYZ& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }
long double ClampedAcos(long double c) { return std::acos(std::clamp(c, -1.0L, 1.0L)); }
bool IsVertical(long double V) { return std::fabs(std::fabs(V) - kPi / 2) < 0.01L; }
// Horizontal vector of length 111 at bearing H + pi/2 (bearings from +Y towards +X).
TVec3 SideOfBearing(long double H) {
  const double a = AddAngles(static_cast<double>(H), static_cast<double>(kPi / 2));
  return {PolarDeltaY(a, 111), PolarDeltaX(a, 111), 0};
}
// Direction perpendicular to the axis u from which the bolt pattern is measured.
TVec3 ReferenceSide(const TVec3& u, long double H, long double V) {
  if (IsVertical(V)) return Cross(u, SideOfBearing(H));
  return {u.Y, -u.X, 0};
}
// Bearing of a direction (from +Y towards +X), in [0, 2*pi); -1 without one.
long double Bearing(const TVec3& v) { return Azimuth(0, 0, static_cast<double>(v.Y), static_cast<double>(v.X)); }
}  // namespace

bool TTransFlange::TransformFlange() {
  if (!CanTransform()) return false;
  TFlange F = Flange;
  const TVec3 TP = Of(F.TP), BP = Of(F.BP);
  const long double H = F.DesignedHzBrg, V = F.DesignedVBrg, M = F.MeanBHCorr;
  if (!numeric_detail::AllFinite({H, V, M, TP.X, TP.Y, TP.Z, BP.X, BP.Y, BP.Z})) return false;
  // Frame, built before anything is moved.
  const TVec3 D = TP + 111 * TVec3{std::sin(H) * std::cos(V), std::cos(H) * std::cos(V), std::sin(V)};
  const TVec3 Ax = TP + 111 * (TP - BP);
  // A horizontal direction at the design bearing: carries that bearing
  // through the motion when the design axis is vertical.
  const TVec3 Hb = TP + 111 * TVec3{std::sin(H), std::cos(H), 0};
  TVec3 u;
  if (!Unit(Ax - TP, u)) return false;  // TP = BP: no axis
  const long double s = F.NoBolt > 0 ? 2 * kPi / F.NoBolt : kPi / 2;
  // The same half step in the frame and in the derivation, so that a flange
  // that is not moved keeps its correction whatever its bolt-square mode.
  const long double h = F.BoltSquare == 2 ? s / 2 : 0;
  TVec3 e;
  if (!Unit(ReferenceSide(u, H, V), e)) return false;  // axis exactly vertical, design not
  e = 111 * e;
  const long double theta = h - M;
  TVec3 v;
  {
    TVec3 eh; Unit(e, eh);
    v = std::cos(theta) * eh + std::sin(theta) * Cross(u, eh);
  }
  TVec3 vu;
  if (!Unit(v, vu)) return false;
  const TVec3 Ref = TP + 111 * vu;

  // Motion of the flange's own points and the construction points.
  TPktXYZ mTP, mBP, mFace, mD, mAx, mRef, mHb;
  TransformPoint(F.TP, mTP);
  TransformPoint(F.BP, mBP);
  TransformPoint(F.SrFace, mFace);
  TransformPoint(ToPoint(D), mD);
  TransformPoint(ToPoint(Ax), mAx);
  TransformPoint(ToPoint(Ref), mRef);
  TransformPoint(ToPoint(Hb), mHb);
  for (const TPktXYZ* p : {&mTP, &mBP, &mFace, &mD, &mAx, &mRef, &mHb})
    if (!Finite(*p)) return false;
  F.TP = mTP, F.BP = mBP, F.SrFace = mFace;

  // Derivation from the moved frame.
  const TVec3 tp = Of(mTP);
  if (!Unit(Of(mAx) - tp, u)) return false;
  const long double Az = Bearing(u);
  const long double E = kPi / 2 - ClampedAcos(u.Z);
  TVec3 w;
  if (!Unit(Of(mD) - tp, w)) return false;
  long double H2;
  if (std::hypot(w.X, w.Y) < 1e-9L) {
    // Design axis vertical: its horizontal bearing comes from the carried
    // horizontal direction, not from round-off of the design point.
    // A reflection turns that direction round, but the flange across the
    // joint shares the bolt pattern's reference bearing: a direct fit of it
    // takes the same bearing, so the reflection's half turn is taken back.
    TVec3 hb = Of(mHb) - tp;
    if (ReversesDirections()) hb = -hb;
    H2 = (hb.X == 0 && hb.Y == 0) ? 0 : Bearing(hb);
  } else {
    H2 = Bearing(w);
  }
  const long double V2 = kPi / 2 - ClampedAcos(w.Z);
  F.DesignedHzBrg = H2;
  F.DesignedVBrg = V2;
  const bool vertical = IsVertical(V2);
  if (vertical) {
    F.HzDefl = 0;
  } else {
    // The sign of the deflection: the smaller turn from the design bearing,
    // as the flange fit takes it, so that a flange moved nowhere keeps the
    // deflection it was stored with.
    long double d = Az - H2;
    if (d > kPi) d -= 2 * kPi;
    if (d <= -kPi) d += 2 * kPi;
    TVec3 q, p;
    if (!Unit(TVec3{w.Y, -w.X, 0}, q)) return false;
    if (!Unit(Dot(u, w) * w + Dot(u, q) * q, p)) return false;  // axis across the design plane
    F.HzDefl = ClampedAcos(Dot(p, w));
    if (d < 0) F.HzDefl = -F.HzDefl;
  }
  F.VDefl = E - V2;
  F.HzDeflDl = std::sin(F.HzDefl) * F.DiaRF;
  F.VDeflDl = std::sin(F.VDefl) * F.DiaRF;
  if (std::fabs(u.Z) > 0.01L) {
    F.NDefl = -std::atan(u.Y / u.Z);
    F.EDefl = -std::atan(u.X / u.Z);
    F.NDeflDl = std::sin(F.NDefl) * F.DiaRF;
    F.EDeflDl = std::sin(F.EDefl) * F.DiaRF;
  } else {
    F.NDefl = F.EDefl = kPi / 2;
    F.NDeflDl = F.EDeflDl = 9999;
  }
  F.ShowHzVDefl = !vertical;
  F.ShowNEDefl = vertical;

  // Bearing correction, measured again in the moved frame. Without bolts, or
  // without a reference side, the correction stays as it was.
  TVec3 e2;
  if (F.NoBolt > 0 && Unit(ReferenceSide(u, H2, V2), e2)) {
    const TVec3 Q = tp + 111 * e2;
    TRotate rz, ry;
    const long double alpha = -static_cast<long double>(Azimuth(0, 0, static_cast<double>(u.X), static_cast<double>(u.Y)));
    const long double beta = kPi - std::atan2(std::hypot(u.X, u.Y), u.Z);
    rz.SetRotation(mTP.X, mTP.Y, mTP.Z, 0, 0, alpha);
    ry.SetRotation(mTP.X, mTP.Y, mTP.Z, 0, beta, 0);
    auto toAxisFrame = [&](const TVec3& P) {
      double x, y, z;
      rz.RotatePoint(static_cast<double>(P.X), static_cast<double>(P.Y), static_cast<double>(P.Z), x, y, z);
      ry.RotatePoint(x, y, z, x, y, z);
      return TVec3{x, y, z};
    };
    const TVec3 Q2 = toAxisFrame(Q), Ref2 = toAxisFrame(Of(mRef));
    const double gQ = Azimuth(mTP.Y, mTP.X, static_cast<double>(Q2.Y), static_cast<double>(Q2.X));
    const double gR = Azimuth(mTP.Y, mTP.X, static_cast<double>(Ref2.Y), static_cast<double>(Ref2.X));
    long double delta = AddAngles(gR, -gQ);
    if (delta < 0) delta += 2 * kPi;
    long double best = 99999, b = 99999;
    for (int k = 0; k < F.NoBolt; ++k) {
      const long double a = AddAngles(static_cast<double>(h), static_cast<double>(k * s));
      long double dd = std::fabs(a - delta); if (dd > kPi) dd = 2 * kPi - dd;
      if (dd < best) best = dd, b = a;
    }
    long double M2 = b - delta;
    if (M2 > kPi) M2 -= 2 * kPi; else if (M2 <= -kPi) M2 += 2 * kPi;
    // The arc length follows the angle with the flange's own ratio of the two.
    if (std::fabs(M) > 1e-12L) F.OPCRCorr = M2 * (F.OPCRCorr / M);
    F.MeanBHCorr = M2;
  }
  if (!numeric_detail::AllFinite({F.DesignedHzBrg, F.DesignedVBrg, F.HzDefl, F.VDefl, F.NDefl, F.EDefl, F.HzDeflDl,
                                  F.VDeflDl, F.NDeflDl, F.EDeflDl, F.MeanBHCorr, F.OPCRCorr}))
    return false;
  Flange = F;
  return true;
}

bool TMirrorFlange::CanTransform() const {
  const long double dx = static_cast<long double>(CentrePoint.X) - AxisPoint.X,
                    dy = static_cast<long double>(CentrePoint.Y) - AxisPoint.Y,
                    dz = static_cast<long double>(CentrePoint.Z) - AxisPoint.Z;
  return Offset == 0 || (dx * dx + dy * dy + dz * dz) > 0;
}

void TMirrorFlange::TransformPoint(const TPktXYZ& P, TPktXYZ& R) {
  R = P;
  const TVec3 C = Of(CentrePoint), A = Of(AxisPoint);
  TVec3 shift;
  TVec3 axis;
  if (Offset != 0 && Unit(C - A, axis)) shift = static_cast<long double>(Offset) * axis;
  const TVec3 r = 2.0L * C - Of(P) + shift;
  R.X = static_cast<double>(r.X), R.Y = static_cast<double>(r.Y), R.Z = static_cast<double>(r.Z);
}
