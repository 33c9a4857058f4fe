/*
 * Drives the exchange module's file commands through the shell by action name, as a user would,
 * and checks the files they write and the messages they show. Answers to file dialogs and message
 * boxes are queued in advance in files.dialogs.answers and msgs.ui.answers and are used up in
 * order, so each push must come just before the command that asks. The TextDialogs fixture builds
 * a job folder tree and sets the sub-job's precision and date, which the exports use for rounding
 * and headers. ActiveWindow gives most tests the same two-point document. SpoolDxf adds the
 * transformation module and the DXF hook that the spool comparison calls.
 */
#include <tuple>
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QTimer>
#include <QCheckBox>
#include <QRadioButton>

#include "ExchangeModule.h"
#include "ExchangeTestUtil.h"
#include "MrdxFile.h"
#include "ShellFixture.h"
#include "ShellTestSupport.h"
#include "TextFileDialogs.h"
#include "TransformModule.h"
#include "UObiekty.h"
#include "USpoolComparisionF.h"

namespace {

class TextDialogs : public ShellTest {
 protected:
  void SetUp() override {
    // Modules are added before ShellTest::SetUp runs; SpoolDxf adds its own and then calls this
    // SetUp, which keeps that order.
    AddModule(RegisterExchangeModule);
    ShellTest::SetUp();
    survey = prog / "JOBS" / "CL" / "SJ" / "Survey";
    std::filesystem::create_directories(survey);
    // SurveyDir is global, and the DKP conversion test depends on it: a DKP file may only be saved
    // inside this folder.
    SurveyDir = survey.string();
    MngOb.CurrentSubJob.FolderName = "SJ";
    MngOb.CurrentSubJob.Precision = 3;
    MngOb.CurrentSubJob.Date = "01-02-2024";
    UseDeliveredCodePatterns();
  }
  void TearDown() override {
    ShellTest::TearDown();
    // Clears the global survey folder and sub-job so that no test sees another's date or
    // precision.
    SurveyDir.clear();
    MngOb.CurrentSubJob = TSubJob{};
  }
  TPointsF* ActiveWindow() {
    TPointsF* w = main->OpenChildWindow();
    // Point 1 has a code and a value that shows rounding; point 2 has neither, so layouts with and
    // without a code column can both be told apart.
    w->PlikPTS().AddPoint(Pt("1", 1234.5678, 20000, 0, "121"));
    w->PlikPTS().AddPoint(Pt("2", 1, 2, 3));
    w->RefreshGrid();
    main->ActivateChildWindow(w);
    return w;
  }
  std::filesystem::path survey;
};

// With the transformation module, the spool comparison's DXF export wired as
// the program wires it.
class SpoolDxf : public TextDialogs {
 protected:
  void SetUp() override {
    AddModule(RegisterTransformModule);
    AddModule([](TMainForm& m) { SpoolDxfExport = ActiveWindowDxfExport(m); });
    TextDialogs::SetUp();
  }
  void TearDown() override {
    TextDialogs::TearDown();
    SpoolDxfExport = nullptr;
  }
};

}  // namespace

TEST_F(TextDialogs, SaveAsKFileByExtensionAndSelection) {
  TPointsF* w = ActiveWindow();
  files.dialogs.answers.push_back((survey / "a.csv").string());
  ASSERT_TRUE(main->Execute("ASaveAsKFile"));
  // With precision 3, 1234.5678 is written as 1234.568; the .csv extension chooses CSV, and both
  // points go out because none is selected.
  EXPECT_EQ(ReadText(survey / "a.csv"), "1,1234.568,20000.000,0.000\r\n2,1.000,2.000,3.000\r\n");

  w->PlikPTS().Points[1].Selected = true;
  files.dialogs.answers.push_back((survey / "a.K").string());
  // Yes to "only selected?", so just point 2 is written; this K layout then has 8 lines.
  msgs.ui.answers.push_back(mrYes);
  main->Execute("ASaveAsKFile");
  EXPECT_TRUE(msgs.ui.Saw(
      "There are selected points in file.\rSave only selected?\rYES - Only selected\rNO - All points"));
  EXPECT_EQ(CrLfLines(ReadText(survey / "a.K")).size(), 8u);

  files.dialogs.answers.push_back((survey / "none" / "a.txt").string());
  // No means all points, but the folder "none" does not exist, so saving fails with the Recap
  // error.
  msgs.ui.answers.push_back(mrNo);
  main->Execute("ASaveAsKFile");
  EXPECT_TRUE(msgs.ui.Saw("Error during saving TXT (Recap) file"));
}

