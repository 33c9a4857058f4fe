#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "DrawnTextCapture.h"
#include "OrientationWidgets.h"
#include "QtText.h"
#include "ShellTestSupport.h"
#include "TransformDialogFixture.h"
#include "UNTransF2.h"

namespace {

TLstPkt Controls(const Motion& m) {
  TLstPkt out;
  for (const auto& p : {Pt("C1", 0, 0, 0), Pt("C2", 100, 0, 5), Pt("C3", 100, 80, 10), Pt("C4", 0, 80, 40)}) out.push_back(m(p));
  return out;
}

}  // namespace

class ManyFilesDialog : public TransformDialogTest {
 protected:
  // The dialog over an empty point window, with two files a and b it can orient.
  TNTransF2* OpenWithTwoFiles() {
    WindowOf({});
    a = WriteMrdx("a.MRDX", Controls(Motion{0, 0, 0, 0, 0}));
    b = WriteMrdx("b.MRDX", Controls(Motion{0.4, 0, 50, 60, 70}));
    EXPECT_TRUE(main->Execute("ANTrans2"));
    return NTransF2;
  }
  std::string a, b;
};

TEST_F(ManyFilesDialog, OrientTwoFilesIntoTheOpenFile) {
  TPointsF* w = WindowOf({Pt("OLD", 1, 1, 1)});
  const std::string a = WriteMrdx("a.MRDX", Controls(Motion{0, 0, 0, 0, 0}));
  TLstPkt b = Controls(Motion{0.4, 0, 50, 60, 70});
  b.push_back(Motion{0.4, 0, 50, 60, 70}(Pt("N", 10, 10, 10)));
  const std::string bp = WriteMrdx("b.MRDX", b);
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  Click(d, "Button5");
  EXPECT_TRUE(msgs.ui.Saw("At least two files necessary"));
  d->Memo1->SetPaths({Q(a), Q(bp)});
  Click(d, "Button4");
  EXPECT_EQ(d->Memo2->toPlainText(), "");
  EXPECT_EQ(d->Prep.RunResult, 0);
  EXPECT_EQ(d->StringGrid1->model()->rowCount(), 2 + 8);
  EXPECT_EQ(d->StringGrid1->model()->data(d->StringGrid1->model()->index(0, 0)).toString(), Q(a));
  EXPECT_EQ(d->StringGrid1->model()->data(d->StringGrid1->model()->index(1, 11)).toString(), "2");

  // Turn C1 of the second file off: grey in the grid, "-" deviations.
  d->StringGrid1->setCurrentIndex(d->StringGrid1->model()->index(6, 0));
  Click(d, "BitBtn2");
  EXPECT_EQ(d->StringGrid1->model()->data(d->StringGrid1->model()->index(6, 7)).toString(), "-");

  Click(d, "Button5");
  EXPECT_TRUE(LogHas(w, "Number of common points between files"));
  msgs.ui.answers = {mrNo};
  Click(d, "BitBtn1");  // the file already has points: declined
  EXPECT_EQ(w->PlikPTS().Points.size(), 1u);
  msgs.ui.answers = {mrYes};
  Click(d, "BitBtn1");
  ASSERT_EQ(w->PlikPTS().Points.size(), 1u + 9u);
  EXPECT_NEAR(w->PlikPTS().Points.back().X, 10, 1e-6);
  EXPECT_TRUE(LogHas(w, " Absrot OK"));
  EXPECT_TRUE(d->Memo1->Paths().isEmpty());
  EXPECT_EQ(d->Memo2->toPlainText(), "At least two files are necessary");
}

TEST_F(ManyFilesDialog, TypingAPrefixOverAMissingFileShowsNoMessageBox) {
  WindowOf({});
  const std::string a = WriteMrdx("a.MRDX", Controls(Motion{0, 0, 0, 0, 0}));
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  d->Memo1->SetPaths({Q(a), Q((prog / "gone.MRDX").string())});
  d->PrefixPoints->click();
  QTest::keyClicks(d->LabeledEdit2, "CP");
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.shown.front().text;
  EXPECT_EQ(d->Memo2->toPlainText(), Q("ERROR reading file " + (prog / "gone.MRDX").string()));
  EXPECT_EQ(d->Prep.Prefix, "CP");
}

