/*
 * Fits a flange to surveyed points and judges the result. CollectFlangePoints gathers the face
 * points by code, an orientation point on another face level, and the bolt points, reducing bolts
 * measured as several points a hole to fitted hole centres. FitFlange fits a 3D circle to the
 * selected face points, turns the plane normal into an outward axis and places the TP, OE and F2
 * points from catalogue thicknesses. It then derives the axis deflections from the design bearings
 * and fits the bolt pattern's rotation and marks. CheckFlangeFit reads that result for reasons to
 * stop or warn, and MirrorPartner builds the opposite flange through the shared FitMirrorFlange.
 */
#include "FlangeFit.h"

#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UKody.h"
#include "UKonf.h"
#include "UMNK.h"
#include "UOgolne.h"
#include "URownOkregu.h"
#include "UTestyGO.h"

// Shared transformer: MirrorPartner overwrites its offset, points and flange before each
// transform.
TMirrorFlange FitMirrorFlange;

namespace {
constexpr long double kHalfPi = kPi / 2;

// Round-off can push a cosine just past ±1, where acos would give NaN.
long double ClampedAcos(long double c) { return std::acos(std::clamp(c, -1.0L, 1.0L)); }
long double Rad(long double deg) { return deg * kPi / 180; }

// v turned about the direction a by phi: counter-clockwise seen looking along a.
TVec3 Turn(const TVec3& v, const TVec3& a, long double phi) {
  TVec3 r;
  RotatePointAboutAxis(r.X, r.Y, r.Z, v.X, v.Y, v.Z, a.X, a.Y, a.Z, phi);
  return r;
}

// Part of v square to the unit direction u.
TVec3 Square(const TVec3& v, const TVec3& u) { return v - Dot(v, u) * u; }

// Unit vector of v, or false when v is too short to give a direction (a
// design or an axis straight up leaves round-off where a direction is needed).
bool Direction(const TVec3& v, TVec3& u) { return Len(v) > 1e-12L && Unit(v, u); }

// The angle into [0, 2*pi).
long double Wrap2Pi(long double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Adding 2*pi to a tiny negative remainder can round to exactly 2*pi; this step brings that case
  // back to 0.
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}
}  // namespace

// ---- Point collection -------------------------------------------------------

bool ClusterBoltHoles(const TLstPkt& Measured, long double DiaBolt, TLstPkt& Bolts, std::vector<TLstPkt>& Holes,
                      TCollectStatus& Status) {
  Holes.clear();
  // A point belongs to a hole when it lies within 1.5 bolt diameters of the hole's seed point, not
  // of its other members; with DiaBolt 20 the limit is 30.
  const long double limit = 1.5L * DiaBolt;
  const int n = static_cast<int>(Measured.size());
  std::vector<bool> assigned(n, false);
  TLstPkt centres;
  // The last point cannot seed a hole, because only later points are tried as partners. Each point
  // joins the first earlier seed within reach.
  for (int i = 0; i + 1 < n; ++i) {
    if (assigned[i]) continue;
    TLstPkt hole;
    const TVec3 seed = Of(Measured[i]);
    for (int j = i + 1; j < n; ++j) {
      // Writing the test as !(d <= limit) also skips NaN distances.
      if (assigned[j] || !(Dist(seed, Of(Measured[j])) <= limit)) continue;
      // A seed joins its hole only once a partner is found, so a lone point stays unassigned.
      if (hole.empty()) hole.push_back(Measured[i]), assigned[i] = true;
      hole.push_back(Measured[j]);
      assigned[j] = true;
    }
    if (hole.empty()) continue;
    long double A, B, C, D, X, Y, Z, R;
    TArrayDbl azi, dev;
    // A failed fit on any hole ends the clustering; Holes keeps the holes already fitted and Bolts
    // is left as it was.
    if (!FitCircle3D(hole, A, B, C, D, X, Y, Z, R, azi, dev, false, false)) {
      Status = TCollectStatus::HoleFitFailed;
      return false;
    }
    TPktXYZ c = ToPoint({X, Y, Z});
    // Centres are named CRC1, CRC2, … in hole order and take the code of the hole's first measured
    // point.
    c.No = "CRC" + std::to_string(centres.size() + 1);
    c.Code = hole.front().Code;
    c.Selected = true;
    centres.push_back(c);
    Holes.push_back(std::move(hole));
  }
  // With no hole found, each measured point is itself a bolt; this also covers fewer than two
  // points.
  if (Holes.empty()) {
    Bolts = Measured;
    return true;
  }
  // Once any hole exists, every measured point must belong to one; otherwise the bolts are taken
  // to be measured on a circle and refused.
  if (std::find(assigned.begin(), assigned.end(), false) != assigned.end()) {
    Status = TCollectStatus::BoltsOffCircle;
    return false;
  }
  Bolts = std::move(centres);
  return true;
}

