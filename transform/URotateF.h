#pragma once
// The "Rotate" tool window: typed angles about X, Y and Z, or a second point
// turned north, south, east, west or above the centre.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TFindPointDK;

class TRotateF : public QDialog {
  Q_OBJECT
 public:
  explicit TRotateF(QWidget* parent = nullptr);
  ~TRotateF() override;
  void ShowOnPage(int Page);
  void RotateClick();

  QTabWidget* PageControl1;
  TFindPointDK *CentreXYZ, *Centre, *Second;
  QLineEdit *EditZ, *EditY, *EditX;
  QRadioButton* SecondOn[5];
  QCheckBox* Level;
  QGroupBox* PointsChoice;
  QRadioButton *AllPoints, *SelectedPoints;

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TRotateF* RotateF;
