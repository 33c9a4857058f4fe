#pragma once
// The line fit tool window: a point list fitted as a straight line in
// space, each entry's offset from it, the two end points stored as "LF".
#include "FitDialogBase.h"
#include "LineFitCalc.h"

class TLineFitF : public TFitDialogBase {
  Q_OBJECT
 public:
  explicit TLineFitF(QWidget* owner = nullptr);

  TLineFitCalc Calc;

  void BitBtn1Click();  // add selected points
  void BitBtn2Click();  // turn ON/OFF
  void BitBtn4Click();  // clear list
  void BitBtn5Click();  // add points with code
  void BitBtn6Click();  // "&Fit": store and report
  void ClearList();
  bool AddPointsWithCode();
  void Fit();
  void ShowResiduals();

  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit4;
  QPushButton* BitBtn6;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  TFitListView list_;
};

extern TLineFitF* LineFitF;
