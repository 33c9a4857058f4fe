#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

class ManyFilesDialog : public TransformDialogTest {};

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
  d->Memo1->setPlainText(Q(a + "\n" + bp));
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
  EXPECT_TRUE(d->Memo1->toPlainText().isEmpty());
  EXPECT_EQ(d->Memo2->toPlainText(), "At least two files are necessary");
}

TEST_F(ManyFilesDialog, TypingAPrefixOverAMissingFileShowsNoMessageBox) {
  WindowOf({});
  const std::string a = WriteMrdx("a.MRDX", Controls(Motion{0, 0, 0, 0, 0}));
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  d->Memo1->setPlainText(Q(a + "\n" + (prog / "gone.MRDX").string()));
  d->PrefixPoints->click();
  QTest::keyClicks(d->LabeledEdit2, "CP");
  EXPECT_TRUE(msgs.ui.shown.empty()) << msgs.ui.shown.front().text;
  EXPECT_EQ(d->Memo2->toPlainText(), Q("ERROR reading file " + (prog / "gone.MRDX").string()));
  EXPECT_EQ(d->Prep.Prefix, "CP");
}

TEST_F(ManyFilesDialog, MinusRemovesExactlyTheCaretLine) {
  WindowOf({});
  ASSERT_TRUE(main->Execute("ANTrans2"));
  TNTransF2* d = NTransF2;
  const struct {
    QString text;
    int line, column;
    QString left;
  } cases[] = {
      {"/s/a.MRDX\n/s/b.MRDX\n/s/c.MRDX", 1, 3, "/s/a.MRDX\n/s/c.MRDX"},
      {"/s/a.MRDX\n/s/b.MRDX\n/s/c.MRDX", 0, 0, "/s/b.MRDX\n/s/c.MRDX"},
      {"/s/a.MRDX\n/s/b.MRDX\n/s/c.MRDX", 2, 9, "/s/a.MRDX\n/s/b.MRDX"},
      {"/s/a.MRDX\n\n/s/c.MRDX\n", 1, 0, "/s/a.MRDX\n/s/c.MRDX\n"},
      {"/s/a.MRDX", 0, 4, ""},
  };
  for (const auto& c : cases) {
    d->Memo1->setPlainText(c.text);
    QTextCursor caret(d->Memo1->document()->findBlockByNumber(c.line));
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, c.column);
    d->Memo1->setTextCursor(caret);
    Click(d, "Button2");
    EXPECT_EQ(S(d->Memo1->toPlainText()), S(c.left)) << c.line << " of " << S(c.text);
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
  EXPECT_EQ(d->Memo1->toPlainText(), Q(a + "\n" + b));
  EXPECT_EQ(d->Prep.RunResult, 0);
  Click(d, "Button1");
  Click(d, "Button1");  // cancelled: the list stays
  EXPECT_EQ(d->Memo1->toPlainText(), Q(a + "\n" + b + "\n" + c));
  EXPECT_EQ(d->Prep.FileNames, (std::vector<std::string>{a, b, c}));
}
