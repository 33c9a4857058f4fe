/*
 * Exercises MngOb, which scans Konf.ObjectsDir for client folders holding CnfClient.ini and, below
 * them, sub-job folders holding CnfSubJob.ini. It also covers reading and writing sub-job INI
 * files, creating client and sub-job folders from the DefFolderStructure template, and selecting a
 * current sub-job, which sets the global SurveyDir. Tests that change Konf or MngOb use JobTree,
 * which resets the globals when it is built and when it is destroyed. The folder-name check and
 * the CompanySetup defaults are tested here too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "UKonf.h"
#include "UCompanySetup.h"
#include "UObiekty.h"

namespace {

// A program folder with its objects folder and a clean job manager.
struct JobTree : TempProgramFolder {
  // The TempProgramFolder base is built first, so InitCoreGlobals points Konf.ObjectsDir inside
  // the temporary folder, and creating that folder lets ReadJobs find it.
  JobTree() {
    InitCoreGlobals();
    fs::create_directories(Konf.ObjectsDir);
  }
  // The body runs before the base destructor removes the folder, so MngOb lists and Konf values
  // changed by a test do not reach the next test.
  ~JobTree() { InitCoreGlobals(); }
  fs::path Objects() const { return Konf.ObjectsDir; }
  // Only ClNumber is written. An empty number still creates the INI file, and the folder is listed
  // because that file exists.
  void Client(const std::string& name, const std::string& number) {
    fs::create_directories(Objects() / name);
    WriteText(Objects() / name / "CnfClient.ini", "[General]\nClNumber=" + number + "\n");
  }
  // client may be a nested path such as "Alpha/S2", and ini may be empty; the file is created
  // either way.
  void SubJob(const std::string& client, const std::string& name, const std::string& ini) {
    fs::create_directories(Objects() / client / name);
    WriteText(Objects() / client / name / "CnfSubJob.ini", ini);
  }
};

// Every field checked in MissingKeysGiveTheirDefaults gets a value that differs from the default
// there, so a key the round trip fails to write shows up as a mismatch.
TSubJob SampleSubJob() {
  TSubJob s;
  s.SubJobNumber = "J-17";
  s.Client = "Refinery";
  s.Surveyor = "Ewa";
  s.PlatformName = "P1";
  s.JobDescription = "Pipe rack";
  s.Date = "03-04-2025";
  s.InstrumentNumber = 4711;
  s.Precision = 3;
  s.PrecisionDefl = 2;
  s.FlangePrec = 5;
  s.minNEHzVdefl = 0.1L;
  s.minBoltCorr = 2.75L;
  s.AlwaysShowDeflection = true;
  s.OppositeRadiusDeflections = true;
  s.DXFShowCircleDesc = false;
  s.DXFShowPlaneDesc = true;
  s.DXFACIColorTPDATA = "T16711680";
  s.AlwaysShowOneBoltSquareDefelction = true;
  s.SymbolForPoints = 2;
  s.DirectionPointForCircles = true;
  // The many digits check that the written text keeps precision to within 1e-12.
  s.DirectionPointForCirclesDistance = 12.345678901234;
  s.ScriptCoordinatePrecision = 4;
  s.ScriptAnglePrecision = 6;
  s.SolidInScript = false;
  s.ProportionalArrows = true;
  s.CircleRadius = 0.3;
  s.AlarmValue = 1e-7;
  s.FontHeight = 2.5;
  // 1234567.125 is exact in binary, so its text form can be checked literally.
  s.ScaleFactor = 1234567.125;
  s.ArrowLenghtIfNotProportional = 7;
  s.ViewFrom = 3;
  s.RoundTo = 2;
  s.AlwaysAddSign = false;
  s.DescriptionParallel = false;
  s.DefelctionColor = "5";
  s.AlertColor = "T255";
  s.MarkAlert = false;
  return s;
}

}  // namespace

TEST(MngOb, ScanListsOnlyFoldersWithTheirIniFiles) {
  JobTree t;
  t.Client("Alpha", "C-1");
  t.SubJob("Alpha", "S1", "[General]\nSubJobNumber=One\nPrecision=4\n");
  // A folder without CnfSubJob.ini is skipped.
  fs::create_directories(t.Objects() / "Alpha" / "NoIni");
  t.SubJob("Alpha", "S2", "[General]\nSubJobNumber=Two\n");
  // A folder nested inside a sub-job is not listed: the scan yields only Alpha/S1, Alpha/S2 and
  // Gamma/S1.
  t.SubJob("Alpha/S2", "Deeper", "[General]\nSubJobNumber=Deep\n");
  // A client folder without its INI file hides its sub-jobs too.
  t.SubJob("Beta", "S1", "[General]\nSubJobNumber=Hidden\n");
  t.Client("Gamma", "C-3");
  // An empty INI file still counts as a sub-job, with every field taken from its default.
  t.SubJob("Gamma", "S1", "");
  WriteText(t.Objects() / "loose.txt", "x");
  // A file named CnfSubJob.ini directly in the client folder is not a sub-job folder.
  WriteText(t.Objects() / "Gamma" / "CnfSubJob.ini", "");  // a file, not a sub-job folder

  // Absent keys take Konf.DefaultPrecision as it stands when ReadJobs runs; the rescan below with
  // 5 shows this.
  Konf.DefaultPrecision = 2;
  MngOb.ReadJobs();
  // The test expects folders in name order: Alpha before Gamma, and S1 before S2.
  ASSERT_EQ(MngOb.Clients.size(), 2u);
  EXPECT_EQ(MngOb.Clients[0].FolderName, "Alpha");
  EXPECT_EQ(MngOb.Clients[0].ClNumber, "C-1");
  EXPECT_EQ(MngOb.Clients[0].Path, (t.Objects() / "Alpha").string());
  EXPECT_EQ(MngOb.Clients[1].FolderName, "Gamma");
  ASSERT_EQ(MngOb.SubJobs.size(), 3u);
  EXPECT_EQ(MngOb.SubJobs[0].SubJobNumber, "One");
  EXPECT_EQ(MngOb.SubJobs[0].Precision, 4);
  EXPECT_EQ(MngOb.SubJobs[0].Path, (t.Objects() / "Alpha" / "S1").string());
  EXPECT_EQ(MngOb.SubJobs[1].SubJobNumber, "Two");
  EXPECT_EQ(MngOb.SubJobs[1].Precision, 2) << "absent key: the default at the time of reading";
  // ClientIndex is the position of the owning client in Clients.
  EXPECT_EQ(MngOb.SubJobs[1].ClientIndex, 0);
  EXPECT_EQ(MngOb.SubJobs[2].ClientIndex, 1);
  EXPECT_EQ(MngOb.SubJobs[2].FolderName, "S1");

  Konf.DefaultPrecision = 5;
  MngOb.ReadJobs();
  EXPECT_EQ(MngOb.SubJobs[1].Precision, 5);
  EXPECT_EQ(MngOb.SubJobs.size(), 3u) << "a new scan replaces the lists";
}

TEST(MngOb, MissingKeysGiveTheirDefaults) {
  JobTree t;
  Konf.DefaultPrecisionDefl = 3;
  Konf.DefaultDXFACIColorTPDATA = "7";
  Konf.DirectionPointForCirclesDistance = 4.5;
  Konf.DefaultOppositeRadiusDeflections = true;
  TSubJob s;
  // none.ini does not exist, so every field comes from a default: some from Konf, others fixed.
  MngOb.ReadSubJobIni((t / "none.ini").string(), s);
  EXPECT_EQ(s.PrecisionDefl, 3);
  EXPECT_EQ(s.DXFACIColorTPDATA, "7");
  EXPECT_DOUBLE_EQ(s.DirectionPointForCirclesDistance, 4.5);
  EXPECT_FALSE(s.OppositeRadiusDeflections) << "a fixed default, not the program setting";
  EXPECT_EQ(s.minNEHzVdefl, 1.0L);
  EXPECT_EQ(s.ScriptCoordinatePrecision, 1);
  EXPECT_EQ(s.ScriptAnglePrecision, 2);
  EXPECT_DOUBLE_EQ(s.CircleRadius, 0.4);
  EXPECT_DOUBLE_EQ(s.ArrowLenghtIfNotProportional, 9.0);
  EXPECT_EQ(s.ViewFrom, 1);
  EXPECT_TRUE(s.AlwaysAddSign);
  EXPECT_TRUE(s.DescriptionParallel);
  EXPECT_TRUE(s.MarkAlert);
  EXPECT_EQ(s.DefelctionColor, "1");
  EXPECT_EQ(s.AlertColor, "1");
}

TEST(MngOb, SubJobIniRoundTripsEveryKeyInItsSection) {
  JobTree t;
  TSubJob in = SampleSubJob();
  std::string file = (t / "CnfSubJob.ini").string();
  MngOb.WriteSubJobIni(file, in);
  TSubJob out;
  // Path is set beforehand to show that ReadSubJobIni leaves the folder fields alone.
  out.Path = "kept";
  MngOb.ReadSubJobIni(file, out);
  EXPECT_EQ(out.Path, "kept") << "folder fields belong to the caller";
  EXPECT_EQ(out.SubJobNumber, in.SubJobNumber);
  EXPECT_EQ(out.Client, in.Client);
  EXPECT_EQ(out.Surveyor, in.Surveyor);
  EXPECT_EQ(out.PlatformName, in.PlatformName);
  EXPECT_EQ(out.JobDescription, in.JobDescription);
  EXPECT_EQ(out.Date, in.Date);
  EXPECT_EQ(out.InstrumentNumber, in.InstrumentNumber);
  EXPECT_EQ(out.Precision, in.Precision);
  EXPECT_EQ(out.PrecisionDefl, in.PrecisionDefl);
  EXPECT_EQ(out.FlangePrec, in.FlangePrec);
  // minNEHzVdefl is a long double read back from the text "0.1", so it is compared within a
  // tolerance.
  EXPECT_NEAR(static_cast<double>(out.minNEHzVdefl), 0.1, 1e-15);
  EXPECT_NEAR(static_cast<double>(out.minBoltCorr), 2.75, 1e-15);
  EXPECT_EQ(out.AlwaysShowDeflection, in.AlwaysShowDeflection);
  EXPECT_EQ(out.OppositeRadiusDeflections, in.OppositeRadiusDeflections);
  EXPECT_EQ(out.DXFShowCircleDesc, in.DXFShowCircleDesc);
  EXPECT_EQ(out.DXFShowPlaneDesc, in.DXFShowPlaneDesc);
  EXPECT_EQ(out.DXFACIColorTPDATA, in.DXFACIColorTPDATA);
  EXPECT_EQ(out.AlwaysShowOneBoltSquareDefelction, in.AlwaysShowOneBoltSquareDefelction);
  EXPECT_EQ(out.SymbolForPoints, in.SymbolForPoints);
  EXPECT_EQ(out.DirectionPointForCircles, in.DirectionPointForCircles);
  EXPECT_NEAR(out.DirectionPointForCirclesDistance, in.DirectionPointForCirclesDistance, 1e-12);
  EXPECT_EQ(out.ScriptCoordinatePrecision, in.ScriptCoordinatePrecision);
  EXPECT_EQ(out.ScriptAnglePrecision, in.ScriptAnglePrecision);
  EXPECT_EQ(out.SolidInScript, in.SolidInScript);
  EXPECT_EQ(out.ProportionalArrows, in.ProportionalArrows);
  EXPECT_DOUBLE_EQ(out.CircleRadius, in.CircleRadius);
  EXPECT_DOUBLE_EQ(out.AlarmValue, in.AlarmValue);
  EXPECT_DOUBLE_EQ(out.FontHeight, in.FontHeight);
  EXPECT_DOUBLE_EQ(out.ScaleFactor, in.ScaleFactor);
  EXPECT_DOUBLE_EQ(out.ArrowLenghtIfNotProportional, in.ArrowLenghtIfNotProportional);
  EXPECT_EQ(out.ViewFrom, in.ViewFrom);
  EXPECT_EQ(out.RoundTo, in.RoundTo);
  EXPECT_EQ(out.AlwaysAddSign, in.AlwaysAddSign);
  EXPECT_EQ(out.DescriptionParallel, in.DescriptionParallel);
  EXPECT_EQ(out.DefelctionColor, in.DefelctionColor);
  EXPECT_EQ(out.AlertColor, in.AlertColor);
  EXPECT_EQ(out.MarkAlert, in.MarkAlert);

  TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("General", "minNEHzVdefl", ""), "0.1");
  EXPECT_EQ(ini.ReadString("General", "SolidInScript", ""), "0");
  EXPECT_EQ(ini.ReadString("DXFSPOOLCOMP", "ScaleFactor", ""), "1234567.125");
  // CircleRadius belongs only to DXFSPOOLCOMP.
  EXPECT_FALSE(ini.ValueExists("General", "CircleRadius"));
  auto keys = ini.ReadSection("DXFSPOOLCOMP");
  // The keys must appear in exactly this order.
  std::vector<std::string> expected = {"ProportionalArrows", "CircleRadius", "AlarmValue", "FontHeight",
                                       "ScaleFactor", "ArrowLenghtIfNotProportional", "ViewFrom", "RoundTo",
                                       "DescriptionParallel", "AlwaysAddSign", "DefelctionColor", "AlertColor",
                                       "MarkAlert"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(ini.ReadSection("General").size(), 24u);
}

TEST(MngOb, CreatedClientAndSubJobAreFoundWithTheirFolders) {
  JobTree t;
  ScopedMessageUI msg;
  // Subfolders of the template are copied with their files, while files at its top level are not
  // (top.txt).
  fs::path templ = t / "DefFolderStructure";
  fs::create_directories(templ / "SCRIPTS");
  fs::create_directories(templ / "SURVEY" / "RAYS");
  WriteText(templ / "SCRIPTS" / "logo.scr", "LOGO");
  WriteText(templ / "top.txt", "not copied");

  TClient c;
  c.FolderName = "Refinery";
  c.Path = (t.Objects() / "Refinery").string();
  c.ClNumber = "R-9";
  ASSERT_TRUE(MngOb.CreateClient(c));
  TSubJob s = SampleSubJob();
  s.FolderName = "Unit 7";
  s.Path = (t.Objects() / "Refinery" / "Unit 7").string();
  ASSERT_TRUE(MngOb.CreateSubJob(s));
  // The streamed message is only built when the expectation fails, so front() is reached only when
  // a message exists.
  EXPECT_TRUE(msg.ui.shown.empty()) << msg.ui.Texts().front();

  fs::path sub = t.Objects() / "Refinery" / "Unit 7";
  EXPECT_TRUE(FolderExists(sub / "SURVEY" / "RAYS"));
  // ARAYS is not in the template; it is expected to be made by CreateSubJob.
  EXPECT_TRUE(FolderExists(sub / "SURVEY" / "ARAYS"));
  EXPECT_EQ(ReadText(sub / "SCRIPTS" / "logo.scr"), "LOGO");
  EXPECT_FALSE(fs::exists(sub / "top.txt"));

  MngOb.ReadJobs();
  // Selection by client and sub-job folder name sets CurrentClient, CurrentSubJob and SurveyDir.
  MngOb.SelectSubJob("Refinery", "Unit 7");
  EXPECT_EQ(MngOb.CurrentClient.ClNumber, "R-9");
  EXPECT_EQ(MngOb.CurrentSubJob.SubJobNumber, "J-17");
  EXPECT_EQ(MngOb.CurrentSubJob.Precision, 3);
  EXPECT_EQ(SurveyDir, (sub / "SURVEY").string());
  EXPECT_TRUE(msg.ui.shown.empty());
}

TEST(MngOb, SurveyFolderIsFoundWhateverItsLetterCase) {
  JobTree t;
  t.Client("A", "");
  t.SubJob("A", "S", "");
  // The survey folder is spelled "Survey" here, and SurveyDir must take that spelling.
  fs::create_directories(t.Objects() / "A" / "S" / "Survey");
  MngOb.ReadJobs();
  MngOb.SetCurrentSubJob(0);
  EXPECT_EQ(SurveyDir, (t.Objects() / "A" / "S" / "Survey").string());
  ScopedMessageUI msg;
  TSubJob again = MngOb.SubJobs[0];
  // Creating the sub-job again must reuse "Survey" rather than add a second "SURVEY" folder.
  ASSERT_TRUE(MngOb.CreateSubJob(again));
  EXPECT_TRUE(FolderExists(t.Objects() / "A" / "S" / "Survey" / "RAYS"));
  EXPECT_FALSE(fs::exists(t.Objects() / "A" / "S" / "SURVEY")) << "one survey folder";
}

TEST(MngOb, SubFolderFailureIsReported) {
  JobTree t;
  ScopedMessageUI msg;
  fs::create_directories(t.Objects() / "A" / "S");
  // A file named SURVEY blocks the subfolder. CreateSubJob still succeeds and writes its INI file,
  // but reports one message.
  WriteText(t.Objects() / "A" / "S" / "SURVEY", "a file in the way");
  TSubJob s;
  s.Path = (t.Objects() / "A" / "S").string();
  EXPECT_TRUE(MngOb.CreateSubJob(s));
  EXPECT_TRUE(FileExists(t.Objects() / "A" / "S" / "CnfSubJob.ini"));
  EXPECT_EQ(msg.ui.Texts(), std::vector<std::string>{"ERROR - cannot create subfolder"});
}

TEST(MngOb, NamesThatAreNotOneFolderAreRefused) {
  // Rejected: empty names, "." and "..", either slash, and control characters. Accepted: "...",
  // UTF-8 text, and names with dots or a leading dash.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "tab\there", "nl\n", "del\x7f"})
    EXPECT_FALSE(IsValidFolderName(bad)) << bad;
  for (const char* good : {"Job 1", "...", "Bohrinsel \xc3\x96l", "a.b", "-x"})
    EXPECT_TRUE(IsValidFolderName(good)) << good;

  JobTree t;
  ScopedMessageUI msg;
  const std::string objects = t.Objects().string();
  // A client path must name exactly one new folder directly inside the objects folder. Each
  // refused path gives one message that contains the path.
  for (const std::string& path : {objects, objects + "/../Evil", objects + "/a/..", objects + "/a\\..\\..",
                                  objects + "/a/b", (t / "Elsewhere").string(), std::string("relative")}) {
    msg.ui.Clear();
    TClient c;
    c.Path = path;
    EXPECT_FALSE(MngOb.CreateClient(c)) << path;
    EXPECT_EQ(msg.ui.Texts(), std::vector<std::string>{"ERROR - cannot create directory " + path});
  }
  // A sub-job path must be exactly two levels below the objects folder, so a one-level path is
  // refused as well.
  for (const std::string& path : {objects + "/a", objects + "/../x/y", objects + "/a/./b/c", objects + "/a/b/c"}) {
    msg.ui.Clear();
    TSubJob s;
    s.Path = path;
    EXPECT_FALSE(MngOb.CreateSubJob(s)) << path;
    EXPECT_EQ(msg.ui.Texts(), std::vector<std::string>{"ERROR - cannot create directory " + path});
  }
  // A refused path must leave nothing behind, neither outside nor inside the objects folder.
  EXPECT_FALSE(fs::exists(t / "Elsewhere"));
  EXPECT_FALSE(fs::exists(t / "Evil"));
  EXPECT_FALSE(fs::exists(t / "x"));
  EXPECT_TRUE(fs::is_empty(t.Objects()));
}

TEST(MngOb, SelectionMatchesBothFolderNamesExactly) {
  JobTree t;
  t.Client("A", "1");
  t.SubJob("A", "Common", "[General]\nSubJobNumber=of A\n");
  t.Client("B", "2");
  t.SubJob("B", "Common", "[General]\nSubJobNumber=of B\n");
  MngOb.ReadJobs();
  ScopedMessageUI msg;
  MngOb.SelectSubJob("B", "Common");
  EXPECT_EQ(MngOb.CurrentSubJob.SubJobNumber, "of B");
  EXPECT_EQ(MngOb.CurrentClient.FolderName, "B");

  // Matching is case sensitive, so "b" matches no client; a message is shown and the selection is
  // kept.
  MngOb.SelectSubJob("b", "Common");
  EXPECT_EQ(msg.ui.Texts(), std::vector<std::string>{"ERROR - job list"});
  EXPECT_EQ(MngOb.CurrentClient.FolderName, "B") << "unchanged";

  std::string survey = SurveyDir;
  // Indexes past either end are ignored and leave the current sub-job and SurveyDir unchanged.
  MngOb.SetCurrentSubJob(static_cast<int>(MngOb.SubJobs.size()));
  MngOb.SetCurrentSubJob(-1);
  EXPECT_EQ(MngOb.CurrentSubJob.SubJobNumber, "of B");
  EXPECT_EQ(SurveyDir, survey);

  // The current copies do not follow a later scan.
  fs::remove_all(t.Objects() / "B");
  MngOb.ReadJobs();
  EXPECT_EQ(MngOb.SubJobs.size(), 1u);
  EXPECT_EQ(MngOb.CurrentSubJob.SubJobNumber, "of B");
}

// Without JobTree the objects folder is never created. A scan must still clear stale entries, such
// as the one pushed here, and show no message.
TEST(MngOb, NoObjectsFolderGivesEmptyListsWithoutMessage) {
  TempProgramFolder prog;
  InitCoreGlobals();
  ScopedMessageUI msg;
  MngOb.Clients.push_back({});
  MngOb.ReadJobs();
  EXPECT_TRUE(MngOb.Clients.empty());
  EXPECT_TRUE(msg.ui.shown.empty());
  EXPECT_TRUE(SurveyDir.empty());
  InitCoreGlobals();
}

TEST(MngOb, ObjectsFolderWrittenWithDotsOrAnotherCaseIsTheSameFolder) {
  JobTree t;
  ScopedMessageUI msg;
  const std::string objects = t.Objects().string();
  // The "." component makes this the same folder written with a different spelling.
  Konf.ObjectsDir = (t.Objects().parent_path() / "." / t.Objects().filename()).string();
  TClient c;
  c.Path = Konf.ObjectsDir + "/Client";
  c.ClNumber = "7";
  EXPECT_TRUE(MngOb.CreateClient(c));
  std::string upper = objects;
  // Only the last path component has its letter case changed; the ASSERT_NE makes sure it actually
  // differs.
  for (size_t i = upper.rfind('/') + 1; i < upper.size(); ++i) upper[i] = static_cast<char>(tolower(upper[i]));
  ASSERT_NE(upper, objects);
  Konf.ObjectsDir = upper;
  c.Path = upper + "/Second";
  // The test expects CreateClient to treat this as the existing objects folder, so both clients
  // end up in it.
  EXPECT_TRUE(MngOb.CreateClient(c));
  MngOb.ReadJobs();
  EXPECT_EQ(MngOb.Clients.size(), 2u) << "both clients in the one existing folder";
  EXPECT_TRUE(msg.ui.shown.empty());
}

TEST(CompanySetupFile, TheDeliveredFileGivesTheDefaults) {
  TempProgramFolder prog;
  std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/../data/CONFIGURATION/CompanySetup.ini",
                             prog / "CONFIGURATION" / "CompanySetup.ini");
  CompanySetup.Load();
  // The lambda removes the delivered file and loads into a local object, which gives the values
  // used when no file exists.
  const TCompanySetup defaults = [] {
    TCompanySetup d;
    std::filesystem::remove(ProgramFolder() / "CONFIGURATION" / "CompanySetup.ini");
    d.Load();
    return d;
  }();
  EXPECT_EQ(CompanySetup.CodeFace1, defaults.CodeFace1);
  EXPECT_EQ(CompanySetup.CodeBltPlane, defaults.CodeBltPlane);
  EXPECT_EQ(CompanySetup.CodeCr, defaults.CodeCr);
  EXPECT_EQ(CompanySetup.CodeSetUp, defaults.CodeSetUp);
  EXPECT_EQ(CompanySetup.CompanyName, "");
  // Resets the global so that later tests start without the loaded setup.
  CompanySetup = TCompanySetup();
}
