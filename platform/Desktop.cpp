/*
 * Holds the one IDesktop that Desktop() returns, which starts as, and falls back to, an
 * implementation whose every open call returns false. StartDesktopOpener is separate: it runs the
 * xdg-open found in PATH as a child process on the target. It reports only whether the process
 * started, and later passes a non-zero exit status to OnFailure.
 */
#include "Desktop.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Process.h"

namespace {
class NoDesktop : public IDesktop {
 public:
  bool OpenFolder(const std::string&) override { return false; }
  bool OpenFile(const std::string&) override { return false; }
  bool OpenUrl(const std::string&) override { return false; }
};
NoDesktop noDesktop;
IDesktop* current = &noDesktop;
}  // namespace

// A null pointer installs the fallback again, so Desktop() never dereferences null.
void SetDesktop(IDesktop* desktop) { current = desktop ? desktop : &noDesktop; }
IDesktop& Desktop() { return *current; }

namespace {
std::filesystem::path FindOnSearchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty() || dir.front() != '/') continue;  // only absolute folders: never the current one
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}
}  // namespace

bool StartDesktopOpener(const std::string& target, std::function<void(int status)> OnFailure) {
  const std::filesystem::path opener = FindOnSearchPath("xdg-open");
  if (opener.empty()) return false;
  ProcessRequest r;
  r.program = opener;
  r.args = {target};
  // Exit status 0 means the opener succeeded, so OnFailure runs only for a non-zero status; an
  // empty function is skipped.
  r.onExit = [OnFailure = std::move(OnFailure)](int status) {
    if (status != 0 && OnFailure) OnFailure(status);
  };
  std::string error;
  return StartProcess(r, error);
}
