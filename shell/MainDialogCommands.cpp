// The main window's modal dialogs and the services those dialogs need of it.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "MAIN.h"
#include "MainWindowHost.h"
#include "StdDialogs.h"
#include "UConfigF.h"
#include "UJobMngF.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"
#include "UShortcutsF.h"
#include "UStartF.h"
#include "USubJobConfF.h"
#include "UYourNameF.h"

namespace {

// Adapts the main form to IMainWindowHost; it keeps only a reference, so the form must outlive it,
// which holds while the form owns it through host_.
class Host : public IMainWindowHost {
 public:
  explicit Host(TMainForm& form) : form_(form) {}
  std::vector<QAction*> Actions() override { return form_.Actions(); }
  bool CloseAllPointWindows() override {
    // From the window furthest back to the active one; each may refuse.
    for (QMdiSubWindow* sub : form_.MdiArea()->subWindowList(QMdiArea::StackingOrder)) sub->close();
    // Success is judged after the closes, not from their return values: a window that refused to
    // close leaves PointWindows() non-empty and the result false.
    return form_.PointWindows().empty();
  }
  void HideToolWindows() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &form_ && w != JobMngF && w->isVisible()) w->hide();
  }
  void ApplyFontSizes() override {
    for (TPointsF* w : form_.PointWindows()) w->ApplyFonts();
  }
  void RequestClose() override { form_.close(); }

 private:
  TMainForm& form_;
};

}  // namespace

void TMainForm::BuildDialogCommands() {
  // The host is installed before any command can run; SetMainWindowHost keeps the raw pointer, so
  // host_ must stay alive while it is installed.
  host_ = std::make_unique<Host>(*this);
  SetMainWindowHost(host_.get());
  Handle("HelpAbout1", [] {
    // Each dialog command checks its global form pointer first; while that pointer is null the
    // command does nothing.
    if (AboutBox) ShowModal(*AboutBox);
  });
  Handle("AConf", [] {
    if (ConfigF) ShowModal(*ConfigF);
  });
  Handle("AShortcuts", [] {
    if (ShortcutsF) ShowModal(*ShortcutsF);
  });
  Handle("AYourNameF", [] {
    if (YourNameF) ShowModal(*YourNameF);
  });
  Handle("AJobMngF", [this] {
    if (!JobMngF) return;
    ShowModal(*JobMngF);
    SetTitleAfterJobManager();
  });
  Handle("ASubJobConfF", [this] {
    if (!SubJobConfF) return;
    // The dialog works on the current client path and a copy of the current sub-job, which are
    // filled in before it opens.
    SubJobConfF->ClientPath = MngOb.CurrentClient.Path;
    SubJobConfF->SubJob = MngOb.CurrentSubJob;
    ShowModal(*SubJobConfF);
    // Unless SaveResult is 1, the job list is reread and the sub-job is selected again by the
    // folder name the dialog left in SubJob, and the title shows that folder.
    if (SubJobConfF->SaveResult != 1) {
      MngOb.ReadJobs();
      MngOb.SelectSubJob(MngOb.CurrentClient.FolderName, SubJobConfF->SubJob.FolderName);
      setWindowTitle(QString::fromStdString(VersionTitle() + " [" + MngOb.CurrentSubJob.FolderName + "]"));
    }
  });
  // Kept for its key in the shortcut file; it follows its rule and does nothing.
  Handle("AJobConfF", [] {});
  // These go through Execute, so they run the same handler as the actions of the same name.
  RunYourNameDialog = [this] { Execute("AYourNameF"); };
  RunJobManager = [this] { Execute("AJobMngF"); };
}
