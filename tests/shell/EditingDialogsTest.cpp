/*
 * Exercises the point-editing commands of the main window through their dialogs. The
 * EditingDialogs fixture builds on ShellTest, sets precision 3 and replaces the modal runner, so
 * each modal dialog is opened without blocking, handed to a test lambda, cancelled if still
 * visible and counted in modals. Window opens a child points window filled with given points;
 * Numbers and LogTail read the document's point numbers and last log lines back. Tests run
 * commands by action name through main->Execute and check points, log, undo list and the messages
 * recorded in msgs.ui.
 */
#include <QLabel>
#include <functional>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "ShellFixture.h"
#include "QtText.h"
#include "ShellTestSupport.h"
#include "StdDialogs.h"
#include "UChangeCodeF.h"
#include "UCircleF.h"
#include "UCommentF.h"
#include "UDeletePointsF.h"
#include "UDuplicateF.h"
#include "UEditPointsNoF.h"
#include "UEditSinglePointF.h"
#include "UInputPointF.h"
#include "UObiekty.h"
#include "UPktGrid.h"

namespace {
using Lines = std::vector<std::string>;
}

// Fixture whose modal runner lets a test script each dialog a command opens and see how many were
// opened.
class EditingDialogs : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MngOb.CurrentSubJob.Precision = 3;
  }
  void TearDown() override {
    // The runner's lambda captures this fixture, so it is cleared before the fixture goes away.
    SetModalRunner({});
    ShellTest::TearDown();
  }
  // Every modal dialog is opened, driven by f and then closed (Cancel when f
  // left it open); returns how many were shown.
  template <class F>
  void OnModal(F f) {
    // d.open() shows the dialog and returns at once, so f drives it immediately; returning
    // d.result() hands the command accepted or rejected as a blocking run would.
    SetModalRunner([this, f](QDialog& d) {
      ++modals;
      d.open();
      f(d);
      // Rejects only when f left the dialog open, so a button f clicked keeps the result it set.
      if (d.isVisible()) d.reject();
      return d.result();
    });
  }
  // Each call opens a new child window that the commands then act on; RefreshGrid makes its grid
  // show the points added straight into the document.
  TPointsF* Window(std::initializer_list<TPktXYZ> points) {
    TPointsF* w = main->OpenChildWindow();
    for (const TPktXYZ& p : points) w->PlikPTS().AddPoint(p);
    w->RefreshGrid();
    return w;
  }
  static TPktXYZ Sel(TPktXYZ p) {
    p.Selected = true;
    return p;
  }
  static Lines Numbers(TPointsF* w) {
    Lines out;
    for (const auto& p : w->PlikPTS().Points) out.push_back(p.No);
    return out;
  }
  static Lines LogTail(TPointsF* w, size_t n) {
    const auto& log = w->PlikPTS().Log;
    // n is clamped to the log's size, so asking for 5 lines of a 3-line log returns all 3 instead
    // of starting before begin().
    return Lines(log.end() - static_cast<long>(std::min(n, log.size())), log.end());
  }
  // Counts every modal shown during a test; OnModal does not reset it, so it accumulates across
  // several OnModal calls.
  int modals = 0;
};

TEST_F(EditingDialogs, ChangeCodeSelectedModeThenCodeMode) {
  TPointsF* w = Window({Sel(Pt("1", 1, 2, 3, "24")), Pt("2", 0, 0, 0, "24"), Sel(Pt("3", 0, 0, 0, "25"))});
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TChangeCodeF&>(d);
    // Points 1 and 3 are selected, so the dialog opens in selected mode with the code filter
    // disabled and counts 2 points.
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_FALSE(f.LabeledEdit2->isEnabled());
    EXPECT_EQ(f.Label1->text(), "2 points");
    // The spaces are trimmed and the document stores X1, while the log line records the code as
    // typed.
    f.LabeledEdit1->setText(" x1 ");
    f.BitBtn2->click();
    EXPECT_EQ(f.PktGrid1->Points.size(), 2u) << "the dialog shows the points as they are now";
    EXPECT_EQ(f.PktGrid1->Points[0].Code, "X1");
  });
  ASSERT_TRUE(main->Execute("AChangeCode"));
  EXPECT_EQ(w->PlikPTS().Points[0].Code, "X1");
  EXPECT_EQ(w->PlikPTS().Points[1].Code, "24");
  EXPECT_EQ(LogTail(w, 1)[0], "         3         0.000         0.000         0.000 Old: 25 New: x1");

  // Without a selection the dialog starts in code mode and refuses the switch to selected mode
  // with a message.
  main->Execute("ADeselectAll");
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TChangeCodeF&>(d);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    f.RadioButton1->click();
    EXPECT_TRUE(msgs.ui.Saw("No selected points"));
    EXPECT_TRUE(f.RadioButton2->isChecked());
    // The filter " 24 " is trimmed and matches point 2 only, whose code becomes B.
    f.LabeledEdit2->setText(" 24 ");
    f.LabeledEdit3->setText("b");
    f.BitBtn2->click();
  });
  main->Execute("AChangeCode");
  EXPECT_EQ(w->PlikPTS().Points[1].Code, "B");
  // Each run of the command added one undo step: two runs, two entries.
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 2u);
}

