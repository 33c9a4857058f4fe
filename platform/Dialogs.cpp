/*
 * Routes ShowMessage and MessageDlg to the installed IMessageUI. The fallback prints the text to
 * stderr and answers questions with CautiousAnswer.
 */
#include "Dialogs.h"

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

// The order Cancel, No, Abort decides: mbYesNoCancel gives mrCancel, mbYesNo gives mrNo, and a set
// with none of them, such as mbYes alone, gives mrOk.
int CautiousAnswer(TMsgDlgButtons buttons) {
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbAbort) return mrAbort;
  return mrOk;
}
