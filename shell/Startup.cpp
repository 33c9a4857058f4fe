#include "Startup.h"

#include <QApplication>
#include <clocale>
#include <fstream>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "UNTrans.h"
#include "UStartF.h"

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

int RunMeridex(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the user's locale; number text of this program never does.
  std::setlocale(LC_NUMERIC, "C");
  InitCoreGlobals();
  InitNTransGlobals();
  if (!RunAccessTest()) return 1;
  QApplication::setApplicationName("MERIDEX");

  auto* main = new TMainForm;
  AboutBox = new TAboutBox(main);
  StartF = new TStartF(main);
  StartF->exec();

  main->FormShow();
  main->showMaximized();
  const int rc = QApplication::exec();
  delete main;
  return rc;
}
