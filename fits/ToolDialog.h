#pragma once
// What every fit, intersection and measurement window is: created once with
// the main window, shown without waiting, and working on the point window
// that is current at the moment of each action.
#include <QDialog>
#include <map>
#include <string>

class TMainForm;
class TPointsF;

class TToolDialog : public QDialog {
 public:
  // A tool window that stays on top, or with Tool false an ordinary window.
  TToolDialog(QWidget* owner, const char* caption, bool Tool = true);

  // The point window current now; nullptr when there is none.
  static TPointsF* CurrentWindow();
  // Visible, in front and with the focus, without waiting.
  void ShowTool();
};

// Gives each command of the main window's table whose dialog class is listed
// the handler that shows that dialog. The dialogs belong to this main window;
// their globals may be taken over by a later one (tests make several).
void HandleShowCommands(TMainForm& main, const std::map<std::string, TToolDialog*>& Dialogs);
