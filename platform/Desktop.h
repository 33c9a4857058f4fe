#pragma once
// Opening folders, files and web addresses with the desktop's own programs.
// The shell installs the Qt implementation; tests install their own.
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
