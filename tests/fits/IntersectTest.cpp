/*
 * Checks the 3D line-intersection helpers and the point-number proposal. IntersectLines3D writes
 * its result only into the coordinates of an output point and returns a deflection.
 * IntersectTwoLines wraps that result in a TLineIntersection with optional angles per coordinate
 * plane. The label and report formatters read the global MngOb.CurrentSubJob.Precision, so the
 * test that uses them sets it and puts it back to 0. ProposePointNumber reads a point list and a
 * letter and returns the next number as text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIntersect.h"
#include "UMeasure.h"
#include "UObiekty.h"

namespace {

// Only the number and coordinates are set; every other field keeps its TPktXYZ default.
TPktXYZ Pt(double x, double y, double z, const std::string& no = "") {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z;
  return p;
}

}  // namespace

// The X axis and a line parallel to Y at z = 1 are one unit apart. The closest points are (0,0,0)
// and (0,0,1), so the result is their midpoint (0,0,0.5) and the deflection is half the gap, 0.5.
// The number, code and selection set beforehand must survive, because only X, Y and Z are written.
TEST(IntersectLines3D, SkewLinesGiveTheMidpointOfTheCommonPerpendicular) {
  TPktXYZ p = Pt(9, 9, 9, "KEEP");
  p.Code = "C", p.Selected = true;
  double defl = -1;
  ASSERT_TRUE(IntersectLines3D(Pt(0, 0, 0), Pt(1, 0, 0), Pt(0, 1, 1), Pt(0, 2, 1), p, defl));
  EXPECT_NEAR(p.X, 0, 1e-12);
  EXPECT_NEAR(p.Y, 0, 1e-12);
  EXPECT_NEAR(p.Z, 0.5, 1e-12);
  EXPECT_NEAR(defl, 0.5, 1e-12);
  EXPECT_EQ(p.No, "KEEP");
  EXPECT_EQ(p.Code, "C");
  EXPECT_TRUE(p.Selected);
}

TEST(IntersectLines3D, MeetingLinesBeyondTheirSegments) {
  TPktXYZ p;
  double defl;
  // Meet at (10, 20, 5), outside both given stretches.
  ASSERT_TRUE(IntersectLines3D(Pt(0, 0, 5), Pt(1, 2, 5), Pt(10, 0, 3), Pt(10, 1, 3.1), p, defl));
  EXPECT_NEAR(p.X, 10, 1e-9);
  EXPECT_NEAR(p.Y, 20, 1e-9);
  EXPECT_NEAR(p.Z, 5, 1e-9);
  EXPECT_NEAR(defl, 0, 1e-9);
  // Exchanging the points of one line changes nothing.
  TPktXYZ q;
  double defl2;
  ASSERT_TRUE(IntersectLines3D(Pt(1, 2, 5), Pt(0, 0, 5), Pt(10, 0, 3), Pt(10, 1, 3.1), q, defl2));
  EXPECT_NEAR(q.X, p.X, 1e-9);
  EXPECT_NEAR(q.Y, p.Y, 1e-9);
  EXPECT_NEAR(q.Z, p.Z, 1e-9);
}

// Each case must return false and reset the point's coordinates and the deflection to 0. The start
// values of 7 make that reset visible.
TEST(IntersectLines3D, NoIntersectionCases) {
  struct Case {
    const char* what;
    TPktXYZ a1, b1, a2, b2;
  } cases[] = {
      {"first line one spot", Pt(1, 1, 1), Pt(1, 1, 1), Pt(0, 0, 0), Pt(0, 1, 0)},
      {"second line one spot", Pt(0, 0, 0), Pt(0, 1, 0), Pt(2, 2, 2), Pt(2, 2, 2)},
      {"parallel", Pt(0, 0, 0), Pt(1, 1, 0), Pt(0, 5, 0), Pt(2, 7, 0)},
      {"same points reversed", Pt(0, 0, 0), Pt(3, 4, 5), Pt(3, 4, 5), Pt(0, 0, 0)},
  };
  for (const Case& c : cases) {
    TPktXYZ p = Pt(7, 7, 7);
    double defl = 7;
    EXPECT_FALSE(IntersectLines3D(c.a1, c.b1, c.a2, c.b2, p, defl)) << c.what;
    EXPECT_EQ(p.X, 0) << c.what;
    EXPECT_EQ(p.Z, 0) << c.what;
    EXPECT_EQ(defl, 0) << c.what;
  }
}

// Reversing the points of one line turns every angle into its supplement, so each pair sums to pi.
// The point and the deflection stay the same.
TEST(LineIntersection, AnglesAndTheirSupplements) {
  TLineIntersection r = IntersectTwoLines(Pt(0, 0, 0), Pt(1, 0, 0), Pt(0, 1, 1), Pt(0, 2, 1));
  ASSERT_TRUE(r.Valid);
  EXPECT_NEAR(*r.Angles.Space, M_PI / 2, 1e-12);
  EXPECT_NEAR(*r.Angles.XY, M_PI / 2, 1e-12);
  // Line 1 along X, line 2 along Y: no projection on YZ for line 1, none on XZ for line 2.
  EXPECT_FALSE(r.Angles.XZ.has_value());
  EXPECT_FALSE(r.Angles.YZ.has_value());

  TLineIntersection a = IntersectTwoLines(Pt(0, 0, 0), Pt(1, 1, 1), Pt(5, 0, 0), Pt(5, 2, 3));
  TLineIntersection b = IntersectTwoLines(Pt(1, 1, 1), Pt(0, 0, 0), Pt(5, 0, 0), Pt(5, 2, 3));
  ASSERT_TRUE(a.Valid && b.Valid);
  EXPECT_NEAR(*a.Angles.Space + *b.Angles.Space, M_PI, 1e-12);
  EXPECT_NEAR(*a.Angles.XY + *b.Angles.XY, M_PI, 1e-12);
  EXPECT_NEAR(*a.Angles.XZ + *b.Angles.XZ, M_PI, 1e-12);
  EXPECT_NEAR(*a.Angles.YZ + *b.Angles.YZ, M_PI, 1e-12);
  EXPECT_NEAR(a.Point.X, b.Point.X, 1e-12);
  EXPECT_NEAR(a.Deflection, b.Deflection, 1e-12);
}

// With Precision 3, coordinates and the deflection get three decimals while angles show four. A
// plane angle that is absent prints as "---", and a default (invalid) TLineIntersection gives an
// empty first label.
TEST(LineIntersection, LabelsAndReport) {
  MngOb.CurrentSubJob.Precision = 3;
  TLineIntersection r = IntersectTwoLines(Pt(0, 0, 0), Pt(1, 0, 0), Pt(0, 1, 1), Pt(0, 2, 1));
  auto labels = LineIntersectionLabels(r);
  EXPECT_EQ(labels[0], "X= 0.000  Y= 0.000 Z= 0.500");
  EXPECT_EQ(labels[1], "Deflection= 0.500");
  EXPECT_EQ(labels[2], "Angles       3D= 90.0000    XY= 90.0000");
  EXPECT_EQ(labels[3], "[deg]        XZ= ---    YZ= ---");
  EXPECT_EQ(LineIntersectionLabels(TLineIntersection())[0], "");

  TPktXYZ n = r.Point;
  n.No = "I01", n.Code = "INT";
  auto report = LineIntersectionReport(Pt(0, 0, 0, "1"), Pt(1, 0, 0, "2"), Pt(0, 1, 1, "3"), Pt(0, 2, 1, "4"), n, r);
  ASSERT_EQ(report.size(), 13u);
  EXPECT_EQ(report[0], "Line 1:");
  EXPECT_EQ(report[3], "Line 2:");
  std::string newLine;
  PointToText(n, newLine);
  EXPECT_EQ(report[8], newLine);
  EXPECT_EQ(report[9], "Deflection: 0.500");
  EXPECT_EQ(report[11], "Angles       3D: 90.0000    XY: 90.0000");
  // The precision is shared global state, so it is restored for later tests.
  MngOb.CurrentSubJob.Precision = 0;
}

// Numbers whose first letter matches, in either case, count, but only the last such point in the
// list decides: after I07 then I03 the proposal is I04. The digits that follow the letter, up to
// the first non-digit, are read and increased by one: "i5A" gives 5 and then I06. Results below 10
// are padded to two digits. No digits (as in "IA"), or no matching point, gives 01.
TEST(PointNumberProposal, LastPointWithTheLetterCounts) {
  // Builds a list of points at the origin that carry only the given numbers.
  auto list = [](std::initializer_list<const char*> numbers) {
    TLstPkt l;
    for (const char* n : numbers) l.push_back(Pt(0, 0, 0, n));
    return l;
  };
  struct Case {
    TLstPkt points;
    char letter;
    const char* expected;
  } cases[] = {
      {list({}), 'I', "I01"},
      {list({"1", "A7"}), 'I', "I01"},
      {list({"I07", "I03"}), 'I', "I04"},
      {list({"I9"}), 'I', "I10"},
      {list({"i5A", "X"}), 'I', "I06"},
      {list({"IA"}), 'I', "I01"},
      {list({"E1", "E2", "E3"}), 'E', "E04"},
      {list({"E12"}), 'E', "E13"},
      {list({"E99", "I3"}), 'E', "E100"},
      // Long digit runs saturate instead of overflowing.
      {list({"I123456789012345678901234567890"}), 'I', "I9223372036854775807"},
      {list({"I9223372036854775806"}), 'I', "I9223372036854775807"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposePointNumber(c.points, c.letter), c.expected);
}
