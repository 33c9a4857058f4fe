/*
 * Tests the job manager, client and sub-job dialogs against a job tree built on disk anew for each
 * test. JobSetup resets the core globals, creates the objects folder and points the global
 * SubJobConfF and ClientConfF at its own two dialogs, so the job manager opens exactly these
 * instances. Its destructor removes any modal runner and those pointers before resetting the
 * globals again. Clients and sub-jobs are written to disk through MngOb, and a test calls
 * MngOb.ReadJobs before it selects one. The grid and label helpers read back what a dialog shows,
 * and OpenCurrent hands the current client path and sub-job record to the sub-job dialog before
 * opening it.
 */
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "ShellTestSupport.h"
#include "StdDialogs.h"
#include "TestSupport.h"
#include "UACADColorBox.h"
#include "UClientConfF.h"
#include "UJobMngF.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPlikPTS.h"
#include "USubJobConfF.h"

namespace {

// A job tree with the three job dialogs created as start-up creates them.
struct JobSetup {
  // Runs after prog, main and msg are built, so the objects folder is created inside the temporary
  // program folder once the globals are reset.
  JobSetup() {
    InitCoreGlobals();
    fs::create_directories(Konf.ObjectsDir);
    SubJobConfF = &subJob;
    ClientConfF = &client;
  }
  // The modal runner and the global dialog pointers are dropped before subJob and client are
  // destroyed, so no later code reaches the dead dialogs through the globals; resetting the
  // globals leaves a clean state for the next test.
  ~JobSetup() {
    SetModalRunner(nullptr);
    SubJobConfF = nullptr;
    ClientConfF = nullptr;
    InitCoreGlobals();
  }
  fs::path Objects() const { return Konf.ObjectsDir; }
  // Client C with sub-job S, current and open in the sub-job dialog.
  void OpenSubJob(const std::string& name);
  // Folder name and client number both equal name. ASSERT_TRUE in a void helper returns from the
  // helper only, but it still marks the test failed.
  void Client(const std::string& name) {
    TClient c;
    c.Path = (Objects() / name).string();
    c.FolderName = name;
    c.ClNumber = name;
    ASSERT_TRUE(MngOb.CreateClient(c));
  }
  // The sub-job folder lies under its client's folder; the surveyor is empty unless given.
  void SubJob(const std::string& client, const std::string& name, const std::string& surveyor = "") {
    TSubJob s;
    s.Path = (Objects() / client / name).string();
    s.SubJobNumber = name;
    s.Surveyor = surveyor;
    ASSERT_TRUE(MngOb.CreateSubJob(s));
  }
  // Declared before the dialogs, so the program folder, fake main window and captured message UI
  // exist when the dialogs are built and are destroyed after them.
  TempProgramFolder prog;
  FakeMainWindow main;
  ScopedMessageUI msg;
  TSubJobConfF subJob;
  TClientConfF client;
};

// One string per row from column 0; a row without an item reads as "", so a grid holding one blank
// row reads as {""}.
std::vector<std::string> Column(QTableWidget* grid) {
  std::vector<std::string> rows;
  for (int r = 0; r < grid->rowCount(); ++r) {
    auto* item = grid->item(r, 0);
    rows.push_back(item ? item->text().toStdString() : "");
  }
  return rows;
}

// With no current row, currentRow is -1, item returns null and the result is "".
std::string CurrentText(QTableWidget* grid) {
  auto* item = grid->item(grid->currentRow(), 0);
  return item ? item->text().toStdString() : "";
}

std::string LabelText(QObject* dlg, const char* name) { return Child<QLabel>(dlg, name)->text().toStdString(); }

// Opens the sub-job dialog for the current sub-job as the main window does.
void OpenCurrent(TSubJobConfF& dlg) {
  // Both must be set before open, which fills the pages from them.
  dlg.ClientPath = MngOb.CurrentClient.Path;
  dlg.SubJob = MngOb.CurrentSubJob;
  dlg.open();
}

// ReadJobs has to run before SelectSubJob, so the newly written sub-job is among the jobs it
// selects from.
void JobSetup::OpenSubJob(const std::string& name) {
  Client("C");
  SubJob("C", name);
  MngOb.ReadJobs();
  MngOb.SelectSubJob("C", name);
  OpenCurrent(subJob);
}

}  // namespace

