/*
 * Drives the point selection, filtering and search dialogs the way a user does: a command runs
 * through the main window, the dialog's controls are looked up by object name, filled in and
 * clicked, and the outcome is read from the points' Selected flags, the grid index or the messages
 * the shell collects. The SelectDialog cases share one selection dialog, SelectPointsF, which each
 * command reopens on a different page. PointsInNumberRange is also checked on its own against a
 * small list, so its sort-mode rules are seen apart from the dialog.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "UCompanySetup.h"
#include "UFilteringF.h"
#include "UKody.h"
#include "USelectPointsF.h"
#include "USzukajPktF.h"

namespace {

// Lists the flagged points in stored order rather than grid order, so every expectation reads in
// the order the points were added.
std::vector<std::string> SelectedNumbers(TPointsF* w) {
  std::vector<std::string> out;
  for (const auto& p : w->PlikPTS().Points)
    if (p.Selected) out.push_back(p.No);
  return out;
}

using Numbers = std::vector<std::string>;

// The controls of the dialogs, found by name as a user finds them by label.
struct SelectControls {
  // Each control is found by its object name under the dialog, so a renamed widget breaks these
  // tests.
  explicit SelectControls(QObject* d)
      : PageControl1(Child<QTabWidget>(d, "PageControl1")),
        LabeledEdit1(Child<QLineEdit>(d, "LabeledEdit1")),
        LabeledEdit2(Child<QLineEdit>(d, "LabeledEdit2")),
        LabeledEdit3(Child<QLineEdit>(d, "LabeledEdit3")),
        LabeledEdit5(Child<QLineEdit>(d, "LabeledEdit5")),
        LabeledEdit6(Child<QLineEdit>(d, "LabeledEdit6")),
        CheckBox1(Child<QCheckBox>(d, "CheckBox1")),
        RadioGroup1(Child<QGroupBox>(d, "RadioGroup1")),
        RadioGroup1Even(Child<QRadioButton>(d, "RadioGroup1Even")),
        RadioGroup1Odd(Child<QRadioButton>(d, "RadioGroup1Odd")),
        RadioButton1(Child<QRadioButton>(d, "RadioButton1")),
        RadioButton2(Child<QRadioButton>(d, "RadioButton2")),
        RadioButton3(Child<QRadioButton>(d, "RadioButton3")),
        BitBtn1(Child<QPushButton>(d, "BitBtn1")),
        BitBtn3(Child<QPushButton>(d, "BitBtn3")),
        BitBtn4(Child<QPushButton>(d, "BitBtn4")),
        BitBtn5(Child<QPushButton>(d, "BitBtn5")) {}
  QTabWidget* PageControl1;
  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit5, *LabeledEdit6;
  QCheckBox* CheckBox1;
  QGroupBox* RadioGroup1;
  QRadioButton *RadioGroup1Even, *RadioGroup1Odd, *RadioButton1, *RadioButton2, *RadioButton3;
  QPushButton *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn5;
};

struct FilteringControls {
  explicit FilteringControls(QObject* d)
      : PageControl1(Child<QTabWidget>(d, "PageControl1")),
        LabeledEdit1(Child<QLineEdit>(d, "LabeledEdit1")),
        LabeledEdit2(Child<QLineEdit>(d, "LabeledEdit2")),
        BitBtn1(Child<QPushButton>(d, "BitBtn1")),
        BitBtn2(Child<QPushButton>(d, "BitBtn2")) {}
  QTabWidget* PageControl1;
  QLineEdit *LabeledEdit1, *LabeledEdit2;
  QPushButton *BitBtn1, *BitBtn2;
};

struct SearchControls {
  explicit SearchControls(QObject* d)
      : LabeledEdit1(Child<QLineEdit>(d, "LabeledEdit1")), BitBtn1(Child<QPushButton>(d, "BitBtn1")) {}
  QLineEdit* LabeledEdit1;
  QPushButton* BitBtn1;
};

}  // namespace

// The selection dialog is a single shared instance, so state left by one Open, such as its page or
// edits, is still there at the next one unless the dialog was hidden in between.
class SelectDialog : public ShellTest {
 protected:
  // Builds a fresh set of pointers on every call rather than keeping one, so each use finds the
  // dialog's children as they are now.
  SelectControls Ui() { return SelectControls(SelectPointsF); }
  // Opens the dialog through a command, as the user would.
  void Open(const char* action, const char* edit = nullptr, const char* text = nullptr) {
    ASSERT_TRUE(main->Execute(action));
    // An ASSERT failing inside this void helper returns only from the helper, and the calling test
    // then goes on.
    if (edit) SelectPointsF->findChild<QLineEdit*>(edit)->setText(text);
  }
  // Opens the number page and fills From and To; the caller picks the button that selects or
  // deselects.
  void Range(const char* from, const char* to) {
    Open("ASelectNumber");
    Ui().LabeledEdit2->setText(from);
    Ui().LabeledEdit3->setText(to);
  }
};

// Arguments are the points, the shown rows, the sort mode, From, To and the output indices. In
// mode 2, 10 to 11 leaves out 100 because 100 > 11; in mode 1, text order puts "100" between "10"
// and "11", so it is taken.
TEST(NumberRange, WhichPointsEachSortModeTakes) {
  TLstPkt points;
  for (const char* n : {"9", "10", "100", "11"}) {
    TPktXYZ p;
    p.No = n;
    points.push_back(p);
  }
  auto numbers = [&](const std::vector<int>& idx) {
    Numbers out;
    for (int i : idx) out.push_back(points[static_cast<size_t>(i)].No);
    return out;
  };
  std::vector<int> in;
  ASSERT_TRUE(PointsInNumberRange(points, {}, 2, "10", "11", in));
  EXPECT_EQ(numbers(in), (Numbers{"10", "11"}));
  ASSERT_TRUE(PointsInNumberRange(points, {}, 1, "10", "11", in));
  EXPECT_EQ(numbers(in), (Numbers{"10", "100", "11"}));
  // Sort mode 0 walks the shown rows: here 11 and 10 are shown in that order.
  const std::vector<int> shown = {3, 0, 1};
  // The shown rows 3, 0, 1 hold 11, 9, 10, so going from 11 to 10 takes all three in the order
  // they are shown.
  ASSERT_TRUE(PointsInNumberRange(points, shown, 0, "11", "10", in));
  EXPECT_EQ(numbers(in), (Numbers{"11", "9", "10"}));
  // Here 10 is the last shown row and 11 the first, so the walk finds no rows to take.
  ASSERT_TRUE(PointsInNumberRange(points, shown, 0, "10", "11", in));
  EXPECT_TRUE(in.empty()) << "To above From takes nothing";
  // Index 2 holds 100, which is not among the shown rows, so the call fails instead of returning
  // an empty list.
  EXPECT_FALSE(PointsInNumberRange(points, shown, 0, "100", "10", in)) << "100 is hidden";
}

// The pattern 10* takes 10, 100 and 10A but not 210; the typed "10a" is upper-cased before it is
// used, so deselecting clears only 10A.
TEST_F(SelectDialog, SinglePageSelectsByPatternAndUpperCasesTheText) {
  TPointsF* w = WindowWith({"10", "100", "10A", "210"});
  Open("ASelectSingle", "LabeledEdit1", "10*");
  EXPECT_EQ(Ui().PageControl1->currentIndex(), 0);
  EXPECT_TRUE(SelectPointsF->isVisible());
  Ui().BitBtn1->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"10", "100", "10A"}));
  EXPECT_EQ(w->StatusText(0), "Selected points: 3");
  Ui().LabeledEdit1->setText("10a");
  Ui().BitBtn3->click();
  EXPECT_EQ(Ui().LabeledEdit1->text(), "10A");
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"10", "100"}));
}

TEST_F(SelectDialog, NumberRangeFollowsTheSortModeAndParity) {
  TPointsF* w = WindowWith({"9", "10", "100", "11"});
  w->SortMode = 1;
  w->RefreshGrid();
  Range("10", "11");
  Ui().BitBtn1->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"10", "100", "11"}));
  Ui().BitBtn3->click();
  EXPECT_EQ(SelectedNumbers(w), Numbers{});

  // Point 2, which is even, is flagged beforehand so we can see what the odd selection does to it.
  TPointsF* v = WindowWith({"1", "2", "3", "3A", "4", "5", "6"});
  v->PlikPTS().Points[1].Selected = true;
  v->PlikPTS().Points[3].Selected = true;  // 3A keeps its flag
  Range("1", "6");
  Ui().CheckBox1->click();
  EXPECT_TRUE(Ui().RadioGroup1->isEnabled());
  Ui().RadioGroup1Odd->setChecked(true);
  Ui().BitBtn1->click();
  // Within 1 to 6 the odd numbers 1, 3 and 5 end up selected and point 2 loses its earlier flag,
  // while 3A keeps the flag it already had.
  EXPECT_EQ(SelectedNumbers(v), (Numbers{"1", "3", "3A", "5"}));
  Ui().BitBtn3->click();
  EXPECT_EQ(SelectedNumbers(v), (Numbers{"3A"})) << "Deselect clears the odd ones and leaves the rest";
}

// With sort mode 0 the range is walked over the shown rows, and the filter [2-4] hides point 1, so
// From = 1 is reported and nothing changes until From becomes 2.
TEST_F(SelectDialog, UnsortedRangeNeedsBothNumbersShown) {
  TPointsF* w = WindowWith({"1", "2", "3", "4"});
  w->SortMode = 0;
  w->Filter.NumberFilter = "[2-4]";
  w->Filter.Filtering = true;
  w->RefreshGrid();
  Range("1", "3");
  Ui().BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("No such numbers"));
  EXPECT_EQ(SelectedNumbers(w), Numbers{});
  Ui().LabeledEdit2->setText("2");
  Ui().BitBtn1->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"2", "3"}));
}

TEST_F(SelectDialog, FlangeAndCirclePagesUseTheFirmsCodes) {
  CompanySetup.Load();  // the default patterns: faces ^21 ^22 ^23, bolts ^24, circles ^20
  InitCodePatterns();
  TPointsF* w = main->OpenChildWindow();
  // Five points with different codes, so each page's result shows which codes the flange and
  // circle numbers take.
  for (auto [no, code] : {std::pair{"1", "031"}, {"2", "034"}, {"3", "030"}, {"4", "1035"}, {"5", "041"}})
    w->PlikPTS().AddPoint(Pt(no, 0, 0, 0, code));
  w->RefreshGrid();
  Open("ASelectFlange", "LabeledEdit7", "03");
  Ui().BitBtn1->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"1", "2"}));
  w->SelectAllVisible();
  Ui().BitBtn3->click();
  // All points were selected first, and deselecting flange 03 clears only points 1 and 2.
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"3", "4", "5"})) << "only the flange's own points are cleared";
  Open("ASelectCircle", "LabeledEdit8", "03");
  // Deselecting circle 03 clears point 3, the one with code 030, and leaves 4 and 5.
  Ui().BitBtn3->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"4", "5"}));

  const struct {
    const char* action;
    const char* edit;
    const char* message;
  } bad[] = {{"ASelectFlange", "LabeledEdit7", "Flange is not a number"},
             {"ASelectCircle", "LabeledEdit8", "Circle is not a number"}};
  // Text that is not a number is reported, and the selection stays as it was.
  for (const auto& b : bad) {
    Open(b.action, b.edit, "abc");
    Ui().BitBtn3->click();
    EXPECT_TRUE(msgs.ui.Saw(b.message));
    EXPECT_EQ(SelectedNumbers(w), (Numbers{"4", "5"}));
  }
}

TEST_F(SelectDialog, PatternPageFollowsTheLastEditTypedInAndReportsABadPattern) {
  TPointsF* w = main->OpenChildWindow();
  w->PlikPTS().AddPoint(Pt("A1", 0, 0, 0, "X1"));
  w->PlikPTS().AddPoint(Pt("B1", 0, 0, 0, "Y1"));
  w->RefreshGrid();
  Open("ASelectRegEx");
  Ui().LabeledEdit5->setText("A*");
  Ui().LabeledEdit6->setText("y*");
  // Pressing End in an edit marks its radio button, so the pattern page uses the edit typed in
  // last. The lower-case y* still takes B1, whose code is Y1.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  QApplication::sendEvent(Ui().LabeledEdit6, &key);
  EXPECT_TRUE(Ui().RadioButton2->isChecked());
  Ui().BitBtn1->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"B1"}));
  QApplication::sendEvent(Ui().LabeledEdit5, &key);
  EXPECT_TRUE(Ui().RadioButton1->isChecked());
  // "(" does not compile as a pattern; it is reported, and the earlier selection of B1 stays.
  Ui().LabeledEdit5->setText("(");
  Ui().BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("Wrong regular expression"));
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"B1"}));
}

TEST_F(SelectDialog, ParityPageAndTheAllButtons) {
  TPointsF* w = WindowWith({"1", "2", "4", "4A"});
  Open("ASelectEvenOdd");
  // The parity page opens on RadioButton3, which takes the even numbers 2 and 4 and not 4A.
  EXPECT_TRUE(Ui().RadioButton3->isChecked());
  Ui().BitBtn1->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"2", "4"}));
  Ui().BitBtn3->click();
  EXPECT_EQ(SelectedNumbers(w), Numbers{});
  w->Filter.NumberFilter = "4*";
  w->Filter.Filtering = true;
  w->RefreshGrid();
  Ui().BitBtn5->click();
  EXPECT_EQ(SelectedNumbers(w), (Numbers{"4", "4A"})) << "Select all takes the shown rows";
  // All four points are selected with the filter off, then the filter is turned back on without a
  // grid refresh, so Deselect all must also reach 1 and 2, which are now hidden.
  w->Filter.Filtering = false;
  w->SelectAllVisible();
  w->Filter.Filtering = true;
  Ui().BitBtn4->click();
  EXPECT_EQ(SelectedNumbers(w), Numbers{}) << "Deselect all clears hidden points too";
}

TEST_F(SelectDialog, EveryShowStartsOnTheNumberPage) {
  TPointsF* w = WindowWith({"1"});
  Open("ASelectCode");
  EXPECT_EQ(Ui().PageControl1->currentIndex(), 2);
  Open("ASelectPoints");
  // Running a command while the dialog is shown leaves its page as it was.
  EXPECT_EQ(Ui().PageControl1->currentIndex(), 2) << "a visible dialog keeps its page";
  Ui().PageControl1->setCurrentIndex(1);
  Ui().CheckBox1->click();
  SelectPointsF->hide();
  // After a hide the dialog opens again with the check box cleared, its radio group disabled and
  // Even chosen.
  Open("ASelectPoints");
  EXPECT_EQ(Ui().PageControl1->currentIndex(), 1);
  EXPECT_FALSE(Ui().CheckBox1->isChecked());
  EXPECT_FALSE(Ui().RadioGroup1->isEnabled());
  EXPECT_TRUE(Ui().RadioGroup1Even->isChecked());

  // The buttons do nothing without a point window.
  Ui().LabeledEdit2->setText("1");
  Ui().LabeledEdit3->setText("1");
  main->MdiArea()->closeAllSubWindows();
  // The closed sub-windows are only scheduled for deletion; sending the posted deletes removes
  // them before the buttons are clicked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QPushButton* b : {Ui().BitBtn1, Ui().BitBtn3, Ui().BitBtn4, Ui().BitBtn5}) b->click();
  EXPECT_TRUE(msgs.ui.Texts().empty());
  (void)w;
}

TEST_F(SelectDialog, SelectionCommandsLeavePickModeOnAndSearchEndsIt) {
  struct Tool : IPickRequester {
    void ReceivePoint(const TPktXYZ&) override {}
  } tool;
  WindowWith({"1"});
  // Pick mode is on before the commands run.
  main->BeginPickPoint(&tool);
  for (const char* a : {"ASelectPoints", "AFilteringTool"}) {
    ASSERT_TRUE(main->Execute(a));
    EXPECT_TRUE(main->PickMode) << a;
  }
  ASSERT_TRUE(main->Execute("ASearchPoint"));
  EXPECT_FALSE(main->PickMode);
  EXPECT_TRUE(SzukajF->isVisible());
}

TEST_F(ShellTest, FilteringOnReplacesTheFilterAndOffKeepsIt) {
  TPointsF* w = main->OpenChildWindow();
  for (auto [no, code] : {std::pair{"1", "21"}, {"2", "31"}, {"3", "2"}}) w->PlikPTS().AddPoint(Pt(no, 0, 0, 0, code));
  w->RefreshGrid();
  const FilteringControls ui(FilteringF);
  ASSERT_TRUE(main->Execute("AFilteringNumbers"));
  ui.LabeledEdit1->setText("1");
  ui.BitBtn1->click();
  EXPECT_EQ(w->GridIndex().ShownCount(), 1);
  ASSERT_TRUE(main->Execute("AFilteringCodes"));
  EXPECT_EQ(ui.PageControl1->currentIndex(), 1);
  ui.LabeledEdit2->setText("2*");
  ui.BitBtn1->click();
  // Applying a code filter clears the number filter rather than combining the two: with codes 21,
  // 31 and 2, the pattern 2* shows rows 0 and 2.
  EXPECT_EQ(w->Filter.NumberFilter, "");
  EXPECT_EQ(w->GridIndex().Rows(), (std::vector<int>{0, 2}));
  ui.BitBtn2->click();
  // Turning filtering off keeps the code pattern, and ATurnONFiltering applies it again.
  EXPECT_FALSE(w->Filter.Filtering);
  EXPECT_EQ(w->Filter.CodeFilter, "2*");
  EXPECT_EQ(w->GridIndex().ShownCount(), 3);
  main->Execute("ATurnONFiltering");
  EXPECT_EQ(w->GridIndex().ShownCount(), 2) << "the same filter comes back";

  // A pattern that does not compile is reported and leaves the filter as it was.
  ui.LabeledEdit2->setText("2(");
  ui.BitBtn1->click();
  // The bad pattern gives exactly one message, and a later refresh does not report it again.
  EXPECT_EQ(msgs.ui.Texts().size(), 1u);
  EXPECT_EQ(w->Filter.CodeFilter, "2*");
  EXPECT_EQ(w->GridIndex().ShownCount(), 2);
  w->RefreshGrid();
  EXPECT_EQ(msgs.ui.Texts().size(), 1u);
}

TEST_F(ShellTest, SearchMovesTheGridToThePoint) {
  TPointsF* w = WindowWith({"P1", "P2", "Q1"});
  ASSERT_TRUE(main->Execute("ASearchPoint"));
  const SearchControls ui(SzukajF);
  ui.LabeledEdit1->setText("p2");
  ui.BitBtn1->click();
  // The typed number is upper-cased, and the grid's current row moves to P2's row.
  EXPECT_EQ(ui.LabeledEdit1->text(), "P2");
  EXPECT_EQ(w->Grid()->currentIndex().row(), 1);
  ui.LabeledEdit1->setText("x");
  ui.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("No such point"));
  w->Filter.NumberFilter = "P*";
  w->Filter.Filtering = true;
  w->RefreshGrid();
  ui.LabeledEdit1->setText("q1");
  ui.BitBtn1->click();
  // A point that exists but is hidden by the filter gets its own message, separate from an unknown
  // number.
  EXPECT_TRUE(msgs.ui.Saw("Point not visible in current view"));
}
