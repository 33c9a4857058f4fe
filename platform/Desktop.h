#pragma once
// Opening folders, files and web addresses with the desktop's own programs.
// The shell installs the Qt implementation; tests install their own.
#include <functional>
#include <string>

class IDesktop {
 public:
  virtual ~IDesktop() = default;
  virtual bool OpenFolder(const std::string& path) = 0;
  virtual bool OpenFile(const std::string& path) = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
};

// nullptr restores the default, which opens nothing and reports failure.
void SetDesktop(IDesktop* desktop);
IDesktop& Desktop();

// Opens a folder, file or address with the desktop's opener ("xdg-open" on
// the search path). False when no opener is there or it cannot be started.
// The opener may fail after it has started (no program for the file, a
// program that cannot open it): OnFailure then runs, on another thread, with
// the opener's exit status.
bool StartDesktopOpener(const std::string& target, std::function<void(int status)> OnFailure);