TEST(JobManager, ListsClientsAndTheirJobsAndSelectsTheLastOnes) {
  JobSetup t;
  t.Client("Alpha");
  t.SubJob("Alpha", "A1", "Ewa");
  t.SubJob("Alpha", "A2", "Jan");
  t.Client("Beta");
  t.Client("Gamma");
  t.SubJob("Gamma", "G1");
  // The settings file names the last client and sub-job, and opening the dialog selects both.
  WriteText(TKonf::FileName(), "[General]\nLastClient=Gamma\nLastSubJob=G1\n");
  TJobMngF dlg;
  dlg.open();
  auto* clients = Child<QTableWidget>(&dlg, "ClientGrid");
  auto* jobs = Child<QTableWidget>(&dlg, "JobGrid");
  EXPECT_EQ(Column(clients), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(CurrentText(clients), "Gamma");
  EXPECT_EQ(CurrentText(jobs), "G1");

  // Choosing Alpha refills the job grid with its sub-jobs and shows the surveyor of the selected
  // one.
  clients->setCurrentCell(0, 0);
  EXPECT_EQ(Column(jobs), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(LabelText(&dlg, "SurveyorValue"), "Ewa");
  jobs->setCurrentCell(1, 0);
  EXPECT_EQ(LabelText(&dlg, "SurveyorValue"), "Jan");
  // Beta has no sub-jobs: the grid keeps a single empty row while JobRows is empty and the
  // surveyor label is cleared.
  clients->setCurrentCell(1, 0);
  EXPECT_EQ(Column(jobs), std::vector<std::string>{""}) << "one empty row";
  EXPECT_EQ(LabelText(&dlg, "SurveyorValue"), "");
  EXPECT_TRUE(dlg.JobRows.empty());
  dlg.reject();

  // A last client that no longer exists: the row selected before stays.
  WriteText(TKonf::FileName(), "[General]\nLastClient=Gone\n");
  // No client is named Gone, so the selection stays on Beta, the row chosen before the dialog was
  // rejected.
  dlg.open();
  EXPECT_EQ(CurrentText(clients), "Beta");
  dlg.reject();
}

TEST(JobManager, SearchesArePrefixesWithoutCaseAndStar) {
  JobSetup t;
  t.Client("Alpha");
  // The test expects "ab" to land on ABD ahead of Abc and Ab, so list order is not creation order.
  for (const char* s : {"B1", "Abc", "Ab", "AX2", "ABD"}) t.SubJob("Alpha", s);
  t.Client("beta");
  t.Client("Best");
  TJobMngF dlg;
  dlg.open();
  auto* jobs = Child<QTableWidget>(&dlg, "JobGrid");
  auto* jobSearch = Child<QLineEdit>(&dlg, "JobSearchEdit");
  QTest::keyClicks(jobSearch, "ab");
  EXPECT_EQ(CurrentText(jobs), "ABD") << "first in list order whose name begins with AB";
  jobSearch->clear();
  // The star stands for any run of characters, so "a*2" matches AX2 and no other name.
  QTest::keyClicks(jobSearch, "a*2");
  EXPECT_EQ(CurrentText(jobs), "AX2");
  jobSearch->clear();
  // With no match the current row goes back to row 0.
  QTest::keyClicks(jobSearch, "zz");
  EXPECT_EQ(jobs->currentRow(), 0) << "no match: first row";
  jobSearch->clear();
  // A lone bracket is not a valid expression: the error is shown once and the row stays at 0.
  QTest::keyClicks(jobSearch, "[");
  ASSERT_EQ(t.msg.ui.shown.size(), 1u) << "the expression library's error is shown";
  EXPECT_EQ(jobs->currentRow(), 0);

  auto* clients = Child<QTableWidget>(&dlg, "ClientGrid");
  // "BES" matches Best but not beta; Best has no sub-jobs, so the job grid shows one empty row.
  QTest::keyClicks(Child<QLineEdit>(&dlg, "ClientSearchEdit"), "BES");
  EXPECT_EQ(CurrentText(clients), "Best");
  EXPECT_EQ(Column(jobs), std::vector<std::string>{""});
  dlg.reject();
}

TEST(JobManager, SetActiveJobMakesItCurrentOnlyWhenThePointWindowsClosed) {
  JobSetup t;
  t.Client("Alpha");
  t.SubJob("Alpha", "A1");
  t.SubJob("Alpha", "A2", "Jan");
  // LastJob is given a value so the test can check that setting a job active leaves this key
  // alone.
  WriteText(TKonf::FileName(), "[General]\nLastJob=Older\n");
  TJobMngF dlg;
  dlg.open();
  Child<QTableWidget>(&dlg, "JobGrid")->setCurrentCell(1, 0);

  t.main.pointWindowsClose = false;  // the user kept a modified window open
  // While the point windows refuse to close, the dialog stays open, the fake main window counts
  // one hide request and no sub-job becomes current.
  Click(&dlg, "SetActiveButton");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(t.main.hideRequests, 1);
  EXPECT_TRUE(MngOb.CurrentSubJob.FolderName.empty());

  t.main.pointWindowsClose = true;
  // Once the windows close, the dialog closes, A2 becomes current with its surveyor, SurveyDir
  // moves into A2's SURVEY folder, and the last client and sub-job are written to the settings
  // file.
  Click(&dlg, "SetActiveButton");
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(MngOb.CurrentSubJob.Surveyor, "Jan");
  EXPECT_EQ(MngOb.CurrentClient.FolderName, "Alpha");
  EXPECT_EQ(SurveyDir, (t.Objects() / "Alpha" / "A2" / "SURVEY").string());
  TIniFile ini(TKonf::FileName());
  EXPECT_EQ(ini.ReadString("General", "LastClient", ""), "Alpha");
  EXPECT_EQ(ini.ReadString("General", "LastSubJob", ""), "A2");
  EXPECT_EQ(ini.ReadString("General", "LastJob", ""), "Older") << "neither set nor cleared";
}

TEST(JobManager, NewClientAndNewJobAreCreatedAndSelected) {
  JobSetup t;
  t.Client("Alpha");
  // Saved defaults that the new sub-job's dialog and settings file should inherit.
  Konf.DefaultPrecision = 2;
  Konf.DefaultCircleRadius = 0.7;
  Konf.Save();
  TJobMngF dlg;
  dlg.open();

  // The modal runner runs the dialog in place of a modal loop: it checks that the client dialog is
  // the one shown, enters a name padded with blanks, presses OK and returns the result.
  SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(&d, &t.client);
    d.open();
    SetText(&d, "NameEdit", "  Refinery ");
    Click(&d, "OKButton");
    return d.result();
  });
  Click(&dlg, "NewClientButton");
  // The blanks are trimmed, so both the grid row and the folder are named Refinery.
  EXPECT_EQ(CurrentText(Child<QTableWidget>(&dlg, "ClientGrid")), "Refinery");
  EXPECT_TRUE(FileExists(t.Objects() / "Refinery" / "CnfClient.ini"));

  // The sub-job dialog opens for the new client with the default precision of 2 and today's date.
  SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(&d, &t.subJob);
    d.open();
    EXPECT_EQ(LabelText(&d, "ClientFolderLabel"), "Refinery");
    EXPECT_EQ(Child<QSpinBox>(&d, "PrecisionSpin")->value(), 2);
    EXPECT_EQ(Child<QDateEdit>(&d, "DateEdit")->date(), QDate::currentDate());
    SetText(&d, "JobNameEdit", "Unit 7");
    SetText(&d, "SurveyorEdit", "Ewa");
    Click(&d, "OKButton");
    return d.result();
  });
  Click(&dlg, "NewJobButton");
  // OK leaves result 2; the cancel test below expects 1.
  EXPECT_EQ(t.subJob.result(), 2);
  EXPECT_EQ(CurrentText(Child<QTableWidget>(&dlg, "JobGrid")), "Unit 7");
  EXPECT_EQ(LabelText(&dlg, "SurveyorValue"), "Ewa");
  fs::path sub = t.Objects() / "Refinery" / "Unit 7";
  // Creating the sub-job also builds its SURVEY/RAYS folder and writes the saved precision 2 and
  // circle radius 0.7, next to a script precision of 1 and a scale factor of 1.
  EXPECT_TRUE(FolderExists(sub / "SURVEY" / "RAYS"));
  TIniFile ini(sub / "CnfSubJob.ini");
  EXPECT_EQ(ini.ReadString("General", "Precision", ""), "2");
  EXPECT_EQ(ini.ReadString("General", "ScriptCoordinatePrecision", ""), "1");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "CircleRadius", ""), "0.7");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "ScaleFactor", ""), "1");
  dlg.reject();
}

