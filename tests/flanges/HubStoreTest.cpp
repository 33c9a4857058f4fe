#include <gtest/gtest.h>

#include <algorithm>

#include "CoreInit.h"
#include "Dialogs.h"
#include "HubTestSupport.h"
#include "UHubFitStore.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"

namespace {
class HubStoreTest : public ::testing::Test {
 protected:
  TPlikPTS doc;
  THubStoreSession s;
  ScopedMessageUI ui;

  void SetUp() override {
    InitCoreGlobals();
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 2;
    doc.UndoCapacity = 5;
    s.In = MakeHub({});
    for (const TLstPkt* l : {&s.In.Circle1, &s.In.Circle2, &s.In.Bolts})
      for (const TPktXYZ& p : *l) doc.Points.push_back(p);
    s.Size = "4";
    s.TPNumber = "F12", s.OENumber = "B12";
  }
  void Fit() { s.Fit = s.Single ? FitSingleHub(s.In) : CalculateHubFit(s.In); }
  bool Has(const std::string& no) const { return IndexOfPoint(doc.Points, no) >= 0; }
  const std::vector<std::string>& Log() const { return doc.Log; }
  bool LogHas(const std::string& line) const { return std::find(Log().begin(), Log().end(), line) != Log().end(); }
};

TEST_F(HubStoreTest, RecordOfAHubFromTheCatalogue) {
  s.In.Gap = 2;
  Fit();
  ASSERT_TRUE(s.Fit.ResultValid);
  const TFlange f = BuildHubRecord(s);
  EXPECT_EQ(f.Name, "F12 4\" HUB Butt Weld");
  EXPECT_EQ(f.No, "12");
  EXPECT_EQ(f.TP.No, "F12");
  EXPECT_EQ(f.TP.Code, "FTP");
  EXPECT_EQ(f.BP.No, "B12");
  EXPECT_EQ(f.BP.Code, "FOE");
  EXPECT_EQ(f.SrFace.No, "12");
  EXPECT_EQ(f.SrFace.Code, "1");
  EXPECT_EQ(f.SrFace.X, f.TP.X);
  EXPECT_EQ(f.Dia, 150);
  EXPECT_EQ(f.ThcLAP, 80);
  EXPECT_EQ(f.ThcRF, 0);
  EXPECT_EQ(f.NoBolt, 4);
  EXPECT_EQ(f.ScriptAs, "HUB4");
  EXPECT_TRUE(f.ShowHzVDefl);
  EXPECT_FALSE(f.ShowNEDefl);
  EXPECT_EQ(f.FlType, "HUB");
  EXPECT_EQ(f.FlClass, "HUB");
  EXPECT_EQ(f.FlFace, "FF");
  EXPECT_EQ(f.FlEnd, "Butt Weld");
  EXPECT_EQ(f.FlSize, "4");
  EXPECT_EQ(f.Gap, 2);
  EXPECT_EQ(f.PCD, 0);
  EXPECT_TRUE(f.Bolts.empty());
  s.In.Dims.Special = true;
  EXPECT_EQ(BuildHubRecord(s).Name, "F12  SPECIAL HUB");
}

TEST_F(HubStoreTest, ReplacesEarlierResultsUnderTheNumbersAndTheirMirroredNumbers) {
  for (const char* no : {"F12", "B12", "F12M", "B12M", "F13"}) doc.Points.push_back(HubPt(no, {}, "X"));
  TFlange old;
  old.TP.No = "F12";
  doc.Flanges.push_back(old);
  old.TP.No = "F12M";
  doc.Flanges.push_back(old);
  Fit();
  const size_t before = doc.Points.size();
  StoreHubFit(doc, s);
  EXPECT_EQ(doc.Points.size(), before - 4 + 2);
  EXPECT_FALSE(Has("F12M"));
  EXPECT_FALSE(Has("B12M"));
  EXPECT_TRUE(Has("F13"));
  ASSERT_EQ(doc.Flanges.size(), 1u);
  EXPECT_EQ(doc.Flanges[0].TP.No, "F12");
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "F12")].Code, "FTP");
  EXPECT_TRUE(LogHas("HUB SET FIT") || std::any_of(Log().begin(), Log().end(), [](const std::string& l) {
                return l.find("HUB SET FIT") != std::string::npos;
              }));
  // One undo step takes it all back.
  doc.Undo();
  EXPECT_EQ(doc.Flanges.size(), 2u);
  EXPECT_TRUE(Has("F12M"));
}

