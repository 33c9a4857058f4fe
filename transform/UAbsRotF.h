/*
 * Declares the absolute orientation tool window; its state, sketch and controls are public for
 * other code and tests, and the global AbsrotF points to the current instance until that instance
 * is destroyed.
 */
#pragma once
// The "Absolute orientation" tool window: control file, type, the pair grid
// with residuals and hold switches, the station sketch, and "Absrot".
#include <QDialog>
#include <memory>

#include "OrientationWidgets.h"
#include "UAbsrot.h"
#include "USzkic.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TSketchView;

class TAbsrotF : public QDialog {
  Q_OBJECT
 public:
  explicit TAbsrotF(QWidget* parent = nullptr);
  ~TAbsrotF() override;

  // Pairs, type and solution; the grid model reads the pairs and type by reference.
  TAbsrotPairs State;
  // Drawn by Image, whose canvas the sketch uses as its bitmap.
  TSzkicDK Sketch;
  // Path of the last control file read successfully; empty after ClearState.
  std::string ControlFileName;
  std::vector<std::string> SourceDuplicates, ControlDuplicates;

  void ShowTool();
  void LoadControlPoints();
  void Solve();
  void ClearState();
  void ShowResiduals();
  void BuildSketch();
  void AbsrotClick();
  void SavePicture();
  // Null when no window is watched or the watched one has closed.
  TPointsF* Window() const { return window_->Get(); }
  // The current grid row, or -1 when there is none.
  int SelectedPair() const;

  // Controls (object names as the tests reach them).
  QRadioButton *Type2D, *Type2DH, *Type3D;
  QRadioButton *AllPoints, *PrefixPoints;
  QLineEdit* EditPrefix;
  QCheckBox* RotateFlanges;
  QGroupBox* ApplyTo;
  QRadioButton *ApplyAll, *ApplySelected;
  QCheckBox* ImportCoordinates;
  QPushButton* WarningButton;
  TPathLabel* FileLabel;
  QLabel* ControlFileLabel;
  QLineEdit* EditControlFile;
  QLabel *CountLabel, *MaxLabel, *MeanLabel;
  QTableView* Grid;
  QPushButton* DuplicatesButton;
  QPushButton* AbsrotButton;
  TSketchView* Image;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void PairEdit(const std::function<void(int)>& edit);
  TPairGridModel* model_;
  TWatchedWindow* window_;
  // Set while LoadControlPoints runs; a call made meanwhile returns at once.
  bool loading_ = false;
};

extern TAbsrotF* AbsrotF;
