#pragma once
// What the measuring and construction dialogs share: a tool window placed
// beside the point windows, point-finder panels, labelled edits and the
// current point window of the moment.
#include <functional>
#include <string>

#include "ToolDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFindPointDK;
class TPointsF;

class TMeasureDialog : public TToolDialog {
 public:
  using TToolDialog::TToolDialog;

  virtual void FormShow() {}
  virtual void FormActivate() {}

 protected:
  // A point-finder panel at (Left, Top); OnExit runs when the focus leaves it.
  TFindPointDK* AddFinder(QWidget* Parent, int Left, int Top, std::function<void()> OnExit);
  QLabel* AddLabel(QWidget* Parent, const char* Name, const char* Text, int Left, int Top);
  // An edit with its label above it.
  QLineEdit* AddEdit(QWidget* Parent, const char* Name, const char* Label, int Left, int Top, int Width = 110);
  QPushButton* AddButton(QWidget* Parent, const char* Name, const char* Caption, int Left, int Top, int Width = 110);
  // The edit's text upper-cased, written back when it differs.
  static std::string UpperCased(QLineEdit* Edit);
  static void SetText(QLabel* Label, const std::string& Text);

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
};