TEST_F(TextDialogs, SaveAsKFileFormatFollowsTheChosenFilter) {
  ActiveWindow();
  // {filter, file, first line written}: the K, CSV and Recap filters choose
  // the format whatever the name; "All files" goes by the extension.
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {1, "k.txt", "HEADER"},
      {2, "c.dat", "1,1234.568,20000.000,0.000"},
      {3, "r.K", "HEADER"},
      {4, "a.csv", "1,1234.568,20000.000,0.000"},
      {4, "a.dat", "HEADER"},
  };
  for (const auto& [filter, name, first] : cases) {
    files.dialogs.filterIndex = filter;
    files.dialogs.answers.push_back((survey / name).string());
    main->Execute("ASaveAsKFile");
    const auto lines = CrLfLines(ReadText(survey / name));
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_EQ(lines[0], first) << name;
  }
  // The K and Recap layouts write coordinates divided by 1000 (1234.5678 becomes 1.235). Only the
  // K line has the extra column between number and X.
  EXPECT_EQ(CrLfLines(ReadText(survey / "k.txt"))[7], "1         \t7\t1.235\t20.000\t0.000");
  EXPECT_EQ(CrLfLines(ReadText(survey / "r.K"))[7], "1         \t1.235\t20.000\t0.000");
}

TEST_F(TextDialogs, ImportTxtChecksAndImports) {
  const auto file = survey / "pts.txt";
  WriteText(file, "p1;1,5;2,5;3,5\r\n");
  ASSERT_TRUE(main->Execute("AImportTXT"));
  TImportTxtF* dlg = ImportTxtF;
  // The checks run in this order: file name, then format, then column separator, then scale. Each
  // click clears only the next one.
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter file name"));
  // The blanks around the name are there to show they are ignored; the later import reads this
  // same text.
  SetText(dlg, "Edit1", " " + file.string() + " ");
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Select file format"));
  dlg->Format.SetItemIndex(3);
  dlg->Separators[0]->setChecked(false);
  dlg->Separators[3]->setChecked(false);
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Choose column separator first"));
  dlg->Separators[1]->setChecked(true);
  dlg->ScaleGroup.SetItemIndex(3);
  SetText(dlg, "Edit3", "1,5");
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Scale is not a number"));
  dlg->ScaleGroup.SetItemIndex(0);

  // With a decimal dot the file's commas fail: the window goes again.
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Error reading " + file.string() + "\rLine: p1;1,5;2,5;3,5"));
  // Deletes queued with deleteLater only happen when posted events are processed, so this flush
  // makes the lookup see no leftover window.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main->FindChildByCaption("pts"), nullptr);

  // After this radio button is picked, the third separator box is disabled and the commas in the
  // file read as decimals.
  Child<QRadioButton>(dlg, "RadioGroup3_1")->click();
  EXPECT_FALSE(dlg->Separators[2]->isEnabled());
  Click(dlg, "BitBtn1");
  TPointsF* w = main->FindChildByCaption("pts");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->PlikPTS().Points.size(), 1u);
  // Point numbers are upper-cased on import, so "p1" is stored as "P1".
  EXPECT_EQ(w->PlikPTS().Points[0].No, "P1");
  EXPECT_DOUBLE_EQ(w->PlikPTS().Points[0].Z, 3.5);
  EXPECT_FALSE(dlg->isVisible());

  main->Execute("AImportTXT");
  Click(dlg, "BitBtn1");
  // Importing a file whose window is already open is refused by caption.
  EXPECT_TRUE(msgs.ui.Saw("File pts is already open."));
}

