/*
 * Holds one process-wide pointer to the main-window host; a null argument falls back to the
 * do-nothing default, so MainWindowHost() always returns a usable reference.
 */
#include "MainWindowHost.h"

namespace {

class NoMainWindow : public IMainWindowHost {
 public:
  std::vector<QAction*> Actions() override { return {}; }
  bool CloseAllPointWindows() override { return true; }
  void HideToolWindows() override {}
  void ApplyFontSizes() override {}
  void RequestClose() override {}
};

NoMainWindow none;
IMainWindowHost* current = &none;

}  // namespace

void SetMainWindowHost(IMainWindowHost* host) { current = host ? host : &none; }
IMainWindowHost& MainWindowHost() { return *current; }