// Appended to each invalid client or job name message; it starts with a carriage return, which
// puts it on a line of its own.
const char* const kOneFolder = "\rThe name becomes a folder name: it cannot contain / or \\ and cannot be . or ..";

TEST(ClientDialog, NamesThatAreNotOneFolderAreToldAndKeepTheDialogOpen) {
  JobSetup t;
  // Each of these names would make something other than a single folder under the objects folder
  // (the last one holds a tab). Each is refused with the same message, and the dialog stays open
  // with the text left in place.
  for (const char* name : {"Plant 7/North", "a\\b", "..", ".", "../../evil", "tab\there"}) {
    t.msg.ui.Clear();
    t.client.Client = TClient();
    t.client.open();
    SetText(&t.client, "NameEdit", name);
    Click(&t.client, "OKButton");
    EXPECT_EQ(t.msg.ui.Texts(), std::vector<std::string>{std::string("Invalid client name: ") + name + kOneFolder});
    EXPECT_TRUE(t.client.isVisible()) << name;
    EXPECT_EQ(TextOf(&t.client, "NameEdit"), name) << "the text stays for mending";
    t.client.reject();
  }
  // A blank name only closes the dialog. Afterwards the objects folder must be empty and no evil
  // folder may exist beside or above the program folder.
  for (const char* name : {"", "   "}) {  // nothing named: the dialog closes and creates nothing
    t.client.open();
    SetText(&t.client, "NameEdit", name);
    Click(&t.client, "OKButton");
    EXPECT_FALSE(t.client.isVisible());
  }
  EXPECT_TRUE(fs::is_empty(t.Objects()));
  EXPECT_FALSE(fs::exists(t.prog / "evil"));
  EXPECT_FALSE(fs::exists(t.prog.path().parent_path() / "evil"));
}

