/*
 * Checks the three-plane, two-plane and line-plane intersection dialogs of the measure module on
 * one point window. SetUp lays out three walls meeting at (1, 2, 3): the WX points lie at X = 1,
 * the WY points at Y = 2 and the WZ points at Z = 3. Two POST points lie on the vertical line X =
 * 1, Y = 2. Each test loads lists by typing a code and clicking the button beside that edit, reads
 * the result labels and grids, then stores points and checks the document, the log and the
 * dialog's reset.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "FitDialogTestUtil.h"
#include "MeasureDialogs.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "ULinePlaneIntF.h"
#include "UObiekty.h"
#include "UPlaneIntF.h"


class IntersectDialogs : public ToolWindowTest {
 protected:
  // Three walls of a room corner at (1, 2, 3), a floor and a post.
  void SetUp() override {
    Open(RegisterMeasureDialogs,
         {Pt("1", 1, 0, 0, "WX"), Pt("2", 1, 5, 0, "WX"), Pt("3", 1, 0, 7, "WX"), Pt("4", 1, 4, 4, "WX"),
          Pt("5", 0, 2, 0, "WY"), Pt("6", 4, 2, 0, "WY"), Pt("7", 0, 2, 6, "WY"), Pt("8", 0, 0, 3, "WZ"),
          Pt("9", 8, 0, 3, "WZ"), Pt("10", 0, 9, 3, "WZ"), Pt("11", 1, 2, 5, "POST"), Pt("12", 1, 2, 10, "POST")});
  }
  // Typing the code alone loads nothing; the button next to the edit adds that code's points to
  // its list.
  void AddCode(QObject* dlg, const char* edit, const char* button, const char* code) {
    SetText(dlg, edit, code);
    Click(dlg, button);
  }
  void AddThreeWalls(QObject* dlg) {
    AddCode(dlg, "LabeledEdit1", "BB11", "WX");
    AddCode(dlg, "LabeledEdit2", "BB21", "WY");
    AddCode(dlg, "LabeledEdit3", "BB31", "WZ");
  }
};

TEST_F(IntersectDialogs, ThreePlanesFromCodesStoredAndReset) {
  ASSERT_TRUE(main->Execute("A3PlanesIntersection"));
  TPlaneIntF* d = PlaneIntF;
  EXPECT_EQ(d->windowTitle(), "Three planes intersection");
  AddCode(d, "LabeledEdit1", "BB11", "wx");
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "WX");
  AddCode(d, "LabeledEdit2", "BB21", "WY");
  EXPECT_EQ(LabelText(d, "Label11"), "");  // the third list is still empty
  AddCode(d, "LabeledEdit3", "BB31", "WZ");
  ASSERT_TRUE(d->Calc.Valid);
  // The fitted walls meet exactly at the corner, so X is 1 and the standard deviations are 0.
  EXPECT_EQ(LabelText(d, "Label11"), "X: 1.000  mx: 0.000");
  EXPECT_EQ(LabelText(d, "Label13"), "Z: 3.000  mz: 0.000");
  EXPECT_EQ(LabelText(d, "Label1"), "Points: 4");
  EXPECT_EQ(Cell(d, "StringGrid1", 0, 5), "0.000");
  EXPECT_FALSE(Doc().Points[0].Selected);

  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter point number first."));
  // Blanks are trimmed and text is upper-cased: " c1 " becomes C1, and the code becomes CORNER.
  SetText(d, "LabeledEdit4", " c1 ");
  SetText(d, "LabeledEdit5", "corner");
  const size_t points = Doc().Points.size();
  Click(d, "BitBtn1");
  ASSERT_EQ(Doc().Points.size(), points + 1);
  EXPECT_EQ(Doc().Points.back().No, "C1");
  EXPECT_EQ(Doc().Points.back().Code, "CORNER");
  EXPECT_DOUBLE_EQ(Doc().Points.back().Y, 2);
  EXPECT_TRUE(LogHas("THREE PLANES INTERSECTION"));
  EXPECT_TRUE(LogHas("Points on third plane:"));
  // Ready for the next one.
  EXPECT_EQ(d->Calc.Lists[0].Count(), 0);
  EXPECT_EQ(TextOf(d, "LabeledEdit4"), "");
  EXPECT_EQ(LabelText(d, "Label11"), "");
  msgs.ui.Clear();
  // After the reset the lists are empty, so a second store has no planes to intersect.
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Plane Fit not possible"));
}

TEST_F(IntersectDialogs, ThreePlanesWarnsOnEveryChangeWhileTooFewAreInUse) {
  ASSERT_TRUE(main->Execute("A3PlanesIntersection"));
  TPlaneIntF* d = PlaneIntF;
  AddThreeWalls(d);
  SelectRow(d, "StringGrid2", 0);
  // WY has three points; turning one off leaves two, which brings a warning and makes the result
  // invalid.
  Click(d, "BB23");  // turned OFF: two left in use
  EXPECT_TRUE(msgs.ui.Saw("At least 3 points needed."));
  EXPECT_FALSE(d->Calc.Valid);
  EXPECT_EQ(Cell(d, "StringGrid2", 0, 5), "---");
  EXPECT_EQ(LabelText(d, "Label6"), "Points: 2");
  Click(d, "BB23");  // back ON
  EXPECT_TRUE(d->Calc.Valid);
  Click(d, "BB35");  // "Clear list" discards the result without a message
  EXPECT_FALSE(d->Calc.Valid);
  EXPECT_EQ(LabelText(d, "Label7"), "Points: 0");
  msgs.ui.Clear();
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Plane Fit not possible"));
}

TEST_F(IntersectDialogs, TwoPlanesStoreBothPoints) {
  ASSERT_TRUE(main->Execute("A2PlanesIntersection"));
  TPlaneIntTwoF* d = PlaneIntTwoF;
  AddCode(d, "LabeledEdit1", "BB11", "WX");
  AddCode(d, "LabeledEdit2", "BB21", "WY");
  ASSERT_TRUE(d->Calc.Valid);
  EXPECT_NE(LabelText(d, "Label21"), "");
  // Both end points need numbers; an empty second number stops the store with its own message.
  SetText(d, "LabeledEdit4", "e1");
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter second point number first."));
  SetText(d, "LabeledEdit24", "e2");
  const size_t points = Doc().Points.size();
  Click(d, "BitBtn1");
  ASSERT_EQ(Doc().Points.size(), points + 2);
  const TPktXYZ &first = Doc().Points[points], &second = Doc().Points[points + 1];
  EXPECT_EQ(first.No, "E1");
  EXPECT_EQ(second.No, "E2");
  // The edge x = 1, y = 2 over the height of the measured points.
  for (const TPktXYZ& p : {first, second}) {
    EXPECT_NEAR(p.X, 1, 1e-9);
    EXPECT_NEAR(p.Y, 2, 1e-9);
  }
  // The ends span the heights of the two walls' points, Z = 0 to 7.
  EXPECT_NEAR(std::min(first.Z, second.Z), 0, 1e-9);
  EXPECT_NEAR(std::max(first.Z, second.Z), 7, 1e-9);
  EXPECT_TRUE(LogHas("Angle between planes: 90.0000"));
  EXPECT_EQ(d->Calc.Lists[1].Count(), 0);
}

TEST_F(IntersectDialogs, LineAndPlaneStoreWithReplaceQuestion) {
  ASSERT_TRUE(main->Execute("ALinePlaneInt"));
  TLinePlaneIntF* d = LinePlaneIntF;
  AddCode(d, "LabeledEdit1", "BB11", "WZ");
  // With only the plane loaded, storing asks for the line first.
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("At least 2 points needed for line fitting"));
  AddCode(d, "LabeledEdit3", "BitBtn5", "POST");
  ASSERT_TRUE(d->Calc.Valid);
  // The post line meets the floor Z = 3 at (1, 2, 3).
  EXPECT_EQ(LabelText(d, "Label11"), "X: 1.000  mx: 0.000");
  EXPECT_EQ(LabelText(d, "Label13"), "Z: 3.000  mz: 0.000");
  EXPECT_EQ(Cell(d, "StringGrid2", 0, 8), "0.000");
  SetText(d, "LabeledEdit4", "5");
  SetText(d, "LabeledEdit5", "int");
  // Point 5 already exists, so the store asks first; No leaves the points and the log untouched.
  msgs.ui.answers = {mrNo};
  const size_t points = Doc().Points.size(), log = Doc().Log.size();
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Point 5 already exist. Replace it?"));
  EXPECT_EQ(Doc().Points.size(), points);
  EXPECT_EQ(Doc().Log.size(), log);
  msgs.ui.answers = {mrYes};
  // Yes replaces point 5: the count stays the same, and the new point 5 comes last with code INT.
  Click(d, "BitBtn1");
  ASSERT_EQ(Doc().Points.size(), points);
  EXPECT_EQ(Doc().Points.back().No, "5");
  EXPECT_EQ(Doc().Points.back().Code, "INT");
  EXPECT_DOUBLE_EQ(Doc().Points.back().Z, 3);
  EXPECT_EQ(Doc().Log.back(), "Angle between plane and line: 90.0000 [deg]");
  EXPECT_EQ(d->Calc.Line.Count(), 0);
  EXPECT_EQ(TextOf(d, "LabeledEdit4"), "");
}

TEST_F(IntersectDialogs, LineAndPlaneAccuracyOptionAndQuietActivation) {
  ASSERT_TRUE(main->Execute("ALinePlaneInt"));
  TLinePlaneIntF* d = LinePlaneIntF;
  AddCode(d, "LabeledEdit1", "BB11", "WZ");
  // A line along the floor: parallel, warned at each change but not on activation.
  Doc().AddPoint(Pt("20", 0, 0, 3, "FLAT"));
  Doc().AddPoint(Pt("21", 5, 5, 3, "FLAT"));
  AddCode(d, "LabeledEdit3", "BitBtn5", "FLAT");
  EXPECT_TRUE(msgs.ui.Saw("ERROR - plane and line are parallel"));
  msgs.ui.Clear();
  // Reactivating the window shows no message, and the result stays invalid.
  d->FormActivate();
  EXPECT_TRUE(msgs.ui.shown.empty());
  EXPECT_FALSE(d->Calc.Valid);

  AddCode(d, "LabeledEdit3", "BitBtn5", "POST");
  auto* apriori = Child<QRadioButton>(d, "RadioButton2");
  EXPECT_FALSE(apriori->isChecked());
  // Any text in the accuracy edit checks RadioButton2.
  SetText(d, "LabeledEdit2", "x");  // typing chooses the a-priori option
  EXPECT_TRUE(apriori->isChecked());
  SetText(d, "LabeledEdit4", "I1");
  msgs.ui.Clear();
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Accuracy of measured point is not a number."));
  SetText(d, "LabeledEdit2", "0.002");
  Click(d, "BitBtn1");
  EXPECT_EQ(Doc().Points.back().No, "I1");
  // The reset empties the accuracy, which keeps the a-priori option chosen:
  // the next store asks for a number again.
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "");
  EXPECT_TRUE(apriori->isChecked());
  AddCode(d, "LabeledEdit1", "BB11", "WZ");
  AddCode(d, "LabeledEdit3", "BitBtn5", "POST");
  SetText(d, "LabeledEdit4", "I2");
  msgs.ui.Clear();
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Accuracy of measured point is not a number."));
  // Choosing RadioButton1 drops the need for an accuracy number, so the store goes through.
  Child<QRadioButton>(d, "RadioButton1")->click();
  Click(d, "BitBtn1");
  EXPECT_EQ(Doc().Points.back().No, "I2");
}
