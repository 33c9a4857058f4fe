/*
 * These tests drive TransformFlange through small subclasses that each supply TransformPoint: an
 * identity, a turn about a vertical axis, and TMirrorFlange. MakeFlange builds a flange whose axis
 * from BP to TP has a chosen bearing and elevation. That lets each test compare the design
 * bearings, deflections and bolt-hole corrections after the move with values worked out by hand. A
 * successful move is expected to carry TP, BP and SrFace, leave the bolt points and names alone,
 * and derive the deflections. A failed move returns false and leaves the deflections and
 * correction as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "NumericTestUtil.h"
#include "SurveyMath.h"
#include "UTransFlange.h"

namespace {
// Degrees to radians. The tests give angles in degrees, while the flange fields take radians.
const double kDeg = M_PI / 180;

class TIdentityFlange : public TTransFlange {
 public:
  // Every point stays where it is, so the results show only what TransformFlange derives from the
  // flange's own geometry.
  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) override { R = P; }
};

// Turn about a vertical axis through (cx, cy) by phi, from +Y towards +X.
class TTurnFlange : public TTransFlange {
 public:
  // The centre of the turn in plan and the angle in radians. Z is carried over unchanged by the
  // copy on the first line.
  double cx = 0, cy = 0, phi = 0;
  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) override {
    R = P;
    // A point at bearing b keeps its distance from the centre and ends at bearing b plus phi. For
    // example, with phi at 90 degrees, (cx, cy + 1) goes to (cx + 1, cy).
    const long double x = P.X - cx, y = P.Y - cy;
    R.X = static_cast<double>(cx + x * std::cos(phi) + y * std::sin(phi));
    R.Y = static_cast<double>(cy - x * std::sin(phi) + y * std::cos(phi));
  }
};

// A flange whose axis (from BP towards TP) has the given bearing and elevation.
TFlange MakeFlange(double axisBrgDeg, double axisElevDeg, double designHDeg, double designVDeg, int boltSquare = 2,
                   double corrDeg = 3) {
  TFlange F;
  F.Name = "F1";
  F.No = "12";
  const double a = axisBrgDeg * kDeg, e = axisElevDeg * kDeg;
  F.TP = Pt(5000, 3000, 120, "TP");
  // BP lies 80 units behind TP along the axis. The plan part, 80 cos e, is split into sin a along
  // X and cos a along Y, so from BP to TP the axis has bearing a and rises by 80 sin e.
  F.BP = Pt(5000 - 80 * std::sin(a) * std::cos(e), 3000 - 80 * std::cos(a) * std::cos(e), 120 - 80 * std::sin(e), "BP");
  // The face point lies 10 units behind TP in plan, at the same height.
  F.SrFace = Pt(5000 - 10 * std::sin(a), 3000 - 10 * std::cos(a), 120, "F");
  F.DesignedHzBrg = designHDeg * kDeg;
  F.DesignedVBrg = designVDeg * kDeg;
  F.NoBolt = 8;
  F.BoltSquare = boltSquare;
  F.DiaRF = 300;
  F.PCD = 250;
  F.MeanBHCorr = corrDeg * kDeg;
  // The correction times 125, which is half the PCD of 250 set above.
  F.OPCRCorr = F.MeanBHCorr * 125;
  // Marker bolts whose coordinates the tests read back to see that bolt points are not moved.
  F.Bolts = {Pt(1, 2, 3, "B1"), Pt(4, 5, 6, "B2")};
  F.FlType = "WN";
  return F;
}

void ExpectSamePoint(const TPktXYZ& a, const TPktXYZ& b, double tol = 1e-9) {
  EXPECT_EQ(a.No, b.No);
  EXPECT_NEAR(a.X, b.X, tol);
  EXPECT_NEAR(a.Y, b.Y, tol);
  EXPECT_NEAR(a.Z, b.Z, tol);
}

// Angles equal up to whole turns.
void ExpectAngle(long double a, long double b, double tol = 1e-9) {
  // remainder brings the difference into the range -pi to pi, so 359 and -1 degrees compare as
  // equal.
  EXPECT_NEAR(std::remainder(static_cast<double>(a - b), 2 * M_PI), 0, tol) << a << " vs " << b;
}
}  // namespace

TEST(TransFlange, IdentityKeepsTheFlangeAndDerivesDeflections) {
  // Both BoltSquare values, each with a positive, a zero and a negative correction, must survive
  // an identity move.
  for (int boltSquare : {2, 1})
    for (double corr : {3.0, 0.0, -10.0}) {
      SCOPED_TRACE(testing::Message() << "bolt square " << boltSquare << " correction " << corr);
      TIdentityFlange t;
      t.Flange = MakeFlange(32, 9, 30, 10, boltSquare, corr);
      const TFlange before = t.Flange;
      ASSERT_TRUE(t.TransformFlange());
      const TFlange& F = t.Flange;
      ExpectSamePoint(F.TP, before.TP);
      ExpectSamePoint(F.BP, before.BP);
      ExpectSamePoint(F.SrFace, before.SrFace);
      ExpectAngle(F.DesignedHzBrg, before.DesignedHzBrg);
      EXPECT_NEAR(F.DesignedVBrg, before.DesignedVBrg, 1e-9);
      EXPECT_NEAR(F.MeanBHCorr, before.MeanBHCorr, 1e-9);
      EXPECT_NEAR(F.OPCRCorr, before.OPCRCorr, 1e-7);
      // Axis 2 degrees right of the design bearing and 1 degree below it.
      EXPECT_GT(F.HzDefl, 1.9 * kDeg);
      EXPECT_LT(F.HzDefl, 2.1 * kDeg);
      // An axis elevation of 9 against a design of 10 gives exactly -1 degree.
      EXPECT_NEAR(F.VDefl, -1 * kDeg, 1e-9);
      // The horizontal deflection as a distance across the DiaRF of 300.
      EXPECT_NEAR(F.HzDeflDl, std::sin(F.HzDefl) * 300, 1e-9);
      EXPECT_TRUE(F.ShowHzVDefl);
      EXPECT_FALSE(F.ShowNEDefl);
      EXPECT_EQ(F.Bolts[1].X, 4);
      EXPECT_EQ(F.FlType, "WN");
      EXPECT_EQ(F.Name, "F1");
    }
}

TEST(TransFlange, TurnAboutVerticalAddsToTheBearingOnly) {
  TIdentityFlange id;
  id.Flange = MakeFlange(32, 9, 30, 10);
  ASSERT_TRUE(id.TransformFlange());
  TTurnFlange t;
  // A 40 degree turn about a point off the flange takes the design bearing from 30 to 70. The
  // deflections and corrections stay equal to those of the unmoved flange.
  t.cx = 4000, t.cy = 2500, t.phi = 40 * kDeg;
  t.Flange = MakeFlange(32, 9, 30, 10);
  ASSERT_TRUE(t.TransformFlange());
  ExpectAngle(t.Flange.DesignedHzBrg, 70 * kDeg);
  EXPECT_NEAR(t.Flange.DesignedVBrg, 10 * kDeg, 1e-9);
  EXPECT_NEAR(t.Flange.HzDefl, id.Flange.HzDefl, 1e-9);
  EXPECT_NEAR(t.Flange.VDefl, id.Flange.VDefl, 1e-9);
  EXPECT_NEAR(t.Flange.MeanBHCorr, id.Flange.MeanBHCorr, 1e-9);
  EXPECT_NEAR(t.Flange.OPCRCorr, id.Flange.OPCRCorr, 1e-7);
  EXPECT_EQ(t.Flange.Bolts[0].X, 1);  // bolt points are not moved
}

TEST(TransFlange, MirrorThroughTheReferencePoint) {
  TIdentityFlange id;
  id.Flange = MakeFlange(32, 9, 30, 10);
  ASSERT_TRUE(id.TransformFlange());
  TMirrorFlange m;
  m.Flange = MakeFlange(32, 9, 30, 10);
  // With the centre at TP and the axis point at BP, TP stays put and BP is reflected through it,
  // reversing the axis. The bearing becomes 30 + 180 = 210, and the vertical goes from 10 to -10.
  m.CentrePoint = m.Flange.TP, m.AxisPoint = m.Flange.BP;
  ASSERT_TRUE(m.TransformFlange());
  const TFlange& F = m.Flange;
  ExpectSamePoint(F.TP, id.Flange.TP);
  EXPECT_NEAR(F.BP.X, 2 * id.Flange.TP.X - id.Flange.BP.X, 1e-9);
  EXPECT_NEAR(F.BP.Z, 2 * id.Flange.TP.Z - id.Flange.BP.Z, 1e-9);
  ExpectAngle(F.DesignedHzBrg, 210 * kDeg);
  EXPECT_NEAR(F.DesignedVBrg, -10 * kDeg, 1e-9);
  // The reversal changes the sign of the bolt correction, its distance and the vertical
  // deflection, but not of the horizontal deflection.
  EXPECT_NEAR(F.MeanBHCorr, -id.Flange.MeanBHCorr, 1e-9);
  EXPECT_NEAR(F.OPCRCorr, -id.Flange.OPCRCorr, 1e-7);
  EXPECT_NEAR(F.VDefl, -id.Flange.VDefl, 1e-9);
  EXPECT_NEAR(F.HzDefl, id.Flange.HzDefl, 1e-9);

  // With a gap: every point also moves by Offset along the axis (BP to TP).
  TMirrorFlange g;
  g.Flange = MakeFlange(32, 9, 30, 10);
  g.CentrePoint = g.Flange.TP, g.AxisPoint = g.Flange.BP, g.Offset = 6;
  ASSERT_TRUE(g.TransformFlange());
  // This is measured against the mirror without a gap. The shift is 6 long, and its Z part is 6
  // sin 9 degrees because the axis from BP to TP rises at 9 degrees.
  const double dx = g.Flange.TP.X - F.TP.X, dy = g.Flange.TP.Y - F.TP.Y, dz = g.Flange.TP.Z - F.TP.Z;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 6, 1e-9);
  EXPECT_NEAR(dz, 6 * std::sin(9 * kDeg), 1e-9);
  EXPECT_NEAR(g.Flange.MeanBHCorr, F.MeanBHCorr, 1e-9);
}

TEST(TransFlange, HorizontalAxisGives9999) {
  TIdentityFlange t;
  // The axis sits 0.3 degrees above a horizontal design. NDefl and EDefl come out as pi/2, and
  // their distances as 9999.
  t.Flange = MakeFlange(75, 0.3, 70, 0);
  ASSERT_TRUE(t.TransformFlange());
  EXPECT_NEAR(t.Flange.NDefl, M_PI / 2, 1e-15);
  EXPECT_NEAR(t.Flange.EDefl, M_PI / 2, 1e-15);
  EXPECT_EQ(t.Flange.NDeflDl, 9999);
  EXPECT_EQ(t.Flange.EDeflDl, 9999);
  // A steeper axis gets real north and east deflections.
  t.Flange = MakeFlange(0, 80, 0, 90);
  ASSERT_TRUE(t.TransformFlange());
  // Axis bearing 0 at elevation 80 against a vertical design: NDefl is -atan(cot 80) = -10
  // degrees, the axis's tilt from vertical, and EDefl is 0.
  EXPECT_NEAR(t.Flange.NDefl, -std::atan(std::cos(80 * kDeg) / std::sin(80 * kDeg)), 1e-9);
  EXPECT_NEAR(t.Flange.EDefl, 0, 1e-9);
}

TEST(TransFlange, VerticalDesignAxis) {
  // A design of 89.7 is expected to count as vertical, just as 90 does.
  for (double V : {90.0, 89.7}) {
    SCOPED_TRACE(V);
    TIdentityFlange t;
    t.Flange = MakeFlange(20, 88, 135, V);
    const TFlange before = t.Flange;
    ASSERT_TRUE(t.TransformFlange());
    EXPECT_EQ(t.Flange.HzDefl, 0);
    EXPECT_TRUE(t.Flange.ShowNEDefl);
    EXPECT_FALSE(t.Flange.ShowHzVDefl);
    // The design bearing of a vertical flange survives the move, and with it
    // the side from which the bolt correction is measured.
    ExpectAngle(t.Flange.DesignedHzBrg, before.DesignedHzBrg, 1e-6);
    EXPECT_NEAR(t.Flange.MeanBHCorr, before.MeanBHCorr, 1e-6);
    // Turned about the vertical, the design bearing turns with the flange.
    TTurnFlange r;
    // The turn is about TP itself, so only directions change.
    r.phi = 25 * kDeg, r.cx = 5000, r.cy = 3000;
    r.Flange = before;
    ASSERT_TRUE(r.TransformFlange());
    ExpectAngle(r.Flange.DesignedHzBrg, before.DesignedHzBrg + 25 * kDeg, 1e-6);
    EXPECT_NEAR(r.Flange.MeanBHCorr, before.MeanBHCorr, 1e-6);
  }
}

TEST(TransFlange, BearingWrapAtNorth) {
  TIdentityFlange t;
  t.Flange = MakeFlange(1, 5, 359, 5);
  ASSERT_TRUE(t.TransformFlange());
  // Axis 1 against design 359 gives +2 degrees across north, not -358.
  EXPECT_NEAR(t.Flange.HzDefl, 2 * kDeg, 1e-3);
  t.Flange = MakeFlange(359, 5, 1, 5);
  ASSERT_TRUE(t.TransformFlange());
  EXPECT_NEAR(t.Flange.HzDefl, -2 * kDeg, 1e-3);
}

TEST(TransFlange, DesignBearings999AreTakenAsAngles) {
  TIdentityFlange t;
  t.Flange = MakeFlange(32, 9, 0, 0);
  // 999 is taken as an angle in radians. The horizontal bearing comes back equal up to whole
  // turns, and the vertical one only in its sine.
  t.Flange.DesignedHzBrg = 999, t.Flange.DesignedVBrg = 999;
  ASSERT_TRUE(t.TransformFlange());
  ExpectAngle(t.Flange.DesignedHzBrg, std::fmod(999.0, 2 * M_PI), 1e-9);
  EXPECT_NEAR(std::sin(t.Flange.DesignedVBrg), std::sin(999.0), 1e-9);
}

TEST(TransFlange, NoBoltsKeepTheCorrection) {
  TIdentityFlange t;
  t.Flange = MakeFlange(32, 9, 30, 10);
  // With no bolts, the correction and its distance come back exactly as they were set.
  t.Flange.NoBolt = 0;
  t.Flange.MeanBHCorr = 0.2, t.Flange.OPCRCorr = 7;
  ASSERT_TRUE(t.TransformFlange());
  EXPECT_EQ(t.Flange.MeanBHCorr, static_cast<long double>(0.2));
  EXPECT_EQ(t.Flange.OPCRCorr, 7);
}

TEST(TransFlange, ZeroLengthDirectionsFailWithNothingChanged) {
  TIdentityFlange t;
  t.Flange = MakeFlange(32, 9, 30, 10);
  t.Flange.BP = t.Flange.TP;  // no axis
  const TFlange before = t.Flange;
  // The failed move leaves the derived values untouched.
  EXPECT_FALSE(t.TransformFlange());
  EXPECT_EQ(t.Flange.HzDefl, before.HzDefl);
  EXPECT_EQ(t.Flange.MeanBHCorr, before.MeanBHCorr);
  // Axis exactly vertical while the design is not.
  t.Flange = MakeFlange(0, 90, 30, 10);
  // BP lies straight below TP, so the axis has no horizontal part, while the design is at 10
  // degrees.
  t.Flange.BP.X = t.Flange.TP.X, t.Flange.BP.Y = t.Flange.TP.Y;
  EXPECT_FALSE(t.TransformFlange());
  // Mirror axis of no length with a gap.
  TMirrorFlange m;
  m.Flange = MakeFlange(32, 9, 30, 10);
  m.CentrePoint = m.AxisPoint = m.Flange.TP;
  m.Offset = 5;
  const TPktXYZ bp = m.Flange.BP;
  // The gap needs a direction, and a CentrePoint equal to AxisPoint gives none, so the mirror
  // fails before BP is moved.
  EXPECT_FALSE(m.TransformFlange());
  EXPECT_EQ(m.Flange.BP.X, bp.X);
  m.Offset = 0;  // without a gap the axis is not needed
  EXPECT_TRUE(m.TransformFlange());
  EXPECT_TRUE(std::isfinite(static_cast<double>(m.Flange.MeanBHCorr)));
}

TEST(TransFlange, IdentityKeepsTheCorrectionForEveryBoltPattern) {
  for (int boltSquare : {1, 2})
    for (int bolts : {3, 4, 5, 8, 12})
      for (double corr : {-40.0, -5.0, 0.0, 5.0, 20.0})
        for (double designV : {10.0, 90.0}) {
          // Corrections beyond half a bolt step are folded to the nearest bolt by the move itself.
          if (std::fabs(corr) >= 180.0 / bolts) continue;
          // For example, with 8 bolts the step is 45 degrees and the half step 22.5, so -40 is
          // skipped and 20 is kept.
          TIdentityFlange id;
          // A vertical design gets an axis at 88 degrees, close to it.
          id.Flange = MakeFlange(32, designV == 90 ? 88 : 9, 30, designV, boltSquare, corr);
          id.Flange.NoBolt = bolts;
          ASSERT_TRUE(id.TransformFlange());
          EXPECT_NEAR(id.Flange.MeanBHCorr, corr * kDeg, 1e-9)
              << "square " << boltSquare << ", " << bolts << " bolts, M " << corr << ", V " << designV;
        }
}

TEST(TransFlange, MirrorNegatesTheCorrectionWithoutHalfStep) {
  for (int bolts : {4, 5, 8}) {
    TMirrorFlange m;
    // With BoltSquare 1, a correction of -10 degrees comes back as +10, for four, five and eight
    // bolts alike.
    m.Flange = MakeFlange(32, 9, 30, 10, 1, -10);
    m.Flange.NoBolt = bolts;
    m.CentrePoint = m.Flange.TP, m.AxisPoint = m.Flange.BP;
    ASSERT_TRUE(m.TransformFlange());
    EXPECT_NEAR(m.Flange.MeanBHCorr, 10 * kDeg, 1e-9) << bolts << " bolts";
  }
}

TEST(TransFlange, TheDeflectionSignFollowsTheSmallerTurnFromTheDesign) {
  // Axis 91 degrees clockwise of the design (across north) and 91 degrees
  // anticlockwise of it: the deflection keeps the side the axis lies on.
  for (auto [axis, design, sign] : {std::tuple{1.0, 270.0, 1}, {269.0, 0.0, -1}, {359.0, 1.0, -1}, {1.0, 359.0, 1}}) {
    TIdentityFlange t;
    t.Flange = MakeFlange(axis, 0, design, 0);
    ASSERT_TRUE(t.TransformFlange());
    // Only the sign is checked. The axis lies 91 degrees clockwise, 91 anticlockwise, 2
    // anticlockwise and 2 clockwise of the design, the last two across north.
    EXPECT_EQ(t.Flange.HzDefl > 0 ? 1 : -1, sign) << axis << " " << design;
  }
}