// A line break pasted into a name (a spreadsheet cell copied with its line
// end, say) is the blank the edit shows.
TEST(ClientDialog, APastedLineBreakIsTheBlankTheEditShows) {
  JobSetup t;
  t.client.Client = TClient();
  t.client.open();
  // Each line break character becomes one blank and the trailing blank is trimmed:
  // "North\r\nSea\n" becomes "North  Sea", with two blanks.
  SetText(&t.client, "NameEdit", "North\r\nSea\n");
  Click(&t.client, "OKButton");
  EXPECT_TRUE(t.msg.ui.shown.empty());
  EXPECT_FALSE(t.client.isVisible());
  EXPECT_EQ(t.client.Client.FolderName, "North  Sea");
  EXPECT_EQ(t.client.Client.ClNumber, "North  Sea");
  EXPECT_TRUE(FileExists(t.Objects() / "North  Sea" / "CnfClient.ini"));
}

TEST(ClientDialog, AnExistingClientIsSaidSo) {
  JobSetup t;
  t.Client("Alpha");
  const std::string before = ReadText(t.Objects() / "Alpha" / "CnfClient.ini");
  t.msg.ui.Clear();
  t.client.open();
  SetText(&t.client, "NameEdit", "alpha");  // folder names compare without case
  Click(&t.client, "OKButton");
  // The message repeats the name as typed, the dialog stays open and the existing client's file is
  // unchanged.
  EXPECT_EQ(t.msg.ui.Texts(), std::vector<std::string>{"Client alpha already exists"});
  EXPECT_TRUE(t.client.isVisible());
  EXPECT_EQ(ReadText(t.Objects() / "Alpha" / "CnfClient.ini"), before);
  t.client.reject();
}

