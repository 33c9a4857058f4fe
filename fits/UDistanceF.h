#pragma once
// The "Distance" tool window: the distance between two named points in
// space and in the coordinate planes, reported into the log.
#include "MeasureDialogBase.h"
#include "UMeasure.h"

class TDistanceF : public TMeasureDialog {
 public:
  explicit TDistanceF(QWidget* owner = nullptr);
  ~TDistanceF() override;

  TFindPointDK* FindPointDK1;
  TFindPointDK* FindPointDK2;
  TDistance Result;
  bool Valid = false;

  void FormActivate() override;
  void Compute();
  void BitBtn1Click();

 private:
  void ArrangeResults();

  QLabel* Labels[5];  // Label3 .. Label7
};

extern TDistanceF* DistanceF;
