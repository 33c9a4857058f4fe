#pragma once
// The flexible cylinder fit tool window: radius and axis from points
// anywhere on the surface.
#include "CylinderDialogBase.h"

class TCylinderFitF : public TCylinderDialogBase {
  Q_OBJECT
 public:
  explicit TCylinderFitF(QWidget* owner = nullptr);
  TCylinderFitCalc Calc;
  void ClearList();
  bool AddPointsWithCode();
  void Fit();
  void ShowResiduals();
  void BitBtn3Click();  // "&FIT"

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  TFitListView list_;
};

extern TCylinderFitF* CylinderFitF;
