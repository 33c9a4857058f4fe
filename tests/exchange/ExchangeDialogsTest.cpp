/*
 * Exercises the exchange commands end to end through the main window: saving scripts, converting a
 * raw GSI survey to an ARAY file, reading that file into a point window, fitting planes and
 * importing GSI coordinates. Each test queues its file-dialog answers in files.dialogs.answers and
 * its message-box answers in msgs.ui.answers before the command that takes them. It then checks
 * what the dialogs were asked and which messages were seen. The ExchangeTest fixture builds a
 * sub-job folder tree under the program folder and points SurveyDir and the current sub-job at it,
 * so the commands find their default folders there.
 */
#include <QAction>
#include <QApplication>

#include "TestSupport.h"
#include "ExchangeModule.h"
#include "ExchangeTestUtil.h"
#include "ShellFixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include "CommandTable.h"
#include "Desktop.h"
#include "InstrumentDialogs.h"
#include "ShellTestSupport.h"
#include "UACADScript.h"
#include "UKonf.h"
#include "UObiekty.h"

// A main window with the exchange commands and a sub-job whose survey
// folder lies in the test's program folder.
class ExchangeTest : public ShellTest {
 protected:
  void SetUp() override {
    // The exchange module is added before the base SetUp runs, so the commands tested here exist
    // once the main window is built.
    AddModule(RegisterExchangeModule);
    ShellTest::SetUp();
    // Survey, SCRIPTS, Survey/Rays and Survey/ARAYS are created because the dialogs' initial
    // folders and default output paths checked below lie in them.
    subJob = prog / "JOBS" / "CL" / "SJ";
    std::filesystem::create_directories(subJob / "Survey");
    std::filesystem::create_directories(subJob / "SCRIPTS");
    std::filesystem::create_directories(subJob / "Survey" / "Rays");
    std::filesystem::create_directories(subJob / "Survey" / "ARAYS");
    SurveyDir = (subJob / "Survey").string();
    // The current sub-job's name and path must match the tree built above, or script saving would
    // look for SCRIPTS elsewhere.
    MngOb.CurrentSubJob.FolderName = "SJ";
    MngOb.CurrentSubJob.Path = subJob.string();
  }
  void TearDown() override {
    // SurveyDir and MngOb.CurrentSubJob are globals, so they are reset after the base teardown to
    // keep one test's folders out of the next.
    ShellTest::TearDown();
    SurveyDir.clear();
    MngOb.CurrentSubJob = TSubJob{};
  }
  std::filesystem::path subJob;
};

TEST_F(ExchangeTest, SaveScriptFileInScriptsFolder) {
  TPointsF* w = WindowWith({"1", "2"});
  main->ActivateChildWindow(w);
  const auto target = subJob / "SCRIPTS" / "pts.scr";
  // The queued path answers the save dialog that ASaveScriptFile opens; the recorded request keeps
  // the initial folder and default extension it was given.
  files.dialogs.answers.push_back(target.string());
  ASSERT_TRUE(main->Execute("ASaveScriptFile"));
  ASSERT_EQ(files.dialogs.requests.size(), 1u);
  EXPECT_EQ(files.dialogs.requests[0].initialDir, (subJob / "SCRIPTS").string());
  EXPECT_EQ(files.dialogs.requests[0].defaultExt, "scr");
  // The file holds exactly what ACADScript.ScriptText makes of the window's document with the
  // settings taken from globals.
  EXPECT_EQ(ReadText(target), ACADScript.ScriptText(w->PlikPTS(), ScriptSettingsFromGlobals()));

  // Replacing asks first; No keeps the file.
  WriteText(target, "old");
  files.dialogs.answers.push_back(target.string());
  // mrNo answers the overwrite question, so the command stops and "old" stays in the file.
  msgs.ui.answers.push_back(mrNo);
  main->Execute("ASaveScriptFile");
  EXPECT_TRUE(msgs.ui.Saw("File pts.scr already exists.\rOverwrite?"));
  EXPECT_EQ(ReadText(target), "old");
}

