#pragma once
// The plane fit tool window: a point list fitted as a plane, used to level
// the point file or stored as a plane record with centre and direction
// points.
#include "FitDialogBase.h"
#include "PlaneFitCalc.h"

class QRadioButton;

class TPlaneFitF : public TFitDialogBase {
  Q_OBJECT
 public:
  explicit TPlaneFitF(QWidget* owner = nullptr);

  TPlaneFitCalc Calc;

  void BitBtn1Click();  // add selected points
  void BitBtn4Click();  // turn ON/OFF
  void BitBtn5Click();  // remove
  void BitBtn2Click();  // clear list
  void BitBtn6Click();  // add points with code
  void BitBtn3Click();  // "&Fit plane and rotate"
  void BitBtn7Click();  // "Fit plane and remember"
  void ClearList();
  bool AddPointsWithCode();
  void FitPlane();
  void ShowResiduals();

  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4, *LabeledEdit5;
  QPushButton *BitBtn3, *BitBtn7;
  QLabel* Label2;
  QRadioButton *RadioButton1, *RadioButton2;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void AfterStore(TPointsF& w, std::initializer_list<QLineEdit*> cleared);
  TFitListView list_;
};

extern TPlaneFitF* PlaneFitF;
