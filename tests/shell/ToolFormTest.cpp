/*
 * Tests the TFindPointDK point-finder panel, the hand-off of picked points to tool windows, and
 * the TPktGrid point table, all on the ShellTest main window. A pick starts through
 * main->BeginPickPoint or the finder's button, which sets PickMode and PickRequester.
 * Double-clicking a row of a point window delivers that point's number and ends the pick.
 * PointFinder parents the finder to a plain widget and sets the current subjob's precision to 2,
 * so coordinates show two decimals. TearDown destroys that widget first and puts the precision
 * back to 0.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ShellFixture.h"
#include "UObiekty.h"
#include "UOgolneDlaForm.h"
#include "UPktGrid.h"
#include "UTFindPointDKv2.h"

namespace {

std::vector<std::string> Labels(const TFindPointDK& f) {
  std::vector<std::string> out;
  // The labels come in this order: number, code, X, Y, Z.
  for (QLabel* l : {f.LabelNo, f.LabelCode, f.LabelX, f.LabelY, f.LabelZ}) out.push_back(l->text().toStdString());
  return out;
}

void PressEnter(QWidget* w) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // The event is sent straight to the widget, so it needs neither focus nor a visible window.
  QApplication::sendEvent(w, &key);
}

using Texts = std::vector<std::string>;

}  // namespace

class PointFinder : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MngOb.CurrentSubJob.Precision = 2;
    dialog = std::make_unique<QWidget>();
    // dialog owns the finder through Qt parenting. Resetting dialog deletes it, which one test
    // uses to destroy a finder that is waiting on a pick.
    finder = new TFindPointDK(dialog.get());
  }
  void TearDown() override {
    // dialog goes first, so the finder is deleted before ShellTest destroys the main window.
    dialog.reset();
    MngOb.CurrentSubJob.Precision = 0;
    ShellTest::TearDown();
  }
  std::unique_ptr<QWidget> dialog;
  TFindPointDK* finder;
};

TEST_F(PointFinder, LayoutAndEmptyStart) {
  EXPECT_EQ(finder->width(), 110);
  EXPECT_EQ(finder->height(), 130);
  EXPECT_EQ(finder->PickButton->text(), "<-");
  EXPECT_EQ(finder->PickButton->toolTip(), "Choose point in a file");
  // Edit takes the width minus 45 minus 5, and the button sits at the width minus 45. At 110 that
  // is 60 and 65, and both follow a resize to 200.
  EXPECT_EQ(finder->Edit->width(), 110 - 45 - 5);
  EXPECT_EQ(finder->PickButton->x(), 110 - 45);
  EXPECT_EQ(finder->LabelZ->y(), 110);
  EXPECT_EQ(Labels(*finder), (Texts{"No: ", "Code: ", "X: 0.00", "Y: 0.00", "Z: 0.00"}));
  dialog->show();
  finder->resize(200, 130);
  EXPECT_EQ(finder->Edit->width(), 200 - 45 - 5);
  EXPECT_EQ(finder->PickButton->x(), 200 - 45);
}

TEST_F(PointFinder, EnterLooksThePointUpInTheCurrentDocument) {
  TPointsF* w = main->OpenChildWindow();
  w->PlikPTS().AddPoint(Pt("P1", 1.5, -2.125, 3, "C7"));
  // Lookup ignores case: "p1" finds P1, and the edit is rewritten to the stored number. At
  // precision 2, Y = -2.125 shows as -2.13.
  finder->Edit->setText("p1");
  PressEnter(finder->Edit);
  EXPECT_EQ(finder->Edit->text(), "P1");
  EXPECT_EQ(Labels(*finder), (Texts{"No: P1", "Code: C7", "X: 1.50", "Y: -2.13", "Z: 3.00"}));
  EXPECT_EQ(finder->Point.No, "P1");
  // An unknown number resets the labels to the empty start and empties Point.No.
  finder->Edit->setText("p9");
  PressEnter(finder->Edit);
  EXPECT_EQ(Labels(*finder), (Texts{"No: ", "Code: ", "X: 0.00", "Y: 0.00", "Z: 0.00"}));
  EXPECT_EQ(finder->Point.No, "");
}

TEST_F(PointFinder, WithoutAPointWindowNothingChanges) {
  // With no point window, neither focus loss nor Enter looks anything up, and the pick button does
  // not start pick mode.
  finder->Edit->setText("p1");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(finder->Edit, &out);
  PressEnter(finder->Edit);
  EXPECT_EQ(finder->Edit->text(), "p1");
  EXPECT_EQ(Labels(*finder)[0], "No: ");
  finder->PickButton->click();
  EXPECT_FALSE(main->PickMode);
}

TEST_F(PointFinder, PickingFillsTheEditAndShowsThePoint) {
  TPointsF* w = WindowWith({"A", "B"});
  finder->PickButton->click();
  EXPECT_TRUE(main->PickMode);
  EXPECT_EQ(main->PickRequester, finder);
  EXPECT_EQ(w->StatusText(3), "Choose point (Esc - cancel)");
  // Double-clicking row 1 hands "B" to the finder and ends pick mode.
  w->StringGrid1DblClick(1);
  EXPECT_FALSE(main->PickMode);
  EXPECT_EQ(finder->Edit->text(), "B");
  EXPECT_EQ(Labels(*finder)[0], "No: B");
  EXPECT_EQ(Labels(*finder)[1], "Code: C");
  EXPECT_FALSE(w->PlikPTS().Points[1].Selected) << "a pick does not toggle the selection";

  // A finder that goes away while it waits is never called.
  finder->PickButton->click();
  // Destroying the finder while it waits ends pick mode and clears PickRequester, so the later
  // double-click reaches nothing.
  dialog.reset();
  EXPECT_FALSE(main->PickMode);
  EXPECT_EQ(main->PickRequester, nullptr);
  w->StringGrid1DblClick(0);
}

TEST_F(PointFinder, OwnerHearsWhenTheFocusLeavesThePanel) {
  auto* other = new QLineEdit(dialog.get());
  int exits = 0;
  finder->OnExit = [&] { ++exits; };
  dialog->show();
  dialog->activateWindow();
  finder->Edit->setFocus();
  QApplication::processEvents();
  // Focus depends on the window system, so the test is skipped where the edit cannot receive it.
  if (QApplication::focusWidget() != finder->Edit) GTEST_SKIP() << "the platform gives no focus";
  // Moving focus between the finder's own controls does not count as leaving. Only focus moving to
  // another widget calls OnExit, and it calls it once.
  finder->PickButton->setFocus();
  EXPECT_EQ(exits, 0);
  other->setFocus();
  EXPECT_EQ(exits, 1);
}

TEST_F(ShellTest, ToolWindowReceivesPickedNumbersAndEndsPickingWhenActivated) {
  struct Tool : TToolForm {
    QLineEdit* a = new QLineEdit(this);
    QLineEdit* b = new QLineEdit(this);
  };
  auto tool = std::make_unique<Tool>();
  // With only PointEdit1 set, a pick fills a alone. Once PointEdit2 is set as well, the next pick
  // leaves "7" in both edits.
  tool->PointEdit1 = tool->a;
  TPointsF* w = WindowWith({"7", "8"});
  main->BeginPickPoint(tool.get());
  w->StringGrid1DblClick(1);
  EXPECT_EQ(tool->a->text(), "8");
  EXPECT_EQ(tool->b->text(), "");
  tool->PointEdit2 = tool->b;
  main->BeginPickPoint(tool.get());
  w->StringGrid1DblClick(0);
  EXPECT_EQ(tool->a->text(), "7");
  EXPECT_EQ(tool->b->text(), "7");

  main->BeginPickPoint(tool.get());
  QEvent activate(QEvent::WindowActivate);
  // Activating the tool window ends picking and clears the point window's status text.
  QApplication::sendEvent(tool.get(), &activate);
  EXPECT_FALSE(main->PickMode);
  EXPECT_EQ(w->StatusText(3), "");
  main->BeginPickPoint(tool.get());
  // Destroying the tool while it is picking ends pick mode.
  tool.reset();
  EXPECT_FALSE(main->PickMode) << "a destroyed tool is forgotten";
}

TEST_F(ShellTest, PointTableShowsItsListWithTheSubJobsPrecision) {
  MngOb.CurrentSubJob.Precision = 3;
  TPktGrid grid;
  grid.resize(480, 200);
  // An empty list shows one row with no data, and PointOfRow gives -1 for that row.
  grid.ShowPoints();
  EXPECT_EQ(grid.PointCount, 0);
  ASSERT_EQ(grid.model()->rowCount(), 1) << "an empty list shows one empty row";
  EXPECT_FALSE(grid.model()->index(0, 0).data().isValid());
  EXPECT_EQ(grid.PointOfRow(0), -1);
  EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), " Number");
  EXPECT_EQ(grid.model()->headerData(4, Qt::Horizontal).toString(), " Z");
  grid.Points.push_back(Pt("1", 1.23456, 0, -7, "K"));
  grid.Points.push_back(Pt("2", 0, 1234567.8916, 0, ""));
  grid.ShowPoints();
  EXPECT_EQ(grid.PointCount, 2);
  ASSERT_EQ(grid.model()->rowCount(), 2);
  auto cell = [&](int r, int c) { return grid.model()->index(r, c).data().toString().toStdString(); };
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 1), "K");
  // Precision 3 rounds 1.23456 to 1.235 and 1234567.8916 to 1234567.892.
  EXPECT_EQ(cell(0, 2), "1.235");
  EXPECT_EQ(cell(0, 4), "-7.000");
  EXPECT_EQ(cell(1, 3), "1234567.892");
  EXPECT_EQ(grid.PointOfRow(1), 1);
  // (480 - 30) / 9 = 50
  const int widths[] = {100, 50, 100, 100, 100};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.columnWidth(c), widths[c]) << c;
  // Reset here because ShellTest's TearDown does not restore the precision.
  MngOb.CurrentSubJob.Precision = 0;
}
