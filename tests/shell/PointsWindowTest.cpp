/*
 * Drives TPointsF, the point-list child window of the main window, through the ShellTest fixture:
 * its grid model, marks and selection, filtering, double-click picking, the log pane that follows
 * the document's log, the close question, and the layout of columns, status panels and splitter.
 * Messages and file dialogs go to fixture objects (msgs.ui, files.dialogs) that keep what was
 * shown or requested and return queued answers as the user's choices. Layout tests show the main
 * window and grab viewports so that recording delegates and styles capture what is painted, then
 * compare it with font metrics.
 */
#include <QStyle>
#include <QFontMetrics>
#include <QTableView>

#include "MrdxFile.h"
#include "ShellFixture.h"
#include "UObiekty.h"

using PointsWindow = ShellTest;

TEST_F(PointsWindow, GridShowsTheDocumentWithStatusTexts) {
  // Precision 2 gives coordinates two decimals, as "1.50" in column 3.
  MngOb.CurrentSubJob.Precision = 2;
  TPointsF* w = WindowWith({"10", "9", "a1"});
  auto* m = w->Grid()->model();
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), " Number");
  EXPECT_EQ(m->index(0, 1).data().toString(), "9") << "numeric sort by default";
  EXPECT_EQ(m->index(2, 1).data().toString(), "A1");
  EXPECT_EQ(m->index(0, 3).data().toString(), "1.50");
  // Panel 1 counts points, panel 0 shows the selection and stays empty with none selected.
  EXPECT_EQ(w->StatusText(1), "3 points");
  EXPECT_EQ(w->StatusText(2), "123");
  EXPECT_EQ(w->StatusText(0), "");

  // Marks are rows of the grid, not the document; SelectMarked sets Selected on rows 0 and 1, and
  // column 0 then shows "->".
  MarkRows(w, 0, 1);
  w->SelectMarked();
  EXPECT_EQ(w->StatusText(0), "Selected points: 2");
  EXPECT_EQ(m->index(0, 0).data().toString(), "->");
  EXPECT_EQ(w->MarkedRows(), (std::vector<int>{0, 1})) << "marks survive the refresh";
  // ToggleMarked flips both marked points back off; InvertAllVisible then selects all three, as
  // none was selected.
  w->ToggleMarked();
  EXPECT_EQ(w->StatusText(0), "");
  w->InvertAllVisible();
  EXPECT_EQ(w->StatusText(0), "Selected points: 3");
  w->DeselectAll();
  EXPECT_EQ(w->StatusText(0), "");
}