TEST_F(ExchangeTest, SaveScriptFileRefusesOtherFolders) {
  main->ActivateChildWindow(WindowWith({"1"}));
  // The chosen path lies in Survey rather than SCRIPTS, so the command refuses it and writes
  // nothing.
  files.dialogs.answers.push_back((subJob / "Survey" / "x.scr").string());
  main->Execute("ASaveScriptFile");
  EXPECT_TRUE(msgs.ui.Saw("You can save SCR file only in SCRIPTS directory."));
  EXPECT_FALSE(std::filesystem::exists(subJob / "Survey" / "x.scr"));
}

TEST_F(ExchangeTest, SaveWritesScriptOnRequestAndReportsFailure) {
  TPointsF* w = WindowWith({"1"});
  main->ActivateChildWindow(w);
  // Saving as job.MRDX and answering yes to the script question writes job.scr, named after the
  // MRDX, into SCRIPTS.
  files.dialogs.answers.push_back((subJob / "Survey" / "job.MRDX").string());
  msgs.ui.answers.push_back(mrYes);  // also a script
  main->Execute("AFileSaveXMLAs");
  EXPECT_TRUE(msgs.ui.Saw("Save also script file?"));
  EXPECT_TRUE(std::filesystem::exists(subJob / "SCRIPTS" / "job.scr"));

  // With SCRIPTS removed, the script write must fail; Modified is set so that AFileSave1 saves
  // again and asks the script question once more.
  std::filesystem::remove_all(subJob / "SCRIPTS");
  w->PlikPTS().Modified = true;
  msgs.ui.answers.push_back(mrYes);
  main->Execute("AFileSave1");
  EXPECT_TRUE(msgs.ui.Saw("ERROR saving a file " + (subJob / "SCRIPTS" / "job.scr").string()));
}

namespace {
// Three CR LF terminated GSI lines, a code block and two point blocks; the conversion below is
// expected to write "Code: CTRL" for them into the ARAY file.
const char* const kGsiSurvey =
    "410001+00000003 \r\n"
    "110002+00000017 21.324+00000000 22.324+09000000 31..00+00001000 \r\n"
    "110003+00000018 21.324+09000000 22.324+09000000 31..00+00001000 \r\n";
}  // namespace

TEST_F(ExchangeTest, RaysToArayAndReadArayIntoSavedWindow) {
  // The desktop records the open requests the conversion makes for its output file instead of
  // opening anything.
  RecordingDesktop desktop;
  SetDesktop(&desktop);
  const auto gsi = subJob / "Survey" / "Rays" / "site.gsi";
  WriteText(gsi, kGsiSurvey);
  ASSERT_TRUE(main->Execute("AGSI_OBS"));
  TLeicaGSIF* rays = LeicaGSIF;
  EXPECT_TRUE(rays->isVisible());
  EXPECT_EQ(rays->windowTitle().toStdString(), "RAY -> ARAY File");
  Click(rays, "Button1");  // cancelled: no file chosen yet
  // With no input chosen yet, the output path is the ARAYS folder with an empty base name and the
  // ".aray" extension.
  EXPECT_EQ(TextOf(rays, "Edit2"), (subJob / "Survey" / "ARAYS" / ".aray").string());
  files.dialogs.answers.push_back(gsi.string());
  Click(rays, "Button1");
  EXPECT_EQ(files.dialogs.requests.back().initialDir, (subJob / "Survey" / "Rays").string());
  const auto aray = subJob / "Survey" / "ARAYS" / "site.aray";
  EXPECT_EQ(TextOf(rays, "Edit2"), aray.string());
  // Set to a nonzero value before converting; the expectation below shows that the conversion sets
  // it back to 0.
  ArayAngleUnit = 2;
  Click(rays, "BitBtn1");
  EXPECT_FALSE(rays->isVisible());
  EXPECT_EQ(rays->LastArayFile, aray.string());
  EXPECT_EQ(ArayAngleUnit, 0);
  ASSERT_EQ(desktop.requests.size(), 1u);
  EXPECT_EQ(desktop.requests[0].target, aray.string());
  EXPECT_NE(ReadText(aray).find(" Code: CTRL"), std::string::npos);
  SetDesktop(nullptr);

  // The read dialog starts with the last ARAY file written by the conversion dialog and with the
  // first angle-unit choice.
  ASSERT_TRUE(main->Execute("AReadOBS"));
  TObsbiegDKF* reader = ObsbiegDKF;
  EXPECT_EQ(TextOf(reader, "Edit1"), aray.string());
  EXPECT_EQ(reader->ComboBox1->currentIndex(), 0);
  // The station number is stored upper-cased as the first point, ahead of the two survey points,
  // giving three points in all.
  SetText(reader, "LabeledEdit3", "st1");
  Click(reader, "BitBtn1");
  EXPECT_FALSE(reader->isVisible());
  TPointsF* w = main->FindChildByCaption("site.MRDX");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->PlikPTS().Points.size(), 3u);
  EXPECT_EQ(w->PlikPTS().Points[0].No, "ST1");
  EXPECT_NEAR(w->PlikPTS().Points[2].X, 1000, 1e-6);
  EXPECT_EQ(w->PlikPTS().Points[2].Code, "CTRL");
  EXPECT_TRUE(std::filesystem::exists(subJob / "Survey" / "site.MRDX"));

  // The same file again while its window is open.
  main->Execute("AReadOBS");
  // The same file again while its window is still open is refused rather than read a second time.
  Click(reader, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("File site.MRDX is already open."));

  // Read again into a new window: declining to replace the saved file keeps
  // it and leaves the new document unsaved.
  DiscardWindow(w);
  // The discarded window is deleted only when the posted deferred-delete events run, so they are
  // sent before reading again.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::string saved = ReadText(subJob / "Survey" / "site.MRDX");
  // mrNo declines to replace the MRDX saved by the first read.
  msgs.ui.answers.push_back(mrNo);
  Click(reader, "BitBtn1");
  const std::string path = (subJob / "Survey" / "site.MRDX").string();
  EXPECT_TRUE(msgs.ui.Saw("File " + path + " already exists.\rDo you want to replace it?"));
  EXPECT_EQ(ReadText(subJob / "Survey" / "site.MRDX"), saved);
  TPointsF* again = main->FindChildByCaption("site.MRDX");
  ASSERT_NE(again, nullptr);
  // An empty FileName marks the new document as never saved.
  EXPECT_TRUE(again->PlikPTS().FileName.empty());
}

