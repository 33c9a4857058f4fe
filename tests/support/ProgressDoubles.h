#pragma once
// Progress in tests: every call recorded in its order.
#include <string>
#include <vector>

#include "Progress.h"

class RecordingProgressUI : public IProgressUI {
 public:
  struct Operation {
    std::string text;
    std::vector<int> steps;
    bool ended = false;
  };
  std::vector<Operation> operations;
  void Begin(const std::string& text) override { operations.push_back({text, {}, false}); }
  void Step(int percent) override { operations.back().steps.push_back(percent); }
  void End() override { operations.back().ended = true; }
};

// Installs a RecordingProgressUI for the lifetime of this object.
class ScopedProgressUI {
 public:
  ScopedProgressUI() { SetProgressUI(&ui); }
  ~ScopedProgressUI() { SetProgressUI(nullptr); }
  ScopedProgressUI(const ScopedProgressUI&) = delete;
  ScopedProgressUI& operator=(const ScopedProgressUI&) = delete;
  RecordingProgressUI ui;
};
