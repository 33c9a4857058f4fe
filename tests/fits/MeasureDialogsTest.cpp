/*
 * Drives the measuring dialogs through the main window in the ToolWindowTest fixture. Each test
 * executes a command by its action name, loads points into the dialog's TFindPointDK finders, then
 * calls Compute or clicks BitBtn1. It then checks labels, the document's points, log and undo
 * list, and the messages recorded in msgs.ui. Prompts are answered from msgs.ui.answers in order.
 * Several tests depend on the nine fixture points: I07 and I03 make I04 the proposed number, and P
 * lies 13 from A.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "FitDialogTestUtil.h"
#include "MeasureDialogs.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UAngleF.h"
#include "UDistanceF.h"
#include "UExtendLineF.h"
#include "ULineIntersectionF.h"
#include "UObiekty.h"
#include "UTFindPointDKv2.h"

namespace {

using Texts = std::vector<std::string>;

}  // namespace

class MeasureDialogs : public ToolWindowTest {
 protected:
  void SetUp() override {
    // A-D form the skew-line example, P is (3,4,12) from A, and L and Q serve extending and
    // point-to-line.
    Open(RegisterMeasureDialogs, {Pt("A", 0, 0, 0), Pt("B", 1, 0, 0), Pt("C", 0, 1, 1), Pt("D", 0, 2, 1),
                                  Pt("I07", 5, 5, 5), Pt("I03", 6, 6, 6), Pt("P", 3, 4, 12), Pt("L", 10, 0, 0),
                                  Pt("Q", 4, 3, 0)});
  }
  // LookUp makes the finder load the typed point; setting the text alone is not enough.
  static void Name(TFindPointDK* f, const char* no) {
    f->Edit->setText(no);
    f->LookUp();
  }
  size_t LogSize() { return Doc().Log.size(); }
  // "Calculate" shows Message and leaves points and log as they were.
  void ExpectRefused(QObject* dlg, const std::string& Message) {
    // The counts are taken before the click so that any change made by a refused calculation
    // shows.
    const size_t points = Doc().Points.size(), log = LogSize();
    Click(dlg, "BitBtn1");
    EXPECT_TRUE(msgs.ui.Saw(Message)) << Message;
    EXPECT_EQ(Doc().Points.size(), points);
    EXPECT_EQ(LogSize(), log);
  }
};

TEST_F(MeasureDialogs, CommandsShowTheirDialogs) {
  for (const char* name : {"ALineIntersection", "ADistance", "Action1", "AAngle", "AExtendLine", "APointToLine"})
    EXPECT_TRUE(main->Execute(name)) << name;
  EXPECT_TRUE(LineIntersectionF->isVisible());
  EXPECT_EQ(LineIntersectionF->windowTitle(), "Line intersection");
  EXPECT_TRUE(DistanceF->isVisible());
  EXPECT_TRUE(AngleF->isVisible());
  EXPECT_EQ(ExtendLineF->windowTitle(), "Extend line");
  EXPECT_EQ(PointToLineF->windowTitle(), "Point -> Line");
}

TEST_F(MeasureDialogs, LineIntersectionComputesStoresAndProposesTheNextNumber) {
  ASSERT_TRUE(main->Execute("ALineIntersection"));
  TLineIntersectionF* d = LineIntersectionF;
  // The last point beginning with I is I03.
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "I04");
  EXPECT_EQ(TextOf(d, "LabeledEdit3"), "INT");
  Name(d->FindPointDK1, "A");
  Name(d->FindPointDK2, "B");
  Name(d->FindPointDK3, "C");
  d->Compute();
  EXPECT_FALSE(d->Valid);
  EXPECT_EQ(LabelText(d, "Label5"), "");
  Name(d->FindPointDK4, "D");
  d->FormActivate();
  ASSERT_TRUE(d->Valid);
  EXPECT_EQ(LabelText(d, "Label5"), "X= 0.000  Y= 0.000 Z= 0.500");
  EXPECT_EQ(LabelText(d, "Label6"), "Deflection= 0.500");
  const size_t before = Doc().Points.size();
  // " i03 " is trimmed and uppercased, and the point is added with no overwrite prompt. The count
  // grows by one and the store leaves one undo entry.
  SetText(d, "LabeledEdit2", " i03 ");  // an existing number: added beside it
  Click(d, "BitBtn1");
  ASSERT_EQ(Doc().Points.size(), before + 1);
  EXPECT_EQ(Doc().Points.back().No, "I03");
  EXPECT_EQ(Doc().Points.back().Code, "INT");
  EXPECT_DOUBLE_EQ(Doc().Points.back().Z, 0.5);
  EXPECT_NE(std::find(Doc().Log.begin(), Doc().Log.end(), "Deflection: 0.500"), Doc().Log.end());
  EXPECT_EQ(Doc().UndoList.size(), 1u);
  // Reset for the next one: empty panels, next number from the new last I point.
  EXPECT_EQ(d->FindPointDK1->Edit->text(), "");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "I04");
  EXPECT_FALSE(d->Valid);
}

TEST_F(MeasureDialogs, LineIntersectionNotPossibleChangesNothing) {
  ASSERT_TRUE(main->Execute("ALineIntersection"));
  TLineIntersectionF* d = LineIntersectionF;
  Name(d->FindPointDK1, "A");
  Name(d->FindPointDK2, "B");
  Name(d->FindPointDK3, "B");
  // B to A is the first line reversed, so the lines coincide and no single point can be found.
  Name(d->FindPointDK4, "A");  // the same line reversed
  ExpectRefused(d, "Intersection not possible");
}

TEST_F(MeasureDialogs, DistanceReportsWithoutAddingPoints) {
  ASSERT_TRUE(main->Execute("ADistance"));
  TDistanceF* d = DistanceF;
  Name(d->FindPointDK1, "A");
  // With the second point missing, the click does nothing: no label and no undo entry.
  d->BitBtn1Click();  // one point missing: nothing
  EXPECT_EQ(LabelText(d, "Label3"), "");
  EXPECT_TRUE(Doc().UndoList.empty());
  Name(d->FindPointDK2, "P");
  d->Compute();
  // A to P is (3,4,12), so 3D is 13 and YZ is sqrt(16 + 144), about 12.649.
  EXPECT_EQ(LabelText(d, "Label3"), "3D: 13.000");
  EXPECT_EQ(LabelText(d, "Label4"), "dx: 3.000   dy: 4.000   dz: 12.000");
  EXPECT_EQ(LabelText(d, "Label7"), "YZ: 12.649");
  const size_t points = Doc().Points.size();
  // Storing a distance writes the log and one undo entry but adds no point.
  Click(d, "BitBtn1");
  EXPECT_EQ(Doc().Points.size(), points);
  EXPECT_EQ(Doc().UndoList.size(), 1u);
  EXPECT_EQ(Doc().Log.back(), "dx: 3.000   dy: 4.000   dz: 12.000");
}

TEST_F(MeasureDialogs, AngleOnBothPages) {
  ASSERT_TRUE(main->Execute("AAngle"));
  TAngleF* d = AngleF;
  EXPECT_EQ(d->PageControl1->currentIndex(), 0);
  // At A, the directions to B (1,0,0) and to Q (4,3,0) have cos = 4/5, which is 36.8699 degrees.
  // The direction to B has no YZ projection, hence "---" in the log.
  Name(d->FindPointDK1, "B");
  Name(d->FindPointDK2, "A");
  Name(d->FindPointDK3, "Q");
  d->Compute();
  EXPECT_EQ(LabelText(d, "Label3"), "Angle 3D :36.8699");
  Click(d, "BitBtn1");
  EXPECT_TRUE(LogHas("ANGLE 3 POINTS"));
  EXPECT_EQ(Doc().Log.back(), "YZ: ---");

  // The second page takes two points. A to C is (0,1,1): it rises 45 degrees above XY and lies in
  // the YZ plane, so it makes 0 degrees with YZ.
  d->PageControl1->setCurrentIndex(1);
  Name(d->FindPointDK4, "A");
  Name(d->FindPointDK5, "A");  // one place: no direction
  ExpectRefused(d, "Calulation of angle not possible");
  Name(d->FindPointDK5, "C");
  Click(d, "BitBtn1");
  EXPECT_EQ(LabelText(d, "Label11"), "Angle 1-2 => XY plane :45.0000");
  EXPECT_EQ(Doc().Log.back(), "1-2 => YZ: 0.0000");
}

TEST_F(MeasureDialogs, ExtendLineStoresAndAsksBeforeOverwriting) {
  // E3 makes E04 the proposed number.
  Doc().AddPoint(Pt("E3", 0, 0, 0));
  ASSERT_TRUE(main->Execute("AExtendLine"));
  TExtendLineF* d = ExtendLineF;
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "0");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "E04");
  EXPECT_EQ(TextOf(d, "LabeledEdit3"), "EXT");
  Name(d->FindPointDK1, "A");
  Name(d->FindPointDK2, "L");
  SetText(d, "LabeledEdit1", "abc");
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Offset is not a number"));
  // Offset -5 from L back toward A gives x = 10 - 5 = 5. "e3" is uppercased to the existing E3, so
  // storing asks before overwriting.
  SetText(d, "LabeledEdit1", "-5");
  SetText(d, "LabeledEdit2", "e3");
  const size_t points = Doc().Points.size();
  msgs.ui.answers = {mrNo};
  // Answering No stops the store with nothing changed.
  ExpectRefused(d, "Point number E3 already exists. Overwrite?");
  msgs.ui.answers = {mrYes};
  Click(d, "BitBtn1");
  // Answering Yes replaces E3, so the count is unchanged and the new E3 is last. Its log line
  // starts with the number right-aligned in ten columns.
  ASSERT_EQ(Doc().Points.size(), points);  // replaced
  EXPECT_EQ(Doc().Points.back().No, "E3");
  EXPECT_DOUBLE_EQ(Doc().Points.back().X, 5);
  EXPECT_EQ(Doc().Points.back().Code, "EXT");
  EXPECT_EQ(Doc().Log.back().substr(0, 12), "        E3  ");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "E04");
  EXPECT_EQ(d->FindPointDK1->Edit->text(), "");
}

TEST_F(MeasureDialogs, ExtendLineFromOnePlaceWritesNothing) {
  ASSERT_TRUE(main->Execute("AExtendLine"));
  Name(ExtendLineF->FindPointDK1, "A");
  Name(ExtendLineF->FindPointDK2, "A");
  ExpectRefused(ExtendLineF, "WARNING! Point 1 and point 2 are at the same place.");
  // Two points apart, but an offset that leads past what a point can hold.
  SetText(ExtendLineF, "LabeledEdit1", "1.7e308");
  Doc().Points[1].X = 1e308;
  Name(ExtendLineF->FindPointDK2, "B");
  ExpectRefused(ExtendLineF, "New point is out of range.");
}

TEST_F(MeasureDialogs, PointToLineChecksTheAngleAndKeepsItsPoints) {
  ASSERT_TRUE(main->Execute("APointToLine"));
  TPointToLineF* d = PointToLineF;
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "90");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "I04");
  Name(d->FindPointDK1, "A");
  Name(d->FindPointDK2, "L");
  Name(d->FindPointDK3, "Q");
  // 0 and 180 are refused as well as values outside the range, so the angle must lie strictly
  // between them.
  for (const char* bad : {"0", "180", "-10", "200"}) {
    msgs.ui.Clear();
    SetText(d, "LabeledEdit1", bad);
    Click(d, "BitBtn1");
    EXPECT_TRUE(msgs.ui.Saw("Angle is not between 0 and 180 deg.")) << bad;
  }
  SetText(d, "LabeledEdit1", "x");
  Click(d, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Angle is not a number"));
  // For 45 degrees, the point N on line A-L that sees Q (4,3,0) at 45 degrees is at x = 4 - 3 /
  // tan 45 = 1.
  SetText(d, "LabeledEdit1", "45");
  Click(d, "BitBtn1");
  EXPECT_EQ(Doc().Points.back().No, "I04");
  EXPECT_DOUBLE_EQ(Doc().Points.back().X, 1);
  EXPECT_NE(std::find(Doc().Log.begin(), Doc().Log.end(), "Angle: 45.0000"), Doc().Log.end());
  // The points stay for the next construction; the angle returns to 90.
  EXPECT_EQ(d->FindPointDK3->Point.No, "Q");
  EXPECT_EQ(TextOf(d, "LabeledEdit1"), "90");
  EXPECT_EQ(TextOf(d, "LabeledEdit2"), "I05");
  // With the angle back at 90, the same points give the foot of Q, (4,0,0). The number has moved
  // to I05 after I04 was stored.
  Click(d, "BitBtn1");
  EXPECT_DOUBLE_EQ(Doc().Points.back().X, 4);
  EXPECT_DOUBLE_EQ(Doc().Points.back().Y, 0);
}

// A number that would be stored empty is refused before anything is written.
TEST_F(MeasureDialogs, ConstructionsRefuseAnEmptyPointNumber) {
  struct Case {
    const char* command;
    std::function<QWidget*()> dialog;
    std::vector<const char*> points;
  };
  // Each dialog is looked up only after its command has run. The count of finders must match the
  // points listed.
  const Case cases[] = {
      {"ALineIntersection", [] { return LineIntersectionF; }, {"A", "B", "C", "D"}},
      {"AExtendLine", [] { return ExtendLineF; }, {"A", "L"}},
      {"APointToLine", [] { return PointToLineF; }, {"A", "L", "Q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(main->Execute(c.command));
    QWidget* d = c.dialog();
    const auto finders = d->findChildren<TFindPointDK*>();
    ASSERT_EQ(finders.size(), c.points.size());
    // An empty number and a whitespace-only number are both refused, each with an information-type
    // message.
    for (const char* blank : {"", " \t "}) {
      for (size_t i = 0; i < c.points.size(); ++i) Name(finders[static_cast<qsizetype>(i)], c.points[i]);
      SetText(d, "LabeledEdit2", blank);
      msgs.ui.Clear();
      ExpectRefused(d, "Enter point number first.");
      EXPECT_EQ(msgs.ui.shown.back().type, TMsgDlgType::mtInformation);
    }
  }
}

// Coordinates in millimetres (and the longest values a point can hold) give
// long result lines: no caption is drawn over another line's value, and the
// window shows every line whole.
TEST_F(MeasureDialogs, DistanceLinesNeverOverlap) {
  // Four decimals lengthen every value shown in the labels.
  MngOb.CurrentSubJob.Precision = 4;
  Doc().AddPoint(Pt("MM1", 5181722.7, 4171799.7, 12345.6));
  Doc().AddPoint(Pt("MM2", 0, 0, 12345.6));
  Doc().AddPoint(Pt("FAR1", -123456789.1234, -987654321.1234, -123456789.1234));
  Doc().AddPoint(Pt("FAR2", 123456789.1234, 987654321.1234, 123456789.1234));
  ASSERT_TRUE(main->Execute("ADistance"));
  TDistanceF* d = DistanceF;
  const char* names[] = {"Label3", "Label4", "Label5", "Label6", "Label7"};
  // The pairs are millimetre-scale coordinates, the widest coordinates used here, and the ordinary
  // A-P example.
  for (auto [a, b] : {std::pair{"MM1", "MM2"}, {"FAR1", "FAR2"}, {"A", "P"}}) {
    Name(d->FindPointDK1, a);
    Name(d->FindPointDK2, b);
    d->Compute();
    ASSERT_TRUE(d->Valid) << a;
    for (int i = 0; i < 5; ++i) {
      const QLabel* l = Child<QLabel>(d, names[i]);
      EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << a << " " << names[i];
      EXPECT_TRUE(d->rect().contains(l->geometry())) << a << " " << names[i] << " " << l->text().toStdString();
      for (int j = i + 1; j < 5; ++j)
        EXPECT_FALSE(l->geometry().intersects(Child<QLabel>(d, names[j])->geometry()))
            << a << ": " << l->text().toStdString() << " | " << Child<QLabel>(d, names[j])->text().toStdString();
    }
  }
  // The final labels are from A-P, showing four decimals at Precision 4.
  EXPECT_EQ(LabelText(d, "Label4"), "dx: 3.0000   dy: 4.0000   dz: 12.0000");
}