TEST_F(EditingDialogs, DeleteNeedsSelectedPointsAndIsOneUndoStep) {
  TPointsF* w = Window({Sel(Pt("1")), Pt("2"), Sel(Pt("3")), Sel(Pt("4"))});
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TDeletePointsF&>(d);
    EXPECT_EQ(f.Label1->text(), "3 points");
    f.BitBtn2->click();
    EXPECT_FALSE(f.isVisible());
  });
  ASSERT_TRUE(main->Execute("ADeletePoints"));
  EXPECT_EQ(Numbers(w), (Lines{"2"}));
  // With three points deleted, the third line from the end is the first deletion, point 1.
  EXPECT_EQ(LogTail(w, 3)[0].substr(0, 19), "Deleted:          1");
  EXPECT_EQ(w->PointCount, 1);
  // A second run with nothing selected only shows a message; no dialog opens, so modals stays 1.
  main->Execute("ADeletePoints");
  EXPECT_TRUE(msgs.ui.Saw("No points selected"));
  EXPECT_EQ(modals, 1);
  // One undo brings all four points back in their order, so the deletion was one step.
  main->Execute("AUndo");
  EXPECT_EQ(Numbers(w), (Lines{"1", "2", "3", "4"}));
}

TEST_F(EditingDialogs, EditSinglePointOncePerSelectedPointOrTheCurrentRow) {
  TPointsF* w = Window({Sel(Pt("1", 1, 2, 3, "A")), Pt("2"), Sel(Pt("3"))});
  w->SortMode = 0;
  w->RefreshGrid();
  // The current row holds point 2, which is ignored while any point is selected.
  w->Grid()->setCurrentIndex(w->Grid()->model()->index(1, 1));
  std::vector<std::string> shown;
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TEditSinglePointF&>(d);
    shown.push_back(S(f.LabeledEdit1->text()));
    if (modals == 1) {
      EXPECT_EQ(S(f.LabeledEdit3->text()), "1.000");
      // A comma decimal is refused with a message and X keeps its 1.
      f.LabeledEdit3->setText("12,5");
    } else if (modals == 2) {
      // The second dialog edits point 3; the point keeps its selection and the whole run is one
      // undo step.
      f.LabeledEdit1->setText("1");  // duplicate numbers are allowed
      f.LabeledEdit2->setText("c");
    }
    f.BitBtn1->click();
  });
  ASSERT_TRUE(main->Execute("AEditSinglePoint"));
  EXPECT_EQ(shown, (Lines{"1", "3"}));
  EXPECT_TRUE(msgs.ui.Saw("Coordinates are not numbers"));
  EXPECT_EQ(w->PlikPTS().Points[0].X, 1);
  EXPECT_EQ(Numbers(w), (Lines{"1", "2", "1"}));
  EXPECT_EQ(w->PlikPTS().Points[2].Code, "C");
  EXPECT_TRUE(w->PlikPTS().Points[2].Selected);
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 1u);

  main->Execute("ADeselectAll");
  shown.clear();
  main->Execute("AEditSinglePoint");
  EXPECT_EQ(shown, (Lines{"2"})) << "no selection: the current row's point";

  // A grid the user has not moved in yet: its first row is the current one.
  TPointsF* fresh = Window({Pt("8"), Pt("9")});
  // An invalid index stands for a grid never moved in; the first row, point 8, is then edited.
  fresh->Grid()->setCurrentIndex(QModelIndex());
  shown.clear();
  main->Execute("AEditSinglePoint");
  EXPECT_EQ(shown, (Lines{"8"}));
  // A new empty window becomes the one acted on, and with no point no dialog is shown.
  Window({});
  shown.clear();
  main->Execute("AEditSinglePoint");
  EXPECT_TRUE(shown.empty()) << "no point, no dialog";
}