TFlangeCollection CollectFlangePoints(const TLstPkt& Document, const std::string& Code, int SortMode,
                                      long double DiaBolt, const TThinningTexts* Thinning) {
  TFlangeCollection c;
  auto fail = [](TCollectStatus s, const std::string& message) {
    TFlangeCollection f;
    f.Status = s;
    f.Message = message;
    return f;
  };
  // An empty code returns the untouched collection with no message.
  if (Code.empty()) return c;
  if (!IsFaceCode(Code)) return fail(TCollectStatus::FaceCodeNotCorrect, "Face code not correct.");
  // NumberPart filled here builds the codes of the other face levels and of the bolts.
  c.FacePattern = ClassifyPointCode(Code, c.NumberPart);
  TLstPkt face;
  for (const TPktXYZ& p : Document)
    if (p.Code == Code) {
      face.push_back(p);
      // Every collected point starts selected, so all of them take part in the fit until a user
      // leaves some out.
      face.back().Selected = true;
    }
  const bool anyPoint = !face.empty();
  if (Thinning) {
    // 99999 stands for no limit when a text is empty; the spread is typed in degrees and kept in
    // radians.
    long double spread = 99999, deg;
    int number = 99999;
    if (!Thinning->MaxSpread.empty()) {
      if (!ParseFloat(Thinning->MaxSpread, deg)) return fail(TCollectStatus::WrongMaxSpread, "Wrong Max spread");
      spread = Rad(deg);
    }
    if (!Thinning->MaxNumber.empty() && !ParseInt(Thinning->MaxNumber, number))
      return fail(TCollectStatus::WrongMaxNumber, "Wrong Max number of points");
    TestyGO.CheckAzimuthGaps(face, number, static_cast<double>(spread));
  }
  // Checked after the thinning texts, so a bad limit text is reported even when no point carries
  // the code.
  if (!anyPoint) return fail(TCollectStatus::NoPoints, "No points with code: " + Code);
  SortPoints(face, SortMode);
  c.FacePoints = std::move(face);

  // The orientation point: the first point on one of the other two face levels.
  std::vector<std::string> codes;
  for (int pattern = cpFace1; pattern <= cpFace3; ++pattern)
    if (pattern != c.FacePattern) codes.push_back(MakePointCode(pattern, c.NumberPart));
  const TPktXYZ* orientation = nullptr;
  // The first document point on either other level wins; codes[0] is not preferred.
  for (const TPktXYZ& p : Document)
    if (p.Code == codes[0] || p.Code == codes[1]) {
      orientation = &p;
      break;
    }
  // Unlike fail, this keeps the face points and the face pattern, so they can still be shown.
  if (!orientation) {
    c.Status = TCollectStatus::NoOrientationPoint;
    c.Message = "No Orientation Point found (Code " + codes[0] + " or " + codes[1] + ". Flange fit not possible.";
    c.StatusLabel = "No Orientation Point found";
    return c;
  }
  c.OrientationPoint = *orientation;
  c.OrientationPattern = GetCodePattern(orientation->Code);
  c.StatusLabel = "Orientation Point:  " + orientation->No + "   " + FloatToStrPrec(orientation->X) + "   " +
                  FloatToStrPrec(orientation->Y) + "   " + FloatToStrPrec(orientation->Z) + "   " + orientation->Code;

  c.BoltCode = MakePointCode(cpBolt, c.NumberPart);
  TLstPkt measured;
  for (const TPktXYZ& p : Document)
    if (p.Code == c.BoltCode) {
      measured.push_back(p);
      measured.back().Selected = true;
    }
  // Counted before clustering: the raw number of measured bolt points.
  c.MeasuredBoltCount = static_cast<int>(measured.size());
  TCollectStatus status = TCollectStatus::Ok;
  // A failure returns a fresh collection, dropping the face and orientation points gathered above.
  if (!ClusterBoltHoles(measured, DiaBolt, c.BoltPoints, c.HolePointLists, status)) {
    TFlangeCollection f = fail(status, status == TCollectStatus::HoleFitFailed
                                           ? "Error: circle fit on bolt holes"
                                           : "Error: bolts seem to be measured on circle but some points do not fit in it");
    return f;
  }
  c.Status = TCollectStatus::Ok;
  return c;
}

