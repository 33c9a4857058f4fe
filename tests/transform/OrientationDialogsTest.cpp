/*
 * Drives the absolute orientation, spool transformation and spool comparison dialogs through the
 * shell the way a user would. A point window is opened with the survey and a command shows the
 * dialog. A control or design file written by WriteMrdx is typed into the dialog's file box, and
 * buttons are clicked by object name. Each test then checks the dialog's solved state, labels,
 * grid cells and the messages gathered in msgs, and after the last click the point window's
 * points, log and undo list. The dialogs are reached through globals such as AbsrotF that keep
 * their state between commands, so some cases hide or clear them before the next step.
 */
#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "OrientationWidgets.h"
#include "QtSketchCanvas.h"
#include "QtText.h"
#include "ShellTestSupport.h"
#include "TransformDialogFixture.h"
#include "UAbsRotF.h"
#include "USpoolComparisionF.h"
#include "USpoolTransformationF.h"

namespace {

// The fifth point, number 9, is left out of every control file built from the first four points,
// so it shows whether a solution also reaches points that have no pair.
TLstPkt Survey() {
  return {Pt("1", 0, 0, 0), Pt("2", 100, 0, 1), Pt("3", 100, 80, 2), Pt("4", 0, 80, 30), Pt("9", 10, 20, 3)};
}

// Builds the other side of each pair by passing the first n points through m. The loop indexes
// pts[i] without a check, so n must not exceed pts.size().
TLstPkt Moved(const TLstPkt& pts, int n, const Motion& m = {}) {
  TLstPkt out;
  for (int i = 0; i < n; ++i) out.push_back(m(pts[i]));
  return out;
}

}  // namespace

// Adds nothing to TransformDialogTest; it only groups the absolute orientation cases.
class AbsrotDialog : public TransformDialogTest {};

TEST_F(AbsrotDialog, LoadSolveAndApplyToTheWindow) {
  TPointsF* w = WindowOf(Survey(), "/jobs/s.MRDX");
  const std::string ctl = WriteMrdx("ctl.MRDX", Moved(Survey(), 4));
  ASSERT_TRUE(main->Execute("AAbsrot"));
  TAbsrotF* d = AbsrotF;
  ASSERT_TRUE(d->isVisible());
  // Setting the text is enough to load the file and solve. No button is pressed before the checks
  // below.
  d->EditControlFile->setText(Q(ctl));
  EXPECT_EQ(d->State.Points.Count(), 4);
  EXPECT_TRUE(d->State.Solved);
  EXPECT_EQ(d->CountLabel->text(), "Control points: 4");
  EXPECT_EQ(d->MaxLabel->text(), "max dr_xyz: 0.000");
  EXPECT_EQ(d->Sketch.LegendText(), "0.001");  // residuals shown as 0.000 are drawn against one shown unit
  EXPECT_EQ(d->FileLabel->text(), "Absolute orientation on: /jobs/s.MRDX");
  // One row for each control pair: four rows, with no row for point 9.
  EXPECT_EQ(d->Grid->model()->rowCount(), 4);
  EXPECT_EQ(d->Grid->model()->headerData(9, Qt::Horizontal).toString(), " dr_xyz");
  EXPECT_FALSE(d->Image->Canvas.Image.isNull());

  // Switch pair 2 off: its residuals are framed.
  d->Grid->setCurrentIndex(d->Grid->model()->index(1, 0));
  Click(d, "OnOffButton");
  // Column 4 of the switched-off row is shown in angle brackets, and the count drops from 4 to 3.
  EXPECT_EQ(d->Grid->model()->data(d->Grid->model()->index(1, 4)).toString(), "<0.000>");
  EXPECT_EQ(d->CountLabel->text(), "Control points: 3");

  // Applying hides the dialog. The log names the control file without its folder and counts all
  // five points of the window, not only the pairs.
  Click(d, "AbsrotButton");
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(LogHas(w, "Control points file: ctl.MRDX"));
  EXPECT_TRUE(LogHas(w, "Absrot 5 points"));
  // Point 9 had no pair, yet it is expected where Motion{} puts it, so the solution is applied to
  // every point of the window.
  const TPktXYZ want = Motion{}(Survey()[4]);
  EXPECT_NEAR(w->PlikPTS().Points[4].X, want.X, 1e-6);
  EXPECT_TRUE(msgs.ui.shown.empty());
}

