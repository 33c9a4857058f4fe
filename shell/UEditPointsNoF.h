#pragma once
// "Renumber points": new numbers for the selected points from a first number
// and an increment, or renaming by a dictionary file; numbers that would
// become duplicates are listed first and the user is asked.
#include <string>
#include <vector>

#include "UOgolneDlaForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TEditPointsNoF : public TToolForm {
  Q_OBJECT
 public:
  explicit TEditPointsNoF(QWidget* owner = nullptr);
  ~TEditPointsNoF() override;

  QRadioButton* RadioButton1;  // New numbers
  QLineEdit* LabeledEdit1;     // First new number
  QLineEdit* LabeledEdit2;     // Increment
  QRadioButton* RadioButton2;  // According to dictionary
  QLineEdit* LabeledEdit3;     // Dictionary file
  QPushButton* Button1;        // browse
  QPushButton* BitBtn1;        // Renumber

  void BitBtn1Click();
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// "List of duplicates (renumber points)": Yes (6) goes on, No (7) stops.
class TEditPointsNoDupF : public QDialog {
  Q_OBJECT
 public:
  explicit TEditPointsNoDupF(QWidget* owner = nullptr);
  ~TEditPointsNoDupF() override;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // No
  QPushButton* BitBtn2;  // Yes
  void SetLines(const std::vector<std::string>& lines);
};

extern TEditPointsNoF* EditPointsNoF;
extern TEditPointsNoDupF* EditPointsNoDupF;
