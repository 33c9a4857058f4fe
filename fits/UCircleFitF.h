#pragma once
// The circle fit tool window: a point list fitted as a circle in a 2D view
// or in space, stored as centre point, direction point and circle record;
// an automatic mode walks through the circle codes of the point file.
#include <string>
#include <vector>

#include "CircleFitCalc.h"
#include "FitDialogBase.h"

class QButtonGroup;
class QRadioButton;

class TCircleFitF : public TFitDialogBase {
  Q_OBJECT
 public:
  explicit TCircleFitF(QWidget* owner = nullptr);

  TCircleFitCalc Calc;
  bool AutoMode = false;
  std::vector<std::string> AutoCodes;

  void BitBtn1Click();  // add selected points
  void BitBtn2Click();  // turn ON/OFF
  void BitBtn4Click();  // clear list
  void BitBtn5Click();  // add points with code
  void BitBtn6Click();  // "&Fit": store and report
  void BitBtn7Click();  // "A&uto Fit"
  void BitBtn9Click();  // "&Ignore"
  void BitBtn10Click(); // "Stop Auto"
  void ClearList();
  bool AddPointsWithCode();
  void FitCircle();
  void ShowResiduals();
  void NextAutoCircle();
  void UpdateAutoButtons();
  void SetType(int Type);
  int Type() const;

  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4, *LabeledEdit5, *LabeledEdit6, *LabeledEdit7;
  QPushButton *BitBtn6, *BitBtn7, *BitBtn9, *BitBtn10;
  QLabel *Label6, *Label7;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void FormActivate();
  void TakeEdits();
  void CodeAction();
  TFitListView list_;
  QButtonGroup* type_;
};

extern TCircleFitF* CircleFitF;
