/*
 * Runs the translate, rotate, scale, temperature, mean and datum commands through the shell on a
 * point window. The tests check the page each dialog opens on, the messages for bad input, and the
 * points, log and undo list afterwards. The finder widgets are filled with Find, which types a
 * number and calls LookUp, because the dialogs act on the point that was looked up.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "QtText.h"
#include "ShellTestSupport.h"
#include "TransformDialogFixture.h"
#include "UMeanF.h"
#include "UPointTransforms.h"
#include "URotateF.h"
#include "UScaleF.h"
#include "UTFindPointDKv2.h"
#include "UTranslateF.h"

namespace {

// Points 3 and 4 lie 0.5 apart and every other pair at least 10, so a mean within distance 1
// groups only them: mean X (10 + 10.5) / 2 = 10.25.
TLstPkt Four() { return {Pt("1", 0, 0, 0), Pt("2", 0, 10, 0), Pt("3", 10, 10, 5), Pt("4", 10.5, 10, 5)}; }

// Typing alone does not look the point up, so LookUp is called explicitly.
void Find(TFindPointDK* f, const char* no) {
  f->Edit->setText(no);
  f->LookUp();
}

}  // namespace

class PointDialogs : public TransformDialogTest {};

TEST_F(PointDialogs, TranslatePointToOrigin) {
  TPointsF* w = WindowOf(Four());
  ASSERT_TRUE(main->Execute("ATranslatePntTo0"));
  // The point-to-origin command opens the dialog on page 2.
  EXPECT_EQ(TranslateF->PageControl1->currentIndex(), 2);
  Find(TranslateF->Finder2, "3");
  Click(TranslateF, "TranslateButton");
  EXPECT_EQ(w->PlikPTS().Points[2].X, 0);
  // Point 3 at (10, 10, 5) goes to the origin, so every point shifts by (-10, -10, -5). Point 1
  // ends at Z -5.
  EXPECT_EQ(w->PlikPTS().Points[0].Z, -5);
  EXPECT_EQ(TranslateF->Finder2->Point.X, 0);  // looked up again
  EXPECT_TRUE(LogHas(w, "4 points translated"));

  ASSERT_TRUE(main->Execute("ATranslateVector"));
  EXPECT_EQ(TranslateF->PageControl1->currentIndex(), 0);
  // A comma is not read as a decimal point. The refusal leaves the undo list at the one step from
  // the earlier translation.
  TranslateF->EditDX->setText("1,5");
  Click(TranslateF, "TranslateButton");
  EXPECT_TRUE(msgs.ui.Saw("Coordinates are not numbers"));
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 1u);
}

TEST_F(PointDialogs, RotateAboutZ) {
  TPointsF* w = WindowOf({Pt("C", 0, 0, 0), Pt("P", 0, 10, 0)});
  ASSERT_TRUE(main->Execute("ARotate"));
  // The dialog opens on page 1 with Z angle 0.00. The test switches to page 0 to use a centre
  // point.
  EXPECT_EQ(RotateF->PageControl1->currentIndex(), 1);
  EXPECT_EQ(RotateF->EditZ->text(), "0.00");
  RotateF->PageControl1->setCurrentIndex(0);
  Find(RotateF->CentreXYZ, "C");
  RotateF->EditZ->setText("90");
  Click(RotateF, "RotateButton");
  // A 90 degree turn about Z takes (0, 10, 0) to (10, 0, 0).
  EXPECT_NEAR(w->PlikPTS().Points[1].X, 10, 1e-9);
  EXPECT_NEAR(w->PlikPTS().Points[1].Y, 0, 1e-9);
  EXPECT_TRUE(LogHas(w, "Z axis: 90.0000 deg"));
  RotateF->SecondOn[soAbove]->setChecked(true);
  // Choosing Above disables the Level box.
  EXPECT_FALSE(RotateF->Level->isEnabled());
}

TEST_F(PointDialogs, ScaleAndTemperatureWindows) {
  TPointsF* w = WindowOf({Pt("1", 1.5, 2, 0)});
  ASSERT_TRUE(main->Execute("AScale"));
  Click(ScaleF, "ScaleButton");
  EXPECT_TRUE(msgs.ui.Saw("Select scale factor"));
  // Button 1 of the factor group scales by 1000: 1.5 becomes 1500.
  ScaleF->Factor->button(1)->click();
  Click(ScaleF, "ScaleButton");
  EXPECT_EQ(w->PlikPTS().Points[0].X, 1500);
  ASSERT_TRUE(main->Execute("ATemperature"));
  EXPECT_TRUE(TempF->CarbonSteel->isChecked());
  // Typing a coefficient switches the choice from carbon steel to Custom.
  TempF->EditCoefficient->setText("0.00001");
  EXPECT_TRUE(TempF->Custom->isChecked());
  TempF->EditTemperature->setText("20");
  Click(TempF, "ScaleButton");
  // At 20 degrees the factor is 1, so X stays 1500.
  EXPECT_EQ(w->PlikPTS().Points[0].X, 1500);
  // \xC2\xB0 is the UTF-8 degree sign.
  EXPECT_TRUE(LogHas(w, "Custom line expansion coefficient: 0.000010000 / 1\xC2\xB0" "C"));
}

TEST_F(PointDialogs, MeanAsksEachGroupAndKeepsTheResult) {
  TPointsF* w = WindowOf(Four());
  ASSERT_TRUE(main->Execute("AMean"));
  EXPECT_EQ(MeanF->EditDistance->text(), "3.000");  // the setting with the sub-job precision
  MeanF->EditDistance->setText("1");
  MeanF->DeleteMeaned->setChecked(true);
  int shown = 0;
  // The hook answers the group dialog instead of a user. It is cleared after the click because it
  // captures locals.
  MeanPktF->Driver = [&](TMeanPktF& d) {
    ++shown;
    // Only points 3 and 4 lie within distance 1.
    EXPECT_EQ(d.Grid->rowCount(), 2);
    d.EditNumber->setText("");
    Click(&d, "AcceptButton");  // refused: no number
    EXPECT_TRUE(msgs.ui.Saw("Type point number"));
    d.EditNumber->setText("M");
    Click(&d, "AcceptButton");
  };
  Click(MeanF, "MeanButton");
  MeanPktF->Driver = nullptr;
  EXPECT_EQ(shown, 1);
  // Points 3 and 4 are deleted and the mean M is appended: 4 - 2 + 1 = 3.
  ASSERT_EQ(w->PlikPTS().Points.size(), 3u);
  EXPECT_EQ(w->PlikPTS().Points[2].No, "M");
  EXPECT_EQ(w->PlikPTS().Points[2].X, 10.25);
  MeanF->EditDistance->setText("x");
  Click(MeanF, "MeanButton");
  EXPECT_TRUE(msgs.ui.Saw("Maximum distance is not a number"));
}

TEST_F(PointDialogs, DatumCommands) {
  TPointsF* w = WindowOf(Four());
  ASSERT_TRUE(main->Execute("ADatumRestore"));
  // With no datum points the restore refuses and adds no undo step.
  EXPECT_TRUE(msgs.ui.Saw("Incomplete or not defined datum. At least one point is missing: ~~D1 ~~D2 ~~D3"));
  EXPECT_TRUE(w->PlikPTS().UndoList.empty());
  ASSERT_TRUE(main->Execute("ADatumSet"));
  // Setting the datum adds three points: 4 + 3 = 7.
  EXPECT_EQ(w->PlikPTS().Points.size(), 7u);
  ASSERT_TRUE(main->Execute("ADatumRestore"));
  // The restore adds a second undo step after the one from setting the datum.
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 2u);
  ASSERT_TRUE(main->Execute("ADatumRemove"));
  // Removal deletes the three datum points.
  EXPECT_EQ(w->PlikPTS().Points.size(), 4u);
}