TCircleStats CircleResiduals(const TLstPkt& On, const std::vector<int>& Index, const TVec3& Normal, long double D,
                             const TArrayDbl& Azi, const TArrayDbl& Dev, std::vector<TFaceResidual>& Residuals) {
  TCircleStats st;
  const int n = static_cast<int>(On.size());
  const long double nl = Len(Normal);
  if (n == 0 || !(nl > 0)) return st;
  double sumP = 0, sumR = 0;
  for (int k = 0; k < n; ++k) {
    // Index maps the k-th fitted point to its slot in the full list, so points left out keep
    // default residuals.
    TFaceResidual& f = Residuals[Index[k]];
    f.Azimuth = Azi[k];
    f.Radial = Dev[k];
    // The signed distance from the plane Ax+By+Cz+D=0, negated and scaled by the normal's length
    // so it is a true length.
    f.Plane = static_cast<double>(-(Dot(Normal, Of(On[k])) + D) / nl);
    st.MaxPlane = std::max(st.MaxPlane, std::fabs(f.Plane));
    st.MaxRad = std::max(st.MaxRad, std::fabs(f.Radial));
    sumP += f.Plane * f.Plane;
    sumR += f.Radial * f.Radial;
  }
  st.RmsPlane = std::sqrt(sumP / n);
  st.RmsRad = std::sqrt(sumR / n);
  std::vector<double> sorted(Azi.begin(), Azi.begin() + n);
  std::sort(sorted.begin(), sorted.end());
  // The spread is 2*pi minus the largest empty arc, counting the wrap from the last azimuth back
  // to the first. Azimuths of 0°, 90° and 180° leave gaps of 90°, 90° and 180°, so the spread is
  // 180°.
  double gap = 2 * static_cast<double>(kPi) - sorted.back() + sorted.front();
  for (size_t k = 1; k < sorted.size(); ++k) gap = std::max(gap, sorted[k] - sorted[k - 1]);
  st.Spread = 2 * static_cast<double>(kPi) - gap;
  return st;
}

// ---- Bearings and deflections ---------------------------------------------------

TAxisDeflections AxisDeflections(const TPktXYZ& TP, const TPktXYZ& OE, std::optional<long double> DesignHz,
                                 std::optional<long double> DesignV, TBearingMode Mode, long double DiaRF) {
  TAxisDeflections r;
  const TVec3 axis = Of(TP) - Of(OE);
  const long double len = Len(axis);
  // Coincident TP and OE give no axis; the result stays invalid.
  if (!(len > 0)) return r;
  // The elevation of the OE-to-TP axis: pi/2 minus its angle from straight up, so an axis pointing
  // up gives pi/2.
  r.VAngle = kHalfPi - ClampedAcos(axis.Z / len);
  // An axis at 45 degrees lies between the proposals and gets none (level);
  // round-off of the axis direction must not tip it to either side.
  const bool at45 = std::fabs(std::fabs(r.VAngle) - kPi / 4) < 1e-12L;
  if (DesignV) {
    r.DesignVBrg = *DesignV;
  } else if (at45 || std::fabs(r.VAngle) < kPi / 4) {
    r.DesignVBrg = 0;
  } else if (std::fabs(kHalfPi - r.VAngle) < kPi / 4) {
    r.DesignVBrg = kHalfPi;
  } else if (std::fabs(-kHalfPi - r.VAngle) < kPi / 4) {
    r.DesignVBrg = -kHalfPi;
  }
  switch (Mode) {
    // Auto is horizontal unless the design vertical bearing lies within 0.01 rad of straight up or
    // down.
    case TBearingMode::Auto: r.HorizontalMode = !(std::fabs(std::fabs(r.DesignVBrg) - kHalfPi) < 0.01L); break;
    case TBearingMode::Horizontal: r.HorizontalMode = true; break;
    case TBearingMode::Vertical: r.HorizontalMode = false; break;
  }
  r.VDefl = r.VAngle - r.DesignVBrg;
  // The deflection as a length across the RF diameter: 0.001 rad on DiaRF 200 gives 0.2.
  r.VDeflDl = std::sin(r.VDefl) * DiaRF;
  r.HzAngle = Azimuth(OE.Y, OE.X, TP.Y, TP.X);
  if (DesignHz) {
    r.DesignHzBrg = *DesignHz;
  } else if (r.HorizontalMode) {
    // The candidates are 0 (taken as the smaller distance to 0 or 2*pi), pi/2, pi and 3*pi/2. When
    // north is nearest, DesignHzBrg is left as it was.
    long double best = std::min(r.HzAngle, kTwoPi - r.HzAngle);
    for (long double cand : {kHalfPi, kPi, 3 * kHalfPi})
      if (std::fabs(r.HzAngle - cand) < best) best = std::fabs(r.HzAngle - cand), r.DesignHzBrg = cand;
  }
  // The horizontal deflection as the smaller turn from the design bearing:
  // (-pi, pi], so that an axis just across north of its design is a small
  // deflection of the right sign.
  r.HzDefl2D = r.HzAngle - r.DesignHzBrg;
  if (r.HzDefl2D > kPi) r.HzDefl2D -= kTwoPi;
  // For a bearing of 359° and a design of 0°, the difference of 359° becomes -1°.
  if (r.HzDefl2D <= -kPi) r.HzDefl2D += kTwoPi;

  // Unit directions from a bearing and an elevation: X from the bearing's sine, Y from its cosine,
  // Z from the elevation's sine.
  const TVec3 design{std::sin(r.DesignHzBrg) * std::cos(r.DesignVBrg), std::cos(r.DesignHzBrg) * std::cos(r.DesignVBrg),
                     std::sin(r.DesignVBrg)};
  const TVec3 calc{std::sin(r.HzAngle) * std::cos(r.VAngle), std::cos(r.HzAngle) * std::cos(r.VAngle),
                   std::sin(r.VAngle)};
  if (!Unit(design, r.DesignDir) || !Unit(calc, r.AxisDir)) return r;
  const TVec3& a = r.AxisDir;
  // North and east deflections are tilts of the axis from the vertical. A nearly horizontal axis
  // (|Z| ≤ 0.01) gets pi/2 and 9999 instead of huge tangents.
  if (std::fabs(a.Z) > 0.01L) {
    r.NDefl = -std::atan(a.Y / a.Z);
    r.EDefl = -std::atan(a.X / a.Z);
    r.NDeflDl = std::sin(r.NDefl) * DiaRF;
    r.EDeflDl = std::sin(r.EDefl) * DiaRF;
  } else {
    r.NDefl = r.EDefl = kHalfPi;
    r.NDeflDl = r.EDeflDl = 9999;
  }
  if (r.HorizontalMode) {
    TVec3 p, q, v1, w;
    // A design axis straight up or down, or an axis with no horizontal part,
    // gives no horizontal deflection: the result is not valid.
    if (!Direction({r.DesignDir.Y, -r.DesignDir.X, 0}, p)) return r;
    // q is the axis taken into the plane of the design direction and p; its angle from the design
    // is the horizontal deflection, signed like HzDefl2D.
    if (!Direction(Dot(a, r.DesignDir) * r.DesignDir + Dot(a, p) * p, q)) return r;
    r.HzDefl = ClampedAcos(Dot(q, r.DesignDir));
    if (r.HzDefl2D < 0) r.HzDefl = -r.HzDefl;
    r.HzDeflDl = std::sin(r.HzDefl) * DiaRF;
    // v1 is the up direction square to the axis and w is square to both p and v1. HzDeflPlane is
    // the angle between w and the axis, folded to at most pi/2.
    if (!Direction(Square({0, 0, 1}, a), v1) || !Direction(Cross(p, v1), w)) return r;
    r.HzDeflPlane = ClampedAcos(Dot(w, a));
    if (std::fabs(r.HzDeflPlane) > kHalfPi) r.HzDeflPlane = ClampedAcos(-Dot(w, a));
    if (r.HzDefl2D < 0) r.HzDeflPlane = -r.HzDeflPlane;
  }
  // Set only when every step above succeeded; the bolt pattern and FitFlange depend on it.
  r.Valid = true;
  return r;
}