TEST_F(ManyFilesDialog, MinusRemovesExactlyTheCurrentLine) {
  WindowOf({});
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  const QStringList three{"/s/a.MRDX", "/s/b.MRDX", "/s/c.MRDX"};
  const struct {
    QStringList paths;
    int line;  // -1: no current line
    QStringList left;
  } cases[] = {
      {three, 1, {"/s/a.MRDX", "/s/c.MRDX"}},
      {three, 0, {"/s/b.MRDX", "/s/c.MRDX"}},
      {three, 2, {"/s/a.MRDX", "/s/b.MRDX"}},
      {{"/s/a.MRDX", "", "/s/c.MRDX"}, 1, {"/s/a.MRDX", "/s/c.MRDX"}},
      {{"/s/a.MRDX"}, 0, {}},
      {three, -1, three},
  };
  for (const auto& c : cases) {
    d->Memo1->SetPaths(c.paths);
    d->Memo1->setCurrentIndex(d->Memo1->model()->index(c.line, 0));
    Click(d, "Button2");
    EXPECT_EQ(d->Memo1->Paths(), c.left) << c.line << " of " << S(c.paths.join(' '));
  }
}

TEST_F(ManyFilesDialog, PlusAddsEveryChosenFileAboveTheDialog) {
  WindowOf({});
  const std::string a = WriteMrdx("a.MRDX", Controls(Motion{0, 0, 0, 0, 0}));
  const std::string b = WriteMrdx("b.MRDX", Controls(Motion{0.4, 0, 50, 60, 70}));
  const std::string c = WriteMrdx("c.MRDX", Controls(Motion{0.2, 0, 5, 6, 7}));
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  files.dialogs.manyAnswers = {{a, b}, {c}, {}};
  Click(d, "Button1");
  const TFileDialogRequest& r = files.dialogs.requests.back();
  EXPECT_EQ(r.parent, d);
  EXPECT_EQ(r.defaultExt, "MRDX");
  EXPECT_EQ(r.filter, "MRDX files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*");
  EXPECT_EQ(d->Memo1->Paths(), (QStringList{Q(a), Q(b)}));
  EXPECT_EQ(d->Prep.RunResult, 0);
  Click(d, "Button1");
  Click(d, "Button1");  // cancelled: the list stays
  EXPECT_EQ(d->Memo1->Paths(), (QStringList{Q(a), Q(b), Q(c)}));
  EXPECT_EQ(d->Prep.FileNames, (std::vector<std::string>{a, b, c}));
}

namespace {
// The text drawn on one line of a view, its runs joined left to right, and
// where the drawing starts and ends.
struct TDrawnLine {
  QString Text;
  qreal Left = 0, Right = 0;
};
TDrawnLine DrawnOn(const DrawnTextCapture& drawn, const QRect& line) {
  std::vector<TDrawnRun> runs;
  for (const TDrawnRun& r : drawn.Runs())
    if (r.At.y() > line.top() && r.At.y() <= line.bottom()) runs.push_back(r);
  std::sort(runs.begin(), runs.end(), [](const TDrawnRun& a, const TDrawnRun& b) { return a.At.x() < b.At.x(); });
  TDrawnLine out;
  for (const TDrawnRun& r : runs) out.Text += r.Text;
  if (!runs.empty()) out.Left = runs.front().At.x(), out.Right = runs.back().At.x() + runs.back().Width;
  return out;
}
}  // namespace

