#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "LogView.h"

namespace {
using Pos = TLogView::TPos;

// A pane shown offscreen over a log of its own.
class LogView : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(300, 120);
    view.show();
  }
  void Show(size_t first = 0) {
    view.ShowLinesFrom(log, first);
    QApplication::processEvents();  // the scroll bars follow once the writes are done
  }
  QPoint AtRow(int row, int x = 1) const {
    return {x, 4 + (row - view.TopRow()) * view.fontMetrics().lineSpacing() + view.fontMetrics().lineSpacing() / 2};
  }
  std::vector<std::string> log;
  TLogView view;
};
}  // namespace

TEST_F(LogView, ALineShowsAsARowForEachOfItsBreaks) {
  log = {"a\rb", "c\r\nd", "e\n", "", "f\r\r\ng"};
  Show();
  EXPECT_EQ(view.toPlainText(), "a\nb\nc\nd\ne\n\n\nf\n\ng");
  EXPECT_EQ(view.RowCount(), 10);
}

TEST_F(LogView, TakesTheLinesItIsToldOfAndWaitsForTheRest) {
  log = {"one", "tw"};
  Show();
  log.back() += "o";   // continued behind the pane
  log.push_back("three\rfour");
  EXPECT_EQ(view.toPlainText(), "one\ntw") << "unchanged until told";
  Show(1);
  EXPECT_EQ(view.toPlainText(), "one\ntwo\nthree\nfour");

  // A log cut back (as an undo does) with its last line shorter.
  view.SetSelection({0, 0}, {3, 4});
  log.resize(2);
  log.back() = "t";
  Show(1);
  EXPECT_EQ(view.toPlainText(), "one\nt");
  EXPECT_EQ(view.Caret(), (Pos{1, 1})) << "the caret stays within the text";

  // Another log, or the same one from its start, is taken whole.
  std::vector<std::string> other{"x"};
  view.ShowLinesFrom(other, 1);
  EXPECT_EQ(view.toPlainText(), "x");
  view.Clear();
  EXPECT_EQ(view.toPlainText(), "");
  EXPECT_EQ(view.RowCount(), 0);
}

TEST_F(LogView, ALogEmptiedBehindThePaneIsNeverReadPastItsEnd) {
  log = {"alpha\rbeta", "gamma"};
  Show();
  view.selectAll();
  log.clear();
  EXPECT_EQ(view.toPlainText(), "\n\n");
  EXPECT_FALSE(view.grab().isNull());  // paints the rows it still has as empty
  Show(0);
  EXPECT_EQ(view.RowCount(), 0);
  EXPECT_FALSE(view.hasSelection());
}

TEST_F(LogView, SelectionCopyAndSelectAll) {
  log = {"first line", "CIRCLE: 1\rRadius: 2", "last"};
  Show();
  view.SetSelection({0, 6}, {3, 2});
  EXPECT_EQ(view.selectedText(), "line\nCIRCLE: 1\nRadius: 2\nla");
  view.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "line\nCIRCLE: 1\nRadius: 2\nla");
  view.SetSelection({2, 9}, {1, 8});  // backwards: the text between the two
  EXPECT_EQ(view.selectedText(), "1\nRadius: 2");
  EXPECT_FALSE(view.grab().isNull());  // paints a selection over several rows

  QApplication::clipboard()->clear();
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.selectedText(), view.toPlainText());
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "first line\nCIRCLE: 1\nRadius: 2\nlast");
}

TEST_F(LogView, KeysAndTheMouseMoveTheCaretAndSelect) {
  log = {"abc", "de", "fghij"};
  Show();
  view.MoveCaretToEnd();
  EXPECT_EQ(view.Caret(), (Pos{2, 5}));
  EXPECT_FALSE(view.hasSelection());
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(view.Caret(), (Pos{1, 2})) << "a shorter row takes the caret to its end";
  EXPECT_EQ(view.selectedText(), "\nfghij");
  QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(view.Caret(), (Pos{1, 1}));
  EXPECT_FALSE(view.hasSelection());
  QTest::keyClick(&view, Qt::Key_Home);
  QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(view.Caret(), (Pos{0, 3})) << "left of a row's start is the end of the row above";
  EXPECT_EQ(view.selectedText(), "\n");
  QTest::keyClick(&view, Qt::Key_Right);
  EXPECT_EQ(view.Caret(), (Pos{1, 0}));
  QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(view.Caret(), (Pos{0, 0}));

  // Press on the first row, drag to the start of the third.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, AtRow(0, 1));
  QMouseEvent move(QEvent::MouseMove, AtRow(2, 1), view.viewport()->mapToGlobal(AtRow(2, 1)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);  // a move with the button held
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, AtRow(2, 1));
  EXPECT_EQ(view.selectedText(), "abc\nde\n");
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, AtRow(2, 10));
  EXPECT_EQ(view.selectedText(), "fghij");
}

// The pane shows the last rows after writes, as long as it showed them
// before; a pane scrolled back stays where it is.
TEST_F(LogView, TheLastRowsStayInSight) {
  for (int i = 0; i < 200; ++i) log.push_back("line " + std::to_string(i));
  Show();
  view.MoveCaretToEnd();
  QApplication::processEvents();
  QScrollBar* v = view.verticalScrollBar();
  EXPECT_EQ(v->value(), v->maximum());
  EXPECT_EQ(view.TopRow() + view.VisibleRows(), view.RowCount());

  log.push_back("one more");
  Show(log.size() - 1);
  EXPECT_EQ(view.TopRow() + view.VisibleRows(), view.RowCount()) << "still at the end";
  for (int height : {60, 200}) {
    view.resize(300, height);
    QApplication::processEvents();
    EXPECT_EQ(view.TopRow() + view.VisibleRows(), view.RowCount()) << "resized to " << height;
  }

  v->setValue(10);
  log.push_back("and another");
  Show(log.size() - 1);
  EXPECT_EQ(view.TopRow(), 10);

  // A row wider than the pane gives the horizontal scroll bar its range.
  log.push_back(std::string(400, 'w'));
  Show(log.size() - 1);
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
  view.MoveCaretToEnd();
  QApplication::processEvents();
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0) << "a wide last row is shown from its start too";
  EXPECT_EQ(view.TopRow() + view.VisibleRows(), view.RowCount());
  // Only the user scrolls sideways: by the caret, or by the scroll bar,
  // until the next write.
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_GT(view.horizontalScrollBar()->value(), 0) << "the caret at the end of the wide row is in sight";
  log.push_back("next");
  Show(log.size() - 1);
  view.MoveCaretToEnd();
  QApplication::processEvents();
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  view.horizontalScrollBar()->setValue(50);
  QApplication::processEvents();
  EXPECT_EQ(view.horizontalScrollBar()->value(), 50);
  log.pop_back();
  Show(log.size() - 1);
  log.push_back("short");
  Show(log.size() - 1);
  view.MoveCaretToEnd();
  QApplication::processEvents();
  EXPECT_EQ(view.horizontalScrollBar()->value(), 0) << "a short last row is shown from its start";
  log.pop_back();
  log.pop_back();
  Show(log.size() - 1);
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0) << "the wide row is gone";
}