// ---- Bolt pattern -------------------------------------------------------------------

bool BoltReferencePoint(const TBoltFrame& F, TVec3& Reference) {
  TVec3 t;
  const TVec3 up{0, 0, 1};
  try {
    // Vertical flanges take their reference square to the axis and to the horizontal direction at
    // the design bearing plus 90°.
    if (!F.HorizontalMode) {
      const long double b = F.DesignHzBrg + kHalfPi;
      t = Cross(F.U, {std::sin(b), std::cos(b), 0});
    } else if (F.OldBoltRotationMethod) {
      t = {F.U.Y, -F.U.X, 0};
    } else {
      // v1 is up with the axis part removed. The axis is turned about v1 by -HzDeflPlane, up is
      // taken square to that turned axis, and the result is turned back by HzDeflPlane.
      const TVec3 v1 = up - F.U.Z * F.U;
      if (!(Len(v1) > 1e-12L)) return false;
      const TVec3 u2 = Turn(F.U, v1, -F.HzDeflPlane);
      const long double l2 = Dot(u2, u2);
      if (!(l2 > 0)) return false;
      TVec3 v2;
      if (!Direction(up - (u2.Z / l2) * u2, v2)) return false;
      t = Turn(F.R * v2, v1, F.HzDeflPlane);
    }
  } catch (const EVectorError&) {
    return false;  // an axis straight up: no horizontal reference
  }
  TVec3 unit;
  if (!Direction(t, unit)) return false;
  // The reference lies R from F2 in the found direction.
  Reference = F.F2 + F.R * unit;
  return IsFinite(Reference);
}

bool MakeBoltMarks(const TBoltFrame& F, long double MeanBHCorr, const std::string& FlangeNumber, TLstPkt& Marks) {
  Marks.clear();
  // No catalogue bolts: an empty list counts as success.
  if (F.NoBolt <= 0) return true;
  TVec3 ref;
  if (!BoltReferencePoint(F, ref)) return false;
  const long double step = kTwoPi / F.NoBolt;
  try {
    // The first mark is the reference turned about the axis through TP by the mean correction.
    // BoltSquare 2 adds half a step, so 8 bolts start at 22.5°.
    TVec3 s = F.TP + Turn(ref - F.TP, F.U, MeanBHCorr);
    if (F.BoltSquare == 2) s = F.TP + Turn(s - F.TP, F.U, step / 2);
    for (int k = 0; k < F.NoBolt; ++k) {
      if (k > 0) s = F.TP + Turn(s - F.TP, F.U, step);
      TPktXYZ m = ToPoint(s);
      // Marks are named F<number>_<k>_BLT, with k counting from 0.
      m.No = "F" + FlangeNumber + "_" + std::to_string(k) + "_BLT";
      Marks.push_back(m);
    }
  } catch (const EVectorError&) {
    // A failure leaves no partial list of marks.
    Marks.clear();
    return false;
  }
  return true;
}

