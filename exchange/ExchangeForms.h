#pragma once
// Building blocks of the exchange dialogs: the tool-window base, file rows
// with their "..." button, and the record-range fields.
#include <QDialog>
#include <QString>
#include <filesystem>
#include <string>

#include "QtText.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TMainForm;
class TPointsF;

// Without leading and trailing blanks and other characters below the blank.
std::string Trimmed(const std::string& s);

// A modeless dialog that stays on top of the main window.
class TExchangeToolForm : public QDialog {
  Q_OBJECT
 public:
  TExchangeToolForm(TMainForm& main, const char* objectName, const char* caption);
  // Makes the dialog visible and focused.
  void ShowTool();

 protected:
  QLineEdit* AddEdit(QGridLayout* grid, int row, const char* label, const char* name);
  QPushButton* AddButton(QGridLayout* grid, int row, int col, const char* caption, const char* name);
  QCheckBox* AddCheck(QGridLayout* grid, int row, const char* caption, const char* name, bool checked);
  TMainForm& main_;
};

// "Convert whole file" with the "From record:" and "To record:" fields,
// visible while the box is not ticked.
class TRecordRange {
 public:
  TRecordRange(TExchangeToolForm* form, const char* caption);
  QGridLayout* Layout;  // for the owner's layout
  // Both fields as integers; false after the field's message.
  bool Read(int& from, int& to) const;
  QCheckBox* Whole;
  QLineEdit* From;
  QLineEdit* To;

 private:
  QLabel* fromLabel_;
  QLabel* toLabel_;
};

// The current survey folder's sub-folder, found without letter case.
std::filesystem::path SurveySubFolder(const char* name);
// The point window a tool opened for its result: new, active, captioned.
TPointsF* NewCaptionedWindow(TMainForm& main, const std::string& caption);
// Closes a point window without its save question.
void DiscardWindow(TPointsF* w);
