/*
 * Tests the circle fits FitCircle2D, FitCircle2DFixedRadius and FitCircle3D. Each returns success
 * and writes its results through reference arguments: centre, radius, per-point azimuths and
 * deviations, and for 3D the plane A, B, C, D. The cases cover exact and noisy circles, fixed
 * radii, and tilted and horizontal planes in 3D. They also cover failure on too few, collinear,
 * coincident or closely spaced points; there the 2D fits set the centre and radius to zero and
 * leave the azimuth array unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Dialogs.h"
#include "NumericTestUtil.h"
#include "SurveyMath.h"
#include "URotate.h"
#include "URownOkregu.h"
#include "TestSupport.h"

TEST(CircleFit, EightPointsOnACircle) {
  TLstPkt pts = CirclePoints(10, 20, 0, 100, 8);
  long double Xc, Yc, R;
  TArrayDbl azi, dev;
  ASSERT_TRUE(FitCircle2D(pts, Xc, Yc, R, azi, dev));
  EXPECT_NEAR(Xc, 10, 1e-11);
  EXPECT_NEAR(Yc, 20, 1e-11);
  EXPECT_NEAR(R, 100, 1e-11);
  ASSERT_EQ(azi.size(), 8u);
  ASSERT_EQ(dev.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(dev[i], 0, 1e-10);
    // 0 may come out just below a full turn.
    EXPECT_NEAR(std::remainder(azi[i] - i * M_PI / 4, 2 * M_PI), 0, 1e-12);
  }
}

TEST(CircleFit, ThreePointsGiveTheirCircumcircleInAnyTurn) {
  for (bool reversed : {false, true}) {
    TLstPkt pts = CirclePoints(-300, 4000, 0, 25, 3, 10, 100);
    // Swapping the first and third points reverses their order around the circle; the centre and
    // radius must stay the same.
    if (reversed) std::swap(pts[0], pts[2]);
    long double Xc, Yc, R;
    TArrayDbl azi, dev;
    ASSERT_TRUE(FitCircle2D(pts, Xc, Yc, R, azi, dev));
    EXPECT_NEAR(Xc, -300, 1e-10);
    EXPECT_NEAR(Yc, 4000, 1e-10);
    EXPECT_NEAR(R, 25, 1e-10);
    for (double d : dev) EXPECT_NEAR(d, 0, 1e-10);
  }
}

TEST(CircleFit, NoisyArcMatchesGeometricReference) {
  // Algebraic and geometric fits agree closely on an arc with small noise.
  std::mt19937 rng(11);
  // Each coordinate gets noise with a 0.05 standard deviation; the centre and radius must stay
  // within 0.2, and the mean deviation within 0.01.
  std::normal_distribution<double> noise(0, 0.05);
  TLstPkt pts = CirclePoints(5000, -2000, 0, 350, 30, 20, 4);
  for (auto& p : pts) p.X += noise(rng), p.Y += noise(rng);
  long double Xc, Yc, R;
  TArrayDbl azi, dev;
  ASSERT_TRUE(FitCircle2D(pts, Xc, Yc, R, azi, dev));
  EXPECT_NEAR(Xc, 5000, 0.2);
  EXPECT_NEAR(Yc, -2000, 0.2);
  EXPECT_NEAR(R, 350, 0.2);
  double s = 0;
  for (double d : dev) s += d;
  // The deviations of this fit average close to zero.
  EXPECT_NEAR(s / dev.size(), 0, 0.01);
}

TEST(CircleFit, FixedRadiusKeepsRadiusAndMeasuresAgainstIt) {
  TLstPkt pts = CirclePoints(1, 2, 0, 50, 6);
  long double Xc, Yc;
  TArrayDbl azi, dev;
  ASSERT_TRUE(FitCircle2DFixedRadius(pts, Xc, Yc, 50, azi, dev));
  EXPECT_NEAR(Xc, 1, 1e-10);
  EXPECT_NEAR(Yc, 2, 1e-10);
  for (double d : dev) EXPECT_NEAR(d, 0, 1e-10);
  // Points 50 from the centre, measured against a radius of 48, give deviations of 50 − 48 = 2,
  // with the centre unchanged.
  ASSERT_TRUE(FitCircle2DFixedRadius(pts, Xc, Yc, 48, azi, dev));
  EXPECT_NEAR(Xc, 1, 1e-9);
  for (double d : dev) EXPECT_NEAR(d, 2, 1e-9);
}

TEST(CircleFit, ShortSidesSkippedHalfKept) {
  // A side of exactly 0.5 keeps its triple; with all triples skipped the fit fails.
  TLstPkt pts = {Pt(0, 0, 0), Pt(0.5, 0, 0), Pt(0.5, 0.5, 0)};
  long double Xc, Yc, R;
  TArrayDbl azi, dev;
  // Sides of 0.5, 0.5 and about 0.707 form a right triangle; its circumradius is half the
  // hypotenuse, √0.125 ≈ 0.354.
  ASSERT_TRUE(FitCircle2D(pts, Xc, Yc, R, azi, dev));
  EXPECT_NEAR(R, std::sqrt(0.125), 1e-12);
  // The sides are 0.4 and about 0.36 twice, all below 0.5.
  TLstPkt tiny = {Pt(0, 0, 0), Pt(0.4, 0, 0), Pt(0.2, 0.3, 0)};
  EXPECT_FALSE(FitCircle2D(tiny, Xc, Yc, R, azi, dev));
}

TEST(CircleFit, DegenerateInputFailsWithZeroOutputs) {
  // The sentinel values show what a failed fit overwrites: the centre and radius become 0, while
  // the azimuth array keeps 42.
  TArrayDbl azi = {42}, dev = {42};
  long double Xc = 9, Yc = 9, R = 9;
  const TLstPkt cases[] = {
      {Pt(0, 0, 0), Pt(10, 0, 0)},                                 // too few
      {Pt(0, 0, 0), Pt(10, 0, 0), Pt(20, 0, 0), Pt(30, 0, 0)},     // one line
      {Pt(512000.25, 6012000.5, 0), Pt(512010.25, 6012003.5, 0), Pt(512020.25, 6012006.5, 0)},
      {Pt(7, 7, 0), Pt(7, 7, 0), Pt(7, 7, 0), Pt(7, 7, 0)},        // one spot
  };
  for (const auto& pts : cases) {
    EXPECT_FALSE(FitCircle2D(pts, Xc, Yc, R, azi, dev));
    EXPECT_EQ(Xc, 0);
    EXPECT_EQ(Yc, 0);
    EXPECT_EQ(R, 0);
    EXPECT_FALSE(FitCircle2DFixedRadius(pts, Xc, Yc, 5, azi, dev));
  }
  // No failing call, fixed radius included, touched the azimuth array.
  EXPECT_EQ(azi, TArrayDbl{42});
}

TEST(CircleFit, TiltedCircleInSpace) {
  // A circle of radius 75 turned out of the horizontal, centred far away.
  TLstPkt pts = CirclePoints(0, 0, 0, 75, 12, 5);
  TRotate rot;
  rot.SetRotation(0, 0, 0, 0.4L, -0.7L, 1.2L);
  for (auto& p : pts) {
    rot.RotatePoint(p.X, p.Y, p.Z, p.X, p.Y, p.Z);
    p.X += 512345, p.Y += 6012345, p.Z += 120;
  }
  double nx, ny, nz;
  // Turning the Z unit vector by the same rotation gives the true plane normal, which is compared
  // with (A, B, C) up to sign.
  rot.RotatePoint(0, 0, 1, nx, ny, nz);
  long double A, B, C, D, Xc, Yc, Zc, R;
  TArrayDbl azi, dev;
  ASSERT_TRUE(FitCircle3D(pts, A, B, C, D, Xc, Yc, Zc, R, azi, dev, false, false));
  EXPECT_NEAR(Xc, 512345, 1e-8);
  EXPECT_NEAR(Yc, 6012345, 1e-8);
  EXPECT_NEAR(Zc, 120, 1e-8);
  EXPECT_NEAR(R, 75, 1e-8);
  EXPECT_NEAR(std::fabs(A * nx + B * ny + C * nz), 1, 1e-12);
  // The fitted plane passes through the fitted centre.
  EXPECT_NEAR(A * Xc + B * Yc + C * Zc + D, 0, 1e-6);
  for (double d : dev) EXPECT_NEAR(d, 0, 1e-8);
  // Consecutive points are 30 degrees apart around the circle.
  for (int i = 1; i < 12; ++i)
    EXPECT_NEAR(std::fabs(std::remainder(azi[i] - azi[i - 1], 2 * M_PI)), M_PI / 6, 1e-9);
  // Fixed radius: deviations against the given one.
  ASSERT_TRUE(FitCircle3D(pts, A, B, C, D, Xc, Yc, Zc, R = 70, azi, dev, true, false));
  // With the fixed-radius flag set, R is an input: it is assigned 70 in the call and comes back
  // unchanged, and points at 75 show deviations of 5.
  EXPECT_EQ(R, 70);
  for (double d : dev) EXPECT_NEAR(d, 5, 1e-7);
}

TEST(CircleFit, HorizontalCircle3DMatches2DAndGivenNormalIsKept) {
  TLstPkt pts = CirclePoints(10, 20, 3, 100, 8);
  long double A, B, C, D, Xc, Yc, Zc, R;
  TArrayDbl azi, dev;
  ASSERT_TRUE(FitCircle3D(pts, A, B, C, D, Xc, Yc, Zc, R, azi, dev, false, false));
  EXPECT_NEAR(Xc, 10, 1e-10);
  EXPECT_NEAR(Yc, 20, 1e-10);
  EXPECT_NEAR(Zc, 3, 1e-10);
  EXPECT_NEAR(R, 100, 1e-10);
  // Azimuths count in the frame turned by 1 radian about Z and half a turn about Y.
  const double expect0 = M_PI - 1.0;
  EXPECT_NEAR(std::remainder(azi[0] - expect0, 2 * M_PI), 0, 1e-9);
  // With the last flag true, the given normal is kept as it stands, unnormalised, and only D is
  // computed.
  A = 0.1L, B = 0, C = 2;
  ASSERT_TRUE(FitCircle3D(pts, A, B, C, D, Xc, Yc, Zc, R, azi, dev, false, true));
  EXPECT_EQ(A, 0.1L);
  EXPECT_EQ(C, 2);
  EXPECT_NEAR(A * 10 + B * 20 + C * 3 + D, 0, 1e-12);  // through the centroid
}

TEST(CircleFit, Circle3DOnALineShowsMessage) {
  ScopedMessageUI msgs;
  // Four points on one line give no plane, and numbered message (1) is shown.
  TLstPkt pts = {Pt(0, 0, 0), Pt(1, 1, 1), Pt(2, 2, 2), Pt(3, 3, 3)};
  long double A, B, C, D, Xc, Yc, Zc, R;
  TArrayDbl azi, dev;
  EXPECT_FALSE(FitCircle3D(pts, A, B, C, D, Xc, Yc, Zc, R, azi, dev, false, false));
  EXPECT_TRUE(msgs.ui.Saw("ERROR - circle fit 3D (1)"));
  msgs.ui.Clear();
  // Two points fail without any message.
  EXPECT_FALSE(FitCircle3D({Pt(0, 0, 0), Pt(1, 0, 0)}, A, B, C, D, Xc, Yc, Zc, R, azi, dev, false, false));
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST(CircleFit, Circle3DKeepsThePlaneWhenTheCircleInItFails) {
  ScopedMessageUI msgs;
  // A plane at height 4, but every side of the triangle is too short for a circle.
  const TLstPkt pts = {Pt(0, 0, 4), Pt(0.4, 0, 4), Pt(0.2, 0.3, 4)};
  long double A, B, C, D, Xc, Yc, Zc, R;
  TArrayDbl azi, dev;
  EXPECT_FALSE(FitCircle3D(pts, A, B, C, D, Xc, Yc, Zc, R, azi, dev, false, false));
  EXPECT_TRUE(msgs.ui.shown.empty()) << "a failing circle inside the plane shows nothing";
  // The plane z = 4 is still returned: the normal is ±Z and D = −4C.
  EXPECT_NEAR(std::fabs(C), 1, 1e-15);
  EXPECT_NEAR(A, 0, 1e-15);
  EXPECT_NEAR(B, 0, 1e-15);
  EXPECT_NEAR(C * 4 + D, 0, 1e-15);
  EXPECT_EQ(Xc, 0);
  EXPECT_EQ(R, 0);
}
