#pragma once
// "Scale coordinates of points" and "Scale coordinates (Temperature)": the
// points of the active file multiplied by one factor about the origin.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TScaleF : public QDialog {
  Q_OBJECT
 public:
  explicit TScaleF(QWidget* parent = nullptr);
  ~TScaleF() override;
  void ScaleClick();
  QButtonGroup* Factor;  // ids: mm->m, m->mm, custom
  QLineEdit* EditCustom;
  QGroupBox* PointsChoice;
  QRadioButton *AllPoints, *SelectedPoints;

 protected:
  void showEvent(QShowEvent* e) override;
};

class TTempF : public QDialog {
  Q_OBJECT
 public:
  explicit TTempF(QWidget* parent = nullptr);
  ~TTempF() override;
  void ScaleClick();
  QLineEdit *EditTemperature, *EditCoefficient;
  QRadioButton *CarbonSteel, *Custom;
  QGroupBox* PointsChoice;
  QRadioButton *AllPoints, *SelectedPoints;

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TScaleF* ScaleF;
extern TTempF* TempF;
