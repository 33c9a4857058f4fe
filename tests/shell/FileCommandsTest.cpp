/*
 * Exercises the main window's file commands and the desktop and process helpers they use.
 * FileCommands builds on ShellTest and gives MngOb a current sub-job under the temporary program
 * folder, with an existing Survey folder, then updates the actions so their enabled state matches.
 * Tests queue file dialog answers and message box answers in advance and check windows, titles,
 * files on disk and the messages shown. The process starter and desktop are swapped for recorders
 * and set back to null before the results are asserted.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <functional>

#include "Desktop.h"
#include "Process.h"
#include "QtDesktop.h"
#include "ShellFixture.h"
#include "UCompanySetup.h"
#include "UObiekty.h"

namespace {
class FileCommands : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A current sub-job, as the job manager leaves it.
    MngOb.CurrentSubJob.FolderName = "S1";
    MngOb.CurrentSubJob.Path = (prog / "JOBS/C1/S1").string();
    SurveyDir = MngOb.CurrentSubJob.Path + "/Survey";
    std::filesystem::create_directories(SurveyDir);
    // Updating after the sub-job is set lets the actions' enabled state reflect it.
    main->ActionList1Update();
  }
  std::string Survey(const std::string& name) const { return SurveyDir + "/" + name; }
};
}  // namespace

TEST_F(FileCommands, NewOpenAndTheAlreadyOpenWarning) {
  ASSERT_TRUE(main->Execute("AFileNew1"));
  TPointsF* w = main->FindActiveChild();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Points #1");
  // A new document starts with a 17-line log header.
  EXPECT_EQ(w->PlikPTS().Log.size(), 17u) << "a fresh log header";
  w->PlikPTS().AddPoint(Pt("1", 1, 2, 3));

  // Save of a new document goes to the MRDX save dialog.
  files.dialogs.answers = {Survey("a.MRDX")};
  ASSERT_TRUE(main->Execute("AFileSave1"));
  EXPECT_EQ(files.dialogs.requests.back().defaultExt, "MRDX");
  EXPECT_EQ(files.dialogs.requests.back().initialDir, SurveyDir);
  EXPECT_EQ(w->windowTitle(), "a.MRDX");
  EXPECT_FALSE(w->PlikPTS().Modified);
  EXPECT_FALSE(main->Action("AFileSave1")->isEnabled()) << "nothing to save";

  // Opening a path that is already open is refused with a message and no second window.
  files.dialogs.answers = {Survey("a.MRDX")};
  main->Execute("AFileOpen1");
  EXPECT_TRUE(msgs.ui.Saw("File a.MRDX is already open"));
  EXPECT_EQ(main->PointWindows().size(), 1u);

  ASSERT_TRUE(main->Execute("AFileClose1"));
  files.dialogs.answers = {Survey("a.MRDX")};
  main->Execute("AFileOpen1");
  ASSERT_EQ(main->PointWindows().size(), 1u);
  TPointsF* opened = main->FindActiveChild();
  EXPECT_EQ(opened->windowTitle(), "a.MRDX");
  EXPECT_EQ(opened->Grid()->model()->rowCount(), 1);
  EXPECT_FALSE(opened->LogPane()->toPlainText().isEmpty());

  // A file that cannot be read leaves no empty window behind.
  WriteText(Survey("bad.MRDX"), "not xml");
  files.dialogs.answers = {Survey("bad.MRDX")};
  main->Execute("AFileOpen1");
  EXPECT_TRUE(msgs.ui.Saw("ERROR reading a file " + Survey("bad.MRDX")));
  EXPECT_EQ(main->PointWindows().size(), 1u);
}

TEST_F(FileCommands, UndoHintAndChangeXY) {
  TPointsF* w = WindowWith({"1", "2", "3", "4", "5"});
  main->ActionList1Update();
  EXPECT_FALSE(main->Action("AUndo")->isEnabled());
  EXPECT_EQ(main->AUndoHint(), "Undo");
  ASSERT_TRUE(main->Execute("AChangeXY"));
  // The first point starts at X 1.5 and Y 2, so the swap makes X 2 and undo brings back 1.5.
  EXPECT_EQ(w->PlikPTS().Points[0].X, 2);
  EXPECT_NE(std::find(w->PlikPTS().Log.begin(), w->PlikPTS().Log.end(), "Changed X and Y in 5 points."),
            w->PlikPTS().Log.end());
  EXPECT_TRUE(main->Action("AUndo")->isEnabled());
  // The undo hint carries the text of the undo step that is next in line.
  EXPECT_EQ(main->AUndoHint(), "Undo: #ID: 0    CHANGE X<->Y");
  ASSERT_TRUE(main->Execute("AUndo"));
  EXPECT_EQ(w->PlikPTS().Points[0].X, 1.5);
  EXPECT_TRUE(w->LogPane()->toPlainText().isEmpty());
}

TEST_F(FileCommands, SaveSelectedAppendsIntoAnExistingFile) {
  TPointsF* target = WindowWith({"100"});
  files.dialogs.answers = {Survey("t.MRDX")};
  main->Execute("AFileSaveXMLAs");
  ASSERT_TRUE(FileExists(Survey("t.MRDX")));
  main->ActivateChildWindow(target);
  // Closing the target window leaves t.MRDX on disk and no longer open.
  main->Execute("AFileClose1");

  TPointsF* w = WindowWith({"1", "2"});
  main->Execute("ASaveSelectedXML");
  EXPECT_TRUE(msgs.ui.Saw("No points selected"));
  w->PlikPTS().Points[1].Selected = true;
  w->PlikPTS().Flanges.push_back(TFlange{});
  files.dialogs.answers = {Survey("t.MRDX")};
  // No declines saving the objects with the points; Yes appends into the existing file instead of
  // overwriting it.
  msgs.ui.answers = {mrNo, mrYes};  // without the objects; appended
  ASSERT_TRUE(main->Execute("ASaveSelectedXML"));
  EXPECT_TRUE(msgs.ui.Saw("Save all flanges, circles and planes with selected points together?"));
  const auto& log = w->PlikPTS().Log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Points appended into t.MRDX:"), log.end());
  EXPECT_EQ(w->PlikPTS().UndoList.front(), "#ID: 0    SAVED SELECTED POINTS");
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(Survey("t.MRDX")));
  // The file now holds point 100 from before and the selected point 2.
  EXPECT_EQ(back.Points.size(), 2u);
}

TEST_F(FileCommands, SaveAsAsksBeforeOverwriting) {
  WriteText(Survey("x.DKP"), "1 1 1 1\r\n");
  TPointsF* w = WindowWith({"1"});
  files.dialogs.answers = {Survey("x.DKP")};
  msgs.ui.answers = {mrNo};
  main->Execute("AFileSaveAs1");
  EXPECT_TRUE(msgs.ui.Saw("File x.DKP already exists.\rOverwrite?"));
  EXPECT_EQ(ReadText(Survey("x.DKP")), "1 1 1 1\r\n");
  // After No the file keeps its old content and the document stays unnamed.
  EXPECT_EQ(w->PlikPTS().FileName, "");
}

TEST_F(FileCommands, CustomerProgramOnlyFromTheProgramFolder) {
  RecordingProcessStarter starter;
  SetProcessStarter(&starter);
  // A path leaving the program folder and a missing file are both refused with the same message.
  EXPECT_FALSE(RunCustomerProgram("../outside.sh", SurveyDir));
  EXPECT_FALSE(RunCustomerProgram("missing.exe", SurveyDir));
  EXPECT_EQ(msgs.ui.Texts(), (std::vector<std::string>{"No .exe file!", "No .exe file!"}));
  WriteText(prog / "conv.sh", "#!/bin/sh\n");
  EXPECT_TRUE(RunCustomerProgram("conv.sh", "/a folder/with \"quotes\""));
  // Reset before the assertions, which return early on failure and would otherwise leave the
  // recorder installed.
  SetProcessStarter(nullptr);
  ASSERT_EQ(starter.started.size(), 1u);
  // The folder goes over as one argument, unchanged by its spaces and quotes, and the program runs
  // in the program folder.
  EXPECT_EQ(starter.started[0].args, (std::vector<std::string>{"/a folder/with \"quotes\""}));
  EXPECT_EQ(starter.started[0].workDir, prog.path());

  RecordingDesktop desk;
  SetDesktop(&desk);
  main->Execute("AExploreSubJob");
  SetDesktop(nullptr);
  ASSERT_EQ(desk.requests.size(), 1u);
  EXPECT_EQ(desk.requests[0].target, MngOb.CurrentSubJob.Path);
}

TEST_F(FileCommands, NewTakesOverAWindowStillCaptionedPoints) {
  TPointsF* unnamed = main->OpenChildWindow();  // as an import that stopped before naming it
  ASSERT_EQ(unnamed->windowTitle(), "Points");
  TPointsF* other = WindowWith({"1"});
  other->setWindowTitle("Other");
  ASSERT_TRUE(main->Execute("AFileNew1"));
  EXPECT_EQ(main->PointWindows().size(), 2u) << "no new window";
  // A window still titled "Points" with no file is reused and renamed instead of opening another
  // one.
  EXPECT_EQ(main->FindActiveChild(), unnamed);
  EXPECT_EQ(unnamed->windowTitle(), "Points #1");

  // A window captioned "Points" because its file is named so stays its file's.
  WriteText(Survey("Points"), "");
  other->PlikPTS().FileName = Survey("Points");
  other->setWindowTitle("Points");
  ASSERT_TRUE(main->Execute("AFileNew1"));
  EXPECT_EQ(main->PointWindows().size(), 3u);
  EXPECT_EQ(other->windowTitle(), "Points");
  EXPECT_EQ(main->FindActiveChild()->windowTitle(), "Points #2");
}

TEST_F(FileCommands, CommandsWithoutTheirWorkStandDisabled) {
  WindowWith({"1"});
  main->ActionList1Update();
  QAction* scanner = nullptr;
  for (QMenu* menu : main->menuBar()->findChildren<QMenu*>())
    for (QAction* a : menu->actions())
      if (a->text() == "Export to scanner") scanner = a;
  ASSERT_NE(scanner, nullptr);
  EXPECT_FALSE(scanner->isEnabled()) << "no exporter: the menu item must not look usable";
  // Registering any handler for the scanner export makes the next update enable its menu item.
  main->Handle("ASaveAsKFile", [] {});
  main->ActionList1Update();
  EXPECT_TRUE(scanner->isEnabled());
}

TEST_F(FileCommands, AFailedDesktopOpenIsTold) {
  TQtDesktop desktop;
  const std::string missing = (prog / "JOBS/C1/none").string();
  EXPECT_FALSE(desktop.OpenFolder(missing));
  EXPECT_FALSE(desktop.OpenUrl("ftp://example.invalid"));
  EXPECT_EQ(msgs.ui.Texts(), (std::vector<std::string>{"Cannot open " + missing, "Cannot open ftp://example.invalid"}));
}

// A DKP save refused for a record its lines cannot hold names that record,
// whichever command saved; nothing is written.
TEST_F(FileCommands, RefusedDkpSaveNamesTheRecord) {
  const std::string target = Survey("e.DKP");
  const std::string named = "ERROR saving a file " + target + "\nPoint \"E 1\" cannot be written to a DKP file.";
  TPointsF* w = WindowWith({"1", "E 1"});
  const std::function<void()> saves[] = {
      [&] {
        files.dialogs.answers = {target};
        main->Execute("AFileSaveAs1");
      },
      [&] {
        w->PlikPTS().FileName = target;  // as opened from that file
        main->Execute("AFileSave1");
      },
      [&] {
        msgs.ui.answers.push_front(mrYes);  // "Save it?"
        // The close query answers Yes to saving; the refused save keeps the window open, so it
        // returns false.
        EXPECT_FALSE(w->FormCloseQuery());
      },
  };
  for (const auto& save : saves) {
    msgs.ui.Clear();
    // Each save is reset to a modified document with the DKP question answered Yes, so all three
    // reach the refused write.
    msgs.ui.answers = {mrYes};  // the DKP question
    w->PlikPTS().Modified = true;
    save();
    EXPECT_TRUE(msgs.ui.Saw(named));
    EXPECT_FALSE(FileExists(target));
  }
}

#include <QElapsedTimer>
#include <cstdlib>

namespace {
// The search path of the test's desktop opener, for the test's lifetime.
class ScopedSearchPath {
 public:
  // The old search path is kept, as an empty string when PATH is unset, and restored when the
  // scope ends.
  explicit ScopedSearchPath(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedSearchPath() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};
}  // namespace

// An opener that starts but then fails (the desktop has no program for the
// file) is told by its exit status; one that succeeds tells nothing.
TEST_F(FileCommands, AnOpenerFailingAfterItStartedIsTold) {
  TQtDesktop desktop;
  struct Case {
    int status;
    std::string target;
    TempDir bin;  // the opener of this case
  } cases[] = {{0, (prog / "fine.txt").string(), {}}, {4, (prog / "no program.txt").string(), {}}};
  for (Case& c : cases) {
    WriteText(c.target, "x");
    // Each case's opener is a shell script that exits with that case's status: 0 succeeds, 4
    // fails.
    WriteText(c.bin / "xdg-open", "#!/bin/sh\nexit " + std::to_string(c.status) + "\n");
    std::filesystem::permissions(c.bin / "xdg-open", std::filesystem::perms::owner_all);
    ScopedSearchPath path(c.bin.path().string());
    // OpenFile reports only that the opener started; its exit status arrives later through the
    // event loop.
    EXPECT_TRUE(desktop.OpenFile(c.target)) << "the opener started";
  }
  // The failing opener's message comes when it ends; a little longer for
  // anything the other one might wrongly tell.
  QElapsedTimer waited;
  waited.start();
  while (msgs.ui.Texts().empty() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  waited.restart();
  while (waited.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Cannot open " + cases[1].target});
}
