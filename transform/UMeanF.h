#pragma once
// The "Mean" tool window and the modal "Mean point" dialog that shows one
// group of repeated points at a time.
#include <QDialog>
#include <functional>

#include "UMean.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TMeanPktF : public QDialog {
  Q_OBJECT
 public:
  explicit TMeanPktF(QWidget* parent = nullptr);
  ~TMeanPktF() override;

  // Shows the group modally and returns the user's answer.
  TMeanAnswer Ask(TMeanGroup& Group, bool LeaveEnabled);
  // Tests drive the open dialog through this instead of a modal loop.
  std::function<void(TMeanPktF&)> Driver;

  void Fill();
  void AcceptClick();
  void ToggleClick();
  void LeaveClick();

  TMeanGroup* Group = nullptr;
  TMeanAnswer Answer;
  QTableWidget* Grid;
  QLabel *MeanX, *MeanY, *MeanZ;
  QLineEdit *EditNumber, *EditCode;
  QPushButton* LeaveButton;
};

class TMeanF : public QDialog {
  Q_OBJECT
 public:
  explicit TMeanF(QWidget* parent = nullptr);
  ~TMeanF() override;
  void MeanClick();

  QRadioButton *AllPoints, *SelectedPoints, *Auto, *Manual;
  QCheckBox* DeleteMeaned;
  QLineEdit* EditDistance;

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TMeanF* MeanF;
extern TMeanPktF* MeanPktF;
