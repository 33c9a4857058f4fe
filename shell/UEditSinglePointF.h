#pragma once
// "Edit single point": number, code and coordinates of one point of a point
// window's document. Shown modally, once per point, by its command.
#include <QDialog>
#include <QPointer>

#include "UPunkty.h"

class QLineEdit;
class QPushButton;
class TPointsF;

class TEditSinglePointF : public QDialog {
  Q_OBJECT
 public:
  explicit TEditSinglePointF(QWidget* owner = nullptr);
  ~TEditSinglePointF() override;

  QLineEdit* LabeledEdit1;  // Number
  QLineEdit* LabeledEdit2;  // Code
  QLineEdit* LabeledEdit3;  // X
  QLineEdit* LabeledEdit4;  // Y
  QLineEdit* LabeledEdit5;  // Z
  QPushButton* BitBtn1;     // Apply
  QPushButton* CancelButton;

  QPointer<TPointsF> PointsWindow;
  int PointIndex = -1;
  TPktXYZ Point;  // working copy, taken on show

  void FormShow();
  void BitBtn1Click();
  bool ApplyEdit();

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TEditSinglePointF* EditSinglePointF;
