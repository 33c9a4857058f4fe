/*
 * Tests storing a fitted flange into a points document. Each test builds a synthetic flange in
 * `doc`: 24 face points on a slightly wavy circle, an orientation point and, when asked, eight
 * three-point bolt holes. It then collects those points by code, fits them, calls StoreFlangeFit
 * and checks the flange record, the generated points, the point codes, the messages and the log.
 * The order matters: AddFlange must fill `doc` before Session collects from it. Any change to the
 * fit input must be followed by Refit, or the store sees the old fit. Reports are compared with
 * golden text files, which are rewritten when the update environment variable is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "FlangeFitStore.h"
#include "FlangeTestSupport.h"
#include "SurveyMath.h"
#include "TestSupport.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "UKonf.h"
#include "UObiekty.h"

namespace {
// Places the point at v and gives it a number and code; the codes used below ("121", "122", "124")
// are what the later collection with "121" sorts into face, orientation and bolt points.
TPktXYZ Pt(const std::string& no, const TVec3& v, const std::string& code) {
  TPktXYZ p = ToPoint(v);
  p.No = no, p.Code = code;
  return p;
}


class FlangeStoreTest : public ::testing::Test {
 protected:
  // Precision and PrecisionDefl of 2 fix the decimals in the golden reports; an undo capacity of 5
  // leaves room for the two undo steps the refit test takes.
  void SetUp() override {
    InitFlangeCodePatterns();
    MngOb.CurrentSubJob.Precision = 2;
    MngOb.CurrentSubJob.PrecisionDefl = 2;
    doc.UndoCapacity = 5;
  }
  // Resetting the patterns keeps the company codes installed in SetUp from reaching later tests.
  void TearDown() override { ResetCodePatterns(); }

  // Flange 12: a face of 24 points about c with outward axis u, an
  // orientation point behind it, and 8 bolt holes of 3 points when asked.
  void AddFlange(const TVec3& c, const TVec3& u, bool holes) {
    TVec3 e1, e2;
    Basis(u, e1, e2);
    for (int k = 0; k < 24; ++k) {
      // The wobble moves each point by 0.05·sin(3a) both in radius and along the axis, so the fit
      // has real residuals; for k = 2, a = π/6 and sin(π/2) = 1, giving radius 100.05 and an
      // offset of 0.05 along u.
      const long double a = 2 * kPi * k / 24, wobble = 0.05L * std::sin(3.0L * a);
      doc.Points.push_back(Pt(std::to_string(100 + k), c + (100 + wobble) * std::cos(a) * e1 +
                                                         (100 + wobble) * std::sin(a) * e2 + wobble * u,
                              "121"));
    }
    // The orientation point lies 2 behind the face along the axis and 80 out along e1.
    doc.Points.push_back(Pt("200", c - 2 * u + 80 * e1, "122"));
    if (!holes) return;
    for (int h = 0; h < 8; ++h) {
      // Hole centres sit 0.4 rad round from the basis at radius 125.3, not the catalogue's 125
      // (half of PCD 250), so the bolt fit is slightly off-standard; hole h owns points 300+3h to
      // 302+3h, so the third hole (h = 2) is 306–308.
      const long double a = 2 * kPi * h / 8 + 0.4;
      const TVec3 centre = c - 2 * u + 125.3L * std::cos(a) * e1 + 125.3L * std::sin(a) * e2;
      for (int k = 0; k < 3; ++k) {
        const long double b = 2 * kPi * k / 3;
        doc.Points.push_back(Pt(std::to_string(300 + 3 * h + k), centre + 9 * std::cos(b) * e1 + 9 * std::sin(b) * e2, "124"));
      }
    }
  }
  TFlangeFitSession Session(int noBolt, const std::string& number = "12") {
    TFlangeFitSession s;
    // The collection must succeed; its face, bolt and orientation points, patterns and per-hole
    // lists are then copied into the session, so the fit works only on what was collected.
    TFlangeCollection c = CollectFlangePoints(doc.Points, "121", 0, 20, nullptr);
    EXPECT_TRUE(c.Ok()) << c.Message;
    s.In.FacePoints = c.FacePoints;
    s.In.BoltPoints = c.BoltPoints;
    s.In.OrientationPoint = c.OrientationPoint;
    s.In.FacePattern = c.FacePattern, s.In.OrientationPattern = c.OrientationPattern;
    s.In.Dims = TestFlangeDims(noBolt);
    s.In.FlangeNumber = number;
    s.HolePointLists = c.HolePointLists;
    // These strings, together with the number, make the flange name the tests expect: "F12 6\"
    // 150# ASME B16.5 RF Weld Neck".
    s.Type = "ASME B16.5", s.Class = "150", s.Face = "RF", s.Size = "6", s.End = "Weld Neck";
    s.TPNumber = "F" + number, s.OENumber = "B" + number;
    Refit(s);
    return s;
  }
  // Flange 12 with bolt holes, face point 3 and hole 3 (all its members) OFF.
  TFlangeFitSession SessionWithPointsOff() {
    TVec3 u;
    Unit({0.02, 1, 0.01}, u);
    AddFlange({5000, 7000, 300}, u, true);
    TFlangeFitSession s = Session(8);
    // Deselecting alone changes nothing in the fit result; the Refit below is what makes the
    // stored fit leave these points out.
    s.In.FacePoints[3].Selected = false;
    s.In.BoltPoints[2].Selected = false;
    Refit(s);
    return s;
  }
  static void Refit(TFlangeFitSession& s) {
    // Every test relies on a valid fit; a failure here shows up as an expectation failure at the
    // caller's setup, not in the store.
    s.Fit = FitFlange(s.In);
    EXPECT_TRUE(s.Fit.ResultValid);
  }
  // The log from the line after the last operation header.
  std::vector<std::string> LastReport() const {
    // A line starting with "#ID: " is an operation header; start stays 0 when the log has none,
    // and the whole log is returned.
    size_t start = 0;
    for (size_t i = 0; i < doc.Log.size(); ++i)
      if (doc.Log[i].rfind("#ID: ", 0) == 0) start = i + 1;
    return {doc.Log.begin() + start, doc.Log.end()};
  }
  void ExpectGolden(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(TEST_DATA_DIR) / "data" / name;
    std::string text;
    for (const std::string& l : LastReport()) text += l + "\n";
    // With the variable set, the file is first overwritten with the current report, so the
    // comparison then passes trivially.
    if (std::getenv("MERIDEX_UPDATE_GOLDEN")) WriteText(file, text);
    EXPECT_EQ(text, ReadText(file)) << name;
  }
  int CountPoints(const std::string& prefix) const {
    // rfind(prefix, 0) == 0 is a starts-with test: "F12CRC" counts F12CRC1 to F12CRC8 but not F12.
    return static_cast<int>(std::count_if(doc.Points.begin(), doc.Points.end(),
                                          [&](const TPktXYZ& p) { return p.No.rfind(prefix, 0) == 0; }));
  }
  TPlikPTS doc;
  // Captures messages that would be shown to the user; tests read `shown` and `Saw` instead of
  // getting a dialog.
  ScopedMessageUI msgs;
};
}  // namespace

TEST_F(FlangeStoreTest, HorizontalFlangeWithBoltHolesGoldenReport) {
  TVec3 u;
  Unit({0.02, 1, 0.01}, u);
  AddFlange({5000, 7000, 300}, u, true);
  TFlangeFitSession s = Session(8);
  ASSERT_EQ(s.HolePointLists.size(), 8u);
  s.Memo = {"Bearing spread is smaller than 180\u00b0"};
  const TFlangeStoreResult r = StoreFlangeFit(doc, s);
  EXPECT_EQ(r.Flange.Name, "F12 6\" 150# ASME B16.5 RF Weld Neck");
  EXPECT_EQ(r.Flange.No, "12");
  EXPECT_EQ(r.Flange.SrFace.Code, "1");
  EXPECT_EQ(r.Flange.Bolts.size(), 8u);
  EXPECT_EQ(IndexOfFlange(doc.Flanges, "F12"), 0);
  EXPECT_GE(IndexOfPoint(doc.Points, "F12"), 0);
  // Hole centres are numbered by their hole, so the last of eight is F12CRC8, coded with the
  // bolt-plane pattern's "124CRC".
  const int crc = IndexOfPoint(doc.Points, "F12CRC8");
  ASSERT_GE(crc, 0);
  EXPECT_EQ(doc.Points[crc].Code, "124CRC");
  // The axis is close to the Y axis, so the flange is horizontal and horizontal/vertical
  // deflections are shown; the upright flange below shows north/east ones.
  EXPECT_TRUE(r.Flange.ShowHzVDefl);
  ExpectGolden("FlangeFitHorizontal.txt");
}

TEST_F(FlangeStoreTest, VerticalFlangeWithoutBoltsGoldenReport) {
  TVec3 u;
  Unit({0.01, -0.005, 1}, u);
  AddFlange({100, 200, 50}, u, false);
  TFlangeFitSession s = Session(0);
  const TFlangeStoreResult r = StoreFlangeFit(doc, s);
  EXPECT_TRUE(r.Flange.ShowNEDefl);
  EXPECT_TRUE(r.Flange.Bolts.empty());
  const auto report = LastReport();
  for (const std::string& l : report) {
    EXPECT_EQ(l.find("Pitch circle"), std::string::npos);
    EXPECT_EQ(l.find("Bolt Hole:"), std::string::npos);
    EXPECT_EQ(l.find("NON STANDARD"), std::string::npos);
  }
  ExpectGolden("FlangeFitVertical.txt");
}

TEST_F(FlangeStoreTest, RefitReplacesEverythingItGeneratedAndUndoTakesItBack) {
  Konf.ExtensionTS = true;
  TVec3 u;
  Unit({0.02, 1, 0.01}, u);
  AddFlange({5000, 7000, 300}, u, true);
  const size_t before = doc.Points.size();
  TFlangeFitSession s = Session(8);
  s.ExtensionTS = true;
  StoreFlangeFit(doc, s);
  const size_t once = doc.Points.size();
  // Each store generates 18 points here: two axis points, eight bolt marks (numbered F12_…) and
  // eight hole centres (F12CRC…).
  EXPECT_EQ(once, before + 2 + 8 + 8) << "TP, OE, 8 marks, 8 hole centres";
  // A fresh session is needed because the fit must be redone on the same input; storing it again
  // must replace, not add.
  s = Session(8);
  s.ExtensionTS = true;
  StoreFlangeFit(doc, s);
  EXPECT_EQ(doc.Points.size(), once);
  EXPECT_EQ(doc.Flanges.size(), 1u);
  EXPECT_EQ(CountPoints("F12CRC"), 8);
  EXPECT_EQ(CountPoints("F12_"), 8);
  // Each store is its own undo step: the first undo returns to the state after the first store
  // (same count), the second to the bare measurements.
  doc.Undo();
  EXPECT_EQ(doc.Points.size(), once);
  doc.Undo();
  EXPECT_EQ(doc.Points.size(), before);
  EXPECT_TRUE(doc.Flanges.empty());
}

TEST_F(FlangeStoreTest, PointsLeftOutLoseTheirCode) {
  TFlangeFitSession s = SessionWithPointsOff();
  StoreFlangeFit(doc, s);
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, s.In.FacePoints[3].No)].Code, "");
  for (const TPktXYZ& m : s.HolePointLists[2]) EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, m.No)].Code, "");
  // Hole 2's members were selected, so they keep their bolt code.
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, s.HolePointLists[1][0].No)].Code, "124");
  const auto report = LastReport();
  EXPECT_EQ(report[0], "Code has been removed from points:");
  ASSERT_GT(report.size(), 5u);
  // report[0] is the header and report[1..4] the four points that lost their code (face point 3
  // and the three members of hole 3), so report[5] is the point table header with "No" at column
  // 8.
  EXPECT_EQ(report[5].find("No"), 8u) << "four removed points, then the report's point header";
  EXPECT_TRUE(msgs.ui.shown.empty());
  // The face point that lost its code drops out of a new collection: 24 − 1 = 23.
  EXPECT_EQ(CollectFlangePoints(doc.Points, "121", 0, 20, nullptr).FacePoints.size(), 23u);
}

TEST_F(FlangeStoreTest, MirroredFlangeWithItsPartner) {
  TVec3 u;
  Unit({0.02, 1, 0.01}, u);
  AddFlange({5000, 7000, 300}, u, true);
  // The number "12M" makes the stored record F12M/B12M; `measured` is an unmirrored fit of the
  // same points, used as the reference for the partner.
  TFlangeFitSession s = Session(8, "12M");
  s.In.Mirror = true, s.In.Gap = 3, s.FitBoth = true;
  Refit(s);
  TFlangeFitSession measured = Session(8);
  const TFlangeStoreResult r = StoreFlangeFit(doc, s);
  ASSERT_TRUE(r.PartnerStored);
  EXPECT_EQ(r.Flange.TP.No, "F12M");
  EXPECT_TRUE(r.Flange.Mirrored);
  EXPECT_EQ(r.Partner.TP.No, "F12");
  EXPECT_EQ(r.Partner.BP.No, "B12");
  EXPECT_EQ(r.Partner.No, "12");
  EXPECT_FALSE(r.Partner.Mirrored);
  // The gap belongs to the mirrored record only; the partner carries 0.
  EXPECT_EQ(r.Partner.Gap, 0);
  EXPECT_EQ(r.Partner.Name, "F12 6\" 150# ASME B16.5 RF Weld Neck");
  EXPECT_NEAR(Dist(Of(r.Partner.TP), Of(measured.Fit.TPPoint)), 0, 1e-6);
  EXPECT_NEAR(Dist(Of(r.Partner.BP), Of(measured.Fit.OEPoint)), 0, 1e-6);
  EXPECT_EQ(doc.Flanges.size(), 2u);
  const auto report = LastReport();
  EXPECT_NE(std::find(report.begin(), report.end(), "ORIGINAL (NOT MIRRORED) FLANGE: "), report.end());
  EXPECT_NE(std::find(report.begin(), report.end(), "Result flange is mirrored with gap: 3.00"), report.end());
  // Storing 12 again removes the pair's counterpart numbers first.
  StoreFlangeFit(doc, measured);
  EXPECT_EQ(doc.Flanges.size(), 1u);
  EXPECT_LT(IndexOfPoint(doc.Points, "F12M"), 0);
}

TEST_F(FlangeStoreTest, APartnerThatCannotBeComputedIsNotStoredAndTheUserIsTold) {
  AddFlange({5000, 7000, 300}, {0, 0, 1}, false);
  TFlangeFitSession s = Session(0, "12M");
  s.In.Mirror = true, s.In.Gap = 3, s.FitBoth = true;
  Refit(s);
  // A record whose axis stands exactly upright under a level design bearing
  // gives the mirror no frame to turn it back in.
  s.Fit.OEPoint = s.Fit.TPPoint;
  // An OE exactly 100 above TP makes the axis vertical.
  s.Fit.OEPoint.Z += 100;
  s.Fit.Axis.DesignVBrg = 0;
  const TFlangeStoreResult r = StoreFlangeFit(doc, s);
  EXPECT_FALSE(r.PartnerStored);
  ASSERT_EQ(doc.Flanges.size(), 1u);
  EXPECT_EQ(doc.Flanges[0].TP.No, "F12M");
  // Because the partner is dropped, its F12/B12 points are not added either.
  EXPECT_LT(IndexOfPoint(doc.Points, "F12"), 0);
  EXPECT_LT(IndexOfPoint(doc.Points, "B12"), 0);
  EXPECT_TRUE(msgs.ui.Saw("ERROR - the original (not mirrored) flange could not be computed. It is not stored."));
  const auto report = LastReport();
  EXPECT_EQ(std::find(report.begin(), report.end(), "ORIGINAL (NOT MIRRORED) FLANGE: "), report.end());
}

TEST_F(FlangeStoreTest, AnOffPointGoneFromTheDocumentIsNamedAndStoringGoesOn) {
  TFlangeFitSession s = SessionWithPointsOff();
  // The document changed after the collection: a face point and one member
  // of hole 3 are no longer the points the fit holds.
  doc.Points[IndexOfPoint(doc.Points, s.In.FacePoints[3].No)].Z += 1;
  doc.Points[IndexOfPoint(doc.Points, s.HolePointLists[2][1].No)].X += 1;
  StoreFlangeFit(doc, s);
  EXPECT_TRUE(msgs.ui.Saw("ERROR - point " + s.In.FacePoints[3].No));
  // The third hole's member is reported as CRC3, its hole's name, not its point number.
  EXPECT_TRUE(msgs.ui.Saw("ERROR - point CRC3")) << "a hole member is named by its hole";
  // The face point that could not be matched keeps its code "121", while hole member [0], still
  // unchanged, loses its code: the match is made point by point, not per hole.
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, s.In.FacePoints[3].No)].Code, "121");
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, s.HolePointLists[2][0].No)].Code, "");
  EXPECT_EQ(doc.Flanges.size(), 1u);
}

TEST_F(FlangeStoreTest, AMirroredPartnerIsTheFlangeADirectFitGives) {
  // Upright, hanging and level flanges with bolt holes: the partner computed
  // back from the mirrored record has the design bearings, the bearing
  // correction and the bolt marks (in their order) of a fit of the measured
  // side itself.
  const TVec3 axes[] = {{0.01, -0.005, 1}, {-0.01, 0.004, -1}, {0.02, 1, 0.01}};
  for (const TVec3& axis : axes) {
    // The Z component tells the three rounds apart: upright, hanging and level.
    SCOPED_TRACE(axis.Z);
    // Clearing per round keeps each collection to that round's flange only.
    doc.Points.clear(), doc.Flanges.clear();
    TVec3 u;
    Unit(axis, u);
    AddFlange({5000, 7000, 300}, u, true);
    // The reference record is built straight from an unmirrored session, without storing it.
    const TFlange direct = BuildFlangeRecord(Session(8));
    TFlangeFitSession s = Session(8, "12M");
    s.In.Mirror = true, s.In.Gap = 3, s.FitBoth = true;
    Refit(s);
    const TFlangeStoreResult r = StoreFlangeFit(doc, s);
    ASSERT_TRUE(r.PartnerStored);
    ExpectSameAsDirectFit(r.Partner, direct);
  }
}