namespace {
// Bearing of P about the axis, clockwise seen looking along u, from the
// reference direction r (unit, square to u), in [0, 2*pi).
long double BoltBearing(const TVec3& P, const TVec3& F2, const TVec3& u, const TVec3& r) {
  const TVec3 b = Square(P - F2, u);
  return Wrap2Pi(std::atan2(Dot(b, Cross(u, r)), Dot(b, r)));
}

// Steps P1 to P10; false when the bolt circle or the reference fails.
bool FitBoltPattern(const TFlangeFitInput& In, TFlangeFitResult& r) {
  const int n = static_cast<int>(In.BoltPoints.size());
  // Results span all bolt points; those left out keep default values and BoltOn false.
  r.BoltResults.assign(n, {});
  r.BoltOn.assign(n, false);
  std::vector<int> on;
  for (int i = 0; i < n; ++i)
    if (In.BoltPoints[i].Selected) on.push_back(i), r.BoltOn[i] = true;
  r.BoltsOn = static_cast<int>(on.size());
  const int noBolt = In.Dims.NoBolt;
  // With no bolt in use or no catalogue count, no bearing, mark or correction is computed and the
  // fit still goes on.
  if (on.empty() || noBolt <= 0) return true;
  r.BoltStep = kTwoPi / noBolt;
  r.BoltOffsetAngle = In.BoltSquare == 2 ? r.BoltStep / 2 : 0;
  const TVec3 u = r.Axis.AxisDir, f2 = Of(r.F2Point);
  TBoltFrame frame{u, f2, Of(r.TPPoint), r.R, r.Axis.HorizontalMode, r.Axis.DesignHzBrg, r.Axis.HzDeflPlane,
                   In.OldBoltRotationMethod, noBolt, In.BoltSquare};
  TVec3 ref, refDir;
  // refDir is the reference direction square to the axis; bearings are measured from it.
  if (!BoltReferencePoint(frame, ref) || !Direction(Square(ref - f2, u), refDir)) return false;
  r.BoltReference = ToPoint(ref);

  // A bolt circle centre needs at least three bolts; with fewer, the centre differences keep their
  // defaults.
  if (on.size() >= 3) {
    TLstPkt bolts;
    for (int i : on) bolts.push_back(In.BoltPoints[i]);
    long double A, B, C, D, X, Y, Z, R;
    TArrayDbl azi, dev;
    if (!FitCircle3D(bolts, A, B, C, D, X, Y, Z, R, azi, dev, false, false)) return false;
    r.BoltCircleCentre = {X, Y, Z};
    r.CentreDiff = r.BoltCircleCentre - f2;
    // The centre offset is measured in the face plane, with its part along the axis removed.
    r.CentreDiffProjected = Len(Square(r.CentreDiff, u));
  }
  long double sumR = 0;
  for (int i : on) {
    TBoltResult& b = r.BoltResults[i];
    const TVec3 p = Of(In.BoltPoints[i]);
    b.Bearing = BoltBearing(p, f2, u, refDir);
    b.Radius = Len(Square(p - f2, u));
    sumR += b.Radius;
  }
  r.MeanBoltRadius = sumR / on.size();
  for (int i : on) {
    TBoltResult& b = r.BoltResults[i];
    b.RadiusDev = b.Radius - r.MeanBoltRadius;
    long double best = 99999;
    // Candidates run only from the offset up to the last step, with no wrap. With 8 bolts, a
    // bearing of 355° gets 315° and a correction of -40° instead of +5°, which the step below
    // repairs.
    for (int j = 0; j < noBolt; ++j) {
      const long double cand = r.BoltOffsetAngle + j * r.BoltStep;
      if (std::fabs(cand - b.Bearing) < best) best = std::fabs(cand - b.Bearing), b.Nominal = cand;
    }
    b.Correction = b.Nominal - b.Bearing;
  }
  // Agreement with the first listed bolt, across north of the pattern.
  const long double c0 = r.BoltResults[0].Correction;
  for (int i : on) {
    TBoltResult& b = r.BoltResults[i];
    // A correction more than three quarters of a step from the first bolt's is moved one nominal
    // step towards it. In the 355° case, with c0 at +5°, the nominal goes to 0° or 360° and the
    // lines below give +5°.
    if (std::fabs(b.Correction - c0) > 0.75L * r.BoltStep) {
      b.Nominal = AddAngles(static_cast<double>(b.Nominal), static_cast<double>(c0 >= b.Correction ? r.BoltStep : -r.BoltStep));
      b.Correction = b.Nominal - b.Bearing;
      if (b.Nominal > 3 * kHalfPi && b.Bearing < kHalfPi) b.Correction = b.Nominal - b.Bearing - kTwoPi;
      if (b.Nominal < kHalfPi && b.Bearing > 3 * kHalfPi) b.Correction = b.Nominal + kTwoPi - b.Bearing;
    }
  }
  // Every bolt to the nominal place nearest the pattern's rotation: the
  // agreement above follows the first listed bolt, which would make the mean
  // depend on the listing order when that bolt lies half a step off the
  // others. The rotation is the corrections' mean taken round one step (the
  // same whatever bolt comes first); each correction is brought within half a
  // step of it, so that a pattern turned by about half a step is not split
  // into corrections of both signs that cancel in the mean.
  const long double toTurn = kTwoPi / r.BoltStep, half = r.BoltStep / 2;
  long double sinSum = 0, cosSum = 0;
  for (int i : on) {
    sinSum += std::sin(r.BoltResults[i].Correction * toTurn);
    cosSum += std::cos(r.BoltResults[i].Correction * toTurn);
  }
  // Corrections spread evenly over the step have no rotation: centre on 0.
  const bool spread = std::hypot(sinSum, cosSum) < 1e-9L * on.size();
  const long double centre = spread ? 0 : std::atan2(sinSum, cosSum) / toTurn;
  long double sumC = 0;
  for (int i : on) {
    TBoltResult& b = r.BoltResults[i];
    // remainder lands in [-half, half] around the centre, and the equal-to-minus-half case is
    // moved up. With a 45° step, corrections of +20° and -20° have a centre of 22.5° and become
    // 20° and 25°, with a mean of 22.5°.
    b.Correction = centre + std::remainder(b.Correction - centre, r.BoltStep);
    if (b.Correction <= centre - half) b.Correction += r.BoltStep;
    // The nominal place is rebuilt from the adjusted correction so that the two stay consistent.
    b.Nominal = Wrap2Pi(b.Bearing + b.Correction);
    sumC += b.Correction;
  }
  r.MeanBHCorr = sumC / on.size();
  // The mean rotation as an arc at the mean bolt radius: 0.01 rad at radius 150 gives 1.5.
  r.OPCRCorr = r.MeanBHCorr * r.MeanBoltRadius;
  return MakeBoltMarks(frame, r.MeanBHCorr, In.FlangeNumber, r.BoltPointsOut);
}
}  // namespace