TEST(SubJobDialog, ShowsTheRecordOnTheGeneralPage) {
  JobSetup t;
  t.Client("C");
  t.SubJob("C", "S");
  MngOb.ReadJobs();
  MngOb.SetCurrentSubJob(0);
  // These values are set in memory after ReadJobs, so the dialog shows what MngOb holds rather
  // than what is on disk.
  MngOb.CurrentSubJob.minNEHzVdefl = 1.23456789L;
  MngOb.CurrentSubJob.Date = "29-02-2024";
  MngOb.CurrentSubJob.DXFACIColorTPDATA = "T65280";
  auto* pages = Child<QTabWidget>(&t.subJob, "Pages");
  // Page 1 is selected first so the test can see open return to page 0.
  pages->setCurrentIndex(1);
  OpenCurrent(t.subJob);
  EXPECT_EQ(pages->currentIndex(), 0);
  // The value is shown with three decimals: 1.23456789 rounds to 1.235.
  EXPECT_EQ(TextOf(&t.subJob, "MinNEHzVEdit"), "1.235");
  EXPECT_EQ(Child<QDateEdit>(&t.subJob, "DateEdit")->date(), QDate(2024, 2, 29));
  EXPECT_EQ(t.subJob.ColorBox()->DajKolorACI(), "T65280");
  // OldPath keeps the path the sub-job had when the dialog opened.
  EXPECT_EQ(t.subJob.OldPath, MngOb.CurrentSubJob.Path);
  Click(&t.subJob, "CancelButton");
  EXPECT_EQ(t.subJob.result(), 1);
}

