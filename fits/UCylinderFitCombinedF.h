#pragma once
// The combined cylinder fit tool window: two rings give the start axis of
// the fit of a final list.
#include "CylinderDialogBase.h"

class TCylinderFitCombinedF : public TCylinderDialogBase {
  Q_OBJECT
 public:
  explicit TCylinderFitCombinedF(QWidget* owner = nullptr);
  TCylinderFitCombinedCalc Calc;
  void ClearList1();
  void ClearList2();
  void ClearList3();
  bool AddPointsWithCode1();
  bool AddPointsWithCode2();
  bool AddPointsWithCode3();
  void Fit();
  void ShowResiduals();
  void BitBtn13Click();  // "&FIT"

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  TFitListView list1_, list2_, list3_;
};

extern TCylinderFitCombinedF* CylinderFitCombinedF;