// Apply after changing only the code stores no rounded coordinate; a number
// left empty is refused with the dialog's message.
TEST_F(EditingDialogs, EditSinglePointKeepsUntouchedCoordinatesAndNeedsANumber) {
  MngOb.CurrentSubJob.Precision = 0;
  TPointsF* w = Window({Pt("E1", 5181.6227, 310.49, -12.5, "21")});
  // The OnModal lambda holds edit by reference, so assigning it before each run decides what that
  // run's dialog does.
  std::function<void(TEditSinglePointF&)> edit;
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TEditSinglePointF&>(d);
    edit(f);
    f.BitBtn1->click();
  });
  edit = [](TEditSinglePointF& f) {
    // Precision 0 shows X 5181.6227 as 5182; only the code changes, so the exact coordinates stay
    // while the log line shows them rounded.
    EXPECT_EQ(S(f.LabeledEdit3->text()), "5182");
    f.LabeledEdit2->setText("b");
  };
  ASSERT_TRUE(main->Execute("AEditSinglePoint"));
  const TPktXYZ& p = w->PlikPTS().Points[0];
  EXPECT_EQ(p.Code, "B");
  EXPECT_EQ(p.X, 5181.6227);
  EXPECT_EQ(p.Y, 310.49);
  EXPECT_EQ(p.Z, -12.5);
  EXPECT_EQ(LogTail(w, 1)[0], "New point: E1          5182           310           -13  B");

  edit = [](TEditSinglePointF& f) {
    // A blank number is refused, so the Z typed as 7 is not stored and no second undo step is
    // added.
    f.LabeledEdit1->setText("  ");
    f.LabeledEdit5->setText("7");
  };
  main->Execute("AEditSinglePoint");
  EXPECT_TRUE(msgs.ui.Saw("There is no point number"));
  EXPECT_EQ(w->PlikPTS().Points[0].No, "E1");
  EXPECT_EQ(w->PlikPTS().Points[0].Z, -12.5);
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 1u);
  EXPECT_EQ(modals, 2);
}

TEST_F(EditingDialogs, CommentWritesItsLinesAndCloses) {
  TPointsF* w = Window({Pt("1")});
  ASSERT_TRUE(main->Execute("AAddComment"));
  ASSERT_TRUE(CommentF->isVisible());
  // The log gets the comment header followed by one empty line and the memo's three lines; the
  // trailing newline adds no further line, and the memo is emptied afterwards.
  CommentF->Memo1->setPlainText("first\n\nthird\n");
  CommentF->BitBtn1->click();
  EXPECT_FALSE(CommentF->isVisible());
  EXPECT_EQ(LogTail(w, 5), (Lines{"#ID: 0    COMMENT", "", "first", "", "third"}));
  EXPECT_TRUE(CommentF->Memo1->toPlainText().isEmpty());
}

