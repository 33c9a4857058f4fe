/*
 * Checks how StoreHubFit writes a fitted hub set into a point document. Each test builds a store
 * session from the fixture's hub input through Session, stores it, and then checks three things:
 * the flange record, the document's points and flanges, and the report lines appended to the
 * document log. LastReport takes only the lines after the last "#ID: " line, so several stores
 * into one document can be checked one at a time. The last test compares, for three axis
 * directions, the partner record of a mirrored joint with a record built from the unmirrored fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FlangeTestSupport.h"
#include "HubFitStore.h"
#include "HubTestSupport.h"
#include "SurveyMath.h"
#include "TestSupport.h"
#include "UObiekty.h"

namespace {
class HubStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    // Two decimals fix how numbers are written in the report; the exact lines and golden text
    // below depend on it.
    MngOb.CurrentSubJob.Precision = 2, MngOb.CurrentSubJob.PrecisionDefl = 2;
    doc.UndoCapacity = 5;
    // A hub set along +Y (a little off), points in the document with codes 151 and 152.
    TVec3 u, e1, e2;
    // The axis is the unit vector of (0.01, 1, 0.02), so the joint runs almost along +Y; Basis
    // gives the two directions across it that span each circle.
    Unit({0.01, 1, 0.02}, u);
    Basis(u, e1, e2);
    const TVec3 c{1000, 2000, 30};
    for (int k = 0; k < 10; ++k) {
      // w changes the radius by up to 0.03, twice around each circle, so the fitted circles are
      // not exact and the report shows non-zero deviations.
      const long double a = 2 * kPi * k / 10, w = 0.03L * std::sin(2.0L * a);
      for (int side : {0, 1}) {
        // Circle 1 lies 30 before the centre along the axis and circle 2 lies 30 after it, each of
        // radius about 60; their points are numbered 100–109 and 200–209.
        TPktXYZ p = ToPoint(c + (side ? 30 : -30) * u + (60 + w) * std::cos(a) * e1 + (60 + w) * std::sin(a) * e2);
        p.No = std::to_string(side ? 200 + k : 100 + k), p.Code = side ? "152" : "151";
        doc.AddPoint(p);
        // Selected is set after AddPoint(p), on what goes into the input circles; a test clears it
        // to leave that point out of the fit.
        p.Selected = true;
        (side ? in.Circle2 : in.Circle1).push_back(p);
      }
    }
    // Four bolt points lie a quarter turn apart at radius 70 in the plane through c across the
    // axis; they go into the input only, not the document.
    for (int k = 0; k < 4; ++k) {
      TPktXYZ p = ToPoint(c + 70 * std::cos(kPi / 2 * k) * e1 + 70 * std::sin(kPi / 2 * k) * e2);
      p.No = "S" + std::to_string(k);
      in.Bolts.push_back(p);
    }
    // HubLength 76 comes back as ThcLAP in the stored record, and the four bolts come back as
    // NoBolt.
    in.Dims.Dia = in.Dims.DiaRF = 133, in.Dims.Thc = 25, in.Dims.HubLength = 76, in.Dims.PipeDia = 114.3;
    in.Dims.ScriptAs = "HUB-4", in.Dims.Valid = true;
    in.Gap = 2;
  }
  // Fits the current input, expects a valid result, and sets the top point number, the other-end
  // number and the size that make up the record's name, e.g. "F12 4\" HUB Butt Weld".
  THubStoreSession Session(const std::string& tp = "F12", const std::string& oe = "B12") {
    const THubFitResult r = CalculateHubFit(in);
    EXPECT_TRUE(r.ResultValid);
    THubStoreSession s = HubSetSession(in, r);
    s.TPNumber = tp, s.OENumber = oe, s.Size = "4";
    return s;
  }
  std::vector<std::string> LastReport() const {
    // rfind at position 0 is a prefix test; start ends just after the last "#ID: " line, or stays
    // 0 if there is none, and then the whole log is returned.
    size_t start = 0;
    for (size_t i = 0; i < doc.Log.size(); ++i)
      if (doc.Log[i].rfind("#ID: ", 0) == 0) start = i + 1;
    return {doc.Log.begin() + start, doc.Log.end()};
  }
  // True only for an exact whole-line match inside the latest report.
  bool Reported(const std::string& line) const {
    const auto r = LastReport();
    return std::find(r.begin(), r.end(), line) != r.end();
  }
  THubFitInput in;
  TPlikPTS doc;
  ScopedMessageUI msgs;
};
}  // namespace

TEST_F(HubStoreTest, StoresTheHubAsAFlangeRecordWithItsReport) {
  const THubStoreResult r = StoreHubFit(doc, Session());
  EXPECT_EQ(r.Hub.Name, "F12 4\" HUB Butt Weld");
  EXPECT_EQ(r.Hub.FlType, "HUB");
  EXPECT_EQ(r.Hub.FlEnd, "Butt Weld");
  EXPECT_EQ(r.Hub.ThcLAP, 76);
  EXPECT_EQ(r.Hub.NoBolt, 4);
  EXPECT_EQ(r.Hub.ThcRF, 0);
  EXPECT_TRUE(r.Hub.ShowHzVDefl);
  EXPECT_EQ(doc.Flanges.size(), 1u);
  const std::filesystem::path golden = std::filesystem::path(TEST_DATA_DIR) / "data" / "HubSetFit.txt";
  std::string text;
  for (const std::string& l : LastReport()) text += l + "\n";
  // With the update variable set, the golden file is rewritten from this run before it is read
  // back, so the comparison then only checks the write.
  if (std::getenv("MERIDEX_UPDATE_GOLDEN")) WriteText(golden, text);
  EXPECT_EQ(text, ReadText(golden));
  EXPECT_TRUE(Reported("   Defl. AFF mm        1.33          2.66")) << "a hub's face is flat";
  EXPECT_FALSE(Reported("NON STANDARD DESIGN BEARING !!!"));
}

TEST_F(HubStoreTest, ReplacesOlderResultsAndTheirMirroredNumbers) {
  // Points carrying the new top and other-end numbers and their mirrored M forms.
  for (const char* n : {"F12", "B12", "F12M", "B12M"}) {
    TPktXYZ p;
    p.No = n;
    doc.AddPoint(p);
  }
  TFlange old;
  old.TP.No = "F12", old.No = "12";
  doc.AddFlange(old);
  old.TP.No = "F12M", old.No = "12M";
  doc.AddFlange(old);
  const size_t points = doc.Points.size();
  StoreHubFit(doc, Session());
  EXPECT_EQ(doc.Flanges.size(), 1u);
  // The four old points are removed and the new top and other-end points are added, so the count
  // drops by two.
  EXPECT_EQ(doc.Points.size(), points - 4 + 2);
  EXPECT_EQ(IndexOfPoint(doc.Points, "F12M"), -1);
}

TEST_F(HubStoreTest, PointsLeftOutLoseTheirCodeOrAreReportedMissing) {
  in.Circle1[2].Selected = false;
  in.Circle2[4].Selected = false;
  // Circle2[4]'s document point is renumbered, so uncoding it by its old number fails, raises an
  // error message, and leaves its code 152 in place.
  doc.Points[IndexOfPoint(doc.Points, in.Circle2[4].No)].No = "999";  // renumbered meanwhile
  StoreHubFit(doc, Session());
  // A deselected circle point that can still be found loses its code.
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, in.Circle1[2].No)].Code, "");
  EXPECT_EQ(doc.Points[IndexOfPoint(doc.Points, "999")].Code, "152");
  EXPECT_TRUE(msgs.ui.Saw("ERROR - point " + in.Circle2[4].No));
  EXPECT_EQ(LastReport()[0], "Code has been removed from points:");
}

TEST_F(HubStoreTest, BothHubsOfAMirroredJoint) {
  in.Mirror = true;
  THubStoreSession s = Session("F12M", "B12M");
  // FitBoth also stores the flange across the joint, with the trailing M cut from the numbers:
  // F12M gives F12, and hub number 12M gives 12.
  s.FitBoth = true;
  const THubStoreResult r = StoreHubFit(doc, s);
  ASSERT_TRUE(r.PartnerStored);
  EXPECT_EQ(r.Hub.No, "12M");
  EXPECT_EQ(r.Partner.No, "12");
  EXPECT_EQ(r.Partner.TP.No, "F12");
  EXPECT_EQ(r.Partner.BP.No, "B12");
  EXPECT_FALSE(r.Partner.Mirrored);
  EXPECT_EQ(doc.Flanges.size(), 2u);
  for (const char* n : {"F12M", "B12M", "F12", "B12"}) EXPECT_GE(IndexOfPoint(doc.Points, n), 0) << n;
  in.Mirror = false;
  const THubFitResult plain = CalculateHubFit(in);
  // The partner's top and other-end points must equal those of an unmirrored fit of the same
  // input.
  EXPECT_NEAR(Dist(Of(r.Partner.TP), Of(plain.TPPoint)), 0, 1e-6);
  EXPECT_NEAR(Dist(Of(r.Partner.BP), Of(plain.OEPoint)), 0, 1e-6);
  EXPECT_TRUE(Reported("ORIGINAL (NOT MIRRORED) FLANGE: "));
  // A partner number is never cut from a number without an M.
  in.Mirror = true;
  // H7 and K7 end in no M, so the partner's number gets an M added: H7 gives H7M.
  s = Session("H7", "K7");
  s.FitBoth = true;
  EXPECT_EQ(StoreHubFit(doc, s).Partner.TP.No, "H7M");
}

TEST_F(HubStoreTest, NonStandardDesignBearings) {
  struct Case {
    long double hz, v;
    bool flagged;
  } cases[] = {{90, 0, false}, {100, 0, true}, {0, 89.5, true}, {0, 90, false}};
  for (const Case& c : cases) {
    in.DesignHzDeg = c.hz, in.DesignVDeg = c.v;
    // Each store appends a new report to the same document; LastReport picks only this
    // iteration's.
    StoreHubFit(doc, Session());
    EXPECT_EQ(Reported("NON STANDARD DESIGN BEARING !!!"), c.flagged) << c.hz << " " << c.v;
  }
}

TEST(HubPartner, TheHubAcrossAMirroredJointIsTheHubADirectFitGives) {
  // Upright, hanging and level hub sets: the partner computed back from the
  // mirrored record has the design bearings of a fit of the measured side.
  ScopedMessageUI msgs;
  InitCoreGlobals();
  // Nearly up, nearly down and nearly level along Y; SCOPED_TRACE labels each case by its Z
  // component.
  for (const TVec3& axis : {TVec3{0.01, -0.005, 1}, TVec3{-0.01, 0.004, -1}, TVec3{0.02, 1, 0.01}}) {
    SCOPED_TRACE(axis.Z);
    THubGeometry g;
    Unit(axis, g.U);
    THubFitInput in = MakeHub(g);
    in.Gap = 2;
    auto session = [&in](const std::string& tp, const std::string& oe) {
      const THubFitResult r = CalculateHubFit(in);
      EXPECT_TRUE(r.ResultValid);
      THubStoreSession s = HubSetSession(in, r);
      s.TPNumber = tp, s.OENumber = oe, s.Size = "4";
      return s;
    };
    // The reference record comes from a plain fit of the measured side numbered F12/B12 and is
    // never stored.
    const TFlange direct = BuildHubRecord(session("F12", "B12"));
    in.Mirror = true;
    THubStoreSession s = session("F12M", "B12M");
    s.FitBoth = true;
    // Each axis gets a fresh document, so one case's stored flanges cannot affect the next.
    TPlikPTS doc;
    const THubStoreResult r = StoreHubFit(doc, s);
    ASSERT_TRUE(r.PartnerStored);
    ExpectSameAsDirectFit(r.Partner, direct);
  }
}