// A missing control file is reported as soon as its name is set, and nothing is loaded. A file
// with two pairs is refused in 3D but solved in 2D.
TEST_F(AbsrotDialog, MessagesForMissingFilesAndTooFewPairs) {
  WindowOf(Survey());
  ASSERT_TRUE(main->Execute("AAbsrot"));
  AbsrotF->EditControlFile->setText("/no/such.MRDX");
  EXPECT_TRUE(msgs.ui.Saw("File do not exists: /no/such.MRDX"));
  EXPECT_EQ(AbsrotF->State.Points.Count(), 0);
  msgs.ui.Clear();
  AbsrotF->EditControlFile->setText(Q(WriteMrdx("two.MRDX", Moved(Survey(), 2))));
  EXPECT_TRUE(msgs.ui.Saw("At least 3 control with XYZ coordinates points needed."));
  // After a refused solve, the apply button only raises a message.
  Click(AbsrotF, "AbsrotButton");
  EXPECT_TRUE(msgs.ui.Saw("Absrot not possible."));
  // 2D needs only two points with X and Y.
  msgs.ui.Clear();
  // In 2D the Z hold button is disabled and column 8 shows "---" instead of a value.
  AbsrotF->Type2D->click();
  EXPECT_TRUE(AbsrotF->State.Solved);
  EXPECT_FALSE(Child<QPushButton>(AbsrotF, "ZButton")->isEnabled());
  EXPECT_EQ(AbsrotF->Grid->model()->data(AbsrotF->Grid->model()->index(0, 8)).toString(), "---");
  EXPECT_TRUE(msgs.ui.shown.empty());
  // The warning button explains that the off pairs are used only for the approximate parameters.
  Click(AbsrotF, "WarningButton");
  EXPECT_TRUE(msgs.ui.Saw(
      "Not enough points to calculate approximate parameters of transformation! Calculation is still possible but "
      "make sure that coordinates which are off have as accurate coordinates as possible. Off coordinates are used to "
      "calculate approximate parameters only."));
}

TEST_F(AbsrotDialog, HoldClicksAndDuplicates) {
  WindowOf(Survey());
  TLstPkt ctl = Moved(Survey(), 4);
  ctl.push_back(ctl[1]);  // point 2 twice in the control file
  ASSERT_TRUE(main->Execute("AAbsrot"));
  AbsrotF->EditControlFile->setText(Q(WriteMrdx("dup.MRDX", ctl)));
  // The duplicate counts as a fifth pair. The Duplicates button replaces the Absrot button, and
  // the duplicates list is created.
  EXPECT_EQ(AbsrotF->State.Points.Count(), 5);
  EXPECT_FALSE(AbsrotF->DuplicatesButton->isHidden());
  EXPECT_TRUE(AbsrotF->AbsrotButton->isHidden());
  ASSERT_NE(ListOfDuplicateControlPointsF, nullptr);
  // Each line of the list starts with the repeated number right-aligned in six characters,
  // followed by its dx.
  EXPECT_TRUE(ListOfDuplicateControlPointsF->Memo2->toPlainText().startsWith("     2 dx:"));
  // A press in the hold column of X holds X of that pair.
  QTableView* g = AbsrotF->Grid;
  // Emitting pressed directly skips the mouse handling. Column 3 of row 0 is the X hold cell of
  // the first pair.
  emit g->pressed(g->model()->index(0, 3));
  EXPECT_TRUE(AbsrotF->State.Points.Residuals[0].FixX);
  emit g->pressed(g->model()->index(0, 4));  // a residual cell: nothing
  EXPECT_TRUE(AbsrotF->State.Points.Residuals[0].FixX);
}

#include "ModalChecks.h"