TEST_F(EditingDialogs, InputPointPagesPreviousAndExistingPoints) {
  TPointsF* w = Window({Pt("P5", 10, 20, 30, "OLD")});
  // The relative-to-previous command opens the tool on page 1; with no point input yet, OK is
  // refused.
  ASSERT_TRUE(main->Execute("AInputPointRelToPrev"));
  TInputPointF& f = *InputPointF;
  EXPECT_EQ(f.PageControl1->currentIndex(), 1);
  for (QLineEdit* e : {f.LabeledEdit12, f.LabeledEdit14, f.LabeledEdit15, f.LabeledEdit16}) e->setText("1");
  f.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("No previous point. Input another point first"));

  f.PageControl1->setCurrentIndex(0);
  // Trimmed and upper-cased, " p100 " becomes P100, which is the previous point from now on.
  f.LabeledEdit1->setText(" p100 ");
  f.LabeledEdit2->setText("c");
  f.LabeledEdit3->setText("1.5");
  f.LabeledEdit4->setText("2");
  f.LabeledEdit5->setText("3");
  f.BitBtn1->click();
  ASSERT_EQ(Numbers(w), (Lines{"P5", "P100"}));
  EXPECT_EQ(w->PlikPTS().Points[1].Code, "C");

  f.PageControl1->setCurrentIndex(1);
  f.LabeledEdit12->setText("101");
  f.LabeledEdit15->setText("0");
  f.LabeledEdit16->setText("0");
  // LabeledEdit14 still holds 1 from the first attempt, so the new point is P100's 1.5 plus 1 =
  // 2.5 in X and its Y of 2 plus 0.
  f.BitBtn1->click();
  ASSERT_EQ(w->PlikPTS().Points.size(), 3u);
  EXPECT_EQ(w->PlikPTS().Points[2].X, 2.5);
  EXPECT_EQ(w->PlikPTS().Points[2].Y, 2);
  EXPECT_EQ(LogTail(w, 6)[0], "Input: relative to previous point: P100");

  // The existing point is looked up exactly as typed; a pick finds it.
  f.PageControl1->setCurrentIndex(2);
  f.LabeledEdit11->setText("p5");
  // The lookup is case-sensitive, so p5 finds nothing and the label shows only "No: ".
  f.LookUpExisting();
  EXPECT_EQ(f.ExistingLabels[0]->text(), "No: ");
  f.BitBtn2->click();
  EXPECT_TRUE(main->PickMode);
  // Pick mode lets a double click on a grid row fill the existing-point number from that point.
  w->StringGrid1DblClick(w->GridIndex().RowOfPoint(0));
  EXPECT_EQ(f.LabeledEdit11->text(), "P5");
  EXPECT_EQ(f.ExistingLabels[0]->text(), "No: P5");

  // A number that exists asks; No changes nothing and adds no undo step.
  f.LabeledEdit6->setText("p5");
  for (QLineEdit* e : {f.LabeledEdit8, f.LabeledEdit9, f.LabeledEdit10}) e->setText("1");
  const size_t undo = w->PlikPTS().UndoList.size();
  msgs.ui.answers = {mrNo};
  // The number on this page is upper-cased to P5 before the existence check; answering No adds no
  // undo step and leaves X at 10.
  f.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("Point P5 already exists\rReplace it?"));
  EXPECT_EQ(w->PlikPTS().UndoList.size(), undo);
  EXPECT_EQ(w->PlikPTS().Points[0].X, 10);
  msgs.ui.answers = {mrYes};
  f.BitBtn1->click();
  EXPECT_EQ(w->PlikPTS().Points.size(), 3u);
  // Yes replaces P5 in place, so the count stays 3; X is P5's 10 plus the offset 1 and the code is
  // empty.
  EXPECT_EQ(w->PlikPTS().Points[0].X, 11);
  EXPECT_EQ(w->PlikPTS().Points[0].Code, "");
}

// Showing the tool again empties the global and existing-point pages; the
// differences relative to the previous point stay for the next run.
TEST_F(EditingDialogs, InputPointShowKeepsOnlyTheRelativeToPreviousPage) {
  Window({Pt("1")});
  ASSERT_TRUE(main->Execute("AInputPointGlobal"));
  TInputPointF& f = *InputPointF;
  const std::vector<QLineEdit*> emptied = {f.LabeledEdit1, f.LabeledEdit2, f.LabeledEdit3, f.LabeledEdit4,
                                           f.LabeledEdit5, f.LabeledEdit6, f.LabeledEdit7, f.LabeledEdit8,
                                           f.LabeledEdit9, f.LabeledEdit10, f.LabeledEdit11};
  const std::vector<QLineEdit*> kept = {f.LabeledEdit12, f.LabeledEdit13, f.LabeledEdit14, f.LabeledEdit15,
                                        f.LabeledEdit16};
  // Every edit gets 7, so after showing the tool again an emptied edit is told apart from a kept
  // one.
  for (const auto* edits : {&emptied, &kept})
    for (QLineEdit* e : *edits) e->setText("7");
  f.hide();
  ASSERT_TRUE(main->Execute("AInputPointRelToPrev"));
  for (QLineEdit* e : emptied) EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
  for (QLineEdit* e : kept) EXPECT_EQ(e->text(), "7") << e->objectName().toStdString();
}