TEST_F(HubStoreTest, PointsLeftOutLoseTheirCodeAndAMissingOneIsTold) {
  s.In.Circle1[2].Selected = false;
  s.In.Circle2[5].Selected = false;
  // The document's copy of 106 was renumbered since it was collected.
  doc.Points[IndexOfPoint(doc.Points, "106")].No = "106A";
  Fit();
  StoreHubFit(doc, s);
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "3")].Code, "");
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "106A")].Code, "C2");
  EXPECT_TRUE(ui.ui.Saw("ERROR - point 106"));
  EXPECT_EQ(std::count(Log().begin(), Log().end(), "Code has been removed from points:"), 2);
  std::string line;
  PointToText(doc.Points[IndexOfPoint(doc.Points, "3")], line);
  EXPECT_TRUE(LogHas(line));
}

TEST_F(HubStoreTest, MirroredHubWithBothFlangesStoresThePartnerUnderThePlainNumbers) {
  s.In.Mirror = true, s.In.Gap = 4;
  s.FitBoth = true;
  s.TPNumber = "F12M", s.OENumber = "B12M";
  doc.Points.push_back(HubPt("F12", {}, "X"));  // an older partner
  Fit();
  const THubStoreResult r = StoreHubFit(doc, s);
  ASSERT_TRUE(r.PartnerStored);
  ASSERT_EQ(doc.Flanges.size(), 2u);
  EXPECT_EQ(doc.Flanges[0].No, "12M");
  EXPECT_TRUE(doc.Flanges[0].Mirrored);
  EXPECT_EQ(doc.Flanges[1].No, "12");
  EXPECT_EQ(doc.Flanges[1].TP.No, "F12");
  EXPECT_EQ(doc.Flanges[1].BP.No, "B12");
  EXPECT_EQ(doc.Flanges[1].Name, "F12 4\" HUB Butt Weld");
  EXPECT_FALSE(doc.Flanges[1].Mirrored);
  EXPECT_EQ(doc.Flanges[1].Gap, 0);
  EXPECT_EQ(std::count_if(doc.Points.begin(), doc.Points.end(), [](const TPktXYZ& p) { return p.No == "F12"; }), 1);
  // The partner is the hub of circle 1's side: what the fit gives without mirroring.
  THubFitInput plain = s.In;
  plain.Mirror = false;
  const THubFitResult u = CalculateHubFit(plain);
  EXPECT_NEAR(r.Partner.TP.X, u.TPPoint.X, 1e-6);
  EXPECT_NEAR(r.Partner.BP.X, u.OEPoint.X, 1e-6);
  EXPECT_TRUE(LogHas("ORIGINAL (NOT MIRRORED) FLANGE: "));
  EXPECT_TRUE(LogHas("Flange number: 12"));
}

TEST_F(HubStoreTest, PartnerOfANumberWithoutMGetsTheMNotACutNumber) {
  s.In.Mirror = true;
  s.FitBoth = true;
  Fit();
  const THubStoreResult r = StoreHubFit(doc, s);
  ASSERT_TRUE(r.PartnerStored);
  EXPECT_EQ(r.Partner.TP.No, "F12M");
  EXPECT_EQ(r.Partner.BP.No, "B12M");
  EXPECT_EQ(r.Partner.No, "12M");
}

