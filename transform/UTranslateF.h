#pragma once
// The "Translate points" tool window: a vector, a point to a new position or
// a point to 0,0,0.
#include "UOgolneDlaForm.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TFindPointDK;

class TTranslateF : public TToolForm {
  Q_OBJECT
 public:
  explicit TTranslateF(QWidget* owner = nullptr);
  ~TTranslateF() override;
  void ShowOnPage(int Page);
  void TranslateClick();

  QTabWidget* PageControl1;
  QLineEdit *EditDX, *EditDY, *EditDZ, *EditX, *EditY, *EditZ;
  TFindPointDK *Finder1, *Finder2;
  QGroupBox* PointsChoice;
  QRadioButton *AllPoints, *SelectedPoints;

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TTranslateF* TranslateF;