// A value a point cannot hold (past the range of its coordinates) is no
// number for it: nothing infinite reaches the document.
TEST_F(EditingDialogs, InputPointRefusesCoordinatesOutOfRange) {
  TPointsF* w = Window({});
  ASSERT_TRUE(main->Execute("AInputPointGlobal"));
  TInputPointF& f = *InputPointF;
  f.LabeledEdit1->setText("1");
  // 1e400 does not fit in a double, so it is refused as not a number.
  f.LabeledEdit3->setText("1e400");
  f.LabeledEdit4->setText("0");
  f.LabeledEdit5->setText("0");
  f.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("Coordinates are not numbers"));
  EXPECT_TRUE(w->PlikPTS().Points.empty());

  // 1.7e308 is within double's range, just under its maximum of about 1.8e308.
  f.LabeledEdit3->setText("1.7e308");
  f.BitBtn1->click();
  ASSERT_EQ(w->PlikPTS().Points.size(), 1u);
  // Relative to it, a step that passes the range is refused as well.
  f.PageControl1->setCurrentIndex(1);
  f.LabeledEdit12->setText("2");
  // 1.7e308 plus 1e308 would pass double's maximum, so the step is refused as well.
  for (QLineEdit* e : {f.LabeledEdit14, f.LabeledEdit15, f.LabeledEdit16}) e->setText("1e308");
  msgs.ui.Clear();
  f.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("DX, DY, DZ are not numbers"));
  EXPECT_EQ(w->PlikPTS().Points.size(), 1u);
}

TEST_F(EditingDialogs, RenumberInRowOrderAskingAboutDuplicates) {
  TPointsF* w = Window({Sel(Pt("9")), Sel(Pt("5")), Pt("110"), Sel(Pt("7"))});
  w->SortMode = 2;
  w->RefreshGrid();
  ASSERT_TRUE(main->Execute("AEditPointsNo"));
  TEditPointsNoF& f = *EditPointsNoF;
  // Without a method chosen OK asks for one; "1x" is then refused as no integer.
  f.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("Select method"));
  f.RadioButton1->setChecked(true);
  f.LabeledEdit1->setText("1x");
  f.BitBtn1->click();
  EXPECT_TRUE(msgs.ui.Saw("First new number should be an integer"));

  // 5, 7, 9 would become 100, 110, 120: 110 exists.
  f.LabeledEdit1->setText(" 100 ");
  f.LabeledEdit2->setText("10");
  std::string listed;
  OnModal([&](QDialog& d) {
    listed = S(static_cast<TEditPointsNoDupF&>(d).Memo1->toPlainText());
    // BitBtn1 is No here: nothing is renumbered and no undo step is added.
    static_cast<TEditPointsNoDupF&>(d).BitBtn1->click();  // No
  });
  f.BitBtn1->click();
  EXPECT_EQ(listed.substr(0, 6), "   110");
  EXPECT_EQ(Numbers(w), (Lines{"9", "5", "110", "7"}));
  EXPECT_TRUE(w->PlikPTS().UndoList.empty());

  // A filter hides 110: it still counts as a duplicate.
  w->Filter.Filtering = true;
  w->Filter.FilterSelected = true;
  w->RefreshGrid();
  OnModal([&](QDialog& d) { static_cast<TEditPointsNoDupF&>(d).BitBtn2->click(); });  // Yes
  f.BitBtn1->click();
  EXPECT_EQ(modals, 2);
  // With Yes, the selected points in row order 5, 7, 9 get 100, 110, 120, while the unselected 110
  // stays: two points now carry 110.
  EXPECT_EQ(Numbers(w), (Lines{"120", "100", "110", "110"}));
  EXPECT_EQ(LogTail(w, 1)[0], "3 points were renumarated");

  // By dictionary, chosen through the browse button.
  WriteText(prog / "dict.txt", "120 A\n\n110 B\n");
  files.dialogs.answers = {(prog / "dict.txt").string()};
  // The browse button takes the file dialog's answer and switches the method to dictionary.
  f.Button1->click();
  EXPECT_TRUE(f.RadioButton2->isChecked());
  w->Filter.Filtering = false;
  w->RefreshGrid();
  f.BitBtn1->click();
  EXPECT_EQ(Numbers(w), (Lines{"A", "100", "B", "B"}));
  EXPECT_EQ(LogTail(w, 1)[0], "3 points were renumarated");
  // A line with only one field makes the run fail with an error message and no change.
  WriteText(prog / "dict.txt", "A\n");
  f.BitBtn1->click();
  EXPECT_EQ(Numbers(w), (Lines{"A", "100", "B", "B"}));
  EXPECT_EQ(msgs.ui.shown.back().type, TMsgDlgType::mtError);
}

