#pragma once
// The "3D Absrot of many files" tool window: the file list, control point
// choice, the grid of common points with OFF marks, the message list, the
// common-points plan and "Absrot".
#include <QDialog>

#include "UNTransPrep.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class TFileList;
class TNTransGridModel;

class TNTransF2 : public QDialog {
  Q_OBJECT
 public:
  explicit TNTransF2(QWidget* parent = nullptr);
  ~TNTransF2() override;

  TNTransPrep Prep;
  void Recompute();
  void AbsrotClick();
  void PlanClick();
  void AddFilesClick();
  void ToggleClick();
  int SimilarChoice() const;

  TFileList* Memo1;  // the files, one a line
  QPlainTextEdit* Memo2;
  QRadioButton *AllPoints, *PrefixPoints;
  QLineEdit* LabeledEdit2;
  QRadioButton* Similar[3];
  QCheckBox* CheckBox1;
  QTableView* StringGrid1;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void SetupGrid();
  TNTransGridModel* model_;
  bool running_ = false;
};

extern TNTransF2* NTransF2;