// The list as the dialog opens is narrower than a job's paths: each line is
// as wide as the list, keeps its path's start and its file name with "…" in
// the middle, never scrolls sideways, and shows the whole path as tool tip.
TEST_F(ManyFilesDialog, LongPathsAreShortenedInTheMiddleWithTheWholeAsToolTip) {
  WindowOf({});
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  TFileList* list = d->Memo1;
  // Files picked with "+": one in a short folder, then two in a job's deep
  // folder (the view sizes every line by the last one).
  const std::string folder = "JOBS/ACME Refinery/Unit4 piping/" + std::string(120, 'S') + "/SURVEY/";
  std::filesystem::create_directories(prog / folder);
  const QStringList paths{Q(WriteMrdx("c.MRDX", Controls(Motion{0.2, 0, 5, 6, 7}))),
                          Q(WriteMrdx(folder + "station1.MRDX", Controls(Motion{0, 0, 0, 0, 0}))),
                          Q(WriteMrdx(folder + "station2.MRDX", Controls(Motion{0.4, 0, 50, 60, 70})))};
  files.dialogs.manyAnswers = {{S(paths[0])}, {S(paths[1]), S(paths[2])}};
  Click(d, "Button1");
  Click(d, "Button1");
  QApplication::processEvents();
  ASSERT_EQ(list->Paths(), paths);
  ASSERT_TRUE(list->isVisible());
  const int width = list->viewport()->width();
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
  const DrawnTextCapture drawn(*list->viewport());
  for (int i = 0; i < 3; ++i) {
    const QRect line = list->visualRect(list->model()->index(i, 0));
    EXPECT_GE(line.left(), 0) << i;
    EXPECT_LE(line.right(), width - 1) << i;
    EXPECT_GT(line.width(), width / 2) << i;
    const TDrawnLine drawnLine = DrawnOn(drawn, line);
    const QString& shown = drawnLine.Text;
    ASSERT_FALSE(shown.isEmpty()) << i;
    EXPECT_LE(drawnLine.Right, width) << S(shown);
    const QString name = paths[i].section('/', -1);
    EXPECT_TRUE(shown.endsWith(name)) << S(shown);
    if (i > 0) {
      EXPECT_TRUE(shown.startsWith(Q(prog.path().string()).left(4))) << S(shown);
      EXPECT_TRUE(shown.contains(QChar(0x2026))) << S(shown);
    } else {
      EXPECT_EQ(shown, paths[i]) << "a short path stays whole";
    }
    EXPECT_EQ(list->model()->index(i, 0).data(Qt::ToolTipRole).toString(), paths[i]);
  }
  // A narrower list cuts more; a wider one less, and still no sideways scrolling.
  for (int w : {d->width() - 150, d->width() + 300}) {
    d->resize(w, d->height());
    QApplication::processEvents();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << w;
    EXPECT_LE(list->visualRect(list->model()->index(0, 0)).right(), list->viewport()->width() - 1) << w;
    EXPECT_GT(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width() / 2) << w;
  }
  // More lines than the list shows: its vertical scroll bar narrows the lines.
  for (int i = 0; i < 12; ++i) list->Append(paths[2]);
  QApplication::processEvents();
  ASSERT_TRUE(list->verticalScrollBar()->isVisible());
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(list->visualRect(list->model()->index(14, 0)).right(), list->viewport()->width() - 1);
  list->SetPaths(paths);

  // A line edited in place keeps its whole path as tool tip.
  list->model()->setData(list->model()->index(0, 0), "/s/d.MRDX");
  EXPECT_EQ(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(), "/s/d.MRDX");
  EXPECT_TRUE(list->model()->flags(list->model()->index(0, 0)) & Qt::ItemIsEditable);
}

namespace {
// The editor of the list's current line, while one is open.
QLineEdit* LineEditor(TFileList* list) { return qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex())); }
// Ends an edit with a key; the editor hands its text over once events run.
void EndEdit(TFileList* list, Qt::Key key) {
  QTest::keyClick(LineEditor(list), key);
  QApplication::processEvents();
}
// The list's lines, readable in a failure.
std::string Lines(const TFileList* list) { return S(list->Paths().join('\n')); }
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}
}  // namespace

// Lines copied from a file manager or a text go in after the current line,
// without their blank lines and blanks, and the dialog recomputes.
TEST_F(ManyFilesDialog, PastedLinesGoInAfterTheCurrentLine) {
  TNTransF2* d = OpenWithTwoFiles();
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("\r\n  " + Q(a) + " \r\n\r\n\t" + Q(b) + "\r  \n");
  QTest::keySequence(d->Memo1, QKeySequence::Paste);  // no current line: at the end
  EXPECT_EQ(Lines(d->Memo1), Lines({a, b}));
  EXPECT_EQ(d->Prep.RunResult, 0);
  EXPECT_EQ(d->Memo2->toPlainText(), "");

  d->Memo1->setCurrentIndex(d->Memo1->model()->index(0, 0));
  clip->setText("/s/x.MRDX\n/s/y.MRDX");
  QTest::keySequence(d->Memo1, QKeySequence::Paste);
  QTest::keySequence(d->Memo1, QKeySequence::Paste);  // follows the first paste
  EXPECT_EQ(Lines(d->Memo1), Lines({a, "/s/x.MRDX", "/s/y.MRDX", "/s/x.MRDX", "/s/y.MRDX", b}));
  EXPECT_EQ(d->Prep.RunResult, -1);
  EXPECT_EQ(d->Memo2->toPlainText(), "ERROR reading file /s/x.MRDX");

  clip->setText(" \r\n\n");
  QTest::keySequence(d->Memo1, QKeySequence::Paste);
  EXPECT_EQ(d->Memo1->Paths().size(), 6);
}

