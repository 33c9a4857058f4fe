#pragma once
// The "Line intersection" tool window: two lines, each named by two points,
// their intersection with its deflection and angles, stored as a new point.
#include "MeasureDialogBase.h"
#include "UIntersect.h"

class TLineIntersectionF : public TMeasureDialog {
 public:
  explicit TLineIntersectionF(QWidget* owner = nullptr);
  ~TLineIntersectionF() override;

  TFindPointDK* FindPointDK1;  // line 1, point 1
  TFindPointDK* FindPointDK2;  // line 1, point 2
  TFindPointDK* FindPointDK3;  // line 2, point 1
  TFindPointDK* FindPointDK4;  // line 2, point 2
  TPktXYZ NewPoint;
  TLineIntersection Result;
  bool Valid = false;

  void FormShow() override;
  void FormActivate() override;
  void Compute();
  void ResetDialog();
  void BitBtn1Click();

 private:
  QLineEdit* LabeledEdit2;  // new point number
  QLineEdit* LabeledEdit3;  // new point code
  QLabel* ResultLabels[4];
};

extern TLineIntersectionF* LineIntersectionF;
