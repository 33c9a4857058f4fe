#include <QApplication>

#include "ExchangeModule.h"
#include "ExchangeTestUtil.h"
#include "ShellFixture.h"
#include "UACADScript.h"
#include "UObiekty.h"

// A main window with the exchange commands and a sub-job whose survey
// folder lies in the test's program folder.
class ExchangeTest : public ShellTest {
 protected:
  void SetUp() override {
    AddModule(RegisterExchangeModule);
    ShellTest::SetUp();
    subJob = prog / "JOBS" / "CL" / "SJ";
    std::filesystem::create_directories(subJob / "Survey");
    std::filesystem::create_directories(subJob / "SCRIPTS");
    SurveyDir = (subJob / "Survey").string();
  }
  void TearDown() override {
    ShellTest::TearDown();
    SurveyDir.clear();
  }
  std::filesystem::path subJob;
};

TEST_F(ExchangeTest, SaveScriptFileInScriptsFolder) {
  TPointsF* w = WindowWith({"1", "2"});
  main->ActivateChildWindow(w);
  const auto target = subJob / "SCRIPTS" / "pts.scr";
  files.dialogs.answers.push_back(target.string());
  ASSERT_TRUE(main->Execute("ASaveScriptFile"));
  ASSERT_EQ(files.dialogs.requests.size(), 1u);
  EXPECT_EQ(files.dialogs.requests[0].initialDir, (subJob / "SCRIPTS").string());
  EXPECT_EQ(files.dialogs.requests[0].defaultExt, "scr");
  EXPECT_EQ(ReadText(target), ACADScript.ScriptText(w->PlikPTS(), ScriptSettingsFromGlobals()));

  // Replacing asks first; No keeps the file.
  WriteText(target, "old");
  files.dialogs.answers.push_back(target.string());
  msgs.ui.answers.push_back(mrNo);
  main->Execute("ASaveScriptFile");
  EXPECT_TRUE(msgs.ui.Saw("File pts.scr already exists.\rOverwrite?"));
  EXPECT_EQ(ReadText(target), "old");
}

TEST_F(ExchangeTest, SaveScriptFileRefusesOtherFolders) {
  main->ActivateChildWindow(WindowWith({"1"}));
  files.dialogs.answers.push_back((subJob / "Survey" / "x.scr").string());
  main->Execute("ASaveScriptFile");
  EXPECT_TRUE(msgs.ui.Saw("You can save SCR file only in SCRIPTS directory."));
  EXPECT_FALSE(std::filesystem::exists(subJob / "Survey" / "x.scr"));
}

TEST_F(ExchangeTest, SaveWritesScriptOnRequestAndReportsFailure) {
  TPointsF* w = WindowWith({"1"});
  main->ActivateChildWindow(w);
  files.dialogs.answers.push_back((subJob / "Survey" / "job.MRDX").string());
  msgs.ui.answers.push_back(mrYes);  // also a script
  main->Execute("AFileSaveXMLAs");
  EXPECT_TRUE(msgs.ui.Saw("Save also script file?"));
  EXPECT_TRUE(std::filesystem::exists(subJob / "SCRIPTS" / "job.scr"));

  std::filesystem::remove_all(subJob / "SCRIPTS");
  w->PlikPTS().Modified = true;
  msgs.ui.answers.push_back(mrYes);
  main->Execute("AFileSave1");
  EXPECT_TRUE(msgs.ui.Saw("ERROR saving a file " + (subJob / "SCRIPTS" / "job.scr").string()));
}
