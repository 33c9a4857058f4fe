#pragma once
// The "Spool transformation (Spool absrot)" tool window: the 3D absolute
// orientation of a spool onto its design file, with the pairs of the common
// flanges in a second grid.
#include <QDialog>

#include "OrientationWidgets.h"
#include "USpoolTransformation.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TSpoolTransformationF : public QDialog {
  Q_OBJECT
 public:
  explicit TSpoolTransformationF(QWidget* parent = nullptr);
  ~TSpoolTransformationF() override;

  TSpoolPairs State;
  std::string DesignFileName;
  std::vector<std::string> SourceDuplicates, DesignDuplicates;

  void LoadDesignFile();
  void Solve();
  void ClearState();
  void ShowResiduals();
  void TransformClick();
  TPointsF* Window() const { return window_->Get(); }

  QRadioButton *AllPoints, *PrefixPoints;
  QLineEdit* EditPrefix;
  QCheckBox* Robust;
  QPushButton* WarningButton;
  QGroupBox* ApplyTo;
  QRadioButton *ApplyAll, *ApplySelected;
  QLabel* FileLabel;
  QLineEdit* EditDesignFile;
  QLabel *CountLabel, *MaxLabel, *MeanLabel, *FlangeCountLabel, *FlangeMaxLabel, *FlangeMeanLabel;
  QTableView *PointGrid, *FlangeGrid;
  QPushButton *DuplicatesButton, *TransformButton;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Edit(QTableView* grid, const std::function<void(int)>& edit);
  TPairGridModel *pointModel_, *flangeModel_;
  TWatchedWindow* window_;
  bool loading_ = false;
};

extern TSpoolTransformationF* SpoolTransformationF;