// ---- The fit ------------------------------------------------------------------

TFlangeFitResult FitFlange(const TFlangeFitInput& In) {
  TFlangeFitResult r;
  r.FacePattern = In.FacePattern;
  const TCatalogueDimensions& d = In.Dims;
  // Missing or zero catalogue sizes end the fit with ResultValid unset.
  if (!d.Valid || d.Dia == 0 || d.DiaRF == 0 || d.Thc == 0 || d.EndThc == 0) return r;
  TLstPkt face;
  std::vector<int> onIndex;
  for (int i = 0; i < static_cast<int>(In.FacePoints.size()); ++i)
    if (In.FacePoints[i].Selected) face.push_back(In.FacePoints[i]), onIndex.push_back(i);
  r.FitCount = static_cast<int>(face.size());
  // Residual slots exist for every face point before the count check, so a short fit still has one
  // per listed point.
  r.FaceResiduals.assign(In.FacePoints.size(), {});
  if (r.FitCount < 3) {
    r.Warning = "At least 3 points needed.";
    return r;
  }
  // The face and the bolt circle take one solver row a point.
  const auto boltsOn = std::count_if(In.BoltPoints.begin(), In.BoltPoints.end(),
                                     [](const TPktXYZ& p) { return p.Selected; });
  // The solver must take the larger of the face and bolt point counts.
  r.Warning = SolverCapacityMessage(std::max(r.FitCount, static_cast<int>(boltsOn)), 1);
  if (!r.Warning.empty()) return r;
  // Without the levels of the face and of its orientation point the axis has
  // no side: the collection said the fit is not possible.
  auto level = [](int pattern) { return pattern >= 1 && pattern <= 3; };
  if (!level(In.FacePattern) || !level(In.OrientationPattern) || In.FacePattern == In.OrientationPattern) return r;
  long double A, B, C, D, X, Y, Z, R;
  TArrayDbl azi, dev;
  if (!FitCircle3D(face, A, B, C, D, X, Y, Z, R, azi, dev, false, false)) return r;
  const long double nl = std::sqrt(A * A + B * B + C * C);
  if (!(nl > 0)) return r;
  const TCircleStats st = CircleResiduals(face, onIndex, {A, B, C}, D, azi, dev, r.FaceResiduals);
  r.MaxPlane = st.MaxPlane, r.RmsPlane = st.RmsPlane, r.MaxRad = st.MaxRad, r.RmsRad = st.RmsRad;
  r.BearingSpread = st.Spread;

  // The outward axis: towards the mating flange, by the face levels of the
  // fitted points and of the orientation point.
  TVec3 n{A, B, C};
  const TVec3 o = Of(In.OrientationPoint);
  // The normal is first turned so that the orientation point lies on its positive side. The face
  // levels then decide whether it is reversed again.
  if (Dot(n, o) + D < 0) n = -n;  // an orientation point in the face plane counts as in front
  if (In.FacePattern == 1 || (In.FacePattern == 2 && In.OrientationPattern == 3)) n = -n;
  const TVec3 u = n / nl;
  r.R = R - In.RadialOffset;
  r.Centre = TVec3{X, Y, Z} + In.PlaneOffset * u;
  r.D = D;
  const TVec3 c = r.Centre;
  TVec3 tp, oe, f2;
  // The face is TP on level 1, F2 on level 2, and Thc behind TP otherwise; TP to OE is always
  // EndThc. On level 3 with Thc 30, ThcRF 2 and EndThc 100: TP is c+30u, F2 is c+28u and OE is
  // c-70u.
  switch (In.FacePattern) {
    case 1: tp = c, oe = c - d.EndThc * u, f2 = c - d.ThcRF * u; break;
    case 2: tp = c + d.ThcRF * u, oe = c - (d.EndThc - d.ThcRF) * u, f2 = c; break;
    default: tp = c + d.Thc * u, oe = c - (d.EndThc - d.Thc) * u, f2 = c + (d.Thc - d.ThcRF) * u; break;
  }
  if (In.Mirror) {
    const long double L = Dist(oe, tp);
    tp += In.Gap * u;
    // TP moves out by Gap and OE ends L beyond the new TP, so the axis and normal are reversed.
    oe += (2 * L + In.Gap) * u;
    n = -n;
  }
  r.Normal = n / nl;
  r.TPPoint = ToPoint(tp), r.OEPoint = ToPoint(oe), r.F2Point = ToPoint(f2);

  std::optional<long double> hz, v;
  if (In.DesignHzDeg) hz = Rad(*In.DesignHzDeg);
  if (In.DesignVDeg) v = Rad(*In.DesignVDeg);
  // The Proposed flags record which design bearings AxisDeflections chose itself.
  r.DesignHzProposed = !hz, r.DesignVProposed = !v;
  r.Axis = AxisDeflections(r.TPPoint, r.OEPoint, hz, v, In.Mode, d.DiaRF);
  if (!r.Axis.Valid) return r;
  // Once the deflections are valid, the axis direction replaces the face normal.
  r.Normal = r.Axis.AxisDir;
  // A bolt failure keeps the axis and face results but leaves ResultValid unset.
  if (!FitBoltPattern(In, r)) return r;
  r.ResultValid = true;
  return r;
}