TEST_F(EditingDialogs, FindDuplicateNumbers) {
  Window({Pt("7", 0, 0, 0, "20"), Pt("7", 0, 0, 0, "21"), Pt("8")});
  ASSERT_TRUE(main->Execute("ADuplicate"));
  // The two points numbered 7 are listed with their coordinate differences and both codes.
  DuplicateF->BitBtn1->click();
  EXPECT_EQ(S(DuplicateF->Memo1->toPlainText()), "     7 dx:   0.000 dy:   0.000 dz:   0.000  Code: 20 <==> 21");
  Window({Pt("1"), Pt("2")});
  // The same open dialog searches whichever window is active at the click, here the new one
  // without duplicates.
  DuplicateF->BitBtn1->click();
  EXPECT_EQ(S(DuplicateF->Memo1->toPlainText()), "No duplicate points.");
}

TEST_F(EditingDialogs, CirclesRemoveListAndRemoveAll) {
  TPointsF* w = Window({Pt("1")});
  // No circles: one empty row; Remove closes without a question.
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TCircleF&>(d);
    EXPECT_EQ(f.StringGrid1->rowCount(), 1);
    EXPECT_EQ(f.StringGrid1->columnCount(), 5);
    f.BitBtn1->click();
    EXPECT_FALSE(f.isVisible());
  });
  ASSERT_TRUE(main->Execute("ACircles"));
  EXPECT_TRUE(msgs.ui.shown.empty());
  EXPECT_TRUE(w->PlikPTS().Log.empty());

  for (const char* n : {"C1", "C2", "C3"}) w->PlikPTS().AddCircle(TCircle{n, 0, 0, 1, 1, 2, 3, 0.5});
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TCircleF&>(d);
    EXPECT_EQ(f.StringGrid1->rowCount(), 3);
    // Circle rows start at 0 with no header row; the last value 0.5 is shown with precision 3.
    EXPECT_EQ(f.StringGrid1->item(1, 4)->text(), "0.500");
    f.StringGrid1->setCurrentCell(1, 0);
    // Listing writes a LIST CIRCLE undo entry and leaves the dialog open.
    f.BitBtn3->click();  // list: stays open
    EXPECT_TRUE(f.isVisible());
    msgs.ui.answers = {mrNo};
    f.BitBtn1->click();
  });
  main->Execute("ACircles");
  EXPECT_TRUE(msgs.ui.Saw("Remove circle? "));
  EXPECT_EQ(w->PlikPTS().Circles.size(), 3u);
  EXPECT_EQ(w->PlikPTS().UndoList.front(), "#ID: 0    LIST CIRCLE");
  EXPECT_EQ(w->PlikPTS().UndoList.size(), 1u);

  OnModal([&](QDialog& d) {
    msgs.ui.answers = {mrYes};
    static_cast<TCircleF&>(d).BitBtn2->click();
  });
  main->Execute("ACircles");
  EXPECT_TRUE(w->PlikPTS().Circles.empty());
  // Remove all asks once, then logs an empty line and the circles from last to first.
  EXPECT_EQ(LogTail(w, 4), (Lines{"", "Removed: C3", "Removed: C2", "Removed: C1"}));

  // The plane list shows seven columns.
  w->PlikPTS().AddPlane(TPlane{"P1", 0, 0, 1, 1, 2, 3, 0});
  OnModal([&](QDialog& d) {
    auto& f = static_cast<TPlaneF&>(d);
    EXPECT_EQ(f.windowTitle(), "Planes");
    EXPECT_EQ(f.StringGrid1->columnCount(), 7);
    EXPECT_EQ(f.StringGrid1->item(0, 0)->text(), "P1");
  });
  main->Execute("APlanes");
}

TEST_F(EditingDialogs, ListPointsIncludesHiddenPoints) {
  TPointsF* w = Window({Sel(Pt("2")), Pt("1"), Sel(Pt("3"))});
  w->Filter.Filtering = true;
  w->Filter.NumberFilter = "3";
  // The filter shows only point 3, yet listing still takes the hidden selected point 2 and, for
  // all points, the hidden point 1.
  w->RefreshGrid();
  ASSERT_TRUE(main->Execute("AListSel"));
  EXPECT_EQ(LogTail(w, 3)[0], "#ID: 0    LIST SELECTED POINTS");
  EXPECT_EQ(LogTail(w, 2)[0].substr(0, 10), "         2");
  main->Execute("AListAll");
  EXPECT_EQ(LogTail(w, 3)[0].substr(0, 10), "         1");
}