// The list of duplicate control points opens beside the tool that found
// them and belongs to it, staying on top like it: a click on the tool never
// hides the list under it.
TEST_F(AbsrotDialog, TheDuplicatesListOpensAndStaysAboveItsTool) {
  WindowOf(Survey());
  TLstPkt dup = Moved(Survey(), 4);
  dup.push_back(dup[1]);
  // Each case pairs a command with a loader that fills that tool's file box and returns the tool's
  // window, so one loop checks both tools.
  struct Case {
    const char* command;
    std::function<QWidget*(const std::string&)> load;
  } cases[] = {
      {"AAbsrot",
       [](const std::string& file) {
         AbsrotF->EditControlFile->setText(Q(file));
         return static_cast<QWidget*>(AbsrotF);
       }},
      {"ASpoolTransform",
       [](const std::string& file) {
         SpoolTransformationF->EditDesignFile->setText(Q(file));
         return static_cast<QWidget*>(SpoolTransformationF);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The list is one shared window. Hiding it first makes the visibility check below come from
    // this case's click.
    ASSERT_NE(ListOfDuplicateControlPointsF, nullptr);
    ListOfDuplicateControlPointsF->hide();
    ASSERT_TRUE(main->Execute(c.command));
    QWidget* tool = c.load(WriteMrdx("dup.MRDX", dup));
    ASSERT_TRUE(StaysOnTop(*tool));
    QPushButton* button = Child<QPushButton>(tool, "DuplicatesButton");
    ASSERT_FALSE(button->isHidden());
    button->click();
    // Lets queued show and window events run before the list's state is read.
    QApplication::processEvents();
    QWidget& list = *ListOfDuplicateControlPointsF;
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(list.isModal());
    // KeptOver must name the tool's own window handle, not the main window.
    EXPECT_EQ(KeptOver(list), tool->windowHandle()) << "it belongs to the tool";
    EXPECT_TRUE(StaysOnTop(list));
    // Hidden so the next case opens its tool from a closed state.
    tool->hide();
  }
}

// Typed key by key, a name grows past what the file system can look up
// (255 characters): each step is only a file that does not exist.
TEST_F(AbsrotDialog, ALongNameTypedIntoAFileBoxIsAMissingFile) {
  TPointsF* w = WindowOf(Survey());
  struct Case {
    const char* command;
    std::function<QLineEdit*()> box;
  } cases[] = {{"AAbsrot", [] { return AbsrotF->EditControlFile; }},
               {"ASpoolTransform", [] { return SpoolTransformationF->EditDesignFile; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(main->Execute(c.command));
    QLineEdit* box = c.box();
    box->clear();
    msgs.ui.Clear();
    // keyClicks types the 300 characters one at a time, and each change of the text triggers a
    // lookup.
    QTest::keyClicks(box, QString(300, 'a'));
    EXPECT_EQ(box->text(), QString(300, 'a'));
    // The nth message names the first n+1 characters: the third names "aaa". Names past 255
    // characters are reported exactly like any other missing file.
    ASSERT_EQ(msgs.ui.shown.size(), 300u) << "one message for each name typed";
    for (size_t n = 0; n < msgs.ui.shown.size(); ++n)
      ASSERT_EQ(msgs.ui.shown[n].text, "File do not exists: " + std::string(n + 1, 'a'));
    // No failed lookup opened or closed a point window; only w remains.
    EXPECT_EQ(main->PointWindows(), std::vector<TPointsF*>{w});
    box->window()->hide();
  }
}

TEST_F(AbsrotDialog, ClosingTheWindowClearsTheState) {
  TPointsF* w = WindowOf(Survey());
  ASSERT_TRUE(main->Execute("AAbsrot"));
  AbsrotF->EditControlFile->setText(Q(WriteMrdx("ctl.MRDX", Moved(Survey(), 4))));
  ASSERT_EQ(AbsrotF->State.Points.Count(), 4);
  w->PlikPTS().Modified = false;
  delete w->parentWidget();  // the MDI sub-window with its point window
  // Deleting the sub-window drops the loaded pairs, the solved flag and the dialog's link to the
  // window.
  EXPECT_EQ(AbsrotF->State.Points.Count(), 0);
  EXPECT_FALSE(AbsrotF->State.Solved);
  EXPECT_EQ(AbsrotF->Window(), nullptr);
}

TEST_F(AbsrotDialog, AnotherActiveWindowGetsItsOwnPairsFirst) {
  TPointsF* first = WindowOf(Survey());
  ASSERT_TRUE(main->Execute("AAbsrot"));
  AbsrotF->EditControlFile->setText(Q(WriteMrdx("ctl.MRDX", Moved(Survey(), 4))));
  TLstPkt other = Survey();
  // The second window lacks point 9, so it holds four points.
  other.pop_back();
  TPointsF* second = WindowOf(other);
  // The first click after another window became active only rebinds the dialog to that window and
  // leaves it open, and neither window gets an undo step. The second click applies, and only the
  // second window gets a step.
  Click(AbsrotF, "AbsrotButton");
  EXPECT_EQ(AbsrotF->Window(), second);
  EXPECT_TRUE(AbsrotF->isVisible());
  EXPECT_TRUE(second->PlikPTS().UndoList.empty());
  EXPECT_TRUE(first->PlikPTS().UndoList.empty());
  Click(AbsrotF, "AbsrotButton");
  EXPECT_EQ(second->PlikPTS().UndoList.size(), 1u);
  EXPECT_TRUE(first->PlikPTS().UndoList.empty());
}

TEST_F(AbsrotDialog, SavesThePictureAsBmp) {
  WindowOf(Survey());
  ASSERT_TRUE(main->Execute("AAbsrot"));
  AbsrotF->EditControlFile->setText(Q(WriteMrdx("ctl.MRDX", Moved(Survey(), 4))));
  const std::string bmp = (prog / "sketch.bmp").string();
  // Queued answer for the stubbed save dialog; SavePictureButton takes it as the chosen path.
  files.dialogs.answers.push_back(bmp);
  Click(AbsrotF, "SavePictureButton");
  EXPECT_EQ(files.dialogs.requests.back().filter, "BMP files (*.bmp)|*.bmp|All files (*.*)|*.*");
  // A BMP file starts with the two bytes "BM".
  EXPECT_EQ(ReadText(bmp).substr(0, 2), "BM");
  // The folder "no" does not exist, so the save fails and is reported with the full path.
  files.dialogs.answers.push_back((prog / "no" / "x.bmp").string());
  Click(AbsrotF, "SavePictureButton");
  EXPECT_TRUE(msgs.ui.Saw("Error saving file: " + (prog / "no" / "x.bmp").string()));
}

TEST_F(AbsrotDialog, ControlFileCaptionIsAMnemonicOfItsBox) {
  WindowOf(Survey());
  ASSERT_TRUE(main->Execute("AAbsrot"));
  // The ampersand makes C the mnemonic, and the buddy sends that key to the file box.
  EXPECT_EQ(AbsrotF->ControlFileLabel->text(), "&Control points file:");
  EXPECT_EQ(AbsrotF->ControlFileLabel->buddy(), AbsrotF->EditControlFile);
}

TEST_F(AbsrotDialog, LongFileNameIsShortenedInTheMiddleWithTheWholeAsToolTip) {
  // A path of more than 300 characters, far wider than the label.
  const std::string path = "/jobs/" + std::string(300, 'd') + "/station.MRDX";
  WindowOf(Survey(), path);
  ASSERT_TRUE(main->Execute("AAbsrot"));
  TAbsrotF* d = AbsrotF;
  d->EditControlFile->setText(Q(WriteMrdx("ctl.MRDX", Moved(Survey(), 4))));
  const QString shown = d->FileLabel->text();
  EXPECT_TRUE(shown.startsWith("Absolute orientation on: /jobs/")) << S(shown);
  EXPECT_TRUE(shown.endsWith("station.MRDX")) << S(shown);
  // U+2026 is the horizontal ellipsis that marks the shortened middle. The start and the file name
  // are kept.
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << S(shown);
  // The shortened text must fit the label's contents width.
  EXPECT_LE(d->FileLabel->fontMetrics().horizontalAdvance(shown), d->FileLabel->contentsRect().width());
  EXPECT_EQ(d->FileLabel->toolTip(), Q(path));
  // A wider panel shows more of the path.
  const int before = static_cast<int>(shown.size());
  auto* split = d->findChild<QSplitter*>();
  ASSERT_NE(split, nullptr);
  const QList<int> sizes = split->sizes();
  // Moves 300 pixels from the second pane to the first, then checks that the label was shortened
  // again with more characters.
  split->setSizes({sizes[0] + 300, sizes[1] - 300});
  QApplication::processEvents();
  EXPECT_GT(d->FileLabel->text().size(), before);
}

TEST_F(AbsrotDialog, FileDialogsOpenAboveTheToolWindow) {
  WindowOf(Survey());
  ASSERT_TRUE(main->Execute("AAbsrot"));
  const std::string ctl = WriteMrdx("ctl.MRDX", Moved(Survey(), 4));
  files.dialogs.answers = {ctl, (prog / "sketch.bmp").string()};
  Click(AbsrotF, "BrowseButton");
  ASSERT_EQ(files.dialogs.requests.size(), 1u);
  // Both the browse and the save dialogs are requested with the tool as parent.
  EXPECT_EQ(files.dialogs.requests[0].parent, AbsrotF);
  EXPECT_EQ(AbsrotF->EditControlFile->text(), Q(ctl));
  Click(AbsrotF, "SavePictureButton");
  ASSERT_EQ(files.dialogs.requests.size(), 2u);
  EXPECT_EQ(files.dialogs.requests[1].parent, AbsrotF);
}

class SpoolDialogs : public TransformDialogTest {};

TEST_F(SpoolDialogs, SpoolTransformationWithFlanges) {
  TFlange f;
  // The commas chain the assignments in one statement.
  f.No = "12", f.Name = "WN";
  f.TP = Pt("F12", 50, 50, 0), f.BP = Pt("B12", 50, 40, 0), f.Dia = 200, f.PCD = 150, f.NoBolt = 4;
  TPointsF* w = WindowOf(Survey(), "/s/spool.MRDX");
  w->PlikPTS().Flanges.push_back(f);
  TLstFlange designFl = {f};
  const Motion m{0.3, 0, 10, 20, 30};
  // The design flange is the survey flange with TP and BP passed through m.
  designFl[0].TP = m(f.TP), designFl[0].BP = m(f.BP);
  designFl[0].DesignedHzBrg -= 0.3;  // the design's own bearing
  Konf.ExtensionTS = true;
  ASSERT_TRUE(main->Execute("ASpoolTransform"));
  TSpoolTransformationF* d = SpoolTransformationF;
  EXPECT_TRUE(d->EditDesignFile->text().isEmpty());  // no sample path
  // The design file holds the first three points moved by m, plus the moved flange.
  d->EditDesignFile->setText(Q(WriteMrdx("design.MRDX", Moved(Survey(), 3, m), designFl)));
  EXPECT_EQ(d->State.Points.Count(), 3);
  EXPECT_EQ(d->State.Flanges.Count(), 3);
  EXPECT_TRUE(d->State.Solved);
  EXPECT_EQ(d->FlangeCountLabel->text(), "Common flanges: 3");
  // After the second flange row is switched off, no common flange is counted.
  d->FlangeGrid->setCurrentIndex(d->FlangeGrid->model()->index(1, 0));
  Click(d, "FlangeOnOffButton");
  EXPECT_EQ(d->FlangeCountLabel->text(), "Common flanges: 0");
  // Transforming hides the dialog and logs the parameters.
  Click(d, "TransformButton");
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(LogHas(w, "Transformation parameters:"));
  // Point 9 is not in the design file, yet it is moved by m, as every point of the window is.
  EXPECT_NEAR(w->PlikPTS().Points[4].Y, m(Survey()[4]).Y, 1e-6);
  EXPECT_EQ(w->PlikPTS().Flanges[0].TP.X, 50);  // flanges stay
}

TEST_F(SpoolDialogs, ComparisonWritesTheBlockAndAsksForTheDxfName) {
  TPointsF* w = WindowOf(Survey());
  ASSERT_TRUE(main->Execute("ASpoolComparision"));
  TSpoolComparisionF* d = SpoolComparisionF;
  // Two design points are passed through Motion{0, 0, 1, 0, 0}.
  d->LabeledEdit1->setText(Q(WriteMrdx("design.MRDX", Moved(Survey(), 2, Motion{0, 0, 1, 0, 0}))));
  // Checking the box enables the DXF name box.
  d->CheckBox1->setChecked(true);
  EXPECT_TRUE(d->Edit1->isEnabled());
  // With an empty DXF name the dialog asks for one and changes no points.
  Click(d, "BitBtn2");
  EXPECT_TRUE(msgs.ui.Saw("Enter DXF file name"));
  EXPECT_TRUE(w->PlikPTS().UndoList.empty());
  d->Edit1->setText("out.dxf");
  std::string arrows;
  // Replaces the DXF export hook. It records the arrow file path and reports success only for
  // "out.dxf" with an empty template.
  SpoolDxfExport = [&](const std::string& dxf, const std::string& tpl, const std::string& a) {
    arrows = a;
    return dxf == "out.dxf" && tpl.empty();
  };
  Click(d, "BitBtn2");
  // Reset right away, because the lambda captures the local arrows by reference.
  SpoolDxfExport = nullptr;
  EXPECT_FALSE(d->isVisible());
  // The arrows are written to TempArrow.xml in the program folder before the export is called.
  EXPECT_EQ(arrows, (prog / "TempArrow.xml").string());
  EXPECT_NE(ReadText(arrows).find("<ARROW x1=\"0\" y1=\"0\" z1=\"0\" x2=\"1\""), std::string::npos);
  EXPECT_TRUE(LogHas(w, "         1        -1.000         0.000         0.000                  "));
  // Without an exchange module the DXF fails and the dialog stays.
  ASSERT_TRUE(main->Execute("ASpoolComparision"));
  // With the hook now null, the export fails, a message names the file, and the dialog stays open.
  Click(d, "BitBtn2");
  EXPECT_TRUE(msgs.ui.Saw("Error saving DXF: out.dxf"));
  EXPECT_TRUE(d->isVisible());
}
