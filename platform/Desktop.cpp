#include "Desktop.h"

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

void SetDesktop(IDesktop* desktop) { current = desktop ? desktop : &noDesktop; }
IDesktop& Desktop() { return *current; }
