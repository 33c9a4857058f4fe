#pragma once
// "Input point": adds a point to the current document, or replaces the point
// of the same number, by global coordinates, relative to the point entered
// last, or relative to an existing point typed or picked in a point window.
#include "UOgolneDlaForm.h"
#include "UPunkty.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TInputPointF : public TToolForm {
  Q_OBJECT
 public:
  explicit TInputPointF(QWidget* owner = nullptr);
  ~TInputPointF() override;

  QTabWidget* PageControl1;
  // Page 0: No, Code, X, Y, Z.
  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4, *LabeledEdit5;
  // Page 1: Nr, Code, DX, DY, DZ and the previous point.
  QLineEdit *LabeledEdit12, *LabeledEdit13, *LabeledEdit14, *LabeledEdit15, *LabeledEdit16;
  QLabel* PreviousLabels[5];
  // Page 2: the existing point, its pick button, Nr, Code, DX, DY, DZ.
  QLineEdit *LabeledEdit11, *LabeledEdit6, *LabeledEdit7, *LabeledEdit8, *LabeledEdit9, *LabeledEdit10;
  QLabel* ExistingLabels[5];
  QPushButton* BitBtn2;  // pick
  QPushButton* BitBtn1;  // Add

  TPktXYZ ExistingPoint;  // empty number: none
  TPktXYZ PreviousPoint;  // empty number: none

  // Makes the window visible, turns it to Page (>= 0) and gives it the focus.
  void ShowOnPage(int Page);
  void FormShow();
  void PageControl1Change();
  void LookUpExisting();
  void BitBtn2Click();
  void BitBtn1Click();
  // The picked number arrives in "Existing point:" and is looked up at once.
  void ReceivePoint(const TPktXYZ& Point) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPoints();
};

extern TInputPointF* InputPointF;
