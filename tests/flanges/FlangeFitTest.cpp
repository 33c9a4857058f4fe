/*
 * Exercises the flange-fit chain from measured points to stored results. ClusterBoltHoles and
 * CollectFlangePoints sort points into face, orientation and bolt lists. FitFlange turns a
 * TFlangeFitInput into a TFlangeFitResult with the face circle, axis points and bolt corrections,
 * and AxisDeflections derives the bearings behind it. MirrorPartner and TMirrorFlange reflect a
 * flange across a gap, and CheckFlangeFit vets a result before it is kept. Points are placed
 * exactly by Flange and VerticalWithBolts, so expected values follow by hand. The fixture's
 * ScopedMessageUI records shown texts and replays queued answers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FlangeFit.h"
#include "FlangeTestSupport.h"
#include "SurveyMath.h"
#include "TestSupport.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"

namespace {
// Multiply degrees by kDeg to get radians; Deg divides by it to go back.
constexpr long double kDeg = kPi / 180;
// Tolerance for axis-point coordinates, which come out of exact synthetic geometry.
constexpr double kTol = 1e-9;

// Selected defaults to true, so a point takes part in a fit unless a test switches it off.
TPktXYZ Pt(const std::string& no, const TVec3& v, const std::string& code = "", bool on = true) {
  TPktXYZ p = ToPoint(v);
  p.No = no, p.Code = code, p.Selected = on;
  return p;
}

// The default of eight bolts matches the eight-bolt layouts most bolt tests build.
TCatalogueDimensions Dims(int noBolt = 8) { return TestFlangeDims(noBolt); }

class FlangeFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Patterns are installed before every test and reset in TearDown, so code lookups in one test
    // never see another's patterns.
    InitFlangeCodePatterns();
    // Fixing the sub-job precision keeps the formatted texts compared below, such as the status
    // label and the check memos, the same in every test.
    MngOb.CurrentSubJob.Precision = 1;
  }
  void TearDown() override { ResetCodePatterns(); }

  // A level-1 face of radius 100 about c with outward axis u (16 points over
  // the whole circle unless an arc is given) and a level-2 orientation point.
  static TFlangeFitInput Flange(const TVec3& c, const TVec3& u, int points = 16, long double arcDeg = 360) {
    TFlangeFitInput in;
    in.Dims = Dims();
    TVec3 e1, e2;
    // e1 and e2 span the face plane at right angles to u, so every face point lies exactly at
    // radius 100 from c.
    Basis(u, e1, e2);
    // A full circle divides 2π by the count so the last point does not repeat the first. An arc
    // divides by count minus one so both ends are included: 90° over 10 points gives 10° steps
    // from 0 to 90.
    const long double step = arcDeg >= 360 ? 2 * kPi / points : arcDeg * kDeg / (points - 1);
    for (int k = 0; k < points; ++k)
      in.FacePoints.push_back(
          Pt("P" + std::to_string(k), c + 100 * std::cos(k * step) * e1 + 100 * std::sin(k * step) * e2, "121"));
    // The orientation point sits 2 behind the face along -u and 90 out along e1, inside the face
    // radius.
    in.OrientationPoint = Pt("O", c - 2 * u + 90 * e1, "122");
    in.FacePattern = 1, in.OrientationPattern = 2;
    // The flange number reappears in the bolt mark names, e.g. "F12_0_BLT".
    in.FlangeNumber = "12";
    return in;
  }
  // A vertical flange (axis up) at the origin with bolts at these bearings
  // (clockwise seen from below, from north: the frame of design bearing 0).
  static TFlangeFitInput VerticalWithBolts(std::initializer_list<double> bearingsDeg, int noBolt, int square) {
    TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
    // Only the bolt count changes; the face stays the default 16-point circle of radius 100.
    in.Dims = Dims(noBolt);
    in.BoltSquare = square;
    for (double b : bearingsDeg) {
      const long double a = b * kDeg;
      // Bearing 0 maps to (0, 125) and 90 to (-125, 0). Bolts lie on a radius-125 circle, 2 below
      // the face. Later tests invert this with atan2(-X, Y).
      in.BoltPoints.push_back(Pt("B", TVec3{-125 * std::sin(a), 125 * std::cos(a), -2}, "124"));
    }
    return in;
  }
  static long double Deg(long double rad) { return rad / kDeg; }
  ScopedMessageUI msgs;
};
}  // namespace

// ---- Collection ----------------------------------------------------------------

TEST_F(FlangeFitTest, BoltPointsExactlyOneAndAHalfBoltDiametersFromTheirSeedJoinItsHole) {
  // Two holes of three points, each 3 = 1.5 x 2 from its seed at the most.
  TLstPkt measured;
  // Each hole seeds at a. Point b lies exactly 3 from it, and c lies about 2.12 from it. The
  // circle through all three has its centre at x0 + 1.5, which the bolt X values check.
  for (double x0 : {0.0, 100.0}) {
    measured.push_back(Pt("a", {x0, 0, 0}, "124"));
    measured.push_back(Pt("b", {x0 + 3, 0, 0}, "124"));
    measured.push_back(Pt("c", {x0 + 1.5, 1.5, 0}, "124"));
  }
  TLstPkt bolts;
  std::vector<TLstPkt> holes;
  TCollectStatus status = TCollectStatus::Ok;
  // The bolt diameter is 2, so points up to 1.5 × 2 = 3 from a seed join its hole, the boundary
  // included.
  ASSERT_TRUE(ClusterBoltHoles(measured, 2, bolts, holes, status));
  ASSERT_EQ(bolts.size(), 2u);
  // Bolt numbers follow hole order, CRC1 for the hole at 0 and CRC2 for the one at 100.
  EXPECT_EQ(bolts[0].No, "CRC1");
  EXPECT_EQ(bolts[1].No, "CRC2");
  EXPECT_EQ(bolts[0].Code, "124");
  EXPECT_TRUE(bolts[0].Selected);
  EXPECT_NEAR(bolts[0].X, 1.5, 1e-9);
  EXPECT_NEAR(bolts[1].X, 101.5, 1e-9);
  EXPECT_EQ(holes[1].size(), 3u);

  // One point just beyond reach beside holes: an error.
  measured.push_back(Pt("d", {200, 0, 0}, "124"));
  // The check gives BoltsOffCircle when lone points sit beside clustered holes. When every point
  // is alone, as further down, the result differs.
  EXPECT_FALSE(ClusterBoltHoles(measured, 2, bolts, holes, status));
  EXPECT_EQ(status, TCollectStatus::BoltsOffCircle);
  // A hole of two points cannot be fitted.
  EXPECT_FALSE(ClusterBoltHoles({Pt("a", {0, 0, 0}), Pt("b", {3, 0, 0}), Pt("c", {50, 0, 0})}, 2, bolts, holes, status));
  EXPECT_EQ(status, TCollectStatus::HoleFitFailed);
  // No point near another: every measured point is a bolt.
  TLstPkt apart{Pt("a", {0, 0, 0}), Pt("b", {3.0000001, 0, 0}), Pt("c", {50, 0, 0})};
  ASSERT_TRUE(ClusterBoltHoles(apart, 2, bolts, holes, status));
  EXPECT_EQ(bolts.size(), 3u);
  EXPECT_TRUE(holes.empty());
  // Without a bolt diameter only coincident points share a hole.
  ASSERT_TRUE(ClusterBoltHoles(apart, 0, bolts, holes, status));
  EXPECT_TRUE(holes.empty());
}

TEST_F(FlangeFitTest, CollectionFindsFaceOrientationAndBoltPointsByCode) {
  TLstPkt doc{Pt("1", {0, 0, 5}, "121"), Pt("O", {0, 0, 3}, "123"), Pt("2", {1, 0, 5}, "121"),
              Pt("O2", {0, 0, 4}, "122"), Pt("b1", {9, 9, 9}, "124"), Pt("3", {2, 0, 5}, "131")};
  // Every point is unselected first, so the Selected check below shows that collection selects the
  // face points it returns.
  for (auto& p : doc) p.Selected = false;
  TFlangeCollection c = CollectFlangePoints(doc, "121", 0, 20, nullptr);
  ASSERT_TRUE(c.Ok());
  EXPECT_EQ(c.FacePoints.size(), 2u);
  EXPECT_TRUE(c.FacePoints[0].Selected);
  // Code 123 is listed before O2 (code 122), so OrientationPattern becomes 3.
  EXPECT_EQ(c.OrientationPoint.No, "O") << "the first point of either other level";
  EXPECT_EQ(c.OrientationPattern, 3);
  EXPECT_EQ(c.BoltCode, "124");
  EXPECT_EQ(c.BoltPoints.size(), 1u);
  EXPECT_EQ(c.StatusLabel, "Orientation Point:  O   0.0   0.0   3.0   123");

  struct Case {
    const char* code;
    TCollectStatus status;
    const char* message;
  } cases[] = {
      {"124", TCollectStatus::FaceCodeNotCorrect, "Face code not correct."},
      {"12", TCollectStatus::FaceCodeNotCorrect, "Face code not correct."},
      {"141", TCollectStatus::NoPoints, "No points with code: 141"},
      {"131", TCollectStatus::NoOrientationPoint,
       "No Orientation Point found (Code 132 or 133. Flange fit not possible."},
  };
  // Each case below runs on this extended list, so an extra bolt-coded point alone does not make a
  // valid flange.
  doc.push_back(Pt("b2", {9, 9, 9}, "144"));  // bolts alone do not make a flange
  for (const Case& k : cases) {
    c = CollectFlangePoints(doc, k.code, 0, 20, nullptr);
    EXPECT_EQ(c.Status, k.status) << k.code;
    EXPECT_EQ(c.Message, k.message);
  }
  // The two texts are a max spread and a max point count. The cases show a non-numeric spread and
  // a fractional count each being refused with its own message.
  TThinningTexts bad{"x", ""};
  EXPECT_EQ(CollectFlangePoints(doc, "121", 0, 20, &bad).Message, "Wrong Max spread");
  bad = {"", "1.5"};
  EXPECT_EQ(CollectFlangePoints(doc, "121", 0, 20, &bad).Message, "Wrong Max number of points");

  // Three bolt points make a hole; a fourth far from it fits no circle.
  const TLstPkt offCircle{Pt("1", {0, 0, 5}, "121"),     Pt("2", {1, 0, 5}, "121"),     Pt("O", {0, 0, 3}, "123"),
                          Pt("h1", {100, 0, 5}, "124"),  Pt("h2", {101, 1, 5}, "124"),  Pt("h3", {100, 2, 5}, "124"),
                          Pt("far", {300, 0, 5}, "124")};
  c = CollectFlangePoints(offCircle, "121", 0, 20, nullptr);
  EXPECT_EQ(c.Status, TCollectStatus::BoltsOffCircle);
  EXPECT_EQ(c.Message, "Error: bolts seem to be measured on circle but some points do not fit in it");
}

// ---- Face geometry ----------------------------------------------------------------

TEST_F(FlangeFitTest, ThreeFacePointsFitAndTwoAskForMore) {
  TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1}, 3);
  // Three selected points are the smallest count that fits.
  EXPECT_TRUE(FitFlange(in).ResultValid);
  // Unselecting one leaves two, which is below the minimum.
  in.FacePoints[1].Selected = false;
  const TFlangeFitResult r = FitFlange(in);
  EXPECT_FALSE(r.ResultValid);
  EXPECT_EQ(r.Warning, "At least 3 points needed.");
  // A zero end thickness makes the fit stop with no warning text.
  in.Dims.EndThc = 0;
  EXPECT_TRUE(FitFlange(in).Warning.empty()) << "missing dimensions end the fit quietly";
}

// The face and the bolt circle take one solver row a point: a longer list
// is refused with the capacity message, the longest that fits is computed.
TEST_F(FlangeFitTest, ListsBeyondTheSolverAreRefused) {
  const std::string refusal = "Too many points for this fit: at most 50000.";
  // 50001 face points exceed the 50000 limit by one.
  TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1}, 50001);
  // A face wide enough for neighbouring points to start the circle fit.
  for (TPktXYZ& p : in.FacePoints) p.X *= 100, p.Y *= 100;
  TFlangeFitResult r = FitFlange(in);
  EXPECT_FALSE(r.ResultValid);
  EXPECT_EQ(r.Warning, refusal);
  // Unselecting one leaves exactly 50000, which is fitted, so the limit counts selected points.
  in.FacePoints[7].Selected = false;
  r = FitFlange(in);
  EXPECT_TRUE(r.ResultValid);
  EXPECT_TRUE(r.Warning.empty());
  EXPECT_NEAR(r.R, 10000, 1e-6);

  in = Flange({0, 0, 0}, {0, 0, 1});
  // The face here has 16 points, so the bolt list alone triggers the refusal; each list is held to
  // the limit.
  in.BoltPoints.assign(50001, Pt("S", {70, 0, 0}, "12BLT"));
  EXPECT_EQ(FitFlange(in).Warning, refusal);
}

TEST_F(FlangeFitTest, ResidualsAndTheSpreadOfAQuarterArc) {
  // Ten points at 10° steps from 0 to 90 about an off-origin centre.
  TFlangeFitInput in = Flange({10, 20, 30}, {0, 0, 1}, 10, 90);
  // Lifting point 3 by 0.5 puts it off the plane, which makes it the largest plane residual.
  in.FacePoints[3].Z += 0.5;
  // Unselecting point 5 leaves 9 to fit and keeps its residual at zero.
  in.FacePoints[5].Selected = false;
  const TFlangeFitResult r = FitFlange(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_EQ(r.FitCount, 9);
  // The spread runs from the first arc point to the last, 90°, even with one point unselected in
  // between.
  EXPECT_NEAR(Deg(r.BearingSpread), 90, 0.01);
  EXPECT_EQ(r.FaceResiduals[5].Plane, 0) << "OFF points keep zero residuals";
  EXPECT_GT(r.MaxPlane, 0.3);
  EXPECT_NEAR(std::fabs(r.FaceResiduals[3].Plane), r.MaxPlane, 1e-12);
  EXPECT_GT(r.RmsPlane, 0);
  EXPECT_LT(r.RmsPlane, r.MaxPlane);
}

TEST_F(FlangeFitTest, TheAxisPointsAwayFromOrTowardsTheOrientationPointByLevel) {
  struct Case {
    int face, orientation;
    bool towards;
  } cases[] = {{1, 2, false}, {1, 3, false}, {2, 1, true}, {2, 3, false}, {3, 1, true}, {3, 2, true}};
  for (const Case& k : cases) {
    TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
    in.OrientationPoint.Z = 7;  // above the face
    in.FacePattern = k.face, in.OrientationPattern = k.orientation;
    const TFlangeFitResult r = FitFlange(in);
    ASSERT_TRUE(r.ResultValid);
    // The orientation point is at Z = 7, so a positive TP − OE means the axis runs towards it.
    const long double z = r.TPPoint.Z - r.OEPoint.Z;
    EXPECT_EQ(z > 0, k.towards) << k.face << "/" << k.orientation;
  }
}

TEST_F(FlangeFitTest, AxisPointsByFaceLevelAndOffsets) {
  struct Case {
    int face;
    double tp, oe, f2;  // heights on an axis up through a face at 0
  } cases[] = {{1, 0, -100, -2}, {2, 2, -98, 0}, {3, 30, -70, 28}};
  for (const Case& k : cases) {
    TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
    in.FacePattern = k.face;
    // The orientation level and side are chosen by the towards/away rule above so that every row's
    // axis points up.
    in.OrientationPattern = k.face == 3 ? 1 : 3;
    in.OrientationPoint.Z = k.face == 3 ? 5 : -5;
    const TFlangeFitResult r = FitFlange(in);
    ASSERT_TRUE(r.ResultValid);
    EXPECT_NEAR(r.TPPoint.Z, k.tp, kTol) << k.face;
    EXPECT_NEAR(r.OEPoint.Z, k.oe, kTol);
    EXPECT_NEAR(r.F2Point.Z, k.f2, kTol);
    EXPECT_NEAR(r.R, 100, 1e-9);
  }
  TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
  // The radial offset shrinks R from 100 to 98.5. The plane offset moves TP and the centre 4 along
  // the axis.
  in.RadialOffset = 1.5, in.PlaneOffset = 4;
  const TFlangeFitResult r = FitFlange(in);
  EXPECT_NEAR(r.R, 98.5, 1e-9);
  EXPECT_NEAR(r.TPPoint.Z, 4, kTol);
  EXPECT_NEAR(r.Centre.Z, 4, kTol);
}

TEST_F(FlangeFitTest, MirroredFlangeLiesAcrossTheGapLookingBack) {
  TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
  // With a mirror and a gap of 3, TP moves to the far side of the gap and the normal turns to look
  // back down the axis.
  in.Mirror = true, in.Gap = 3;
  const TFlangeFitResult r = FitFlange(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(r.TPPoint.Z, 3, kTol);
  EXPECT_NEAR(r.OEPoint.Z, 103, kTol) << "OE lies the end thickness beyond the new TP";
  EXPECT_NEAR(r.F2Point.Z, -2, kTol) << "F2 stays on the measured flange";
  EXPECT_NEAR(static_cast<double>(r.Normal.Z), -1, 1e-12);
  in.Gap = 0;
  // With no gap, the mirrored TP lands on the measured face and OE lies 100 beyond it.
  const TFlangeFitResult r0 = FitFlange(in);
  EXPECT_NEAR(r0.TPPoint.Z, 0, kTol);
  EXPECT_NEAR(r0.OEPoint.Z, 100, kTol);
}

// ---- Bearings and deflections ---------------------------------------------------

namespace {
// OE at the origin, TP one unit along bearing hz and elevation v (degrees).
TAxisDeflections Axis(double hz, double v, std::optional<long double> designHz = {},
                      std::optional<long double> designV = {}, TBearingMode mode = TBearingMode::Auto) {
  const long double h = hz * kDeg, e = v * kDeg;
  // x = sin(h)·cos(e) and y = cos(h)·cos(e) put bearing 0 on +y, increasing towards +x. OE is left
  // at its default.
  TPktXYZ tp = ToPoint({std::sin(h) * std::cos(e), std::cos(h) * std::cos(e), std::sin(e)}), oe;
  // Design angles are converted to radians only when given, so an absent design stays absent.
  if (designHz) *designHz *= kDeg;
  if (designV) *designV *= kDeg;
  return AxisDeflections(tp, oe, designHz, designV, mode, 200);
}
}  // namespace

TEST_F(FlangeFitTest, DesignBearingsProposedFromTheAxis) {
  // An elevation of 30 is under 45, so a level design and horizontal mode are proposed, and the
  // whole 30 becomes vertical deflection.
  TAxisDeflections a = Axis(10, 30);
  EXPECT_EQ(a.DesignVBrg, 0);
  EXPECT_TRUE(a.HorizontalMode);
  EXPECT_NEAR(Deg(a.VDefl), 30, 1e-9);
  EXPECT_NEAR(static_cast<double>(a.VDeflDl), 100, 1e-9);
  // Above 45 the design is vertical (90). In this mode the horizontal design and deflection stay
  // 0.
  a = Axis(10, 60);
  EXPECT_NEAR(Deg(a.DesignVBrg), 90, 1e-12);
  EXPECT_FALSE(a.HorizontalMode);
  EXPECT_EQ(a.DesignHzBrg, 0);
  EXPECT_EQ(a.HzDefl, 0);
  EXPECT_EQ(AxisDeflections(ToPoint({0, 1, 1}), {}, {}, {}, TBearingMode::Auto, 200).DesignVBrg, 0)
      << "exactly 45 degrees proposes no tilt";
  EXPECT_NEAR(Deg(Axis(10, -60).DesignVBrg), -90, 1e-12);
  // Bearing 359 proposes design 0 and a deflection of −1, not 359.
  a = Axis(359, 0);
  EXPECT_EQ(a.DesignHzBrg, 0);
  EXPECT_NEAR(Deg(a.HzDefl2D), -1, 1e-9);
  EXPECT_NEAR(Deg(a.HzDefl), -1, 1e-9);
  // 136 lies 44 from 180 and 46 from 90, so 180 is proposed, consistent with rounding to the
  // nearest quarter turn.
  EXPECT_NEAR(Deg(Axis(136, 0).DesignHzBrg), 180, 1e-12);
  // The deflection is wrapped to a half turn either side: 1 − 270 = −269 becomes 91, and 271 − 0
  // becomes −89.
  EXPECT_NEAR(Deg(Axis(1, 0, 270.0L).HzDefl2D), 91, 1e-9);
  EXPECT_NEAR(Deg(Axis(271, 0, 0.0L).HzDefl2D), -89, 1e-9);
}

TEST_F(FlangeFitTest, HorizontalAndVerticalAxesAndForcedModes) {
  // An axis due east is 90 off the north design. The expected value 9999 is what the Dl fields
  // give at a 90° deflection.
  TAxisDeflections a = Axis(90, 0);
  EXPECT_NEAR(Deg(a.NDefl), 90, 1e-12);
  EXPECT_NEAR(Deg(a.EDefl), 90, 1e-12);
  EXPECT_EQ(a.NDeflDl, 9999);
  EXPECT_EQ(a.EDeflDl, 9999);
  // Forcing vertical mode on a horizontal axis is still valid and drops the horizontal values.
  a = Axis(90, 0, {}, {}, TBearingMode::Vertical);
  EXPECT_TRUE(a.Valid);
  EXPECT_EQ(a.HzDefl, 0);
  EXPECT_EQ(a.DesignHzBrg, 0);
  // A vertical axis: no horizontal bearing.
  a = AxisDeflections(ToPoint({0, 0, 1}), ToPoint({0, 0, 0}), {}, {}, TBearingMode::Auto, 200);
  EXPECT_EQ(a.HzAngle, -1);
  EXPECT_FALSE(a.HorizontalMode);
  EXPECT_TRUE(a.Valid);
  // Forced horizontal with a design straight up, or a vertical axis: no
  // direction for the deflection, so no valid result and no NaN.
  a = Axis(10, 80, {}, 90.0L, TBearingMode::Horizontal);
  EXPECT_FALSE(a.Valid);
  EXPECT_FALSE(std::isnan(a.HzDefl));
  a = AxisDeflections(ToPoint({0, 0, 1}), ToPoint({0, 0, 0}), {}, 0.0L, TBearingMode::Horizontal, 200);
  EXPECT_FALSE(a.Valid);
  // FitFlange takes over the invalid forced-horizontal outcome on a vertical axis and reports no
  // valid result.
  TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
  in.Mode = TBearingMode::Horizontal;
  in.BoltPoints.push_back(Pt("B", {0, 125, -2}));
  EXPECT_FALSE(FitFlange(in).ResultValid);
}

// ---- Bolt pattern -------------------------------------------------------------------

TEST_F(FlangeFitTest, BoltsOnTheirNominalPlacesNeedNoCorrection) {
  // With square 2 the nominal places are 22.5 + 45k, and the bolt step is 360 / 8 = 45.
  TFlangeFitInput in = VerticalWithBolts({22.5, 67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5}, 8, 2);
  const TFlangeFitResult r = FitFlange(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_NEAR(Deg(r.BoltStep), 45, 1e-12);
  for (const TBoltResult& b : r.BoltResults) {
    EXPECT_NEAR(Deg(b.Correction), 0, 1e-9);
    EXPECT_NEAR(b.Radius, 125, 1e-9);
  }
  EXPECT_NEAR(Deg(r.MeanBHCorr), 0, 1e-9);
  EXPECT_NEAR(r.MeanBoltRadius, 125, 1e-9);
  EXPECT_NEAR(r.CentreDiffProjected, 0, 1e-9);
  // The marks stand on the measured bearings (on the face radius), numbered
  // towards lower bearings.
  ASSERT_EQ(r.BoltPointsOut.size(), 8u);
  // Marks are named F<flange number>_<index>_BLT.
  EXPECT_EQ(r.BoltPointsOut[0].No, "F12_0_BLT");
  EXPECT_EQ(r.BoltPointsOut[7].No, "F12_7_BLT");
  for (int k = 0; k < 8; ++k) {
    const TPktXYZ& m = r.BoltPointsOut[k];
    const double bearing = std::fmod(Deg(std::atan2(-m.X, m.Y)) + 360, 360);
    // Mark k lies at 337.5 − 45k: k = 0 gives 337.5 and k = 7 gives 22.5.
    EXPECT_NEAR(bearing, std::fmod(360 - 22.5 - 45 * k + 720, 360), 1e-9) << k;
    // Marks use the face radius of 100 and the depth of −2, not the bolt radius of 125.
    EXPECT_NEAR(std::hypot(m.X, m.Y), 100, 1e-9);
    EXPECT_NEAR(m.Z, -2, 1e-9);
  }
}

TEST_F(FlangeFitTest, BoltCorrectionsOfTurnedPatterns) {
  // With square 1 the nominal places are 45k. The correction is nominal minus measured: 0 − 10 =
  // −10 for each bolt.
  TFlangeFitInput in = VerticalWithBolts({10, 55, 100, 145, 190, 235, 280, 325}, 8, 1);
  TFlangeFitResult r = FitFlange(in);
  for (const TBoltResult& b : r.BoltResults) EXPECT_NEAR(Deg(b.Correction), -10, 1e-9);
  EXPECT_NEAR(Deg(r.MeanBHCorr), -10, 1e-9);
  in = VerticalWithBolts({24.5, 69.5, 114.5, 159.5, 204.5, 249.5, 294.5, 339.5}, 8, 2);
  r = FitFlange(in);
  EXPECT_NEAR(Deg(r.MeanBHCorr), -2, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.OPCRCorr), static_cast<double>(-2 * kDeg * 125), 1e-9);
  // Marks follow the mean correction: back on the measured bolts.
  const TPktXYZ& m = r.BoltPointsOut[7];
  EXPECT_NEAR(std::fmod(Deg(std::atan2(-m.X, m.Y)) + 360, 360), 24.5, 1e-9);
  // Across north: a bolt at 359 beside a first bolt at 1.
  in = VerticalWithBolts({1, 359}, 12, 1);
  r = FitFlange(in);
  EXPECT_NEAR(Deg(r.BoltResults[1].Nominal), 0, 1e-9);
  EXPECT_NEAR(Deg(r.BoltResults[1].Correction), 1, 1e-9);
  EXPECT_EQ(r.CentreDiffProjected, 0) << "two bolts fit no bolt circle";
}

TEST_F(FlangeFitTest, MeanCorrectionDoesNotDependOnWhichBoltIsListedFirst) {
  std::vector<double> from359{359}, from29;
  // from359 holds 359, 29, 59, …, 329, each 1 short of a multiple of 30. from29 is the same set
  // rotated by one.
  for (int k = 1; k < 12; ++k) from359.push_back(k * 30 - 1);
  from29.assign(from359.begin() + 1, from359.end());
  from29.push_back(359);
  TFlangeFitInput a = VerticalWithBolts({}, 12, 1), b = a;
  // Each point is built by a one-bolt VerticalWithBolts call so it uses the same bearing mapping
  // as everywhere else.
  for (double x : from359) a.BoltPoints.push_back(VerticalWithBolts({x}, 12, 1).BoltPoints[0]);
  for (double x : from29) b.BoltPoints.push_back(VerticalWithBolts({x}, 12, 1).BoltPoints[0]);
  const TFlangeFitResult ra = FitFlange(a), rb = FitFlange(b);
  EXPECT_NEAR(Deg(ra.MeanBHCorr), 1, 1e-9);
  EXPECT_NEAR(Deg(rb.MeanBHCorr), 1, 1e-9);
  EXPECT_NEAR(Deg(ra.BoltResults[0].Correction), 1, 1e-9);
}

TEST_F(FlangeFitTest, FlangesWithoutBoltsOrWithOffBolts) {
  // A bolt count of 0 disables the bolt pattern even though bolt points are supplied.
  TFlangeFitInput in = VerticalWithBolts({22.5, 67.5}, 0, 2);
  TFlangeFitResult r = FitFlange(in);
  ASSERT_TRUE(r.ResultValid);
  EXPECT_EQ(r.MeanBoltRadius, 0);
  EXPECT_TRUE(r.BoltPointsOut.empty());
  in = VerticalWithBolts({22.5, 67.5, 112.5}, 8, 2);
  // An unselected bolt keeps a zero bearing and is left out of BoltsOn.
  in.BoltPoints[0].Selected = false;
  r = FitFlange(in);
  EXPECT_EQ(r.BoltResults[0].Bearing, 0);
  EXPECT_NEAR(Deg(r.BoltResults[1].Bearing), 67.5, 1e-9);
  EXPECT_EQ(r.BoltsOn, 2);
}

TEST_F(FlangeFitTest, OldBoltRotationMethodChangesOnlyHorizontalFlanges) {
  // A horizontal flange tilted across its design plane, so the two references differ.
  TVec3 u;
  // The axis lies mostly along x with a slight rise, so Auto mode picks horizontal.
  Unit({1, 0.2, 0.15}, u);
  TFlangeFitInput in = Flange({0, 0, 0}, u);
  TVec3 e1, e2;
  Basis(u, e1, e2);
  for (int k = 0; k < 8; ++k)
    in.BoltPoints.push_back(Pt("B", -2 * u + 125 * std::cos(k * kPi / 4 + 0.1) * e1 + 125 * std::sin(k * kPi / 4 + 0.1) * e2));
  TFlangeFitResult fresh = FitFlange(in);
  in.OldBoltRotationMethod = true;
  TFlangeFitResult old = FitFlange(in);
  ASSERT_TRUE(fresh.ResultValid && old.ResultValid);
  EXPECT_TRUE(fresh.Axis.HorizontalMode);
  EXPECT_GT(std::fabs(fresh.MeanBHCorr - old.MeanBHCorr), 1e-6);
  TFlangeFitInput v = VerticalWithBolts({20, 65, 110}, 8, 2);
  const long double a = FitFlange(v).MeanBHCorr;
  v.OldBoltRotationMethod = true;
  // On a vertical flange the old method gives an exactly equal mean.
  EXPECT_EQ(FitFlange(v).MeanBHCorr, a);
}

// ---- Mirrored flange -------------------------------------------------------------

TEST_F(FlangeFitTest, MirrorAndMirrorBack) {
  TVec3 u;
  Unit({0.3, -0.8, 0.2}, u);
  TFlangeFitInput in = Flange({100, 200, 50}, u);
  // The measured fit has no bolts; the partner's eight marks come from m.NoBolt below.
  in.Dims.NoBolt = 0;
  const TFlangeFitResult measured = FitFlange(in);
  in.Mirror = true, in.Gap = 3;
  const TFlangeFitResult mirrored = FitFlange(in);
  ASSERT_TRUE(measured.ResultValid && mirrored.ResultValid);
  TFlange m;
  // DiaRF 200 is twice the face radius. ThcRF 2 matches F2 sitting 2 behind TP.
  m.No = "12M", m.TP = mirrored.TPPoint, m.BP = mirrored.OEPoint, m.Gap = 3, m.DiaRF = 200, m.ThcRF = 2;
  m.DesignedHzBrg = mirrored.Axis.DesignHzBrg, m.DesignedVBrg = mirrored.Axis.DesignVBrg;
  m.ShowHzVDefl = mirrored.Axis.HorizontalMode, m.NoBolt = 8, m.BoltSquare = 2;
  TFlange back;
  // Mirroring the mirrored flange back must land TP and BP on the measured TP and OE.
  ASSERT_TRUE(MirrorPartner(m, mirrored.R, false, back));
  EXPECT_NEAR(Dist(Of(back.TP), Of(measured.TPPoint)), 0, 1e-9);
  EXPECT_NEAR(Dist(Of(back.BP), Of(measured.OEPoint)), 0, 1e-9);
  ASSERT_EQ(back.Bolts.size(), 8u);
  EXPECT_EQ(back.Bolts[0].No, "F12_0_BLT");
  const TVec3 f2 = Of(measured.F2Point);
  for (const TPktXYZ& b : back.Bolts) {
    // Every returned mark lies in the plane through F2 square to the axis, at the face radius from
    // F2.
    EXPECT_NEAR(Dot(Of(b) - f2, measured.Axis.AxisDir), 0, 1e-9) << "marks in the plane of F2";
    EXPECT_NEAR(Dist(Of(b), f2), measured.R, 1e-9);
  }
  // A point on the axis d beyond C, away from A, goes to C - (d - Offset) (C - A)/|C - A|.
  TMirrorFlange t;
  t.Offset = 3;
  t.CentrePoint = ToPoint({0, 0, 0});
  t.AxisPoint = ToPoint({0, 0, -10});
  TPktXYZ out;
  t.TransformPoint(ToPoint({0, 0, 7}), out);
  // Here C = 0 and A = (0,0,−10), so the direction is +z. A point at 7 goes to 0 − (7 − 3) = −4.
  EXPECT_NEAR(out.Z, -(7 - 3), kTol);
}

// ---- Checks -------------------------------------------------------------------------

namespace {
struct CheckScene {
  TFlangeFitResult fit;
  TLstPkt points;
  TLstFlange flanges;
  // Input stores pointers to the scene's members, so the scene must outlive the input it returns.
  TFlangeCheckInput Input(const TCatalogueDimensions& d) { return {&fit, d, &points, &flanges}; }
};
}  // namespace

TEST_F(FlangeFitTest, HardChecksStopAndNameWhatIsMissing) {
  CheckScene s;
  s.fit = FitFlange(VerticalWithBolts({22.5, 67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5}, 8, 2));
  std::vector<std::string> memo;
  std::string tp = " f12 ", oe = "b12";
  // Without a point list or flange list the check fails before any dialog.
  EXPECT_FALSE(CheckFlangeFit({&s.fit, Dims(), nullptr, nullptr}, tp, oe, true, memo));
  EXPECT_TRUE(msgs.ui.shown.empty()) << "without a point window nothing is shown";
  // Names come back trimmed and upper-cased: " f12 " becomes "F12".
  EXPECT_TRUE(CheckFlangeFit(s.Input(Dims()), tp, oe, true, memo));
  EXPECT_EQ(tp, "F12");
  EXPECT_EQ(oe, "B12");
  EXPECT_TRUE(memo.empty());
  tp = "";
  EXPECT_FALSE(CheckFlangeFit(s.Input(Dims()), tp, oe, true, memo));
  // Each call starts the memo afresh, as the single-line expectations after repeated calls show.
  EXPECT_EQ(memo, std::vector<std::string>{"Type TP Number first."});
  EXPECT_TRUE(msgs.ui.Saw("Type TP Number first."));
  tp = "F12", oe = " ";
  // Only the memo is checked when the call is not interactive.
  EXPECT_FALSE(CheckFlangeFit(s.Input(Dims()), tp, oe, false, memo));
  EXPECT_EQ(memo, std::vector<std::string>{"Type OP Number first."});
  s.fit.ResultValid = false;
  EXPECT_FALSE(CheckFlangeFit(s.Input(Dims()), tp, oe, false, memo));
  EXPECT_EQ(memo, std::vector<std::string>{"Flange fit not possible."});
}

TEST_F(FlangeFitTest, ExistingAndMirroredObjectsAreAsked) {
  CheckScene s;
  s.fit = FitFlange(VerticalWithBolts({22.5, 67.5, 112.5, 157.5, 202.5, 247.5, 292.5, 337.5}, 8, 2));
  std::vector<std::string> memo;
  std::string tp = "F12", oe = "B12";
  s.points.push_back(Pt("F12M", {0, 0, 0}));
  // The queued No answers the replace question, so the check fails and writes no memo line.
  msgs.ui.answers = {mrNo};
  EXPECT_FALSE(CheckFlangeFit(s.Input(Dims()), tp, oe, true, memo));
  EXPECT_TRUE(msgs.ui.Saw("Mirrored (opposite) flange or points already exists. Replace it?"));
  EXPECT_TRUE(memo.empty());
  s.points.clear();
  TFlange f;
  f.TP.No = "F12";
  s.flanges.push_back(f);
  tp = "F12M", oe = "B12M";
  msgs.ui.Clear();
  msgs.ui.answers = {mrYes};
  // An existing F12 counts as the partner of F12M; answering Yes lets the check pass with a memo
  // note.
  EXPECT_TRUE(CheckFlangeFit(s.Input(Dims()), tp, oe, true, memo));
  EXPECT_EQ(memo, std::vector<std::string>{"Mirrored (opposit) flange or points already exists."});
  tp = "F12", oe = "B12";
  // Not interactive, an existing flange of the same name only adds a memo line and passes.
  EXPECT_TRUE(CheckFlangeFit(s.Input(Dims()), tp, oe, false, memo));
  EXPECT_EQ(memo, std::vector<std::string>{"Flange or points already exists."});
}

TEST_F(FlangeFitTest, AQuietCheckWritesEveryWarningInOrder) {
  CheckScene s;
  // Level-2 face 6 larger than the catalogue's diameter, bolts off their
  // circle, too many, two close together, a typed Hz design on a vertical flange.
  TFlangeFitInput in = VerticalWithBolts({10.0, 11.5, 100, 190, 280}, 4, 1);
  in.FacePattern = 2, in.OrientationPattern = 1;
  in.OrientationPoint.Z = 5;
  in.Dims.Dia = 194;
  // Scaling X moves the bolt at bearing 100 radially outward, off the bolt circle.
  in.BoltPoints[2].X *= 1.1;
  in.DesignHzDeg = 5;
  in.Dims.Thc = 36;  // measured thickness 6 over the design
  in.Dims.PCD = 240;
  s.fit = FitFlange(in);
  ASSERT_TRUE(s.fit.ResultValid);
  // 3 rad is under π, which triggers the spread warning.
  s.fit.BearingSpread = 3;  // below half a turn
  s.fit.CentreDiffProjected = 2.5;
  std::vector<std::string> memo;
  std::string tp = "F12", oe = "B12";
  // Not interactive, every warning goes to the memo in a fixed order and no dialog is shown.
  EXPECT_TRUE(CheckFlangeFit(s.Input(in.Dims), tp, oe, false, memo));
  const std::vector<std::string> expected{
      "Difference between calculated and design diameter: 6.0 mm",
      "Difference between calculated and design PCD: " + FloatToStrPrec(std::fabs(2 * s.fit.MeanBoltRadius - 240)) +
          " mm",
      "Difference between calculated and design thickness: 6.0 mm",
      "Bearing spread is smaller than 180\u00b0",
      "Bolt's corrections seems to be large",
      "To many bolts.",
      "Bolts are very close to each other.",
      "Difference between circle centers on bolts and on face: 2.5 mm",
      "Design Hz Bearing for vertical flanges is usually 0.",
  };
  EXPECT_EQ(memo, expected);
  EXPECT_TRUE(msgs.ui.shown.empty());
  // Interactive: the memo lines are written, then one question; No stops.
  msgs.ui.answers = {mrNo};
  // Interactive, the memo ends with three lines and one combined question is shown; No makes the
  // check fail.
  EXPECT_FALSE(CheckFlangeFit(s.Input(in.Dims), tp, oe, true, memo));
  EXPECT_EQ(memo.size(), 3u);
  const std::vector<std::string> asked{"Large difference between design and calculated flange's parameters\rContinue?"};
  EXPECT_EQ(msgs.ui.Texts(), asked);
}

TEST_F(FlangeFitTest, CloseBoltsAreComparedWithoutWrapAndNoBoltsSkipBoltChecks) {
  CheckScene s;
  // The bolts are 1° apart across north, yet no closeness warning appears because bearings are
  // compared without wrapping.
  s.fit = FitFlange(VerticalWithBolts({0.5, 359.5}, 8, 1));
  std::vector<std::string> memo;
  std::string tp = "F12", oe = "B12";
  CheckFlangeFit(s.Input(Dims()), tp, oe, false, memo);
  EXPECT_EQ(std::count(memo.begin(), memo.end(), "Bolts are very close to each other."), 0);
  TFlangeFitInput in = VerticalWithBolts({22.5, 67.5}, 0, 2);
  s.fit = FitFlange(in);
  s.fit.CentreDiffProjected = 5;
  // With no bolts, the PCD and centre-difference checks are skipped even with a wild PCD and a 5
  // mm centre offset.
  TCatalogueDimensions d = Dims(0);
  d.PCD = 9999;
  CheckFlangeFit(s.Input(d), tp, oe, false, memo);
  for (const std::string& line : memo) {
    EXPECT_EQ(line.find("PCD"), std::string::npos) << line;
    EXPECT_EQ(line.find("circle centers"), std::string::npos) << line;
  }
}

TEST_F(FlangeFitTest, AFaceWithoutALevelForItsOrientationIsNotFitted) {
  TFlangeFitInput in = Flange({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(FitFlange(in).ResultValid);
  // Levels 0, −1 or 4, or a face and orientation on the same level, give no valid fit and no
  // warning.
  for (auto [face, orientation] : {std::pair{1, 0}, {0, 2}, {-1, 2}, {2, 2}, {4, 1}}) {
    in.FacePattern = face, in.OrientationPattern = orientation;
    const TFlangeFitResult r = FitFlange(in);
    EXPECT_FALSE(r.ResultValid) << face << " " << orientation;
    EXPECT_TRUE(r.Warning.empty());
  }
}

namespace {
class TUnmoved : public TTransFlange {
 public:
  // The identity transform lets TransformFlange recompute the stored values without moving any
  // point.
  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) override { R = P; }
};
}  // namespace

TEST_F(FlangeFitTest, AStoredFlangeKeepsItsHorizontalDeflectionWhenMovedNowhere) {
  // Axes more than a quarter turn off a typed design bearing, on either side:
  // the deflection a fit stores must survive a motion that moves nothing.
  for (auto [hz, design] : {std::pair{1.0, 270.0L}, {269.0, 0.0L}, {91.0, 300.0L}, {271.0, 0.0L}, {359.0, 0.0L}}) {
    SCOPED_TRACE(testing::Message() << "axis " << hz << " design " << static_cast<double>(design));
    // A horizontal axis at bearing hz, built with the same sin/cos mapping as Axis.
    TFlangeFitInput in = Flange({0, 0, 0}, {std::sin(hz * kDeg), std::cos(hz * kDeg), 0});
    in.DesignHzDeg = design, in.DesignVDeg = 0;
    const TFlangeFitResult r = FitFlange(in);
    ASSERT_TRUE(r.ResultValid);
    TUnmoved t;
    // The stored flange's face centre is the fitted centre, which TransformFlange needs along with
    // TP and BP.
    t.Flange.TP = r.TPPoint, t.Flange.BP = r.OEPoint, t.Flange.SrFace = ToPoint(r.Centre);
    t.Flange.DesignedHzBrg = r.Axis.DesignHzBrg, t.Flange.DesignedVBrg = r.Axis.DesignVBrg;
    t.Flange.DiaRF = 200;
    ASSERT_TRUE(t.TransformFlange());
    EXPECT_NEAR(Deg(t.Flange.HzDefl), Deg(r.Axis.HzDefl), 1e-6);
    EXPECT_EQ(r.Axis.HzDefl > 0, Deg(r.Axis.HzDefl2D) > 0) << "the deflection takes the sign of the 2D one";
  }
}

TEST_F(FlangeFitTest, APatternTurnedByAboutHalfAStepIsNotSplitInTheMean) {
  // Eight bolts on a one bolt square layout fitted as a two bolt square: each
  // lies about half a step from its nominal place, alternately just short of
  // and just past it.
  const std::vector<double> bearings{0.1, 44.9, 90.1, 134.9, 180.1, 224.9, 270.1, 314.9};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "listed backwards" : "listed forwards");
    TFlangeFitInput in = VerticalWithBolts({}, 8, 2);
    for (size_t k = 0; k < bearings.size(); ++k)
      in.BoltPoints.push_back(
          VerticalWithBolts({bearings[reversed ? bearings.size() - 1 - k : k]}, 8, 2).BoltPoints[0]);
    const TFlangeFitResult r = FitFlange(in);
    ASSERT_TRUE(r.ResultValid);
    const double mean = Deg(r.MeanBHCorr);
    // The mean is about half a step, 22.5, and each bolt differs from it by only 0.1, so one
    // rotation covers all bolts.
    EXPECT_NEAR(std::fabs(mean), 22.5, 1e-9);
    for (const TBoltResult& b : r.BoltResults) {
      EXPECT_NEAR(std::fabs(Deg(b.Correction) - mean), 0.1, 1e-9) << "one rotation for all bolts";
      EXPECT_NEAR(std::remainder(Deg(b.Nominal) - 22.5, 45), 0, 1e-9) << "a nominal place of the pattern";
    }
    // The marks stand on the bolts (a whole step of numbering either way).
    for (const TPktXYZ& m : r.BoltPointsOut) {
      const double bearing = std::fmod(Deg(std::atan2(-m.X, m.Y)) + 360, 360);
      // Nominal places 22.5 + 45k moved by ±22.5 fall on multiples of 45, where the bolts
      // themselves lie within 0.1.
      EXPECT_NEAR(std::remainder(bearing, 45), 0, 1e-9);
    }
  }
}
