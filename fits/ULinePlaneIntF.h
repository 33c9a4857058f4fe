#pragma once
// The "Line and plane intersection" tool window: a plane list and a line
// list, both fitted after every change, their point of intersection with
// propagated standard deviations, stored as a new point with its report.
#include "FitDialogBase.h"
#include "ULinePlaneIntersect.h"

class QLabel;
class QRadioButton;

class TLinePlaneIntF : public TFitDialogBase {
  Q_OBJECT
 public:
  explicit TLinePlaneIntF(QWidget* owner = nullptr);
  ~TLinePlaneIntF() override;

  TLinePlaneIntersection Calc;
  QLineEdit* LabeledEdit1;  // plane code
  QLineEdit* LabeledEdit3;  // line code
  QLineEdit* LabeledEdit2;  // a-priori accuracy
  QLineEdit* LabeledEdit4;  // number to store
  QLineEdit* LabeledEdit5;  // code to store
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QPushButton* BitBtn1;

  void FormShow();
  // Every activation recomputes; it shows no message box, which would
  // activate the window again.
  void FormActivate();
  // Quiet: warnings of the fits are not shown.
  void Compute(bool Quiet = false);
  void ShowIntersection();
  void FillGrids();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  long double AccuracyFactor() const;
  void Refit();
  void ClearPlaneList();
  void ClearLineList();
  void AddPlaneWithCode(bool AlsoEmpty);
  void AddLineWithCode();
  TFitListView plane_, line_;
  QLabel* Labels_[3];  // Label11 .. Label13
};

extern TLinePlaneIntF* LinePlaneIntF;