// A block whose point number the ARAY row cannot hold is refused; the
// message names the block by its first 200 characters.
TEST_F(ExchangeTest, RaysToArayNamesARefusedBlockShortly) {
  // The point number word holds a blank, which an ARAY row cannot hold; filler words make the
  // block at least 400 characters long, so the message quotes only its first 200.
  std::string block = "110002+0012 345 21.324+09000000 22.324+09000000 31..00+00001000 ";
  while (block.size() < 400) block += "71....+00000000 ";
  const auto gsi = subJob / "Survey" / "Rays" / "long.gsi";
  WriteText(gsi, block + "\r\n");
  ASSERT_TRUE(main->Execute("AGSI_OBS"));
  TLeicaGSIF* rays = LeicaGSIF;
  SetText(rays, "Edit1", gsi.string());
  SetText(rays, "Edit2", (subJob / "Survey" / "ARAYS" / "long.aray").string());
  Click(rays, "BitBtn1");
  // On a refused block the dialog stays open.
  EXPECT_TRUE(rays->isVisible());
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"Error in conversion. Probable bad GSI format\rLine: " +
                                                      block.substr(0, 200) + "..."});
}

TEST_F(ExchangeTest, RangeFieldsAndStationAreChecked) {
  main->Execute("AGSI_OBS");
  TLeicaGSIF* rays = LeicaGSIF;
  QCheckBox* whole = Child<QCheckBox>(rays, "CheckBox1");
  // Unchecking CheckBox1 shows the range fields; an empty From field is reported as not a number.
  whole->setChecked(false);
  EXPECT_TRUE(Child<QLineEdit>(rays, "LabeledEdit1")->isVisibleTo(rays));
  EXPECT_EQ(TextOf(rays, "LabeledEdit1"), "");
  Click(rays, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("From record - not a number"));
  whole->setChecked(true);
  // Checking it again puts -1 in LabeledEdit2, which stands for the whole file.
  EXPECT_EQ(TextOf(rays, "LabeledEdit2"), "-1");
  // A missing input file makes the conversion report an I/O error while the dialog stays open.
  SetText(rays, "Edit1", (subJob / "none.gsi").string());
  SetText(rays, "Edit2", (subJob / "x.aray").string());
  Click(rays, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Error in conversion. Probable error I/O error"));
  EXPECT_TRUE(rays->isVisible());

  main->Execute("AReadOBS");
  // A station number of blanks only counts as empty, and no point window is created for it.
  SetText(ObsbiegDKF, "LabeledEdit3", "   ");
  const size_t windows = main->PointWindows().size();
  Click(ObsbiegDKF, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Station number is empty"));
  EXPECT_EQ(main->PointWindows().size(), windows);
}

TEST_F(ExchangeTest, PlaneFitDialogSwitchesPointsAndRefits) {
  TPlaneFitObsbiegF* dlg = PlaneFitObsbiegF;
  TObsPlaneFit fit;
  fit.Points = {Pt("1", 0, 0, 0), Pt("2", 1000, 0, 0), Pt("3", 0, 1000, 0)};
  for (auto& p : fit.Points) p.Selected = true;
  // The dialog works on this fit object: the Fitted flag checked below is set through it.
  dlg->Prepare(fit);
  dlg->open();
  EXPECT_EQ(dlg->Label1->text().toStdString(), "Points: 3");
  // With row 2 current, BitBtn1 switches that point off, leaving two points, and the row's sixth
  // column shows "---".
  dlg->StringGrid1->setCurrentCell(2, 0);
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("At least 3 ppoints needed."));
  EXPECT_EQ(dlg->StringGrid1->item(2, 5)->text().toStdString(), "---");
  // Fitting with two points is refused and the dialog stays open.
  Click(dlg, "BitBtn2");
  EXPECT_TRUE(msgs.ui.Saw("Plane Fit not possible."));
  EXPECT_TRUE(dlg->isVisible());
  // Switching the point back on refits at once, before the dialog is accepted.
  Click(dlg, "BitBtn1");  // on again
  EXPECT_TRUE(fit.Fitted);
  Click(dlg, "BitBtn2");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(ExchangeTest, GsiCoordinateImportIntoNewWindow) {
  const auto gsi = subJob / "Survey" / "Rays" / "coords.gsi";
  WriteText(gsi, "110001+00000017 81..00+00001000 82..00+00002000 83..00-00000345 \r\n");
  main->Execute("AImportGSICoord");
  TImportGSICoordinatesF* dlg = ImportGSICoordinatesF;
  files.dialogs.answers.push_back(gsi.string());
  // Button1 takes the queued path from the file dialog; BitBtn1 imports into a new window
  // captioned with the file's base name without extension.
  Click(dlg, "Button1");
  Click(dlg, "BitBtn1");
  EXPECT_FALSE(dlg->isVisible());
  TPointsF* w = main->FindChildByCaption("coords");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->PlikPTS().Points.size(), 1u);
  EXPECT_EQ(w->PlikPTS().Points[0].Z, -345);

  // Importing the same file while its window is open is refused.
  main->Execute("AImportGSICoord");
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("File coords is already open."));

  const auto bad = subJob / "Survey" / "Rays" / "bad.gsi";
  // A record number that is not a number makes the import fail with the line quoted and a
  // conversion error.
  WriteText(bad, "11XX01+00000017 \r\n");
  SetText(dlg, "Edit1", bad.string());
  const size_t windows = main->PointWindows().size();
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Error reading " + bad.string() + "\rLine: 11XX01+00000017 "));
  EXPECT_TRUE(msgs.ui.Saw("Error in conversion"));
  // The window made for the failed import is deleted only once the deferred-delete events are
  // sent, so the window count is compared after that.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main->PointWindows().size(), windows);
}

TEST_F(ExchangeTest, EveryExchangeCommandIsActive) {
  main->ActivateChildWindow(WindowWith({"1"}));
  // ExtensionTS is set before ActionList1Update so that commands depending on it are enabled too;
  // it is reset afterwards because it is a global.
  Konf.ExtensionTS = true;
  main->ActionList1Update();
  int commands = 0;
  for (const TCommandDef& def : CommandTable()) {
    // Counts every command of the exchange module plus AImportM01, and each must exist and be
    // enabled.
    if (def.Module != TModule::Exchange && std::string(def.Name) != "AImportM01") continue;
    ++commands;
    ASSERT_NE(main->Action(def.Name), nullptr) << def.Name;
    EXPECT_TRUE(main->Action(def.Name)->isEnabled()) << def.Name;
  }
  Konf.ExtensionTS = false;
  EXPECT_GE(commands, 16);
}
