#include "Dialogs.h"

#include <algorithm>
#include <cstdio>

namespace {

class StderrMessageUI : public IMessageUI {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  int MessageDlg(const std::string& text, TMsgDlgType, TMsgDlgButtons buttons) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return CautiousAnswer(buttons);
  }
};

StderrMessageUI defaultUI;
IMessageUI* current = &defaultUI;

}  // namespace

void SetMessageUI(IMessageUI* ui) { current = ui ? ui : &defaultUI; }
IMessageUI& MessageUI() { return *current; }

void ShowMessage(const std::string& text) { current->ShowMessage(text); }
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  return current->MessageDlg(text, type, buttons);
}

int CautiousAnswer(TMsgDlgButtons buttons) {
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbAbort) return mrAbort;
  return mrOk;
}

void ScriptedMessageUI::ShowMessage(const std::string& text) {
  shown.push_back({text, false, TMsgDlgType::mtInformation, mbOK});
}

int ScriptedMessageUI::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  shown.push_back({text, true, type, buttons});
  if (answers.empty()) return CautiousAnswer(buttons);
  int a = answers.front();
  answers.pop_front();
  return a;
}

std::vector<std::string> ScriptedMessageUI::Texts() const {
  std::vector<std::string> t;
  for (const auto& s : shown) t.push_back(s.text);
  return t;
}

bool ScriptedMessageUI::Saw(const std::string& text) const {
  return std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.text == text; });
}
