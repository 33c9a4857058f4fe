#pragma once
// What the dialogs of the shell need of the main window. The main window
// installs its implementation at start-up; tests install their own. Until
// then a default stands in that has no actions and no point windows.
#include <vector>

class QAction;

class IMainWindowHost {
 public:
  virtual ~IMainWindowHost() = default;
  // Every command of the main window, in action-list order. The action's
  // objectName is its name (the key in Shortcuts.ini), its text its caption.
  virtual std::vector<QAction*> Actions() = 0;
  // Closes every point window, from the one furthest back to the active one;
  // each may ask to save and may stay open. True when none remains open.
  virtual bool CloseAllPointWindows() = 0;
  // Hides the modeless tool windows (every form but the main window and the
  // job manager).
  virtual void HideToolWindows() = 0;
  // Every open point window takes the font sizes of Konf.
  virtual void ApplyFontSizes() = 0;
  // Ends the program through the normal close of the main window, so that
  // each modified point window still asks to save.
  virtual void RequestClose() = 0;
};

// nullptr restores the default.
void SetMainWindowHost(IMainWindowHost* host);
IMainWindowHost& MainWindowHost();
