/*
 * Drives the fit dialogs (circle, plane, line and three cylinder variants) through a headless main
 * window. Each test fills a point window, runs a registered action and types into edits. It then
 * presses Enter or clicks buttons by object name and checks labels, grid cells and the document
 * the dialog wrote into. The FitDialog fixture registers the fits module before the shell starts
 * and sets 3 decimals, so expected texts such as "Radius: 500.000" hold. Ring builds points on a
 * circle in a plane of constant X, and several tests call it again to put two or three coded rings
 * in one window.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cmath>

#include "FitDialogTestUtil.h"
#include "FitsModule.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UCircleFitF.h"
#include "UCompanySetup.h"
#include "UCylinderFit2CirclesF.h"
#include "UCylinderFitCombinedF.h"
#include "UCylinderFitF.h"
#include "ULineFitF.h"
#include "UKody.h"
#include "UPlaneFitF.h"
#include "UTFindPointDKv2.h"

namespace {
// A Return key on the edit runs the same handler a user's Enter would, which is how the code edits
// load their points.
void PressEnter(QObject* dlg, const char* edit) {
  QTest::keyClick(Child<QLineEdit>(dlg, edit), Qt::Key_Return);
}
}  // namespace

class FitDialog : public ShellTest {
 protected:
  // The module is added before ShellTest::SetUp builds the main window, so the actions that
  // Execute looks up by name are present.
  void SetUp() override {
    AddModule(RegisterFitsModule);
    ShellTest::SetUp();
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.PrecisionDefl = 3;
  }
  // A point window holding a ring of n points (radius r, centre (cx, cy, cz))
  // on the plane x = const facing east, with the given code.
  TPointsF* Ring(TPointsF* w, int n, const std::string& code, double cx, double cy, double cz, double r,
                 const std::string& prefix = "") {
    if (!w) w = main->OpenChildWindow();
    for (int i = 0; i < n; ++i) {
      // Point i sits at angle 2πi/n, so n = 8 gives steps of 45° from 0° to 315°; Y and Z vary
      // around (cy, cz) while X stays cx.
      const double a = 2 * M_PI * i / n;
      w->PlikPTS().AddPoint(Pt(prefix + std::to_string(i + 1), cx, cy + r * std::cos(a), cz + r * std::sin(a), code));
    }
    w->RefreshGrid();
    return w;
  }
};

TEST_F(FitDialog, CircleRoadFromCodeToStoredCircleAndSavedFile) {
  TPointsF* w = Ring(nullptr, 8, "CR1", 10, 20, 30, 500);
  w->PlikPTS().AddPoint(Pt("X", 0, 0, 0, "Z"));
  ASSERT_TRUE(main->Execute("ACircleFit"));
  TCircleFitF* d = CircleFitF;
  ASSERT_TRUE(d->isVisible());
  // Lower-case input: Enter turns it into CR1 and fills the centre, second and other number edits
  // from that code.
  SetText(d, "LabeledEdit1", "cr1");
  PressEnter(d, "LabeledEdit1");
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "CR1");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "CCR1");
  EXPECT_EQ(TextOf(d, "LabeledEdit6"), "DCR1");
  EXPECT_EQ(TextOf(d, "LabeledEdit4"), "CR1");
  EXPECT_EQ(d->Type(), ctEast);
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 8");
  EXPECT_EQ(LabelText(d, "Label6"), "Radius: 500.000");
  // Eight points 45° apart cover 0° to 315°, so the spread is 315°, not 360°.
  EXPECT_EQ(LabelText(d, "Label7"), "Spread: 315\u00B0");
  EXPECT_EQ(Cell(d, "StringGrid1", 0, 6), "0.000");
  EXPECT_TRUE(msgs.ui.shown.empty());

  // Storing adds centre CCR1 (code E2D, Y = 20), one circle and one undo step, so the window shows
  // 8 + 1 + 1 = 10 points; the dialog is then emptied for the next circle.
  Click(d, "BitBtn6");
  TPlikPTS& doc = w->PlikPTS();
  const int c = IndexOfPoint(doc.Points, "CCR1");
  ASSERT_GE(c, 0);
  EXPECT_EQ(doc.Points[static_cast<size_t>(c)].Code, "E2D");
  EXPECT_NEAR(doc.Points[static_cast<size_t>(c)].Y, 20, 1e-9);
  ASSERT_EQ(doc.Circles.size(), 1u);
  EXPECT_EQ(doc.UndoList.size(), 1u);
  EXPECT_EQ(w->PointCount, 10);
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 0");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "");

  // Saving and reloading checks that the stored circle's name and radius go through the file; Undo
  // then removes the circle from the live document.
  TempDir dir;
  const std::string file = (dir / "ROAD.MRDX").string();
  ASSERT_TRUE(doc.SaveToFile(file, false, true));
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(file));
  ASSERT_EQ(back.Circles.size(), 1u);
  EXPECT_EQ(back.Circles[0].Name, "CR1");
  EXPECT_NEAR(static_cast<double>(back.Circles[0].R), 500, 1e-6);
  main->AUndoExecute();
  EXPECT_TRUE(w->PlikPTS().Circles.empty());
}

TEST_F(FitDialog, ToggleNeedsARowAndSelectedPointsJoinTheList) {
  TPointsF* w = Ring(nullptr, 5, "", 0, 0, 0, 10);
  main->Execute("ACircleFit");
  TCircleFitF* d = CircleFitF;
  Click(d, "BitBtn2");  // empty list: nothing
  for (auto& p : w->PlikPTS().Points) p.Selected = true;
  Click(d, "BitBtn1");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 5");
  for (const auto& p : w->PlikPTS().Points) EXPECT_FALSE(p.Selected);
  Child<QTableView>(d, "StringGrid1")->setCurrentIndex({});
  Click(d, "BitBtn2");  // no current row: nothing
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 5");
  SelectRow(d, "StringGrid1", 2);
  Click(d, "BitBtn2");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 4");
  // The toggled-off entry of row 2 drops out of the count and shows "---" in its deviation column.
  EXPECT_EQ(Cell(d, "StringGrid1", 2, 7), "---");
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(FitDialog, AutomaticModeWalksThroughTheCircleCodes) {
  // The circle code pattern and InitCodePatterns give automatic mode the codes CR1, CR2 and CR3 to
  // walk in order; ResetCodePatterns at the end puts the patterns back for later tests.
  CompanySetup.CodeCr = "CR^1";
  InitCodePatterns();
  TPointsF* w = Ring(nullptr, 4, "CR1", 0, 0, 0, 10, "A");
  Ring(w, 4, "CR2", 0, 100, 0, 10, "B");
  Ring(w, 4, "CR3", 0, 200, 0, 10, "C");
  main->Execute("ACircleFit");
  TCircleFitF* d = CircleFitF;
  Click(d, "BitBtn7");
  EXPECT_TRUE(d->AutoMode);
  EXPECT_FALSE(d->BitBtn7->isVisibleTo(d));
  EXPECT_TRUE(d->BitBtn9->isVisibleTo(d));
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "CR1");
  Click(d, "BitBtn9");  // ignore CR1
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "CR2");
  Click(d, "BitBtn6");  // store CR2, move on
  EXPECT_EQ(w->PlikPTS().Circles.size(), 1u);
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "CR3");
  // Storing the last code finds no further code, so the message shows, auto mode ends and the
  // start button returns; two circles remain because CR1 was skipped.
  Click(d, "BitBtn6");
  EXPECT_TRUE(msgs.ui.Saw("No more circles to fit"));
  EXPECT_FALSE(d->AutoMode);
  EXPECT_TRUE(d->BitBtn7->isVisibleTo(d));
  EXPECT_EQ(w->PlikPTS().Circles.size(), 2u);
  ResetCodePatterns();
}

TEST_F(FitDialog, WithoutAPointWindowNothingHappens) {
  // ShowTool opens the dialog anyway, so each button can be pressed with no window to act on.
  main->Execute("ACircleFit");  // disabled without a window: nothing shown
  CircleFitF->ShowTool();
  SetText(CircleFitF, "LabeledEdit1", "X");
  for (const char* b : {"BitBtn1", "BitBtn5", "BitBtn6", "BitBtn7"}) Click(CircleFitF, b);
  EXPECT_TRUE(msgs.ui.shown.empty());
  EXPECT_FALSE(Child<QLineEdit>(CircleFitF, "LabeledEdit6")->isEnabled());
}

TEST_F(FitDialog, PlaneLevelsTheFileAndRemembersWithItsReferencePoint) {
  TPointsF* w = main->OpenChildWindow();
  for (auto p : {Pt("1", 0, 0, 0, "PL"), Pt("2", 100, 0, 1, "PL"), Pt("3", 0, 100, 0, "PL"), Pt("4", 100, 100, 1, "PL"),
                 Pt("5", 50, 50, 7, "X")})
    w->PlikPTS().AddPoint(p);
  w->RefreshGrid();
  ASSERT_TRUE(main->Execute("APlaneFit"));
  TPlaneFitF* d = PlaneFitF;
  EXPECT_FALSE(d->RadioButton2->isVisibleTo(d));
  SetText(d, "LabeledEdit1", "pl");
  PressEnter(d, "LabeledEdit1");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "PL");
  EXPECT_EQ(TextOf(d, "LabeledEdit3"), "CPL");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 4");
  // Remove the current row's entry: three points still fit.
  SelectRow(d, "StringGrid1", 3);
  // Removing row 3 drops point 4: row 2 still holds point 3 and row 3 is empty.
  Click(d, "BitBtn5");
  EXPECT_EQ(Cell(d, "StringGrid1", 2, 0), "3");
  EXPECT_EQ(Cell(d, "StringGrid1", 3, 0), "");

  // Turning CheckBox1 on shows the reference point finder and widens the dialog; turning it off
  // hides the finder and narrows the dialog by 140 pixels.
  Child<QCheckBox>(d, "CheckBox1")->click();
  const int wide = d->width();
  EXPECT_TRUE(Child<QWidget>(d, "FindPointDK1")->isVisibleTo(d));
  Child<QCheckBox>(d, "CheckBox1")->click();
  EXPECT_EQ(wide - d->width(), 140);
  EXPECT_FALSE(Child<QWidget>(d, "FindPointDK1")->isVisibleTo(d));

  SetText(d, "LabeledEdit5", "x");
  Click(d, "BitBtn3");
  EXPECT_TRUE(msgs.ui.Saw("Plane offset is not a number"));
  EXPECT_TRUE(w->PlikPTS().UndoList.empty());
  // An empty offset counts as zero: levelling puts the three fitted points at Z = 0 with one undo
  // step and then empties the list.
  SetText(d, "LabeledEdit5", "");
  Click(d, "BitBtn3");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w->PlikPTS().Points[static_cast<size_t>(i)].Z, 0, 1e-9);
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 1u);
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 0");

  SetText(d, "LabeledEdit1", "PL");
  PressEnter(d, "LabeledEdit1");
  Click(d, "BitBtn7");
  ASSERT_EQ(w->PlikPTS().Planes.size(), 1u);
  EXPECT_EQ(w->PlikPTS().Planes[0].Name, "PL");
  EXPECT_GE(IndexOfPoint(w->PlikPTS().Points, "CPL"), 0);
  EXPECT_EQ(TextOf(d, "LabeledEdit3"), "CPL");  // the number edits keep their text
}

TEST_F(FitDialog, LineFitStoresItsEndPointsAndShowsOffEntriesInBrackets) {
  TPointsF* w = main->OpenChildWindow();
  for (auto p : {Pt("1", 0, 0, 0, "L"), Pt("2", 10, 0, 0.5, "L"), Pt("3", 20, 0, 0, "L"), Pt("4", 30, 0, 0, "L")})
    w->PlikPTS().AddPoint(p);
  w->RefreshGrid();
  ASSERT_TRUE(main->Execute("ALineFit"));
  QObject* d = LineFitF;
  SetText(d, "LabeledEdit1", "l");
  PressEnter(d, "LabeledEdit1");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "L1L");
  EXPECT_EQ(TextOf(d, "LabeledEdit4"), "L2L");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 4");
  SelectRow(d, "StringGrid1", 1);
  Click(d, "BitBtn2");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 3");
  // An entry that is turned off still shows its deviation, in angle brackets: point 2's −0.5
  // becomes "<-0.500>".
  EXPECT_EQ(Cell(d, "StringGrid1", 1, 7), "<-0.500>");
  EXPECT_EQ(Cell(d, "StringGrid1", 0, 8), "0.000");
  // Storing appends the two end points with code LF; the second lies at X = 30, the farthest foot
  // along the line.
  Click(d, "BitBtn6");
  const TLstPkt& pts = w->PlikPTS().Points;
  ASSERT_EQ(pts.size(), 6u);
  EXPECT_EQ(pts[4].No + pts[4].Code + pts[5].No + pts[5].Code, "L1LLFL2LLF");
  EXPECT_NEAR(pts[5].X, 30, 1e-9);
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "");
  EXPECT_TRUE(msgs.ui.shown.empty());
}

TEST_F(FitDialog, FlexibleCylinderAsksForNumbersThenStoresTheAxis) {
  TPointsF* w = main->OpenChildWindow();
  for (int i = 0; i < 10; ++i)
    w->PlikPTS().AddPoint(Pt(std::to_string(i + 1), 100 * std::cos(i * 0.7), 100 * std::sin(i * 0.7), i * 50.0, "CY"));
  w->RefreshGrid();
  ASSERT_TRUE(main->Execute("ACylinderFit"));
  QObject* d = CylinderFitF;
  SetText(d, "LabeledEdit1", "cy");
  // BitBtn5 loads the code without Enter; the points lie exactly on the radius, so max Rad reads
  // 0.000.
  Click(d, "BitBtn5");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "C1CY");
  EXPECT_EQ(LabelText(d, "Label5"), "max Rad: 0.000");
  SetText(d, "LabeledEdit3", "");
  Click(d, "BitBtn3");
  EXPECT_TRUE(msgs.ui.Saw("Type Center Points Numbers first."));
  SetText(d, "LabeledEdit3", "c2cy");
  Click(d, "BitBtn3");
  const TLstPkt& pts = w->PlikPTS().Points;
  ASSERT_EQ(pts.size(), 12u);
  // The upper-cased second number becomes C2CY with code CYL_CNT, at Z = 450, the top of the
  // points.
  EXPECT_EQ(pts[11].No + pts[11].Code, "C2CYCYL_CNT");
  EXPECT_NEAR(pts[11].Z, 450, 1e-6);
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 0");
}

TEST_F(FitDialog, TwoCircleCylinderTakesNumbersFromTheFirstRing) {
  TPointsF* w = Ring(nullptr, 4, "R1", 0, 0, 0, 50, "A");
  Ring(w, 4, "R2", 1000, 0, 0, 50, "B");
  ASSERT_TRUE(main->Execute("ACylinderFit2Circle"));
  QObject* d = CylinderFit2CirclesF;
  SetText(d, "LabeledEdit1", "r1");
  PressEnter(d, "LabeledEdit1");
  SetText(d, "LabeledEdit4", "r2");
  PressEnter(d, "LabeledEdit4");
  // Both centre numbers follow the first ring's code, C1R1 and C2R1, even after R2 is loaded.
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "C1R1");
  EXPECT_EQ(TextOf(d, "LabeledEdit3"), "C2R1");
  EXPECT_EQ(LabelText(d, "Label6"), "Points: 4");
  // Storing appends the two centres at X = 0 and X = 1000, clears the first code and keeps the
  // second one.
  Click(d, "BitBtn3");
  const TLstPkt& pts = w->PlikPTS().Points;
  ASSERT_EQ(pts.size(), 10u);
  EXPECT_NEAR(pts[8].X, 0, 1e-9);
  EXPECT_NEAR(pts[9].X, 1000, 1e-9);
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "");
  EXPECT_EQ(TextOf(d, "LabeledEdit4"), "R2");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 0");
}

TEST_F(FitDialog, CombinedCylinderKeepsItsRingsAfterAStore) {
  TPointsF* w = Ring(nullptr, 4, "R1", 0, 0, 0, 80, "A");
  Ring(w, 4, "R2", 600, 0, 0, 80, "B");
  Ring(w, 8, "F", 300, 0, 0, 80, "F");
  ASSERT_TRUE(main->Execute("ACylinderFitCombined"));
  QObject* d = CylinderFitCombinedF;
  std::vector<std::string> headings;
  for (const QLabel* l : d->findChildren<QLabel*>())
    if (l->font().bold()) headings.push_back(l->text().toStdString());
  EXPECT_EQ(headings.front(), "APPROXIMATE PARAMETERS BASED ON TWO CIRCLES:");
  EXPECT_EQ(headings[1] + " " + headings[2] + " " + headings[3], "CIRCLE 1 CIRCLE 2 FINAL PARAMETERS BASED ON ALL POINTS");
  SetText(d, "LabeledEdit1", "R1");
  Click(d, "BitBtn5");
  SetText(d, "LabeledEdit4", "R2");
  Click(d, "BitBtn9");
  for (auto& p : w->PlikPTS().Points) p.Selected = true;
  Click(d, "BitBtn3");
  EXPECT_EQ(LabelText(d, "Label11"), "Points: 16");
  SetText(d, "LabeledEdit3", "E1");
  SetText(d, "LabeledEdit5", "E2");
  // Storing writes E1 and E2 at the axis ends X = 0 and X = 600 and empties the final list and the
  // first code, while the first ring list keeps its four points.
  Click(d, "BitBtn13");
  const TLstPkt& pts = w->PlikPTS().Points;
  ASSERT_EQ(pts.size(), 18u);
  EXPECT_NEAR(std::min(pts[16].X, pts[17].X), 0, 1e-6);
  EXPECT_NEAR(std::max(pts[16].X, pts[17].X), 600, 1e-6);
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 4");
  EXPECT_EQ(LabelText(d, "Label11"), "Points: 0");
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "");
}

// The reference box refits only a list with entries: an empty list asks for
// no points, a short one still says it is short.
TEST_F(FitDialog, PlaneReferenceBoxRefitsOnlyAListWithEntries) {
  TPointsF* w = main->OpenChildWindow();
  for (auto p : {Pt("1", 0, 0, 0, "PL"), Pt("2", 100, 0, 1, "PL")}) w->PlikPTS().AddPoint(p);
  w->RefreshGrid();
  ASSERT_TRUE(main->Execute("APlaneFit"));
  TPlaneFitF* d = PlaneFitF;
  Child<QCheckBox>(d, "CheckBox1")->click();
  Child<QCheckBox>(d, "CheckBox1")->click();
  EXPECT_TRUE(msgs.ui.Texts().empty()) << ::testing::PrintToString(msgs.ui.Texts());

  SetText(d, "LabeledEdit1", "PL");
  PressEnter(d, "LabeledEdit1");
  msgs.ui.Clear();
  Child<QCheckBox>(d, "CheckBox1")->click();
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"At least 3 points needed."});
}

TEST_F(FitDialog, CircleReferencePointTurnsThePlaneSign) {
  TPointsF* w = main->OpenChildWindow();
  for (int i = 0; i < 6; ++i)
    w->PlikPTS().AddPoint(Pt(std::to_string(i + 1), 5 * std::cos(i * 1.0), 5 * std::sin(i * 1.0), 2, "C"));
  w->PlikPTS().AddPoint(Pt("R", 0, 0, -100));
  w->RefreshGrid();
  main->Execute("ACircleFit");
  TCircleFitF* d = CircleFitF;
  for (auto& p : w->PlikPTS().Points) p.Selected = p.Code == "C";
  Click(d, "BitBtn1");
  // The expected centres, −8 with R and 12 without it, are the ring's Z = 2 moved by this 10 along
  // the oriented normal: R below turns the normal down.
  SetText(d, "LabeledEdit7", "10");
  Child<QCheckBox>(d, "CheckBox1")->click();
  auto* finder = Child<TFindPointDK>(d, "FindPointDK1");
  finder->Edit->setText("r");
  finder->LookUp();
  finder->OnExit();  // the focus leaves the finder
  EXPECT_LT(d->Calc.Normal.Z, 0);
  EXPECT_NEAR(d->Calc.Center.Z, -8, 1e-9);
  // Clear list brings the default point above the plane back.
  Click(d, "BitBtn4");
  EXPECT_EQ(finder->Edit->text().toStdString(), "");
  for (auto& p : w->PlikPTS().Points) p.Selected = p.Code == "C";
  Click(d, "BitBtn1");
  EXPECT_NEAR(d->Calc.Center.Z, 12, 1e-9);
}

// Enter in the circle's code edit needs some text; a blank code is the code
// of the points without one. The cylinder's edit needs more than blanks.
TEST_F(FitDialog, EnterInACodeEditFollowsEachWindowsRule) {
  Ring(nullptr, 6, "", 0, 0, 0, 10);
  main->Execute("ACircleFit");
  // Empty text loads nothing, while a single space counts as the blank code and loads the six
  // uncoded points.
  SetText(CircleFitF, "LabeledEdit1", "");
  PressEnter(CircleFitF, "LabeledEdit1");
  EXPECT_EQ(LabelText(CircleFitF, "Label1"), "Points: 0");
  SetText(CircleFitF, "LabeledEdit1", " ");
  PressEnter(CircleFitF, "LabeledEdit1");
  EXPECT_EQ(LabelText(CircleFitF, "Label1"), "Points: 6");

  // The cylinder dialog treats the same space as no code at all and loads nothing, without a
  // message.
  main->Execute("ACylinderFit");
  SetText(CylinderFitF, "LabeledEdit1", " ");
  PressEnter(CylinderFitF, "LabeledEdit1");
  EXPECT_EQ(LabelText(CylinderFitF, "Label1"), "Points: 0");
  EXPECT_TRUE(msgs.ui.shown.empty());
}
