#include <gtest/gtest.h>

#include <cmath>

#include "CoreInit.h"
#include "ExchangeTestUtil.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "ULeicaGSI.h"
#include "UOBSBIEGDK.h"

namespace {

// Accepts every group whose plane can be fitted, optionally switching points
// off first; counts the groups shown.
class AutoPlaneUI : public IObsPlaneFitUI {
 public:
  bool AcceptPlane(TObsPlaneFit& fit) override {
    ++shown;
    for (int i : switchOff) fit.Toggle(i);
    fit.FitPlane();
    return accept && fit.Fitted;
  }
  bool accept = true;
  int shown = 0;
  std::vector<int> switchOff;
};

class ObsbiegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    UseDeliveredCodePatterns();
  }
  bool Read(const std::string& text, int unit = 0, int from = -1, int to = -1) {
    return ObsbiegDK.ReadArayText(doc, text, "site.aray", from, to, "st1", unit, ui, error);
  }
  const TPktXYZ* Find(const std::string& no) const {
    const int i = IndexOfPoint(doc.Points, no);
    return i < 0 ? nullptr : &doc.Points[static_cast<size_t>(i)];
  }
  bool Logged(const std::string& line) const {
    return std::find(doc.Log.begin(), doc.Log.end(), line) != doc.Log.end();
  }
  TPlikPTS doc;
  AutoPlaneUI ui;
  std::string error;
};

void ExpectAt(const TPktXYZ* p, double x, double y, double z, double tol = 1e-6) {
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->X, x, tol);
  EXPECT_NEAR(p->Y, y, tol);
  EXPECT_NEAR(p->Z, z, tol);
}

}  // namespace

TEST_F(ObsbiegTest, PolarExamples) {
  ASSERT_TRUE(Read("# comment\n"
                   "   1 A   0.0000  90.0000  1000\n"
                   "   2 B  90.0000  90.0000  1000\n"
                   "   3 C   0.0000   0.0000  1000\n"
                   "   4 D 180.0000 270.0000  1000\n"
                   "   5 E  45.3000  90.0000  1000\n"
                   "   6 $$$ Const: 100\n"
                   "   7 F   0.0000  90.0000   900     0 0.000+0.000 CODE\n"))
      << error;
  ExpectAt(Find("A"), 0, 1000, 0);
  ExpectAt(Find("B"), 1000, 0, 0);
  ExpectAt(Find("C"), 0, 0, 1000);
  ExpectAt(Find("D"), 0, 1000, 0);
  ExpectAt(Find("E"), 1000 * std::sin(45.5 * M_PI / 180), 1000 * std::cos(45.5 * M_PI / 180), 0);
  ExpectAt(Find("F"), 0, 1000, 0);  // the constant of the $$$ row, not the row's own
  // The station comes first, upper-cased.
  EXPECT_EQ(doc.Points[0].No, "ST1");
  EXPECT_EQ(doc.Points[0].Code, "STN");
  EXPECT_TRUE(Logged("Aray file: site.aray"));
  EXPECT_TRUE(Logged("   6 $$$ Const: 100"));
  EXPECT_TRUE(Logged("Calculated coordinates: site.aray"));
  EXPECT_EQ(doc.UndoList.size(), 1u);
}

TEST_F(ObsbiegTest, AngleUnitsRangesAndCodes) {
  ASSERT_TRUE(Read("1 $$$ Code: 075\n2 A 0 100 1000\n3 B 100 100 1000\n", 2, 2, 2));
  ExpectAt(Find("A"), 0, 1000, 0);
  EXPECT_EQ(Find("A")->Code, "075");  // the code row lies outside the range and still counts
  EXPECT_EQ(Find("B"), nullptr);

  doc.Reset();
  ASSERT_TRUE(Read("0 A 0 90 1000\n1 B 90.5 90 1000\n", 1));
  ExpectAt(Find("A"), 0, 1000, 0);  // the whole file includes record 0
  ExpectAt(Find("B"), 1000 * std::sin(90.5 * M_PI / 180), 1000 * std::cos(90.5 * M_PI / 180), 0);
}

