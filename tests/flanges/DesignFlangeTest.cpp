/*
 * Checks that BuildDesignFlange turns a TDesignFlangeInput (catalogue dimensions, names and a
 * design bearing) into a TFlange, that DesignFlangeReport prints it, and that StoreDesignFlange
 * adds it to a TPlikPTS. Every test starts from the input SetUp builds, changes a few fields and
 * builds again into the same TFlange, so each check sees only the latest change.
 */
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "DesignFlange.h"
#include "FlangeTestSupport.h"
#include "SurveyMath.h"
#include "UObiekty.h"

namespace {
class DesignFlangeTest : public ::testing::Test {
 protected:
  // Deflection precision 2 sets the two decimals of the deflection-in-mm rows the report is
  // compared against, such as "0.00".
  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 2, MngOb.CurrentSubJob.PrecisionDefl = 2;
    in.Dims = TestFlangeDims(8);
    in.Type = "A", in.Class = "150", in.Face = "RF", in.Size = "2", in.End = "Weld Neck";
    in.FlangeNo = "12", in.TPNumber = "F12", in.OENumber = "B12";
  }
  TDesignFlangeInput in;
};
}  // namespace

TEST_F(DesignFlangeTest, HorizontalFlangeAlongItsBearing) {
  in.HzBrg = 90;
  TFlange f;
  ASSERT_TRUE(BuildDesignFlange(in, f));
  // A bearing of 90 puts the OE point 100 along -X on the horizontal page, with no height change.
  EXPECT_NEAR(f.BP.X, -100, 1e-9);
  EXPECT_NEAR(f.BP.Y, 0, 1e-9);
  EXPECT_NEAR(f.BP.Z, 0, 1e-9);
  EXPECT_EQ(f.NDeflDl, 9999);
  EXPECT_NEAR(static_cast<double>(f.NDefl), static_cast<double>(kPi / 2), 1e-15);
  EXPECT_TRUE(f.ShowHzVDefl);
  EXPECT_EQ(f.Name, "F12 2\" 150# A RF Weld Neck");
  EXPECT_EQ(f.SrFace.Code, "1");
  EXPECT_EQ(f.BoltSquare, 0);
  // Report lines other than the flange number are searched for anywhere, not taken by index.
  const auto r = DesignFlangeReport(f);
  EXPECT_EQ(r[1], "  FLANGE NO: 12");
  EXPECT_NE(std::find(r.begin(), r.end(), "                 Horizontal      Vertical"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "     Design Brg     90.0000        0.0000"), r.end());
}

// On the vertical page the OE point goes down Z while Up is left as SetUp leaves it; clearing Up
// flips the OE point to +100 and the designed vertical bearing to -pi/2.
TEST_F(DesignFlangeTest, VerticalFlangeUpAndDown) {
  in.VerticalPage = true;
  TFlange f;
  ASSERT_TRUE(BuildDesignFlange(in, f));
  EXPECT_NEAR(f.BP.Z, -100, 1e-9);
  EXPECT_NEAR(static_cast<double>(f.DesignedVBrg), static_cast<double>(kPi / 2), 1e-15);
  EXPECT_EQ(f.HzDefl, -1);
  EXPECT_NEAR(static_cast<double>(f.VDefl), static_cast<double>(kPi / 2), 1e-15);
  EXPECT_TRUE(f.ShowNEDefl);
  const auto r = DesignFlangeReport(f);
  EXPECT_NE(std::find(r.begin(), r.end(), "      Defl. [\u00b0]      0.0000        0.0000"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "   Defl. ARF mm        0.00          0.00"), r.end());
  in.Up = false;
  ASSERT_TRUE(BuildDesignFlange(in, f));
  EXPECT_NEAR(f.BP.Z, 100, 1e-9);
  EXPECT_NEAR(static_cast<double>(f.DesignedVBrg), static_cast<double>(-kPi / 2), 1e-15);
}

// Without an end thickness the length falls back to the flange thickness (30). BHRotation 1 with
// PCD 200 gives OPCRCorr 200·pi/360, about 1.745. Clearing Thc as well leaves no length, so the
// build fails.
TEST_F(DesignFlangeTest, LengthRotationErrorSpecialAndStore) {
  in.Dims.EndThc = 0;
  in.VerticalPage = true;
  in.BHRotation = 1;
  in.Dims.PCD = 200;
  TFlange f;
  ASSERT_TRUE(BuildDesignFlange(in, f));
  EXPECT_NEAR(f.BP.Z, -30, 1e-9) << "without an end thickness the flange thickness";
  EXPECT_NEAR(static_cast<double>(f.OPCRCorr), static_cast<double>(200 * kPi / 360), 1e-12);
  in.Special = true;
  ASSERT_TRUE(BuildDesignFlange(in, f));
  EXPECT_EQ(f.Name, "F12  SPECIAL FLANGE");
  in.Dims.Thc = 0;
  EXPECT_FALSE(BuildDesignFlange(in, f)) << "no length: TP would be OE";

  in.Dims = TestFlangeDims(8);
  ASSERT_TRUE(BuildDesignFlange(in, f));
  TPlikPTS doc;
  doc.UndoCapacity = 3;
  // Storing the same flange twice leaves 2 points and 1 flange, the second store replacing the
  // first. It then takes two undos to empty the list, one per store.
  StoreDesignFlange(doc, f);
  StoreDesignFlange(doc, f);
  EXPECT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Flanges.size(), 1u);
  doc.Undo();
  EXPECT_EQ(doc.Flanges.size(), 1u);
  doc.Undo();
  EXPECT_TRUE(doc.Flanges.empty());
}