// A line edited to blank is gone; an edited line counts at once.
TEST_F(ManyFilesDialog, EditingALineToBlankRemovesIt) {
  TNTransF2* d = OpenWithTwoFiles();
  TFileList* list = d->Memo1;
  list->SetPaths({Q(a), "/s/gone.MRDX", Q(b)});
  Click(d, "Button4");
  EXPECT_EQ(d->Prep.RunResult, -1);

  list->setCurrentIndex(list->model()->index(1, 0));
  QTest::keyClick(list, Qt::Key_F2);
  ASSERT_TRUE(LineEditor(list));
  QTest::keyClicks(LineEditor(list), "  ");  // over the selected text
  EndEdit(list, Qt::Key_Return);
  EXPECT_EQ(Lines(list), Lines({a, b}));
  EXPECT_EQ(d->Prep.RunResult, 0);
  EXPECT_EQ(d->Memo2->toPlainText(), "");

  list->setCurrentIndex(list->model()->index(1, 0));
  QTest::keyClick(list, Qt::Key_F2);
  ASSERT_TRUE(LineEditor(list));
  QTest::keyClick(LineEditor(list), Qt::Key_End);  // the editor opens with its text selected
  QTest::keyClicks(LineEditor(list), "X");
  EndEdit(list, Qt::Key_Return);
  EXPECT_EQ(Lines(list), Lines({a, b + "X"}));
  EXPECT_EQ(S(d->Memo2->toPlainText()), "ERROR reading file " + b + "X");
}

// Typing while the list has the focus starts a new line at the end; a new
// line left blank or cancelled leaves nothing.
TEST_F(ManyFilesDialog, TypingStartsANewLineAtTheEnd) {
  TNTransF2* d = OpenWithTwoFiles();
  TFileList* list = d->Memo1;
  list->SetPaths({Q(a)});
  list->setCurrentIndex(list->model()->index(0, 0));
  Click(d, "Button4");

  // A letter typed here is the list's, not the application-wide key of a command.
  QKeyEvent letter(QEvent::ShortcutOverride, Qt::Key_S, Qt::NoModifier, "s");
  letter.ignore();
  QApplication::sendEvent(list, &letter);
  EXPECT_TRUE(letter.isAccepted());

  QTest::keyClick(list, Qt::Key_Slash, Qt::NoModifier);
  ASSERT_TRUE(LineEditor(list));
  EXPECT_EQ(Lines(list), Lines({a, ""}));
  QTest::keyClicks(LineEditor(list), Q(b).mid(1));
  EXPECT_EQ(LineEditor(list)->text(), Q(b));
  EndEdit(list, Qt::Key_Return);
  EXPECT_EQ(Lines(list), Lines({a, b}));
  EXPECT_EQ(d->Prep.RunResult, 0);

  QTest::keyClicks(list, "x");
  ASSERT_TRUE(LineEditor(list));
  EndEdit(list, Qt::Key_Escape);
  QTest::keyClicks(list, "y");
  ASSERT_TRUE(LineEditor(list));
  QTest::keyClick(LineEditor(list), Qt::Key_Backspace);
  EndEdit(list, Qt::Key_Return);
  EXPECT_EQ(Lines(list), Lines({a, b}));
  EXPECT_EQ(d->Prep.RunResult, 0);
}

// Copy gives the whole paths, not what the narrow list shows of them.
TEST_F(ManyFilesDialog, CopyGivesTheWholePath) {
  WindowOf({});
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TFileList* list = NTransF2->Memo1;
  const QString deep = "/jobs/Client/Platform A/" + QString(200, 'S') + "/station1.MRDX";
  list->SetPaths({"/s/a.MRDX", deep});
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("kept");
  QTest::keySequence(list, QKeySequence::Copy);  // no current line
  EXPECT_EQ(clip->text(), "kept");
  list->setCurrentIndex(list->model()->index(1, 0));
  QTest::keySequence(list, QKeySequence::Copy);
  EXPECT_EQ(clip->text(), deep);
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keySequence(list, QKeySequence::Paste);
  EXPECT_EQ(Lines(list), Lines({"/s/a.MRDX", S(deep), S(deep)}));
}

