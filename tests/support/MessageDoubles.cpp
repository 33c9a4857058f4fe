/*
 * Each call appends its text to shown, so tests can check order and count. MessageDlg also takes
 * answers from the front of the queue; once the queue is empty, each further question returns
 * CautiousAnswer for its buttons.
 */
#include "MessageDoubles.h"

#include <algorithm>

void ScriptedMessageUI::ShowMessage(const std::string& text) {
  shown.push_back({text, false, TMsgDlgType::mtInformation, mbOK});
}

int ScriptedMessageUI::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  shown.push_back({text, true, type, buttons});
  // An empty queue is not an error: unscripted questions still return an answer.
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
