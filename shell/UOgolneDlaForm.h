#pragma once
// Base of the tool windows that ask the main window for a picked point and
// receive its number into their own edits.
#include <QDialog>

#include "MAIN.h"

class QLineEdit;

class TToolForm : public QDialog, public IPickRequester {
  Q_OBJECT
 public:
  explicit TToolForm(QWidget* owner = nullptr);
  ~TToolForm() override;

  // The edits that receive the number of a picked point; a descendant sets
  // one or both before it asks for a point.
  QLineEdit* PointEdit1 = nullptr;
  QLineEdit* PointEdit2 = nullptr;

  // The window takes the focus; each set edit gets the number and the focus,
  // so the edits' own focus handlers run.
  void ReceivePoint(const TPktXYZ& Point) override;

  void FormActivateCancelPick();
  void FormDblClickCancelPick();

 protected:
  bool event(QEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};
