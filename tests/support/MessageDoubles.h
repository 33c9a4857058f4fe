#pragma once
// Messages and questions in tests: every text is recorded and questions are
// answered from a queue.
#include <deque>
#include <string>
#include <vector>

#include "Dialogs.h"

// Test double: records every text and answers questions from a queue.
class ScriptedMessageUI : public IMessageUI {
 public:
  struct Shown {
    std::string text;
    bool question = false;
    TMsgDlgType type = TMsgDlgType::mtInformation;
    TMsgDlgButtons buttons = mbOK;
  };
  std::vector<Shown> shown;
  std::deque<int> answers;  // consumed by MessageDlg; empty queue -> CautiousAnswer

  void ShowMessage(const std::string& text) override;
  int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;

  std::vector<std::string> Texts() const;
  bool Saw(const std::string& text) const;  // exact text shown at least once
  void Clear() { shown.clear(); answers.clear(); }
};

// Installs a ScriptedMessageUI for the lifetime of this object (tests).
class ScopedMessageUI {
 public:
  ScopedMessageUI() { SetMessageUI(&ui); }
  ~ScopedMessageUI() { SetMessageUI(nullptr); }
  ScriptedMessageUI ui;
};
