#pragma once
// "Change code": a new code for the selected points, or for every point with
// a given code, of the current point window.
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class TPktGrid;

class TChangeCodeF : public QDialog {
  Q_OBJECT
 public:
  explicit TChangeCodeF(QWidget* owner = nullptr);
  ~TChangeCodeF() override;

  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QLineEdit* LabeledEdit1;  // new code for selected points
  QLineEdit* LabeledEdit2;  // old code
  QLineEdit* LabeledEdit3;  // new code
  QPushButton* BitBtn2;     // Change code
  QLabel* Label1;
  TPktGrid* PktGrid1;

  void FormShow();
  void RadioButton1Click();
  void RadioButton2Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetMode(bool selected);
};

extern TChangeCodeF* ChangeCodeF;
