/*
 * Routes progress reports to the installed IProgressUI, a silent one by default. TProgress binds
 * to the UI that is current when it is made, so a later SetProgressUI cannot split its Begin from
 * its End.
 */
#include "Progress.h"

#include <algorithm>

namespace {

class SilentProgressUI : public IProgressUI {
 public:
  void Begin(const std::string&) override {}
  void Step(int) override {}
  void End() override {}
};

SilentProgressUI defaultUI;
IProgressUI* current = &defaultUI;

}  // namespace

void SetProgressUI(IProgressUI* ui) { current = ui ? ui : &defaultUI; }
IProgressUI& ProgressUI() { return *current; }

TProgress::TProgress(const std::string& text, uint64_t total) : ui_(*current), total_(total) {
  ui_.Begin(text);
  ui_.Step(0);
}

TProgress::~TProgress() { ui_.End(); }

void TProgress::Advance(uint64_t done) {
  // With total 400, done 3 gives 0 and sends no step, and done 4 gives 1. A zero total reads as
  // 100.
  const int percent =
      total_ == 0 ? 100 : static_cast<int>(100.0 * static_cast<double>(std::min(done, total_)) / static_cast<double>(total_));
  if (percent <= percent_) return;
  percent_ = percent;
  ui_.Step(percent);
}