TEST_F(ObsbiegTest, OnlyCommentsGiveTheStationAlone) {
  ASSERT_TRUE(Read("# only\n\n   # comments\n"));
  ASSERT_EQ(doc.Points.size(), 1u);
  EXPECT_TRUE(Logged("Calculated coordinates: site.aray"));
  EXPECT_FALSE(Logged("     0 points not processed!"));
}

TEST_F(ObsbiegTest, BadRowsStopReading) {
  EXPECT_FALSE(Read("1 A 0 90 1000\nX B 0 90 1000\n"));
  EXPECT_TRUE(doc.Points.empty());  // no station point
  EXPECT_TRUE(Logged("      1                A     0.0000  90.0000         1000             0                   "));
  EXPECT_FALSE(Read("1 A 0 90 abc\n"));
}

// Angles within four full turns either way and slope distances from 0 to
// 1000 km are measurements; anything beyond is refused like a bad number, in
// every angle unit (a direction of 1e20 once kept the reading from ending).
TEST_F(ObsbiegTest, ValuesNoInstrumentMeasuresAreRefused) {
  struct Case {
    std::string row;
    int unit;
    bool read;
  };
  const std::vector<Case> cases = {
      {"1 = 1e20 200 8", 0, false},        {"1 = 1e20 200 8", 1, false},
      {"1 = 1e20 200 8", 2, false},        {"1 = 8 200 1e20", 2, false},
      {"1 A 1440 270 1000", 1, true},      {"1 A 1441 270 1000", 1, false},
      {"1 A -1600 -100 1000", 2, true},    {"1 A 0 -1601 1000", 2, false},
      {"1 A 0 90 1000000000", 1, true},    {"1 A 0 90 1000000001", 1, false},
      {"1 A 0 90 -1", 1, false},           {"1 $$$ Const: -1000000000\n2 A 0 90 1e9", 1, true},
      {"1 $$$ Const: 1.7e308\n2 A 0 90 1.7e308", 1, false},
  };
  for (const Case& c : cases) {
    doc.Reset();
    error.clear();
    EXPECT_EQ(Read(c.row + "\n", c.unit), c.read) << c.row << " unit " << c.unit;
    if (!c.read) {
      EXPECT_EQ(error, "Line: " + TextLines(c.row).front()) << c.row << " unit " << c.unit;
    } else {
      EXPECT_TRUE(std::all_of(doc.Points.begin(), doc.Points.end(), [](const TPktXYZ& p) {
        return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
      })) << c.row;
    }
  }
  // A second-face direction of several turns is the same sight as within one:
  // half a turn on from 1000 degrees, less three whole turns.
  doc.Reset();
  ASSERT_TRUE(Read("1 A 1000 270 1000\n", 1)) << error;
  const double hz = (1000 + 180 - 3 * 360) * M_PI / 180;
  ExpectAt(Find("A"), 1000 * std::sin(hz), 1000 * std::cos(hz), 0);
}

TEST_F(ObsbiegTest, AngleOnlyRowWithoutPlaneCodeIsNotProcessed) {
  ASSERT_TRUE(Read("1 $$$ Code: 7\n2 A 0 90 0\n"));
  EXPECT_EQ(Find("A"), nullptr);
  EXPECT_TRUE(Logged("Line 2 not processed: 2 A 0 90 0"));
  EXPECT_TRUE(Logged("     1 points not processed!"));
}

// A face at y = 1000 measured by three points, one sight without distance of
// the same code and one bolt of the same flange.
const char* const kFaceGroup =
    "1 $$$ Code: 121\n"
    "2 A   0.0000 90.0000 1000\n"
    "3 B  10.0000 90.0000 1015.4266\n"
    "4 C   0.0000 80.0000 1015.4266\n"
    "5 D 350.0000 85.0000 0\n"
    "6 $$$ Code: 124\n"
    "7 E   5.0000 95.0000 0\n"
    "8 $$$ Code: 224\n"
    "9 F   5.0000 95.0000 0\n";