// A long file name in a job's deep folder: the folder gives way first, cut in
// its middle, so the file name shows whole while the line can hold it; on a
// line narrower than the file name, the name is cut in its own middle and
// keeps its extension. Checked at the dialog's opening size and with the list
// narrowed and widened within the dialog's layout.
TEST_F(ManyFilesDialog, TheFileNameShowsWholeWhileTheLineHoldsIt) {
  WindowOf({});
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  TFileList* list = d->Memo1;
  const std::string folder = "JOBS/ACME Refinery/Unit4 piping/SURVEY/";
  std::filesystem::create_directories(prog / folder);
  const QString longName = "station_north_platform_level_2_day1.MRDX";
  ASSERT_EQ(longName.size(), 40);
  const QStringList paths{Q(WriteMrdx(folder + "orientB.MRDX", Controls(Motion{0, 0, 0, 0, 0}))),
                          Q(WriteMrdx(folder + S(longName), Controls(Motion{0.4, 0, 50, 60, 70}))),
                          Q(WriteMrdx("c.MRDX", Controls(Motion{0.2, 0, 5, 6, 7})))};
  files.dialogs.manyAnswers = {{S(paths[0]), S(paths[1]), S(paths[2])}};
  Click(d, "Button1");
  QApplication::processEvents();
  ASSERT_EQ(list->Paths(), paths);
  ASSERT_TRUE(list->isVisible());

  const QFontMetrics fm = list->fontMetrics();
  const QChar dots(0x2026);
  // Room the style keeps beside a line's text.
  const int margins = 16;
  enum TWidth { Opening, Narrowed, Widened };
  for (const TWidth at : {Opening, Narrowed, Widened}) {
    if (at == Narrowed) list->setFixedWidth(fm.horizontalAdvance(longName) * 3 / 4);
    if (at == Widened) list->setFixedWidth(fm.horizontalAdvance(paths[1]) + 60);
    QApplication::processEvents();
    const int width = list->viewport()->width();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling at " << width;
    const DrawnTextCapture drawn(*list->viewport());
    for (int i = 0; i < paths.size(); ++i) {
      const QString& path = paths[i];
      const QString name = path.section('/', -1);
      const QRect line = list->visualRect(list->model()->index(i, 0));
      const TDrawnLine shown = DrawnOn(drawn, line);
      const std::string where = S(shown.Text) + " on a line of " + std::to_string(line.width()) + " px";
      EXPECT_GT(line.width(), width / 2) << where;
      EXPECT_GE(shown.Left, 0) << where;
      EXPECT_LE(shown.Right, width) << where;
      EXPECT_EQ(list->model()->index(i, 0).data(Qt::ToolTipRole).toString(), path);
      if (fm.horizontalAdvance(path) <= line.width() - margins) {
        EXPECT_EQ(shown.Text, path) << where;
        continue;
      }
      // Cut once, in the middle of the path or, on a line narrower than the
      // file name, in the middle of the file name.
      ASSERT_EQ(shown.Text.count(dots), 1) << where;
      const QString before = shown.Text.section(dots, 0, 0), after = shown.Text.section(dots, 1);
      if (fm.horizontalAdvance(QString(dots) + '/' + name) + margins <= line.width()) {
        EXPECT_TRUE(path.startsWith(before)) << where;
        EXPECT_TRUE(shown.Text.endsWith('/' + name)) << where;
      } else if (fm.horizontalAdvance(name) > line.width()) {
        EXPECT_FALSE(before.isEmpty()) << where;
        EXPECT_TRUE(name.startsWith(before)) << where;
        EXPECT_TRUE(name.endsWith(after)) << where;
        EXPECT_TRUE(after.endsWith(".MRDX") && after != ".MRDX") << where;
      }
    }
    // Each width puts the long file name where it means to.
    const int longLine = list->visualRect(list->model()->index(1, 0)).width();
    if (at == Opening) {
      EXPECT_TRUE(fm.horizontalAdvance(paths[1]) > longLine &&
                  fm.horizontalAdvance(QString(dots) + '/' + longName) + margins <= longLine) << longLine;
    } else if (at == Narrowed) {
      EXPECT_GT(fm.horizontalAdvance(longName), longLine);
    } else {
      EXPECT_LE(fm.horizontalAdvance(paths[1]), longLine - margins);
    }
  }
}