TEST_F(PointsWindow, FilterSelectAllAndGoToPoint) {
  TPointsF* w = WindowWith({"1", "2", "10", "11", "3"});
  // Filter is the window's filter state; RefreshGrid applies it and returns false on an invalid
  // pattern.
  w->Filter.Filtering = true;
  w->Filter.NumberFilter = "1*";
  ASSERT_TRUE(w->RefreshGrid());
  EXPECT_EQ(w->StatusText(1), "FILTERING 3/5 points");
  // While filtering, the number cells are painted yellow.
  EXPECT_EQ(w->Grid()->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  w->SelectAllVisible();
  EXPECT_EQ(w->StatusText(0), "Selected points: 3");
  // GoToPoint tells apart a point hidden by the filter ("2") and one that does not exist ("7");
  // for a visible one it moves the current row, "11" being row 2 after 1 and 10.
  w->GoToPoint("2");
  EXPECT_TRUE(msgs.ui.Saw("Point not visible in current view"));
  w->GoToPoint("7");
  EXPECT_TRUE(msgs.ui.Saw("No such point"));
  w->GoToPoint("11");
  EXPECT_EQ(w->Grid()->currentIndex().row(), 2);

  // An unbalanced parenthesis is not a valid pattern.
  w->Filter.NumberFilter = "(";
  EXPECT_FALSE(w->RefreshGrid());
  EXPECT_EQ(w->Grid()->model()->rowCount(), 3) << "a bad filter leaves the grid as it was";

  // A pattern matching nothing leaves an empty grid; the selection of the three points from above
  // must survive it.
  w->Filter.NumberFilter = "Z*";
  ASSERT_TRUE(w->RefreshGrid());
  EXPECT_EQ(w->Grid()->model()->rowCount(), 0);
  w->StringGrid1DblClick(-1);  // no point row: nothing happens
  EXPECT_EQ(w->StatusText(0), "Selected points: 3");
}

TEST_F(PointsWindow, DoubleClickTogglesOrDeliversAPickedPoint) {
  TPointsF* w = WindowWith({"1", "2"});
  // Outside pick mode a double-click toggles the point's Selected flag.
  MarkRows(w, 1, 1);
  w->StringGrid1DblClick(1);
  EXPECT_TRUE(w->PlikPTS().Points[1].Selected);
  w->StringGrid1DblClick(1);
  EXPECT_FALSE(w->PlikPTS().Points[1].Selected);

  // Tool keeps the number of the point it receives, to show which point a pick hands over.
  struct Tool : IPickRequester {
    std::string got;
    void ReceivePoint(const TPktXYZ& p) override { got = p.No; }
  } tool;
  // BeginPickPoint puts the main window in pick mode with a hint in panel 3; the next double-click
  // hands the point to the requester and ends pick mode instead of toggling.
  main->BeginPickPoint(&tool);
  EXPECT_EQ(w->StatusText(3), "Choose point (Esc - cancel)");
  w->StringGrid1DblClick(1);
  EXPECT_EQ(tool.got, "2");
  EXPECT_FALSE(main->PickMode);
  EXPECT_FALSE(w->PlikPTS().Points[1].Selected) << "a pick does not select";
  EXPECT_EQ(w->StatusText(3), "");
}

TEST_F(PointsWindow, LogPaneFollowsTheDocument) {
  TPointsF* w = WindowWith({});
  // The log's carriage returns are shown as line breaks in the pane.
  w->PlikPTS().AddLogLine("CIRCLE: 1\rRadius: 2\r");
  w->PlikPTS().AddLogText("a");
  w->PlikPTS().AddLogLine("b");
  EXPECT_EQ(w->LogPane()->toPlainText(), "CIRCLE: 1\nRadius: 2\n\nab");
}

TEST_F(PointsWindow, LogPaneWaitsForTheEndOfAnUpdateAndEndsAtTheCaret) {
  TPointsF* w = WindowWith({});
  TPlikPTS& doc = w->PlikPTS();
  doc.AddLogLine("first");
  doc.AddLogText("open");
  // Between BeginLogUpdate and EndLogUpdate the pane is not refreshed; on EndLogUpdate all the
  // text added meanwhile appears at once, " continued" joining the open line.
  doc.BeginLogUpdate();
  doc.AddLogText(" continued");
  doc.AddLogLine("\rsecond row");
  for (int i = 0; i < 100; ++i) doc.AddLogLine("report " + std::to_string(i));
  EXPECT_EQ(w->LogPane()->toPlainText(), "first\nopen") << "unchanged while suspended";
  doc.EndLogUpdate();
  const QString all = w->LogPane()->toPlainText();
  EXPECT_TRUE(all.startsWith("first\nopen continued\nsecond row\nreport 0\n")) << all.left(60).toStdString();
  EXPECT_TRUE(all.endsWith("\nreport 99"));
  // Caret is {row, column}: "report 99" is nine characters, so column 9 puts it after the last
  // character.
  EXPECT_EQ(w->LogPane()->Caret(), (TLogView::TPos{w->LogPane()->RowCount() - 1, 9})) << "caret at the end";
  EXPECT_FALSE(w->LogPane()->hasSelection());
}

// Undo cuts the log back, its last line perhaps shorter; the pane follows,
// and later writes go on from there.
TEST_F(PointsWindow, UndoTakesThePaneBackWithTheLog) {
  TPointsF* w = WindowWith({"1"});
  TPlikPTS& doc = w->PlikPTS();
  doc.AddLogLine("kept");
  doc.AddLogText("ab");  // the operation's first line continues it
  // The change goes through the main window's action, so AUndo can take it back; the pane must
  // then show exactly the log before it, caret after "ab" on row 1.
  ASSERT_TRUE(main->Execute("AChangeXY"));
  EXPECT_TRUE(w->LogPane()->toPlainText().contains("Changed X and Y in 1 points."));
  ASSERT_TRUE(main->Execute("AUndo"));
  EXPECT_EQ(w->LogPane()->toPlainText(), "kept\nab");
  EXPECT_EQ(w->LogPane()->Caret(), (TLogView::TPos{1, 2}));
  doc.AddLogLine("c");
  EXPECT_EQ(w->LogPane()->toPlainText(), "kept\nab\nc");
}

TEST_F(PointsWindow, OpeningAFileReplacesThePane) {
  TPointsF* w = WindowWith({});
  w->PlikPTS().AddLogLine("before the open");
  // The file carries its own log with \r\n breaks; loading it replaces the pane's earlier text
  // rather than appending to it.
  const std::string file = (prog / "log.MRDX").string();
  ASSERT_TRUE(WritePointFileMrdx(file, {Pt("1", 1, 2, 3, "C")}, {}, {}, {}, {}, {}, "x\r\n#ID: 4    OP\r\ny\r\n", false,
                                 false));
  ASSERT_TRUE(w->PlikPTS().LoadFromFile(file));
  EXPECT_EQ(w->LogPane()->toPlainText(), "x\n#ID: 4    OP\ny");
  // Row 2, column 1 is just after the "y" of the last line.
  EXPECT_EQ(w->LogPane()->Caret(), (TLogView::TPos{2, 1}));
}

TEST_F(PointsWindow, CloseQuestionSavesOrKeepsTheWindow) {
  TPointsF* w = WindowWith({"1"});
  w->PlikPTS().AddLogLine("changed");
  // Queued answers are returned to the questions in order; Cancel on the save question keeps the
  // window open.
  msgs.ui.answers = {mrCancel};
  EXPECT_FALSE(w->FormCloseQuery());
  EXPECT_EQ(msgs.ui.shown.back().text, "File Points has changed. Save it?");

  // A new document asks for a name first; a cancelled dialog keeps the window.
  msgs.ui.answers = {mrYes};
  EXPECT_FALSE(w->FormCloseQuery());
  ASSERT_EQ(files.dialogs.requests.size(), 1u);
  // The one request is the save dialog for the new document, with DKP as its default extension.
  EXPECT_EQ(files.dialogs.requests[0].defaultExt, "DKP");

  const std::string target = (prog / "new.MRDX").string();
  // With a target path queued for the dialog, Yes saves there, clears Modified and lets the window
  // close.
  msgs.ui.answers = {mrYes};
  files.dialogs.answers = {target};
  EXPECT_TRUE(w->FormCloseQuery());
  EXPECT_TRUE(FileExists(target));
  EXPECT_FALSE(w->PlikPTS().Modified);

  w->PlikPTS().AddLogLine("again");
  msgs.ui.answers = {mrNo};
  // No lets the window close even with the unsaved line.
  EXPECT_TRUE(w->FormCloseQuery());
}

TEST_F(PointsWindow, ColumnWidthsFollowTheGridWidth) {
  TPointsF* w = WindowWith({"1"});
  // A font small enough for the mark to fit into 15 pixels.
  QFont small = w->Grid()->font();
  small.setPixelSize(6);
  w->Grid()->setFont(small);
  w->Grid()->resize(445, 200);
  // Widths at 445: mark 15, number 96, code 64, each coordinate 80; they sum to 415, 30 less than
  // the grid.
  w->SetColumnWidths();
  const int want[] = {15, 96, 64, 80, 80, 80};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(w->Grid()->columnWidth(c), want[c]) << c;
}

// In the usual fonts "->" is wider than 15 pixels: the mark column widens so
// that a selected row shows the whole mark, and the columns still fill the grid.
TEST_F(PointsWindow, SelectionMarkIsShownWhole) {
  TPointsF* w = WindowWith({"1"});
  QTableView* g = w->Grid();
  // Both sizes are checked, so column 0 has to widen with the font.
  for (int pixels : {12, 20}) {
    QFont f = g->font();
    f.setPixelSize(pixels);
    g->setFont(f);
    g->resize(445, 200);
    w->SetColumnWidths();
    // The cell's text has the style's margin on either side and the grid line on the right.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const QFontMetrics fm(f);
    // elidedText returns "->" whole only if it fits the room left after both margins and the grid
    // line.
    EXPECT_EQ(fm.elidedText("->", Qt::ElideRight, g->columnWidth(0) - 2 * margin - 1), "->") << pixels;
    int total = 0;
    for (int c = 0; c < 6; ++c) total += g->columnWidth(c);
    // The wider mark column is paid for by the other columns, so the total stays within 5 of the
    // 415 of the 15-pixel layout.
    EXPECT_NEAR(total, 445 - 30, 5) << pixels;
  }
}

#include <QApplication>

#include "ItemOptionRecorder.h"
#include "StatusPanel.h"

// A coordinate wider than its column is drawn with "…" at its end, never cut
// silently into a shorter, plausible number.
TEST_F(PointsWindow, NumbersTooWideForTheirColumnShowThatTheyAreCut) {
  // Precision 4 turns X into "5181722.7000", the text whose width `full` is measured.
  MngOb.CurrentSubJob.Precision = 4;
  TPointsF* w = main->OpenChildWindow();
  w->PlikPTS().AddPoint(Pt("1", 5181722.7, 5181.6227, 0.5, "C"));
  w->RefreshGrid();
  QTableView* g = w->Grid();
  // Parented to the grid, the recorder captures the style option of every coordinate cell it
  // paints; grabbing the viewport makes it paint them.
  auto* recorder = new ItemOptionRecorder(g);
  for (int c : {3, 4, 5}) g->setItemDelegateForColumn(c, recorder);
  main->show();
  const int full = g->fontMetrics().horizontalAdvance("5181722.7000");
  g->resize(1200, 200);
  // Narrow number and code columns keep the three coordinate columns inside the 1200-pixel grid,
  // so each is painted.
  for (int c : {1, 2}) g->setColumnWidth(c, 60);
  // A third and a half of `full` force cutting; `full` + 20 leaves room for the whole text.
  for (int width : {full / 3, full / 2, full + 20}) {
    for (int c : {3, 4, 5}) g->setColumnWidth(c, width);
    recorder->painted.clear();
    g->viewport()->grab();
    ASSERT_EQ(recorder->painted.size(), 3u) << width;
    for (const QStyleOptionViewItem& o : recorder->painted) {
      // The text's room is taken as the style lays out the cell, and eliding with the option's own
      // mode gives what is drawn: the whole text if it fits, otherwise a prefix ending in "…".
      const QRect room = g->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, g);
      const QString shown = o.fontMetrics.elidedText(o.text, o.textElideMode, room.width());
      if (o.fontMetrics.horizontalAdvance(o.text) <= room.width()) {
        EXPECT_EQ(shown, o.text) << width;
      } else {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << width << " shows \"" << shown.toStdString() << "\" of "
                                                   << o.text.toStdString();
        // chopped(1) drops the "…", so what is left must be the start of the full number.
        EXPECT_TRUE(o.text.startsWith(shown.chopped(1))) << shown.toStdString();
      }
    }
  }
}