TEST(SubJobDialog, UnreadableDateFallsBackToTodayWithAWarning) {
  JobSetup t;
  t.Client("C");
  t.SubJob("C", "S");
  MngOb.ReadJobs();
  MngOb.SetCurrentSubJob(0);
  // Month 13 and day 45 cannot be read, so the date edit falls back to today and one warning
  // starting with "Date Error" is shown.
  MngOb.CurrentSubJob.Date = "2024/13/45";
  OpenCurrent(t.subJob);
  EXPECT_TRUE(t.subJob.isVisible());
  EXPECT_EQ(Child<QDateEdit>(&t.subJob, "DateEdit")->date(), QDate::currentDate());
  ASSERT_EQ(t.msg.ui.shown.size(), 1u);
  EXPECT_EQ(t.msg.ui.shown[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(t.msg.ui.shown[0].text.rfind("Date Error", 0), 0u);
  t.subJob.reject();
}

TEST(SubJobDialog, RenamingMovesTheFolderAndRewritesItsFile) {
  JobSetup t;
  t.Client("C");
  t.SubJob("C", "Old");
  t.SubJob("C", "Taken");
  MngOb.ReadJobs();
  MngOb.SelectSubJob("C", "Old");
  OpenCurrent(t.subJob);

  // A name whose folder already exists is refused before anything is moved, and Old stays where it
  // is.
  SetText(&t.subJob, "JobNameEdit", "Taken");
  EXPECT_FALSE(t.subJob.OKButtonClick());
  EXPECT_EQ(t.msg.ui.Texts(),
            std::vector<std::string>{"ERROR - directory already exists " + (t.Objects() / "C" / "Taken").string()});
  EXPECT_TRUE(FolderExists(t.Objects() / "C" / "Old")) << "refused before anything was renamed";

  // The padded name is trimmed: the folder is renamed to "New name" and its settings file is
  // rewritten with the new number and the edited fields.
  SetText(&t.subJob, "JobNameEdit", " New name ");
  SetText(&t.subJob, "InstrumentEdit", "12");
  SetText(&t.subJob, "MinBoltCorrEdit", "0.5");
  ASSERT_TRUE(t.subJob.OKButtonClick());
  EXPECT_EQ(t.subJob.result(), 2);
  fs::path renamed = t.Objects() / "C" / "New name";
  EXPECT_FALSE(fs::exists(t.Objects() / "C" / "Old"));
  TIniFile ini(renamed / "CnfSubJob.ini");
  EXPECT_EQ(ini.ReadString("General", "SubJobNumber", ""), "New name");
  EXPECT_EQ(ini.ReadString("General", "InstrumentNumber", ""), "12");
  EXPECT_EQ(ini.ReadString("General", "minBoltCorr", ""), "0.5");

  // The main window then finds the renamed sub-job again by its folder name.
  MngOb.ReadJobs();
  t.msg.ui.Clear();
  // After reading the jobs again, the new folder name selects the sub-job without a message, and
  // its path and SurveyDir follow the rename.
  MngOb.SelectSubJob(MngOb.CurrentClient.FolderName, t.subJob.SubJob.FolderName);
  EXPECT_TRUE(t.msg.ui.shown.empty());
  EXPECT_EQ(MngOb.CurrentSubJob.Path, renamed.string());
  EXPECT_EQ(SurveyDir, (renamed / "SURVEY").string());
}

// The job's text fields go into its settings file and into every log header:
// a line break pasted into one is the blank the edit shows.
TEST(SubJobDialog, PastedLineBreaksAreStoredAsBlanks) {
  JobSetup t;
  t.OpenSubJob("S");
  SetText(&t.subJob, "JobNameEdit", "Unit 7\r\n");
  SetText(&t.subJob, "ClientEdit", "Acme\n#ID: x");
  SetText(&t.subJob, "SurveyorEdit", "Ewa\r#ID: y");
  SetText(&t.subJob, "PlatformEdit", "P\r\n1");
  SetText(&t.subJob, "DescriptionEdit", "d\ne");
  ASSERT_TRUE(t.subJob.OKButtonClick());
  const TSubJob& s = t.subJob.SubJob;
  EXPECT_EQ(s.SubJobNumber, "Unit 7");
  EXPECT_EQ(s.FolderName, "Unit 7");
  EXPECT_EQ(s.Client, "Acme #ID: x");
  EXPECT_EQ(s.Surveyor, "Ewa #ID: y");
  EXPECT_EQ(s.PlatformName, "P  1");
  EXPECT_EQ(s.JobDescription, "d e");
  TIniFile ini(t.Objects() / "C" / "Unit 7" / "CnfSubJob.ini");
  EXPECT_EQ(ini.ReadString("General", "Client", ""), "Acme #ID: x");
  EXPECT_EQ(ini.ReadString("General", "Surveyor", ""), "Ewa #ID: y");

  // With the record current, the log header has 17 lines and none starts with "#ID: ", because the
  // pasted breaks became blanks inside their fields.
  MngOb.CurrentSubJob = s;
  TPlikPTS doc;
  doc.WriteCalcLogHeader();
  EXPECT_EQ(doc.Log.size(), 17u) << "every field on its own line";
  for (const std::string& line : doc.Log) EXPECT_NE(line.rfind("#ID: ", 0), 0u) << line;
}

TEST(SubJobDialog, BadInputIsRefusedAndNothingIsWritten) {
  JobSetup t;
  t.Client("C");
  t.SubJob("C", "S");
  MngOb.ReadJobs();
  MngOb.SetCurrentSubJob(0);
  const std::string iniBefore = ReadText(t.Objects() / "C" / "S" / "CnfSubJob.ini");
  const std::string client = (t.Objects() / "C").string();
  // An edit, the text put into it, and the one message OK must show. An empty job name yields the
  // client folder path with a trailing slash, which already exists.
  struct Case {
    const char* edit;
    const char* value;
    std::string message;
  } cases[] = {
      {"MinNEHzVEdit", "1,5", "AutoCad scripts precision is not a number"},
      {"MinBoltCorrEdit", "", "AutoCad scripts precision is not a number"},
      {"DirectionDistanceEdit", "ten", "Set correct distance for direction point"},
      {"JobNameEdit", "", "ERROR - directory already exists " + client + "/"},
      {"JobNameEdit", "..", std::string("Invalid job name: ..") + kOneFolder},
      {"JobNameEdit", "Plant 7/North", std::string("Invalid job name: Plant 7/North") + kOneFolder},
      {"JobNameEdit", "../../Evil", std::string("Invalid job name: ../../Evil") + kOneFolder},
      {"InstrumentEdit", "12a", "'12a' is not a valid integer value"},
  };
  // Each case reopens from the current record, so only one field is wrong at a time. Messages are
  // cleared after SetText, so only those raised by OK are counted.
  for (const auto& c : cases) {
    OpenCurrent(t.subJob);
    SetText(&t.subJob, c.edit, c.value);
    t.msg.ui.Clear();
    EXPECT_FALSE(t.subJob.OKButtonClick()) << c.edit << "=" << c.value;
    EXPECT_EQ(t.msg.ui.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(t.subJob.isVisible());
    t.subJob.reject();
  }
  // After every refusal the settings file is byte for byte the same, folder S still exists and no
  // Evil folder was made in the program folder.
  EXPECT_EQ(ReadText(t.Objects() / "C" / "S" / "CnfSubJob.ini"), iniBefore);
  EXPECT_TRUE(FolderExists(t.Objects() / "C" / "S"));
  EXPECT_FALSE(fs::exists(t.prog / "Evil"));
}

TEST(SubJobDialog, FolderNameFollowsJobNameAndDescription) {
  JobSetup t;
  t.subJob.ClientPath = (t.Objects() / "C").string();
  t.subJob.SubJob = TSubJob();
  t.subJob.open();
  auto* name = Child<QLineEdit>(&t.subJob, "JobNameEdit");
  auto* folder = Child<QLineEdit>(&t.subJob, "FolderNameEdit");
  // A focus-in on the job name sets AutoFolderName; after that, text typed into the job name is
  // copied into the folder name.
  QApplication::setActiveWindow(&t.subJob);
  name->setFocus();
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(name, &in);
  EXPECT_TRUE(t.subJob.AutoFolderName);
  name->setText("P1");
  EXPECT_EQ(folder->text().toStdString(), "P1");
  t.subJob.reject();
}

TEST(SubJobDialog, ARenameWhoseSettingsWriteFailsStillCallsForANewLookUp) {
  JobSetup t;
  t.OpenSubJob("Old");
  SetText(&t.subJob, "JobNameEdit", "New");
  {
    // The simulated full disk makes the settings write fail after the folder has already been
    // renamed.
    ScopedFullDisk full;
    EXPECT_FALSE(t.subJob.OKButtonClick());
  }
  EXPECT_TRUE(FolderExists(t.Objects() / "C" / "New")) << "the folder was renamed before the write failed";
  // Even after Cancel, SaveResult stays 2, so the caller looks the sub-job up again under its new
  // folder.
  Click(&t.subJob, "CancelButton");
  EXPECT_EQ(t.subJob.SaveResult, 2) << "the caller must look the sub-job up again";
}

TEST(JobManager, ATemplateFileThatCannotBeCopiedIsTold) {
  JobSetup t;
  t.Client("C");
  // A template file under DefFolderStructure/DXF is copied into every new sub-job.
  fs::create_directories(t.prog / "DefFolderStructure" / "DXF");
  WriteText(t.prog / "DefFolderStructure" / "DXF" / "Template.dxf", "0\nEOF\n");
  fs::create_directories(t.Objects() / "C" / "S" / "DXF" / "Template.dxf");  // a folder stands in the way
  t.msg.ui.Clear();
  TSubJob s;
  s.Path = (t.Objects() / "C" / "S").string();
  s.SubJobNumber = "S";
  // CreateSubJob still succeeds when the copy fails, and it shows one message.
  EXPECT_TRUE(MngOb.CreateSubJob(s));
  EXPECT_EQ(t.msg.ui.Texts(), std::vector<std::string>{"ERROR - cannot create subfolder"});
  t.msg.ui.Clear();
  s.Path = (t.Objects() / "C" / "T").string();
  s.SubJobNumber = "T";
  // A sub-job with no obstacle gets an exact copy of the template and no message.
  EXPECT_TRUE(MngOb.CreateSubJob(s));
  EXPECT_TRUE(t.msg.ui.Texts().empty()) << "a clean copy says nothing";
  EXPECT_EQ(ReadText(t.Objects() / "C" / "T" / "DXF" / "Template.dxf"), "0\nEOF\n");
}
