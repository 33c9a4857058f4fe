#pragma once
// What many tests share: temporary folders, a temporary program folder,
// small file helpers, and the recording stand-ins for messages and the desktop.
#include <filesystem>
#include <string>

#include "DesktopDoubles.h"
#include "FileFaults.h"
#include "MessageDoubles.h"

// A fresh temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A temporary program folder installed as ProgramFolder() for the test's
// lifetime, with an empty CONFIGURATION folder.
class TempProgramFolder : public TempDir {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
};

void WriteText(const std::filesystem::path& p, const std::string& text);
std::string ReadText(const std::filesystem::path& p);
