#include "Startup.h"

#include <QApplication>
#include <clocale>
#include <fstream>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "NumericInit.h"
#include "UNTrans.h"
#include "QtMessageUI.h"
#include "UClientConfF.h"
#include "UConfigF.h"
#include "UJobMngF.h"
#include "UKonfDXFDeflectionsF.h"
#include "UShortcutsF.h"
#include "UStartF.h"
#include "USubJobConfF.h"
#include "UYourNameF.h"

bool RunAccessTest() {
  const fs::path probe = ProgramFolder() / "~AccessTest";
  std::ofstream out(probe, std::ios::trunc);
  out.close();
  if (out.fail() || !FileExists(probe)) {
    ShowMessage("It seems that MERIDEX doesn't has right for full access to " + ProgramFolder().string() +
                " folder." + "\r" + "Ask your IT administrator to change privileges of the software.");
    return false;
  }
  return true;
}

void CreateProgramWindows(QWidget* main) {
  AboutBox = new TAboutBox(main);
  ConfigF = new TConfigF(main);
  SubJobConfF = new TSubJobConfF(main);
  JobMngF = new TJobMngF(main);
  ShortcutsF = new TShortcutsF(main);
  YourNameF = new TYourNameF(main);
  StartF = new TStartF(main);
  ClientConfF = new TClientConfF(main);
  KonfDXFDeflectionsF = new TKonfDXFDeflectionsF(main);
}

int RunMeridex(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the user's locale; number text of this program never does.
  std::setlocale(LC_NUMERIC, "C");
  // Messages go to message boxes from here on, the access test's included.
  InstallQtServices();
  InitCoreGlobals();
  InitNumericGlobals();
  InitNTransGlobals();
  if (!RunAccessTest()) return 1;
  QApplication::setApplicationName("MERIDEX");


  // The windows of the program, once each, the main window first.
  auto* main = new TMainForm;
  CreateProgramWindows(main);
  StartF->exec();

  main->FormShow();
  main->showMaximized();
  const int rc = QApplication::exec();
  delete main;
  return rc;
}