TEST_F(TextDialogs, ExportTxtWritesTheChosenLayout) {
  TPointsF* w = ActiveWindow();
  w->PlikPTS().Points[0].Selected = true;
  ASSERT_TRUE(main->Execute("AExportTXT"));
  TExportTxtF* dlg = ExportTxtF;
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter file name."));
  SetText(dlg, "Edit1", (survey / "out.txt").string());
  // Picking this layout disables CheckBox1 and needs a separator typed in Edit2.
  Child<QRadioButton>(dlg, "RadioGroup2_4")->click();
  EXPECT_FALSE(dlg->CheckBox1->isEnabled());
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter separator first."));
  SetText(dlg, "Edit2", "::");
  dlg->Format.SetItemIndex(1);
  // Which index 1 exports only the selected point 1; Format index 1 adds the code column, as the
  // output shows.
  dlg->Which.SetItemIndex(1);
  Click(dlg, "BitBtn1");
  EXPECT_EQ(ReadText(survey / "out.txt"), "1::121::1234.568::20000.000::0.000\r\n");
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(TextDialogs, CrdDcoAndM01Imports) {
  WriteText(survey / "s.crd", " 1 A      1 2 3\r\n 2 B      4 x 6\r\n");
  WriteText(survey / "s.log", "L1\r\n");
  files.dialogs.answers.push_back((survey / "s.crd").string());
  msgs.ui.answers.push_back(mrYes);  // load the log
  ASSERT_TRUE(main->Execute("AImportCRD"));
  EXPECT_TRUE(msgs.ui.Saw("Load log file?"));
  TPointsF* w = main->FindChildByCaption("s");
  ASSERT_NE(w, nullptr);
  // A bad row stops the CRD read. The window still opens with the rows read before it, and the
  // error names the failing line.
  EXPECT_EQ(w->PlikPTS().Points.size(), 1u);
  EXPECT_TRUE(msgs.ui.Saw("Error reading " + (survey / "s.crd").string() + "\rLine:  2 B      4 x 6"));

  WriteText(survey / "d.dco", "A-B-7 1 2 3\r\n");
  files.dialogs.answers.push_back((survey / "d.dco").string());
  main->Execute("AImportDCO");
  ASSERT_NE(main->FindChildByCaption("d"), nullptr);
  // Of the DCO name "A-B-7", only the part after the last dash is kept as the point number.
  EXPECT_EQ(main->FindChildByCaption("d")->PlikPTS().Points[0].No, "7");

  WriteText(survey / "m.m01", "1001+121,1000,0,-10\r\n");
  // Scale 0.001 turns X 1000 into 1.
  AskImportScale = [] { return std::optional<double>(0.001); };
  files.dialogs.answers.push_back((survey / "m.m01").string());
  main->Execute("AImportM01");
  ASSERT_NE(main->FindChildByCaption("m"), nullptr);
  EXPECT_DOUBLE_EQ(main->FindChildByCaption("m")->PlikPTS().Points[0].X, 1);
  const size_t windows = main->PointWindows().size();
  // An empty optional means the scale question was cancelled, so no window opens even though a
  // file was chosen.
  AskImportScale = [] { return std::optional<double>(); };
  files.dialogs.answers.push_back((survey / "other.m01").string());
  main->Execute("AImportM01");
  EXPECT_EQ(main->PointWindows().size(), windows);
}

TEST_F(TextDialogs, ScaleDialog) {
  TScaleDlg* dlg = ScaleDlg;
  dlg->open();
  // Scale starts at 0. A custom factor that does not parse keeps the dialog open.
  EXPECT_EQ(dlg->Scale, 0);
  dlg->Group.SetItemIndex(3);
  SetText(dlg, "Edit1", "abc");
  Click(dlg, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Error: custom scale factor"));
  EXPECT_TRUE(dlg->isVisible());
  SetText(dlg, "Edit1", "2.5");
  Click(dlg, "BitBtn1");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(dlg->Scale, 2.5);
}

TEST_F(TextDialogs, M01AndSC4WExportsAndFlangeInfo) {
  TPointsF* w = ActiveWindow();
  main->Execute("AExportM01");
  SetText(ExportToM01F, "Edit1", (survey / "o.m01").string());
  Click(ExportToM01F, "Button2");
  // M01 rows are written as number+code, then coordinates at 12 decimals and unrounded.
  EXPECT_EQ(CrLfLines(ReadText(survey / "o.m01"))[0], "1+121,1234.567800000000,20000.000000000000,0.000000000000");
  EXPECT_FALSE(ExportToM01F->isVisible());
  main->Execute("AExportM01");
  // The leading blank is kept in the error text, which shows the path is used as typed.
  const std::string unwritable = " " + (survey / "none" / "o.m01").string();
  SetText(ExportToM01F, "Edit1", unwritable);
  Click(ExportToM01F, "Button2");
  EXPECT_TRUE(msgs.ui.Saw("Error saving a file: " + unwritable));
  EXPECT_TRUE(ExportToM01F->isVisible());

  main->Execute("AExportToSC4W");
  SetText(ExportToSC4WF, "Edit1", (survey / "o.crd").string());
  Click(ExportToSC4WF, "Button2");
  const auto lines = CrLfLines(ReadText(survey / "o.crd"));
  ASSERT_EQ(lines.size(), 3u);
  // The job date 01-02-2024 is written as 01.02.2024.
  EXPECT_TRUE(lines[0].ends_with(",,,,,01.02.2024,"));
  EXPECT_FALSE(ExportToSC4WF->isVisible());
  // A job date that is not dd-MM-yyyy: the message, the dialog stays and the
  // earlier file is kept.
  for (const char* date : {"", "2024-02-01", "31-02-2024"}) {
    // An empty date, a wrong order and an impossible day are all refused before o.crd is touched,
    // so its earlier lines stay.
    MngOb.CurrentSubJob.Date = date;
    main->Execute("AExportToSC4W");
    Click(ExportToSC4WF, "Button2");
    EXPECT_TRUE(msgs.ui.Saw("Error saving a file: " + (survey / "o.crd").string())) << date;
    EXPECT_TRUE(ExportToSC4WF->isVisible()) << date;
    EXPECT_EQ(CrLfLines(ReadText(survey / "o.crd")), lines) << date;
    msgs.ui.Clear();
  }

  TFlange f;
  f.No = "12", f.FlSize = "4";
  w->PlikPTS().Flanges.push_back(f);
  // Konf is global, so ExtensionTS is turned back off right after the command.
  Konf.ExtensionTS = true;
  files.dialogs.answers.push_back((survey / "FL.txt").string());
  main->Execute("AExportFlangesInfo");
  Konf.ExtensionTS = false;
  EXPECT_EQ(CrLfLines(ReadText(survey / "FL.txt")).size(), 2u);
}

TEST_F(TextDialogs, DxfCommandsAndOldFileConversion) {
  ActiveWindow();
  files.dialogs.answers.push_back((survey / "d.dxf").string());
  ASSERT_TRUE(main->Execute("AExportDXF"));
  // With no converter present, the parameter file is still written first and names the chosen DXF
  // path.
  EXPECT_TRUE(msgs.ui.Saw("There is no converter installed."));
  EXPECT_NE(ReadText(prog / "DXFPar.tmp").find((survey / "d.dxf").string()), std::string::npos);

  main->Execute("ADXF_MRDX");
  Click(DXF_MRDXF, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter DXF path"));
  SetText(DXF_MRDXF, "Edit1", "d.dxf");
  Click(DXF_MRDXF, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("Enter MRDX path"));
  WriteText(survey / "new.MRDX", "keep");
  SetText(DXF_MRDXF, "Edit2", (survey / "new.MRDX").string());
  // Answering No to overwrite stops before MRDXPar.tmp is written.
  msgs.ui.answers.push_back(mrNo);
  Click(DXF_MRDXF, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("File new.MRDX already exists.\rOverwrite?"));
  EXPECT_FALSE(std::filesystem::exists(prog / "MRDXPar.tmp"));

  WriteText(survey / "old.txt", " 12 A     1,2,3\r\n END\r\n");
  main->Execute("AOldToDKP");
  SetText(ConvertOldFilesF, "Edit1", (survey / "old.txt").string());
  files.dialogs.answers.push_back((prog / "x.DKP").string());
  Click(ConvertOldFilesF, "Button2");
  EXPECT_TRUE(msgs.ui.Saw("You can save DKP file only in SURVEY directory."));
  // A refused save target leaves Edit2 empty, so the next pick is asked again.
  EXPECT_EQ(TextOf(ConvertOldFilesF, "Edit2"), "");
  files.dialogs.answers.push_back((survey / "old.DKP").string());
  Click(ConvertOldFilesF, "Button2");
  Click(ConvertOldFilesF, "BitBtn1");
  EXPECT_TRUE(msgs.ui.Saw("OK"));
  // The converted DKP line ends with Z at 8 decimals and then the code.
  EXPECT_TRUE(ReadText(survey / "old.DKP").ends_with("3.00000000  A\r\n"));
}

TEST_F(SpoolDxf, ComparisonHandsItsArrowFileToTheConverter) {
  TPointsF* w = ActiveWindow();
  const auto design = (survey / "design.MRDX").string();
  ASSERT_TRUE(WritePointFileMrdx(design, {Pt("1", 1235.5678, 20000, 0)}, {}, {}, {}, {}, {}, "", false, true));
  // An executable is placed where the comparison starts its converter, so the run can be awaited
  // and its arguments read.
  InstallStandIn(prog / "MRDX_DXF.exe");
  ASSERT_TRUE(main->Execute("ASpoolComparision"));
  TSpoolComparisionF* d = SpoolComparisionF;
  d->LabeledEdit1->setText(Q(design));
  d->CheckBox1->setChecked(true);
  const std::string dxf = (survey / "spool.dxf").string();
  d->Edit1->setText(Q(dxf));
  Click(d, "BitBtn2");
  EXPECT_FALSE(msgs.ui.Saw("Error saving DXF: " + dxf));
  EXPECT_FALSE(d->isVisible());
  const auto par = Attributes(prog / "DXFPar.tmp");
  // The parameter file holds 14 attributes; the DXF path and the arrow XML sit at fixed positions
  // in it.
  ASSERT_EQ(par.size(), 14u);
  EXPECT_EQ(par[1], std::make_pair(std::string("PathDXF"), dxf));
  EXPECT_EQ(par[3], std::make_pair(std::string("PathDeflections"), (prog / "TempArrow.xml").string()));
  EXPECT_NE(ReadText(prog / "TempArrow.xml").find("<ARROW"), std::string::npos);
  // The converter gets the program folder and the parameter file name, each on its own line.
  EXPECT_EQ(WaitForRun(prog / "MRDX_DXF.exe"), prog.path().string() + "\nDXFPar.tmp\n");
  EXPECT_EQ(ReadMrdx(prog / "Temp.mrdx").Points.size(), w->PlikPTS().Points.size());

  // A parameter file that cannot be written: the export's message, then the
  // comparison's, and the dialog stays.
  std::filesystem::remove(prog / "DXFPar.tmp");
  // A folder with the parameter file's name makes its write fail. Both messages appear, the
  // export's and then the comparison's.
  std::filesystem::create_directory(prog / "DXFPar.tmp");
  main->Execute("ASpoolComparision");
  Click(d, "BitBtn2");
  EXPECT_TRUE(msgs.ui.Saw("ERROR saving a file " + (prog / "DXFPar.tmp").string()));
  EXPECT_TRUE(msgs.ui.Saw("Error saving DXF: " + dxf));
  EXPECT_TRUE(d->isVisible());
}

// The program's own file dialog: the filter chosen there picks the format,
// and a bare name takes that filter's extension.
TEST_F(TextDialogs, SaveAsKFileThroughTheQtFileDialog) {
  ActiveWindow();
  // A null pointer turns on the real QFileDialog in place of the queued answers; scripted dialogs
  // are put back straight after the command.
  SetFileDialogs(nullptr);
  bool driven = false;
  // A zero-delay timer fires only once the modal dialog's event loop is running, so
  // activeModalWidget is the file dialog by then; the driven flag shows this happened.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    driven = true;
    dlg->setDirectory(Q(survey.string()));
    dlg->selectNameFilter(dlg->nameFilters().at(1));  // CSV
    // selectNameFilter does not emit filterSelected, so it is emitted by hand, as a user's choice
    // would emit it.
    emit dlg->filterSelected(dlg->nameFilters().at(1));
    // A bare name takes the chosen filter's extension and becomes b.csv.
    dlg->selectFile("b");
    QMetaObject::invokeMethod(dlg, "accept");
  });
  main->Execute("ASaveAsKFile");
  SetFileDialogs(&files.dialogs);
  ASSERT_TRUE(driven);
  EXPECT_EQ(ReadText(survey / "b.csv"), "1,1234.568,20000.000,0.000\r\n2,1.000,2.000,3.000\r\n");
}