// In a narrow window each panel of the status bar keeps its own framed room:
// "Selected points: 1" and "22 points" never run together into one number.
TEST_F(PointsWindow, StatusPanelsStayApartInANarrowWindow) {
  TPointsF* w = main->OpenChildWindow();
  for (int i = 1; i <= 22; ++i) w->PlikPTS().AddPoint(Pt(std::to_string(i).c_str(), 1, 2, 3, "C"));
  w->PlikPTS().Points[0].Selected = true;
  w->RefreshGrid();
  QFont large = w->StatusPanel(0)->font();
  large.setPixelSize(20);  // "Selected points: 1" wider than its panel's 120 pixels
  for (int i = 0; i < 4; ++i) w->StatusPanel(i)->setFont(large);
  main->show();
  for (int width : {955, 340}) {
    // The size is set on the subwindow holding the child; processEvents runs the layout before the
    // panels are measured.
    w->parentWidget()->resize(width, 300);
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
      const TStatusPanel* p = w->StatusPanel(i);
      // Each panel needs a frame, and its shown text must fit inside frame and margin on both
      // sides.
      EXPECT_GT(p->frameWidth(), 0) << i;
      const QString shown = p->text(), whole = p->FullText();
      EXPECT_LE(p->fontMetrics().horizontalAdvance(shown), p->width() - 2 * (p->frameWidth() + p->margin()))
          << width << " panel " << i << " \"" << shown.toStdString() << "\"";
      if (shown != whole) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << width << " panel " << i;
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
      }
      if (i < 3) {
        // Panels must not touch: each one ends left of the next one's start.
        EXPECT_LT(p->geometry().right(), w->StatusPanel(i + 1)->geometry().left()) << width << " panel " << i;
      }
    }
    if (width == 955) {
      EXPECT_EQ(w->StatusPanel(0)->text(), "Selected points: 1") << "whole where there is room";
    } else {
      EXPECT_NE(w->StatusPanel(0)->text(), "Selected points: 1") << "cut, with its mark";
    }
  }
  // StatusText returns the whole text, whatever a panel shows.
  EXPECT_EQ(w->StatusText(0), "Selected points: 1");
  EXPECT_EQ(w->StatusText(1), "22 points");
}

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTest>

