#include "Startup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "MeridexApplication.h"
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
  const bool written = !out.fail() && FileExists(probe);
  // The probe is only a question to the file system: it leaves nothing behind.
  std::error_code ec;
  if (written) fs::remove(probe, ec);
  if (!written) {
    ShowMessage("It seems that MERIDEX doesn't has right for full access to " + ProgramFolder().string() +
                " folder." + "\r" + "Ask your IT administrator to change privileges of the software.");
    return false;
  }
  return true;
}

void ProvideRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return;
  // Qt wants a private folder for its runtime files; without the desktop's
  // one it makes its own under the temporary folder (mode 0700), and stays quiet.
  const fs::path dir = fs::temp_directory_path() / ("runtime-meridex-" + std::to_string(::getuid()));
  std::error_code ec;
  fs::create_directory(dir, ec);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return;
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

void UseIconTheme() {
  // Tool-bar pictures come from the desktop's icon theme; where a desktop
  // names none, or lacks a picture, the widespread default theme stands in.
  QIcon::setFallbackThemeName("Adwaita");
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName("Adwaita");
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
  ProvideRuntimeFolder();
  TMeridexApplication app(argc, argv);
  // Qt takes the user's locale; number text of this program never does.
  std::setlocale(LC_NUMERIC, "C");
  // Messages go to message boxes from here on, the access test's included.
  InstallQtServices();
  InitCoreGlobals();
  InitNumericGlobals();
  InitNTransGlobals();
  if (!RunAccessTest()) return 1;
  QApplication::setApplicationName("MERIDEX");
  UseIconTheme();

  // The windows of the program, once each, the main window first.
  auto* main = new TMainForm;
  CreateProgramWindows(main);
  StartF->exec();

  main->FormShow();
  // Where no window manager carries out "maximised" (a bare X server), the
  // window still covers the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
  main->showMaximized();
  const int rc = QApplication::exec();
  delete main;
  return rc;
}