TEST_F(ObsbiegTest, FaceGroupPlacesSightsAndBoltsOnThePlane) {
  ASSERT_TRUE(Read(kFaceGroup)) << error;
  EXPECT_EQ(ui.shown, 1);
  for (const char* no : {"A", "B", "C"}) EXPECT_EQ(Find(no)->Code, "121P") << no;
  const double tan10 = std::tan(10 * M_PI / 180), tan5 = std::tan(5 * M_PI / 180);
  ExpectAt(Find("D"), -1000 * tan10, 1000, 1000 * tan5 / std::cos(10 * M_PI / 180), 0.05);
  EXPECT_EQ(Find("D")->Code, "121");
  ExpectAt(Find("E"), 1000 * tan5, 1000, -1000 * tan5 / std::cos(5 * M_PI / 180), 0.05);
  EXPECT_EQ(Find("F"), nullptr);  // a bolt of another flange
  EXPECT_TRUE(Logged("PLANE FIT"));
  EXPECT_TRUE(Logged("     1 points not processed!"));
}

TEST_F(ObsbiegTest, IgnoredGroupPlacesNothing) {
  ui.accept = false;
  ASSERT_TRUE(Read(kFaceGroup));
  EXPECT_EQ(ui.shown, 1);
  EXPECT_EQ(Find("A")->Code, "121");
  EXPECT_EQ(Find("D"), nullptr);
  EXPECT_TRUE(Logged("     3 points not processed!"));
}

TEST_F(ObsbiegTest, GroupsWithoutAngleOnlyRowsShowNoDialog) {
  ASSERT_TRUE(Read("1 $$$ Code: 121\n2 A 0 90 1000\n3 B 10 90 1000\n4 C 0 80 1000\n"
                   "5 $$$ Code: 124\n6 E 5 95 0\n"));
  EXPECT_EQ(ui.shown, 0);
  EXPECT_EQ(Find("A")->Code, "121");
  EXPECT_TRUE(Logged("Line 6 not processed: 6 E 5 95 0"));
}

TEST_F(ObsbiegTest, SightsParallelToOrBehindThePlaneAreNotProcessed) {
  // A level plane below the station through three points; one sight level
  // with it, one upwards (meets it only behind the station).
  ASSERT_TRUE(Read("1 $$$ Code: 075\n2 A 0 95 1000\n3 B 90 95 1000\n4 C 45 95 1000\n"
                   "5 D 30 90 0\n6 E 30 45 0\n7 G 30 135 0\n"))
      << error;
  EXPECT_EQ(ui.shown, 1);
  EXPECT_EQ(Find("D"), nullptr);
  EXPECT_EQ(Find("E"), nullptr);
  EXPECT_NE(Find("G"), nullptr);
  EXPECT_TRUE(Logged("     2 points not processed!"));
}

TEST(ObsPlaneFit, SwitchingPointsRefits) {
  TObsPlaneFit fit;
  fit.Points = {Pt("1", 0, 0, 0), Pt("2", 1000, 0, 0), Pt("3", 0, 1000, 0), Pt("4", 1000, 1000, 2)};
  for (auto& p : fit.Points) p.Selected = true;
  fit.Reset();
  ASSERT_EQ(fit.FitPlane(), TObsPlaneFit::Ok);
  EXPECT_GT(fit.MaxDz, 0);
  EXPECT_GT(fit.Mdz, 0);
  fit.Toggle(3);
  ASSERT_EQ(fit.FitPlane(), TObsPlaneFit::Ok);
  EXPECT_NEAR(fit.MaxDz, 0, 1e-9);
  EXPECT_NEAR(fit.Mdz, 0, 1e-9);
  EXPECT_EQ(fit.UsedCount, 3);
  fit.Toggle(2);
  EXPECT_EQ(fit.FitPlane(), TObsPlaneFit::TooFewPoints);
  EXPECT_FALSE(fit.Fitted);

  fit.Points = {Pt("1", 0, 0, 0), Pt("2", 1, 1, 1), Pt("3", 2, 2, 2)};
  for (auto& p : fit.Points) p.Selected = true;
  fit.Reset();
  EXPECT_EQ(fit.FitPlane(), TObsPlaneFit::FitFailed);
}