// ---- Mirrored flange ------------------------------------------------------------

bool MirrorPartner(const TFlange& Mirrored, long double R, bool OldBoltRotationMethod, TFlange& Partner) {
  // The transformer's fields are set before TransformFlange; Partner is only written when every
  // step succeeds.
  FitMirrorFlange.Offset = static_cast<double>(Mirrored.Gap);
  FitMirrorFlange.CentrePoint = Mirrored.TP;
  FitMirrorFlange.AxisPoint = Mirrored.BP;
  FitMirrorFlange.Flange = Mirrored;
  if (!FitMirrorFlange.TransformFlange()) return false;
  TFlange p = FitMirrorFlange.Flange;
  // The transformer does not move bolt marks: make them anew on the moved flange.
  TVec3 u;
  if (!Unit(Of(p.TP) - Of(p.BP), u)) return false;
  const TAxisDeflections axis =
      AxisDeflections(p.TP, p.BP, p.DesignedHzBrg, p.DesignedVBrg,
                      p.ShowHzVDefl ? TBearingMode::Horizontal : TBearingMode::Vertical, p.DiaRF);
  // F2 sits ThcRF behind TP along the BP-to-TP axis, and ShowHzVDefl picks horizontal mode.
  const TBoltFrame frame{u,       Of(p.TP) - p.ThcRF * u, Of(p.TP), R, p.ShowHzVDefl, p.DesignedHzBrg,
                         axis.HzDeflPlane, OldBoltRotationMethod, p.NoBolt, p.BoltSquare};
  std::string number = Mirrored.No;
  // A trailing M or m is dropped for the mark names: "12M" gives F12_0_BLT.
  if (!number.empty() && (number.back() == 'M' || number.back() == 'm')) number.pop_back();
  if (!MakeBoltMarks(frame, p.MeanBHCorr, number, p.Bolts)) return false;
  Partner = p;
  return true;
}

// ---- Checks -----------------------------------------------------------------------

