/*
 * Checks the TConfigF settings dialog and the TYourNameF name dialog against the Konf globals and
 * the settings file at TKonf::FileName. ConfigSetup resets the globals, creates the objects
 * folder, and holds a temporary program folder, a fake main window and a message double that
 * records each message and plays back queued answers. On OK, TConfigF checks its fields; a failure
 * shows one message and stores nothing, while success writes Konf and the General section of the
 * file.
 */
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "ShellDoubles.h"
#include "ShellTestSupport.h"
#include "FileDialogs.h"
#include "TestSupport.h"
#include "UACADColorBox.h"
#include "UConfigF.h"
#include "UKonf.h"
#include "UPlikPTS.h"
#include "UYourNameF.h"

namespace {

struct ConfigSetup {
  ConfigSetup() {
    InitCoreGlobals();
    std::filesystem::create_directories(Konf.ObjectsDir);
  }
  // The destructor body runs before the members are destroyed, so the globals are reset while the
  // doubles still exist.
  ~ConfigSetup() { InitCoreGlobals(); }
  // Reads the file again on each call, so it shows what was saved rather than what Konf holds;
  // "<absent>" marks a missing key.
  std::string Saved(const char* key) { return TIniFile(TKonf::FileName()).ReadString("General", key, "<absent>"); }
  TempProgramFolder prog;
  FakeMainWindow main;
  ScopedMessageUI msg;
};

}  // namespace

TEST(ConfigDialog, ShowsTheSettingsAndSavesThemOnOk) {
  ConfigSetup s;
  Konf.DefalutMeanDistance = 2.5;
  Konf.DefaultSortMethod = 1;
  Konf.DefaultDXFACIColorTPDATA = "T255";
  Konf.CalcsBy = "Ewa";
  TConfigF dlg;
  dlg.open();
  EXPECT_EQ(TextOf(&dlg, "MeanDistanceEdit"), "2.5");
  EXPECT_EQ(TextOf(&dlg, "CalcsByEdit"), "Ewa");
  EXPECT_EQ(Child<QComboBox>(&dlg, "SortMethodCombo")->currentIndex(), 1);
  EXPECT_EQ(dlg.ColorBox()->DajKolorACI(), "T255");

  SetText(&dlg, "PrecisionEdit", "3");
  SetText(&dlg, "PrecisionDeflEdit", "7");
  SetText(&dlg, "MinNEHzVEdit", "0.125");
  SetText(&dlg, "CustomTextEdit", "  heading  ");
  // Text edits are trimmed before storing: "  heading  " becomes "heading" and " DXF " becomes
  // "DXF".
  SetText(&dlg, "DXFFolderEdit", " DXF ");
  Child<QSpinBox>(&dlg, "FontSizeSpin")->setValue(14);
  dlg.ColorBox()->UstawKolorACI("4");
  Click(&dlg, "OKButton");
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(s.msg.ui.shown.empty()) << s.msg.ui.Texts().front();
  EXPECT_EQ(Konf.DefaultPrecision, 3);
  // 7 is accepted here although display precision must lie in 0..4.
  EXPECT_EQ(Konf.DefaultPrecisionDefl, 7) << "no range check for deflections";
  EXPECT_EQ(Konf.DefaultMinNEHzVdefl, 0.125L);
  EXPECT_EQ(Konf.CustomTextInARAYFile, "heading");
  EXPECT_EQ(Konf.DefaultDXFFolder, "DXF");
  EXPECT_EQ(s.Saved("DefaultPrecision"), "3");
  // The colour box's text is what gets saved, here "4".
  EXPECT_EQ(s.Saved("DefaultDXFACIColorTPDATA"), "4");
  EXPECT_EQ(s.Saved("FontSize"), "14");
  // A successful OK asks the main window once to update its font.
  EXPECT_EQ(s.main.fontUpdates, 1);
}

TEST(ConfigDialog, FailedChecksKeepTheDialogOpenAndStoreNothing) {
  ConfigSetup s;
  struct Case {
    const char* edit;
    const char* value;
    const char* message;
  } cases[] = {{"ObjectsDirEdit", "   ", "Select object directory"},
               {"PrecisionEdit", "x", "Set correct display precision"},
               {"PrecisionEdit", "5", "Set display precision between 0 and 4"},
               {"PrecisionEdit", "-1", "Set display precision between 0 and 4"},
               {"MeanDistanceEdit", "1,5", "Set correct mean distance"},
               {"PrecisionDeflEdit", "", "Set correct deflections precision"},
               {"MinNEHzVEdit", "1e", "Set correct N E Hz V deflection"},
               {"MinBoltCorrEdit", "nan", "Set correct bolt deflection"},
               {"DirectionDistanceEdit", "inf", "Set correct distance for direction point"}};
  TConfigF dlg;
  for (const auto& c : cases) {
    dlg.open();
    // A valid field is changed too, so an empty Konf.CalcsBy shows that no field at all is stored
    // when any check fails.
    SetText(&dlg, "CalcsByEdit", "changed");
    SetText(&dlg, c.edit, c.value);
    s.msg.ui.Clear();
    EXPECT_FALSE(dlg.OKButtonClick()) << c.edit;
    EXPECT_EQ(s.msg.ui.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Konf.CalcsBy, "") << "nothing stored";
    // Each case reopens the dialog, which refills the edits, so only one field is bad at a time.
    dlg.reject();
  }
  EXPECT_FALSE(std::filesystem::exists(TKonf::FileName()));
}

