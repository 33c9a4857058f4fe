/*
 * Tests the spool comparison and the spool fit. CompareSpool matches measured and design points
 * and flanges by number. It returns arrows from measured to design positions and writes deflection
 * rows and flange blocks into the measured document's Log, which After reads back from a heading
 * on. WriteArrowFile saves arrows with job settings as XML. FlangePseudoPoints turns a flange into
 * points, and TSpoolPairs fits point pairs and those pseudo points together; the fixture fixes 2
 * coordinate and 1 deflection decimals so that the expected strings hold.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "NumText.h"
#include "TestSupport.h"
#include "TransformTestSupport.h"
#include "UAbsrot.h"
#include "USpoolComparision.h"
#include "USpoolTransformation.h"

namespace {

// Diameter 300 and pitch circle diameter 240 give the distances 150 and 120 that
// PseudoPointsOfAFlange checks.
TFlange Flange(const std::string& no, const TPktXYZ& tp, const TPktXYZ& bp) {
  TFlange f;
  f.No = no, f.Name = "WN " + no;
  f.TP = tp, f.BP = bp, f.SrFace = tp;
  f.Dia = 300, f.DiaRF = 200, f.PCD = 240, f.NoBolt = 8, f.BoltSquare = 2;
  f.DesignedHzBrg = 1.2, f.DesignedVBrg = 0.1, f.MeanBHCorr = 0.05;
  f.ShowHzVDefl = true;
  return f;
}

// Returns the lines after the first line equal to line, or an empty list when none matches or the
// match is the last line.
std::vector<std::string> After(const TPlikPTS& doc, const std::string& line) {
  for (std::size_t i = 0; i < doc.Log.size(); ++i)
    if (doc.Log[i] == line) return {doc.Log.begin() + static_cast<long>(i) + 1, doc.Log.end()};
  return {};
}

class Spool : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    SetPrecisions(2, 1);
  }
  ScopedMessageUI msgs;
};

}  // namespace

// Point 1 appears twice in the design, so it yields two rows and two arrows. Against the first, dX
// = 10 - 9 = 1.00 and dY = 20 - 20.5 = -0.50; against the second, dZ = 30 - 29 = 1.00. Point 2
// matches with zero deflections, and point 7 has no partner.
TEST_F(Spool, ComparisonRowsArrowsAndMissingParts) {
  TPlikPTS measured, design;
  measured.Points = {Pt("1", 10, 20, 30, "A"), Pt("2", 0, 0, 0), Pt("7", 5, 5, 5)};
  design.Points = {Pt("1", 9, 20.5, 30, "B"), Pt("1", 10, 20, 29), Pt("2", 0, 0, 0)};
  const TStrzalki arrows = CompareSpool(measured, design);
  ASSERT_EQ(arrows.size(), 3u);
  EXPECT_EQ(arrows[0].x1, 10);
  EXPECT_EQ(arrows[0].x2, 9);
  EXPECT_EQ(arrows[1].z2, 29);
  const auto rows = After(measured, "Points coordinates comparision (deflections):");
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[1], "        No            dX            dY            dZ     Code  DsgCode");
  EXPECT_EQ(rows[2], "         1          1.00         -0.50          0.00        A        B");
  EXPECT_EQ(rows[3], "         1          0.00          0.00          1.00        A         ");
  const auto flanges = After(measured, "Flanges deflections comparision:");
  EXPECT_EQ(flanges, (std::vector<std::string>{"", "No flanges with the same numbers"}));
  // The comparison leaves exactly one entry on the measured document's undo list.
  EXPECT_EQ(measured.UndoList.size(), 1u);

  TPlikPTS empty;
  // An empty measured list gives no arrows, and its Log states that no points and no flanges share
  // numbers.
  EXPECT_TRUE(CompareSpool(empty, design).empty());
  EXPECT_EQ(After(empty, "        No            dX            dY            dZ     Code  DsgCode"),
            (std::vector<std::string>{"", "No points with the same numbers", "", "Flanges deflections comparision:", "",
                                      "No flanges with the same numbers"}));
}

TEST_F(Spool, FlangeBlocksFollowTheDesignFlange) {
  TPlikPTS measured, design;
  TFlange m = Flange("12", Pt("F12", 0, 0, 0), Pt("B12", 0, -1, 0)), d = m;
  m.HzDefl = 0.01, m.HzDeflDl = 2.0, m.MeanBHCorr = 0.02, m.OPCRCorr = 1.0;
  d.Dia = d.DiaRF = 250;  // only the design flange's diameters choose the label
  d.DesignedHzBrg = 1.3;
  measured.Flanges = {m};
  design.Flanges = {d};
  CompareSpool(measured, design);
  const auto block = After(measured, "Flanges deflections comparision:");
  // The horizontal design bearings 1.2 and 1.3 rad differ by 0.1 rad, printed as -5.7296 degrees,
  // and that difference also raises the closing warning. The deflection 0.01 rad prints as 0.5730
  // degrees, and HzDeflDl 2.0 appears in the millimetre row.
  const std::vector<std::string> want = {
      "",
      "-----------------------------",
      "     Flange number: 12",
      "Design flange name: WN 12",
      "       Flange name: WN 12",
      "                 Horizontal      Vertical",
      "     Design Brg     -5.7296        0.0000",
      "      Defl. [\xC2\xB0]      0.5730        0.0000",
      "   Defl. AFF mm         2.0           0.0",
      "Mean Brg Corr: 1.7\xC2\xB0  -1.0 mm arc length",
      "",
      "WARNING! Design bearings are different!"};
  EXPECT_EQ(block, want);

  // Different directions: the header and the direction line only.
  TPlikPTS m2, d2;
  m2.Flanges = {m};
  // The design flange now shows north-east rather than horizontal-vertical deflections and carries
  // another name. After the names, the block therefore gives only the name warning and the
  // directions line.
  d.ShowHzVDefl = false, d.ShowNEDefl = true, d.Name = "OTHER";
  d2.Flanges = {d};
  CompareSpool(m2, d2);
  const auto b2 = After(m2, "       Flange name: WN 12");
  EXPECT_EQ(b2, (std::vector<std::string>{"", "WARNING! Flange names are different!", "",
                                          "Flanges: 12 and 12 have different directions(Vertical and Horizontal)"}));
}

TEST_F(Spool, ArrowFileAttributesInOrder) {
  TempProgramFolder prog;
  TSubJob s;
  s.ProportionalArrows = false, s.CircleRadius = 0.4, s.AlarmValue = 3, s.FontHeight = 3, s.ScaleFactor = 1;
  s.ArrowLenghtIfNotProportional = 9, s.ViewFrom = 1, s.RoundTo = 0, s.AlwaysAddSign = true;
  s.DescriptionParallel = true, s.DefelctionColor = "1", s.AlertColor = "7", s.MarkAlert = true;
  ASSERT_TRUE(WriteArrowFile(ArrowFilePath(), s, {{1.5, 2, 3, 1.25, 2, 0.000003}}));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ArrowFilePath().c_str()));
  pugi::xml_node root = doc.child("Meridex_Data_Deflections");
  std::string names, values;
  for (auto a : root.attributes()) names += std::string(a.name()) + " ", values += std::string(a.value()) + " ";
  EXPECT_EQ(names, "ProportionalArrows CircleRadius AlarmValue FontHeight ScaleFactor ArrowLenghtIfNotProportional "
                   "ViewFrom RoundTo AlwaysAddSign DescriptionParallel DefelctionColor AlertColor MarkAlert ");
  EXPECT_EQ(values, "false 0.4 3 3 1 9 1 0 true true 1 7 true ");
  std::string arrow;
  for (auto a : root.child("ARROW").attributes()) arrow += std::string(a.name()) + "=" + a.value() + " ";
  // 0.000003 is written in exponent form as 3E-6, while 0.00005 keeps plain decimals.
  EXPECT_EQ(arrow, "x1=1.5 y1=2 z1=3 x2=1.25 y2=2 z2=3E-6 ");
  EXPECT_EQ(FormatConverterNumber(0.00005), "0.00005");
  EXPECT_FALSE(WriteArrowFile((prog / "no" / "such" / "TempArrow.xml").string(), s, {}));
}

TEST_F(Spool, PseudoPointsOfAFlange) {
  // The axis runs from BP at the origin to TP at X = 10. The bearing point therefore lies at 10 +
  // 150 = 160, and the bolt point lies at the pitch radius 120, in the plane across the axis
  // through TP.
  const TFlange f = Flange("5", Pt("F5", 10, 0, 0), Pt("B5", 0, 0, 0));
  const TFlangePseudoPoints p = FlangePseudoPoints(f);
  EXPECT_EQ(p.Tp.No, "FL5_TP#");
  EXPECT_EQ(p.Brg.No, "FL5_BRG#");
  EXPECT_EQ(p.Bolt.No, "FL5_BOLT#");
  EXPECT_DOUBLE_EQ(p.Brg.X, 160);  // half the diameter beyond TP, away from OE
  EXPECT_TRUE(p.HasBolt);
  EXPECT_NEAR(std::hypot(p.Bolt.X - 10, std::hypot(p.Bolt.Y, p.Bolt.Z)), 120, 1e-9);  // on the pitch circle
  EXPECT_NEAR(p.Bolt.X, 10, 1e-9);  // across the axis
  TFlange flat = f;
  flat.BP = flat.TP;  // no axis: no bearing or bolt point, never NaN
  const TFlangePseudoPoints q = FlangePseudoPoints(flat);
  EXPECT_FALSE(q.HasBrg || q.HasBolt);
}

TEST_F(Spool, FlangePairsJoinTheFitButNotTheMinimum) {
  // A rotation of 0.4 rad about Z, with b = 0, and a shift of 100, -50, 20; the design points are
  // the spool points moved by it.
  const Motion m{0.4, 0, 100, -50, 20};  // about Z: a vertical flange stays vertical
  TLstPkt design = {Pt("1", 0, 0, 0), Pt("2", 1000, 0, 0), Pt("3", 0, 800, 100), Pt("4", 300, 300, 300)};
  TLstFlange designFl = {Flange("12", Pt("F12", 500, 500, 0), Pt("B12", 500, 400, 0)),
                         Flange("13", Pt("F13", 0, 0, 500), Pt("B13", 0, 0, 400))};
  // The spool: the design moved by the inverse motion would be the usual case;
  // here the design is the moved spool, and the spool's flanges are moved
  // with their frames so that their bearings are their own.
  designFl[1].DesignedVBrg = 1.5707963267948966;  // a vertical flange
  TLstPkt spool = design;
  TLstFlange spoolFl = designFl;
  for (auto& p : design) p = m(p);
  // Fits the spool to the design by points alone, then carries the design flanges with that fit.
  TAbsrotPairs mover;  // carries flanges by the motion through the flange frame
  mover.Type = atr3D;
  BuildPairs(spool, design, false, "", mover.Points);
  ASSERT_EQ(mover.Solve().Status, TSolveStatus::Solved);
  for (auto& f : designFl) ASSERT_TRUE(RotateFlange(mover, f));

  TSpoolPairs s;
  s.Build(spool, spoolFl, design, designFl, false, "");
  ASSERT_EQ(s.Points.Count(), 4);
  // Each flange gives three pseudo point rows, BOLT first and TP third, so two flanges make six
  // rows.
  ASSERT_EQ(s.Flanges.Count(), 6);
  EXPECT_EQ(s.Flanges.Source[0].No, "FL12_BOLT#");
  EXPECT_EQ(s.Flanges.Source[2].No, "FL12_TP#");
  ASSERT_EQ(s.Solve().Status, TSolveStatus::Solved);
  // All four points and six flange rows take part, 10 in all. Flange residuals vanish because the
  // flanges moved with the same motion as the points.
  EXPECT_EQ(s.UsedCount, 10);
  EXPECT_EQ(s.UsedFlangeCount, 6);
  for (const auto& r : s.Flanges.Residuals) EXPECT_LT(r.dR, 1e-6);

  // Two common points and two flanges: refused.
  s.Build(TLstPkt(spool.begin(), spool.begin() + 2), spoolFl, design, designFl, false, "");
  // Two common points fall short of the three-point minimum, so the solve is refused; the flange
  // rows do not make up the count, and none is used.
  EXPECT_EQ(s.Solve().Message, "At least 3 control with XYZ coordinates points needed.");
  EXPECT_EQ(s.UsedFlangeCount, 0);

  // The flange buttons act on all rows of the flange.
  s.Build(spool, spoolFl, design, designFl, false, "");
  // Row 4 belongs to flange 13, which has rows 3 to 5. Toggling it switches off all three of those
  // rows while flange 12's rows stay on. Removing row 1 drops flange 12's three rows, leaving
  // flange 13 first.
  s.ToggleFlange(4);
  EXPECT_TRUE(s.Flanges.On(0) && !s.Flanges.On(3) && !s.Flanges.On(5));
  s.RemoveFlange(1);
  ASSERT_EQ(s.Flanges.Count(), 3);
  EXPECT_EQ(s.Flanges.Source[0].No, "FL13_BOLT#");
}