bool CheckFlangeFit(const TFlangeCheckInput& In, std::string& TPNumber, std::string& OENumber, bool Interactive,
                    std::vector<std::string>& Memo) {
  // Missing inputs end the check before Memo is cleared.
  if (!In.DocPoints || !In.DocFlanges || !In.Fit) return false;
  Memo.clear();
  const TFlangeFitResult& f = *In.Fit;
  const TCatalogueDimensions& d = In.Dims;
  // A hard stop is shown only when interactive, but it is always logged and always stops the
  // check.
  auto hard = [&](const std::string& text) {
    if (Interactive) MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
    Memo.push_back(text);
    return false;
  };
  // A doubtful finding: asked when interactive; true to go on.
  auto finding = [&](const std::string& question, const std::string& line) {
    // Without a dialog every doubtful finding is logged and the check goes on.
    if (Interactive && MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) return false;
    Memo.push_back(line);
    return true;
  };
  if (!f.ResultValid) return hard("Flange fit not possible.");
  auto number = [](std::string& s) {
    // The argument itself is uppercased in place, even when the trimmed number turns out empty.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::toupper(ch); });
    const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  const std::string tp = number(TPNumber);
  if (tp.empty()) return hard("Type TP Number first.");
  const std::string oe = number(OENumber);
  if (oe.empty()) return hard("Type OP Number first.");
  TPNumber = tp, OENumber = oe;
  const TLstPkt& pts = *In.DocPoints;
  const TLstFlange& fls = *In.DocFlanges;
  // A number already used by a point or a flange asks before replacing it.
  if ((IndexOfPoint(pts, tp) >= 0 || IndexOfPoint(pts, oe) >= 0 || IndexOfFlange(fls, tp) >= 0) &&
      !finding("Flange or points already exists. Replace it?", "Flange or points already exists."))
    return false;
  if ((IndexOfMirrorPoint(pts, tp) >= 0 || IndexOfMirrorPoint(pts, oe) >= 0 || IndexOfMirrorFlange(fls, tp) >= 0) &&
      // The memo line also goes into the stored report's warnings, whose
      // text stays as reports already saved have it.
      !finding("Mirrored (opposite) flange or points already exists. Replace it?",
               "Mirrored (opposit) flange or points already exists."))
    return false;

  const long double limit = Konf.DesignDiffLimit;
  bool large = false;
  auto difference = [&](long double diff, const char* text) {
    // Any difference at or above the configured limit is logged; a single question is asked after
    // all of them.
    if (std::fabs(diff) >= limit) {
      Memo.push_back(text + FloatToStrPrec(std::fabs(diff)) + " " + Konf.LengthUnit);
      large = true;
    }
  };
  // A level-1 fit measures the raised face, so its diameter is compared with DiaRF.
  if (f.FacePattern == 1)
    difference(2 * f.R - d.DiaRF, "Difference between calculated and design RF diameter: ");
  else
    difference(2 * f.R - d.Dia, "Difference between calculated and design diameter: ");
  if (d.NoBolt > 0) difference(2 * f.MeanBoltRadius - d.PCD, "Difference between calculated and design PCD: ");
  difference(d.Thc - d.DesignThc, "Difference between calculated and design thickness: ");
  if (d.ThcRF != 0) difference(d.ThcRF - d.DesignThcRF, "Difference between calculated and design RF thickness: ");
  // Without a dialog, large differences are logged but do not stop the check.
  if (large && Interactive &&
      MessageDlg("Large difference between design and calculated flange's parameters\rContinue?",
                 TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
    return false;

  if (f.BearingSpread < kPi &&
      !finding("Bearing spread is smaller than 180\u00b0\rContinue?", "Bearing spread is smaller than 180\u00b0"))
    return false;
  std::vector<int> on;
  for (int i = 0; i < static_cast<int>(f.BoltResults.size()); ++i)
    if (i < static_cast<int>(f.BoltOn.size()) && f.BoltOn[i]) on.push_back(i);
  const bool farBolt = std::any_of(on.begin(), on.end(), [&](int i) {
    // The bolt limit is compared with each bolt's radius deviation from the mean bolt radius.
    return std::fabs(f.BoltResults[i].RadiusDev) >= Konf.BoltCorrLimit;
  });
  if (farBolt && !finding("Bolt's corrections seems to be large\rContinue?", "Bolt's corrections seems to be large"))
    return false;
  if (static_cast<int>(on.size()) > d.NoBolt && !finding("To many bolts.\rContinue?", "To many bolts."))
    return false;
  // Each pair closer than 2° in bearing asks again, so several questions and memo lines can
  // follow.
  for (size_t a = 0; a < on.size(); ++a)
    for (size_t b = a + 1; b < on.size(); ++b) {
      const long double deg =
          std::fabs(f.BoltResults[on[a]].Bearing - f.BoltResults[on[b]].Bearing) * 180 / kPi;
      if (deg < 2.0L &&
          !finding("Bolts are very close to each other.\rContinue?", "Bolts are very close to each other."))
        return false;
    }
  if (f.CentreDiffProjected > 2.0L && d.NoBolt > 0 &&
      !finding("Difference between circle centers on bolts and on face seems to be large.\rContinue?",
               "Difference between circle centers on bolts and on face: " + FloatToStrPrec(f.CentreDiffProjected) +
                   " " + Konf.LengthUnit))
    return false;
  // A vertical-mode fit with a nonzero design horizontal bearing is queried.
  if (f.Axis.DesignHzBrg != 0 && !f.Axis.HorizontalMode &&
      !finding("Design Hz Bearing for vertical flanges is usually 0.\rContinue?",
               "Design Hz Bearing for vertical flanges is usually 0."))
    return false;
  return true;
}
