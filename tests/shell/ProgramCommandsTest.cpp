// The main window as the program builds it, with every module's dialogs:
// each command of the shell and of the fits is there to run.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <typeinfo>

#include "CommandTable.h"
#include "ExchangeModule.h"
#include "FitsModule.h"
#include "FlangesModule.h"
#include "MeasureDialogs.h"
#include "ShellFixture.h"
#include "StdDialogs.h"
#include "Startup.h"
#include "TransformModule.h"
#include "UObiekty.h"
#include "UOgolne.h"

namespace {

class ProgramCommands : public ShellTest {
 protected:
  void SetUp() override {
    // The modules main() adds, before any main window is made.
    AddModule(RegisterFitsModule);
    AddModule(RegisterMeasureDialogs);
    AddModule(RegisterFlangesModule);
    AddModule(RegisterExchangeModule);
    AddModule(RegisterTransformModule);
    ShellTest::SetUp();
    CreateProgramWindows(main.get());
  }
  void TearDown() override {
    SurveyDir.clear();
    MngOb.CurrentSubJob.FolderName.clear();
    Konf.ExtensionTS = false;
    ShellTest::TearDown();
  }
  // Every enabling rule met: a sub-job and survey folder are current, the
  // current window's document is modified, can be undone and holds a flange.
  TPointsF* MeetEveryRule() {
    MngOb.CurrentSubJob.FolderName = "S1";
    SurveyDir = prog.path().string();
    Konf.ExtensionTS = true;
    TPointsF* w = WindowWith({"1", "2", "3"});
    w->PlikPTS().AddFlange(TFlange{});
    w->PlikPTS().StartOperation("TEST");
    w->RefreshGrid();
    return w;
  }
};

}  // namespace

// With every rule met, every command of every module is enabled: each has
// its handler.
TEST_F(ProgramCommands, EveryCommandHasItsHandler) {
  MeetEveryRule();
  for (const TCommandDef& def : CommandTable()) EXPECT_TRUE(main->Action(def.Name)->isEnabled()) << def.Name;
}

namespace {
std::string TypeName(const QObject& o) {
  int status = 0;
  char* n = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
  std::string s = status == 0 ? n : typeid(o).name();
  std::free(n);
  return s;
}
// Commands that end the window or the program rather than open anything.
bool EndsSomething(const std::string& name) {
  return name == "FileExit1" || name == "ACloseActiveWindow" || name == "AFileClose1";
}
}  // namespace

// Each command with a dialog opens that dialog (modal or tool window), on a
// window with points and on an empty one with no current row, without a crash.
TEST_F(ProgramCommands, EachCommandOpensItsDialog) {
  std::vector<std::string> modal;
  SetModalRunner([&](QDialog& d) {
    modal.push_back(TypeName(d));
    return 0;
  });
  for (bool empty : {false, true}) {
    TPointsF* w = MeetEveryRule();
    if (empty) {
      w->PlikPTS().Points.clear();
      w->RefreshGrid();
    }
    for (const TCommandDef& def : CommandTable()) {
      if (EndsSomething(def.Name)) continue;
      main->ActivateChildWindow(w);
      modal.clear();
      files.dialogs.requests.clear();
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t != main.get()) t->hide();
      const bool ran = main->Execute(def.Name);
      if (!*def.DialogClass || !ran) continue;
      std::vector<std::string> opened = modal;
      // A command that starts by asking for its file.
      if (!files.dialogs.requests.empty()) opened.push_back(def.DialogClass);
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t != main.get() && t->isVisible()) opened.push_back(TypeName(*t));
      // The edit and delete commands ask nothing of an empty document.
      const bool nothingToEdit = empty && (std::string(def.Name) == "ADeletePoints" ||
                                           std::string(def.Name) == "AEditSinglePoint");
      if (nothingToEdit) continue;
      EXPECT_NE(std::find(opened.begin(), opened.end(), def.DialogClass), opened.end())
          << def.Name << (empty ? " (empty document)" : "") << " opened: " << ::testing::PrintToString(opened);
    }
  }
  SetModalRunner({});
}