TEST(ConfigDialog, MissingObjectsFolderIsWarnedAboutAndSaved) {
  ConfigSetup s;
  TConfigF dlg;
  dlg.open();
  std::string missing = (s.prog / "NoSuchJobs").string();
  SetText(&dlg, "ObjectsDirEdit", missing);
  // A missing objects folder gives only a warning; OK still succeeds and saves the path.
  EXPECT_TRUE(dlg.OKButtonClick());
  ASSERT_EQ(s.msg.ui.shown.size(), 1u);
  EXPECT_EQ(s.msg.ui.shown[0].text, "There is no such object directory!");
  EXPECT_EQ(s.msg.ui.shown[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(s.Saved("ObjectsDir"), missing);
}

TEST(ConfigDialog, FolderButtonPutsTheChosenFolderIntoTheEdit) {
  ConfigSetup s;
  ScopedFileDialogs dialogs;
  // Answers are used in order: a folder first, then nullopt for a cancelled dialog.
  dialogs.dialogs.answers = {std::string("/data/jobs"), std::nullopt};
  TConfigF dlg;
  dlg.open();
  Click(&dlg, "BrowseButton");
  EXPECT_EQ(TextOf(&dlg, "ObjectsDirEdit"), "/data/jobs");
  EXPECT_EQ(dialogs.dialogs.requests[0].kind, "folder");
  EXPECT_EQ(dialogs.dialogs.requests[0].title, "Select objects directory");
  Click(&dlg, "BrowseButton");  // cancelled
  EXPECT_EQ(TextOf(&dlg, "ObjectsDirEdit"), "/data/jobs");
  dlg.reject();
}

TEST(ConfigDialog, AdvanceModeAsksBeforeItIsSwitchedOn) {
  ConfigSetup s;
  TConfigF dlg;
  dlg.open();
  auto* box = Child<QCheckBox>(&dlg, "AdvanceModeCheck");
  // Answering No to the question unchecks the box again.
  s.msg.ui.answers = {mrNo};
  box->click();
  EXPECT_FALSE(box->isChecked());
  ASSERT_EQ(s.msg.ui.shown.size(), 1u);
  EXPECT_EQ(s.msg.ui.shown[0].buttons, mbYesNoCancel);
  EXPECT_EQ(s.msg.ui.shown[0].text,
            "If you check Advance Mode some potentially DANGEROUS options will be available.\r"
            "You should not check it if You are not convinced that it is absolutely necessary.\r"
            "Turn Advance Mode on?");
  s.msg.ui.answers = {mrYes};
  box->click();
  EXPECT_TRUE(box->isChecked());
  // Only switching it on asks, so two messages in total.
  box->click();  // unchecking asks nothing
  EXPECT_EQ(s.msg.ui.shown.size(), 2u);
  dlg.reject();

  Konf.AdvanceMode = true;
  s.msg.ui.Clear();
  dlg.open();
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(s.msg.ui.shown.empty()) << "filling the dialog asks nothing";
  EXPECT_TRUE(dlg.OKButtonClick());
  // Even with Advance Mode on, OK writes no AdvanceMode key.
  EXPECT_FALSE(TIniFile(TKonf::FileName()).ValueExists("General", "AdvanceMode"));
}

TEST(YourNameDialog, OkStoresAndSavesEvenAnEmptyName) {
  ConfigSetup s;
  Konf.CalcsBy = "Old";
  TYourNameF dlg;
  dlg.open();
  EXPECT_EQ(TextOf(&dlg, "NameEdit"), "Old");
  SetText(&dlg, "NameEdit", "");
  Click(&dlg, "OKButton");
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Konf.CalcsBy, "");
  EXPECT_EQ(s.Saved("CalcsBy"), "");
  // OK does not ask the main window to close, even with an empty name.
  EXPECT_EQ(s.main.closeMainRequests, 0);
}

// A line break pasted into the operator name is the blank the edit shows, in
// the settings and in the log header, which it never splits.
TEST(YourNameDialog, APastedLineBreakIsStoredAsTheBlankTheEditShows) {
  ConfigSetup s;
  TYourNameF name;
  TConfigF config;
  struct Case {
    QDialog* dialog;
    const char* edit;
    const char* typed;
    const char* stored;
    const char* saved;  // the settings file trims the value
  };
  // Each line break becomes a blank: "\r\n" gives two, and a trailing "\r" gives a trailing blank
  // that Konf keeps and the settings file trims.
  for (const Case& c : {Case{&name, "NameEdit", "Ewa\r\n#ID: x", "Ewa  #ID: x", "Ewa  #ID: x"},
                        Case{&config, "CalcsByEdit", "Jan\nKowalski\r", "Jan Kowalski ", "Jan Kowalski"}}) {
    c.dialog->open();
    SetText(c.dialog, c.edit, c.typed);
    Click(c.dialog, "OKButton");
    EXPECT_FALSE(c.dialog->isVisible()) << c.edit;
    EXPECT_EQ(Konf.CalcsBy, c.stored);
    EXPECT_EQ(s.Saved("CalcsBy"), c.saved);
  }

  TPlikPTS doc;
  doc.WriteCalcLogHeader();
  // The log header stays one line and keeps that trailing blank.
  EXPECT_NE(std::find(doc.Log.begin(), doc.Log.end(), "Calcs by : Jan Kowalski "), doc.Log.end());
}

TEST(YourNameDialog, CancelEndsTheProgramThroughTheMainWindow) {
  ConfigSetup s;
  TYourNameF dlg;
  dlg.open();
  SetText(&dlg, "NameEdit", "Typed");
  Click(&dlg, "CancelButton");
  EXPECT_FALSE(dlg.isVisible());
  // Cancel asks the main window once to close and stores nothing, not even the typed name.
  EXPECT_EQ(s.main.closeMainRequests, 1);
  EXPECT_EQ(Konf.CalcsBy, "");
  EXPECT_FALSE(std::filesystem::exists(TKonf::FileName())) << "nothing saved";
}
