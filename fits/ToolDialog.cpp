/*
 * Base of every tool window, created with a title and either floating-tool or ordinary window
 * flags. It finds the active point window through the main form and brings itself forward on
 * request. HandleShowCommands connects the main window's command table to these show requests.
 */
#include "ToolDialog.h"

#include "CommandTable.h"
#include "MAIN.h"

TToolDialog::TToolDialog(QWidget* owner, const char* caption, bool Tool) : QDialog(owner) {
  setWindowTitle(QString::fromUtf8(caption));
  // A tool window floats above the application and has no minimise or maximise buttons. An
  // ordinary window has both.
  if (Tool)
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  else
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
}

// Returns nullptr when there is no main form as well as when no child is active.
TPointsF* TToolDialog::CurrentWindow() { return MainForm ? MainForm->FindActiveChild() : nullptr; }

void TToolDialog::ShowTool() {
  show();
  raise();
  // Show, raise and activate together bring back a window that is hidden or lying behind others.
  activateWindow();
}

void HandleShowCommands(TMainForm& main, const std::map<std::string, TToolDialog*>& Dialogs) {
  for (const TCommandDef& def : CommandTable()) {
    const auto it = Dialogs.find(def.DialogClass);
    if (it == Dialogs.end()) continue;
    TToolDialog* d = it->second;
    // The handler captures the dialog pointer, so it assumes the dialog lives as long as the main
    // window's handlers do.
    main.Handle(def.Name, [d] { d->ShowTool(); });
  }
}
