#pragma once
// The two-circle cylinder fit tool window: one cylinder through two rings.
#include "CylinderDialogBase.h"

class TCylinderFit2CirclesF : public TCylinderDialogBase {
  Q_OBJECT
 public:
  explicit TCylinderFit2CirclesF(QWidget* owner = nullptr);
  TCylinderFit2CirclesCalc Calc;
  void ClearList1();
  void ClearList2();
  bool AddPointsWithCode1();
  bool AddPointsWithCode2();
  void Fit();
  void ShowResiduals();
  void BitBtn3Click();  // "&FIT"

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  TFitListView list1_, list2_;
};

extern TCylinderFit2CirclesF* CylinderFit2CirclesF;
