#pragma once
// The "Angle" window: on its first page the angle at a central point between
// two directions, on its second the angles of a direction against the
// coordinate planes; both reported into the log.
#include "MeasureDialogBase.h"
#include "UMeasure.h"

class QTabWidget;

class TAngleF : public TMeasureDialog {
 public:
  explicit TAngleF(QWidget* owner = nullptr);
  ~TAngleF() override;

  QTabWidget* PageControl1;
  TFindPointDK* FindPointDK1;  // left point
  TFindPointDK* FindPointDK2;  // central point
  TFindPointDK* FindPointDK3;  // right point
  TFindPointDK* FindPointDK4;  // point 1
  TFindPointDK* FindPointDK5;  // point 2
  TAngle3Points Result3;
  TAngle2Points Result2;
  bool Valid = false;

  void Compute();
  void Compute3Points();
  void Compute2Points();
  void BitBtn1Click();

 private:
  QLabel* Labels3[4];  // Label3, Label4, Label5, Label7
  QLabel* Labels2[3];  // Label11 .. Label13
};

extern TAngleF* AngleF;
