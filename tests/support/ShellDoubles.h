#pragma once
// File dialogs and the colour dialog in tests: requests are recorded and
// answered from queues.
#include <QColor>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "FileDialogs.h"
#include "StdDialogs.h"

// The next queued answer; an empty queue answers as a cancelled dialog.
template <class T>
std::optional<T> NextAnswer(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  auto a = answers.front();
  answers.pop_front();
  return a;
}

// Records every request and answers from a queue (an empty queue cancels).
class ScriptedFileDialogs : public IFileDialogs {
 public:
  std::vector<TFileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;  // empty queue: cancelled
  std::deque<std::vector<std::string>> manyAnswers;  // dialogs of several files; empty queue: cancelled
  int filterIndex = 0;                              // the filter "chosen" with every answer
  std::optional<std::string> Run(const TFileDialogRequest& request) override {
    requests.push_back(request);
    return NextAnswer(answers);
  }
  std::vector<std::string> RunMany(const TFileDialogRequest& request) override {
    requests.push_back(request);
    if (manyAnswers.empty()) return {};
    auto a = manyAnswers.front();
    manyAnswers.pop_front();
    return a;
  }
  int LastFilterIndex() const override { return filterIndex; }
};

class ScopedFileDialogs {
 public:
  ScopedFileDialogs() { SetFileDialogs(&dialogs); }
  ~ScopedFileDialogs() { SetFileDialogs(nullptr); }
  ScriptedFileDialogs dialogs;
};

// Records the colours offered, answers from a queue (an empty
// queue answers as a cancelled dialog).
class ScriptedColorDialog : public IColorDialog {
 public:
  std::vector<QColor> offered;
  std::deque<std::optional<QColor>> answers;
  std::optional<QColor> PickColor(QWidget*, const QColor& initial) override {
    offered.push_back(initial);
    return NextAnswer(answers);
  }
};

class ScopedColorDialog {
 public:
  ScopedColorDialog() { SetColorDialog(&dialog); }
  ~ScopedColorDialog() { SetColorDialog(nullptr); }
  ScriptedColorDialog dialog;
};