TEST_F(HubStoreTest, SetFitReportLines) {
  Konf.LengthUnit = "mm";
  s.In.Gap = 2;
  Fit();
  const THubStoreResult r = StoreHubFit(doc, s);
  const std::vector<std::string> L = HubFitReport(s, r.Flange, nullptr);
  ASSERT_GT(L.size(), 40u);
  EXPECT_EQ(L[0], "First circle:");
  EXPECT_EQ(L[1], "        No            X            Y            Z       Code");
  EXPECT_EQ(L[2], "         1      960.000     2060.000       50.000         C1");
  const auto at = [&](const std::string& line) { return std::find(L.begin(), L.end(), line) != L.end(); };
  EXPECT_TRUE(at("Second circle:"));
  EXPECT_TRUE(at("       101       270.00       0.00       0.00"));
  EXPECT_TRUE(at("                  max:        0.00 mm    0.00 mm"));
  EXPECT_TRUE(at("       Bearing spread:         330 [\u00b0]"));
  EXPECT_TRUE(at("               Radius:       60.00"));
  EXPECT_TRUE(at("  Center:       960.000     2000.000       50.000"));
  EXPECT_TRUE(at("F12 4\" HUB Butt Weld"));
  EXPECT_TRUE(at("Overall diameter (OD):          [150.00]"));
  EXPECT_TRUE(at(" Face 1 circumference:          [471.24]"));
  EXPECT_TRUE(at("            Thickness:          [20.00]"));
  EXPECT_TRUE(at("Pipe Overall Diameter:  120.00  [114.30]"));
  EXPECT_TRUE(at("          Entered gap:    2.00"));
  EXPECT_TRUE(at("TP:        F12      999.000   2000.000     50.000 FTP"));
  EXPECT_TRUE(at("OE:        B12      919.000   2000.000     50.000 FOE"));
  EXPECT_TRUE(at("Difference between centers:      0.000"));
  EXPECT_TRUE(at("                 Horizontal      Vertical"));
  EXPECT_TRUE(at("        Bearing     90.0000        0.0000"));
  EXPECT_TRUE(at("     Design Brg     90.0000        0.0000"));
  EXPECT_TRUE(at("      Defl. [\u00b0]      0.0000        0.0000"));
  EXPECT_TRUE(at("   Defl. AFF mm        0.00          0.00"));
  EXPECT_FALSE(at("NON STANDARD DESIGN BEARING !!!"));
  EXPECT_FALSE(at("Result flange is mirrored with gap: 2.000"));
}

TEST_F(HubStoreTest, NonStandardDesignBearingAndVerticalHubBlock) {
  struct Case {
    TVec3 axis;
    const char *hz, *v;
    bool nonStandard, vertical;
  };
  const Case cases[] = {
      {AxisOf(90, 0), "90", "0", false, false},
      {AxisOf(100, 0), "100", "0", true, false},
      {AxisOf(0, 89.5L), "0", "89.5", true, true},
      {AxisOf(0, 90), "0", "90", false, true},
  };
  for (const Case& c : cases) {
    THubGeometry g;
    g.U = c.axis;
    s.In = MakeHub(g);
    s.In.DesignHzText = c.hz, s.In.DesignVText = c.v;
    Fit();
    ASSERT_TRUE(s.Fit.ResultValid) << c.hz << " " << c.v;
    const TFlange f = BuildHubRecord(s);
    const std::vector<std::string> L = HubFitReport(s, f, nullptr);
    const auto at = [&](const std::string& line) { return std::find(L.begin(), L.end(), line) != L.end(); };
    EXPECT_EQ(at("NON STANDARD DESIGN BEARING !!!"), c.nonStandard) << c.hz << " " << c.v;
    EXPECT_EQ(at("                      North          East"), c.vertical) << c.hz << " " << c.v;
    EXPECT_EQ(f.ShowNEDefl, c.vertical);
  }
}

TEST_F(HubStoreTest, SingleFitReportHasNoCentresAndSetsThicknessAgainstDesign) {
  s.Single = true;
  s.In.Circle2.clear();
  s.In.Dims.DesignThc = 22;
  s.In.Mirror = true;
  s.In.Gap = 3;
  Fit();
  ASSERT_TRUE(s.Fit.ResultValid);
  const THubStoreResult r = StoreHubFit(doc, s);
  EXPECT_TRUE(std::any_of(Log().begin(), Log().end(),
                          [](const std::string& l) { return l.find("SINGLE HUB FIT") != std::string::npos; }));
  const std::vector<std::string> L = HubFitReport(s, r.Flange, nullptr);
  const auto at = [&](const std::string& line) { return std::find(L.begin(), L.end(), line) != L.end(); };
  EXPECT_FALSE(at("Second circle:"));
  EXPECT_FALSE(std::any_of(L.begin(), L.end(), [](const std::string& l) { return l.rfind("  Center:", 0) == 0; }));
  EXPECT_TRUE(at("            Thickness:   20.00  [22.00]"));
  EXPECT_TRUE(at("Pipe Overall Diameter:  120.00  [114.30]"));
  EXPECT_TRUE(at("Result flange is mirrored with gap: 3.000"));
  // Circle 40 before the joint, bolts expected 80 behind the circle: 40 apart.
  EXPECT_TRUE(at("Difference between centers:     40.000"));
  EXPECT_TRUE(at("Difference between centers calculated from bolts and from"));
  EXPECT_TRUE(at("circle center and flange size seems to be large."));
}
}  // namespace