#include "DrawnTextRecorder.h"

namespace {
// Grid and log pane share this one splitter; handle(1) is the one between them.
QSplitter* SplitterOf(TPointsF* w) { return w->findChild<QSplitter*>(); }
}  // namespace

// Whatever the window's width, the log pane keeps at least a quarter of it
// and the grid the rest, up to what its columns need; once the user has
// moved the splitter, it stays where it was put.
TEST_F(PointsWindow, TheLogPaneKeepsAQuarterOfTheWindow) {
  MngOb.CurrentSubJob.Precision = 4;
  main->resize(1366, 728);
  main->show();
  TPointsF* w = WindowWith({"1"});
  // This point makes the X column need room for "-123456789.8888".
  w->PlikPTS().AddPoint(Pt("2", -123456789.8888, 2, 3, "C"));
  w->RefreshGrid();
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  const QString widest = "-123456789.8888";
  for (int width : {644, 400, 900, 1300}) {
    sub->resize(width, 400);
    QApplication::processEvents();
    const int grid = w->Grid()->width(), log = w->LogPane()->width();
    // Four times the log's width at least the window's width is the quarter rule; grid, handle and
    // log together fill the window exactly.
    EXPECT_GE(4 * log, w->width()) << width;
    EXPECT_GT(grid, log / 2) << width;
    EXPECT_EQ(grid + SplitterOf(w)->handleWidth() + log, w->width()) << width;
    EXPECT_EQ(w->LogPane()->geometry().left(), w->Grid()->geometry().right() + 1 + SplitterOf(w)->handleWidth());
    if (width == 1300) {  // room for the grid's columns, and the log gets the rest
      EXPECT_GE(w->Grid()->columnWidth(3), w->Grid()->fontMetrics().horizontalAdvance(widest)) << width;
      EXPECT_GT(4 * log, w->width() + 40) << width;
    }
  }
  // Maximised, the subwindow fills the MDI viewport and the same shares hold.
  sub->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(sub->width(), sub->mdiArea()->viewport()->width());
  EXPECT_GE(4 * w->LogPane()->width(), w->width());
  EXPECT_GT(w->Grid()->width(), w->LogPane()->width() / 2);
  sub->showNormal();
  sub->resize(900, 400);
  QApplication::processEvents();

  // The user drags the splitter to the left: it stays there as the window grows.
  QSplitterHandle* handle = SplitterOf(w)->handle(1);
  const QPoint middle = handle->rect().center();
  const int before = w->Grid()->width();
  // A press, a move 150 pixels left and a release on the handle's centre drag it as the user
  // would; the grid must end over 100 pixels narrower.
  QTest::mousePress(handle, Qt::LeftButton, {}, middle);
  QTest::mouseMove(handle, middle - QPoint(150, 0));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(150, 0));
  QApplication::processEvents();
  const int moved = w->Grid()->width();
  ASSERT_LT(moved, before - 100);
  // Growing the window after the drag keeps the grid at the dragged width, the log taking all the
  // gain.
  sub->resize(1200, 400);
  QApplication::processEvents();
  EXPECT_EQ(w->Grid()->width(), moved);
  EXPECT_EQ(w->Grid()->width() + SplitterOf(w)->handleWidth() + w->LogPane()->width(), w->width());
}

// A column header too narrow for its caption ends in "…": " Number" cut to
// "umb" would read as another caption.
TEST_F(PointsWindow, HeadersTooNarrowShowThatTheyAreCut) {
  TPointsF* w = WindowWith({"1"});
  QHeaderView* header = w->Grid()->horizontalHeader();
  // Set as the header's style, the recorder keeps every caption drawn; parented to the header, it
  // is deleted with it.
  auto* recorder = new DrawnTextRecorder;
  recorder->setParent(header);
  header->setStyle(recorder);
  main->show();
  // At 22 pixels " Number" and " Code" cannot fit; CountCutCaptions gives how many of the six
  // captions were drawn cut.
  for (int c = 1; c < 6; ++c) w->Grid()->setColumnWidth(c, 22);
  recorder->drawn.clear();
  header->viewport()->grab();
  const QStringList captions{"->", " Number", " Code", " X", " Y", " Z"};
  const int cut = CountCutCaptions(*recorder, header->fontMetrics(), captions);
  EXPECT_GE(recorder->drawn.size(), 6u);
  EXPECT_GE(cut, 2) << "Number and Code do not fit";
}
