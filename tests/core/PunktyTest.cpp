/*
 * Tests point lookups, list copying and sorting, and the text rows and reports for points,
 * circles, planes and flanges. The first two tests work on local lists only. The report tests set
 * sub-job precisions on the global MngOb first, because the printed decimals follow them. They
 * reset MngOb at the end so later tests start from defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreInit.h"
#include "PointMaker.h"
#include "UObiekty.h"
#include "UPunkty.h"

namespace {
// Collects the point numbers in list order, so a whole list can be checked with one comparison.
std::vector<std::string> Numbers(const TLstPkt& l) {
  std::vector<std::string> v;
  for (const auto& p : l) v.push_back(p.No);
  return v;
}
}  // namespace

TEST(Punkty, LookUpsAreExactAndFindMirroredNumbers) {
  TLstPkt pts = {Pt("A1"), Pt("12"), Pt("12M"), Pt("7"), Pt("12")};
  // Lookup is case-sensitive, and with "12" at both 1 and 4 the first index is returned.
  EXPECT_EQ(IndexOfPoint(pts, "a1"), -1);
  EXPECT_EQ(IndexOfPoint(pts, "12"), 1);
  EXPECT_EQ(IndexOfMirrorPoint(pts, "12"), 2);
  // Both directions match: "12" finds "12M", and "12m" finds "12" at index 1.
  EXPECT_EQ(IndexOfMirrorPoint(pts, "12m"), 1);
  EXPECT_EQ(IndexOfMirrorPoint(pts, "7"), -1);
  EXPECT_EQ(MirrorNumber("M"), "");
  TPointIndex index(pts);
  // The index must give the same result as the linear search for every case, including a missing
  // number and an empty one.
  for (const char* no : {"A1", "12", "12M", "7", "x", ""}) EXPECT_EQ(index.Find(no), IndexOfPoint(pts, no)) << no;

  TPktXYZ a = Pt("1", 1, 2, 3, "C"), b = a;
  b.Selected = true;
  // The Selected flag plays no part in SamePoint.
  EXPECT_TRUE(SamePoint(a, b));
  TLstFlange fl(2);
  fl[1].TP.No = "5M";
  EXPECT_EQ(IndexOfMirrorFlange(fl, "5"), 1);
  EXPECT_EQ(IndexOfFlange(fl, "5"), -1);
}

TEST(Punkty, CopiesAndSorts) {
  TLstPkt src = {Pt("1", 0, 0, 0, "A", true), Pt("2", 0, 0, 0, ""), Pt("3", 0, 0, 0, "A", true)};
  TLstPkt dst = {Pt("X")};
  // With both flags set, only the selected points 1 and 3 are added after the existing X, and
  // their Selected flag is kept.
  CopyPoints(src, dst, true, true);
  EXPECT_EQ(Numbers(dst), (std::vector<std::string>{"X", "1", "3"}));
  EXPECT_TRUE(dst[1].Selected);
  // The earlier contents are dropped, and only the point with an empty code is copied.
  CopyPointsWithCode(src, dst, "");
  EXPECT_EQ(Numbers(dst), (std::vector<std::string>{"2"}));
  AppendPoints(dst, dst);
  EXPECT_EQ(Numbers(dst), (std::vector<std::string>{"2", "2"}));

  TLstPkt s = {Pt("10"), Pt("2"), Pt("1")};
  // Mode 0 keeps the order, mode 1 sorts "1","10","2" as text, and mode 2 sorts "1","2","10" by
  // number.
  SortPoints(s, 0);
  EXPECT_EQ(Numbers(s), (std::vector<std::string>{"10", "2", "1"}));
  SortPoints(s, 1);
  EXPECT_EQ(Numbers(s), (std::vector<std::string>{"1", "10", "2"}));
  SortPoints(s, 2);
  EXPECT_EQ(Numbers(s), (std::vector<std::string>{"1", "2", "10"}));
}

TEST(Punkty, PointRowsAndReports) {
  InitCoreGlobals();
  MngOb.CurrentSubJob.Precision = 3;
  MngOb.CurrentSubJob.PrecisionDefl = 1;
  std::string s;
  PointTableHeader(s);
  EXPECT_EQ(s, "        No             X             Y             Z  Code");
  CoordsToText("101", "21", s, 1.5, -2, 1000.25);
  EXPECT_EQ(s, "       101         1.500        -2.000      1000.250    21");
  CoordsToText("ABCDEFGHIJKL", "CENTRE", s, 0, 0, 0);
  // A twelve-character number is not cut, so it widens the row.
  EXPECT_EQ(s, "ABCDEFGHIJKL         0.000         0.000         0.000  CENTRE");

  TCircle c;
  c.Name = "C1";
  c.X = 1, c.Y = 2, c.Z = 3, c.R = 0.5L, c.vZ = 1;
  CircleToText(c, s);
  EXPECT_EQ(s, "CIRCLE: C1\rCircle center: 1.000 2.000 3.000\rRadius: 0.500\r"
               "Vector normal to the plane:0.0000000 0.0000000 1.0000000\r");
  TPlane p;
  p.Name = "P";
  p.vX = 1;
  PlaneToText(p, s);
  EXPECT_EQ(s, "PLANE: P\rPoint on plane: 0.000 0.000 0.000\rVector normal to the plane: 1.0000000 0.0000000 0.0000000\r");
  MngOb = TMngOb();
}

TEST(Punkty, FlangeReport) {
  InitCoreGlobals();
  MngOb.CurrentSubJob.Precision = 1;
  MngOb.CurrentSubJob.PrecisionDefl = 1;
  TFlange f;
  ClearFlange(f);
  f.Name = "F1";
  f.No = "7";
  f.TP = Pt("1", 1, 2, 3, "21");
  f.BP = Pt("2", 4, 5, 6, "22");
  // π/2 prints as 90.0000, 0.001 rad prints as 0.0573, and π/180 prints as a 1.0 correction.
  f.DesignedHzBrg = std::acos(-1.0L) / 2;
  f.HzDefl = 0.001L;
  f.HzDeflDl = 0.25L;
  f.MeanBHCorr = std::acos(-1.0L) / 180;
  f.OPCRCorr = 1.25L;
  std::string s;
  FlangeToText(f, s);
  const std::string deg = "\xC2\xB0";
  EXPECT_EQ(s, "FLANGE: F1\rFlange number: 7\r"
               "TP:          1           1.0           2.0           3.0    21\r"
               "OE:          2           4.0           5.0           6.0    22\r\r"
               "                 Horizontal      Vertical\r"
               "     Design Brg     90.0000        0.0000\r"
               "      Defl. [" + deg + "]      0.0573        0.0000\r"
               "   Defl. AFF mm         0.3           0.0\r\r"
               "Mean Brg Corr: 1.0" + deg + "  1.3 mm arc length");
  f.ShowNEDefl = f.ShowHzVDefl = true;
  // Turning these options on adds the North/East block, the ARF line and the bolt-square text.
  f.BoltSquare = 1;
  f.DiaRF = 10;
  FlangeToText(f, s);
  EXPECT_NE(s.find("                      North          East\r"), std::string::npos);
  EXPECT_NE(s.find("  Defl. ARF mm "), std::string::npos);
  EXPECT_NE(s.find("\r\rOne Bolt Square\r\rMean Brg Corr"), std::string::npos);
  MngOb = TMngOb();
}
