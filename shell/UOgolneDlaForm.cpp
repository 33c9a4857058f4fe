/*
 * Sets tool-window flags and cancels a pending point pick in the main window whenever the window
 * is activated or double-clicked. The destructor removes the window from the main window's pick
 * requesters.
 */
#include "UOgolneDlaForm.h"

#include <QEvent>
#include <QLineEdit>

TToolForm::TToolForm(QWidget* owner) : QDialog(owner) {
  // Small-caption tool window that stays above the main window.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

TToolForm::~TToolForm() {
  if (MainForm) MainForm->ForgetRequester(this);
}

void TToolForm::FormActivateCancelPick() {
  if (MainForm) MainForm->ResetPickPoint();
}

void TToolForm::FormDblClickCancelPick() {
  if (MainForm) MainForm->ResetPickPoint();
}

bool TToolForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivateCancelPick();
  return QDialog::event(e);
}

void TToolForm::mouseDoubleClickEvent(QMouseEvent* e) {
  FormDblClickCancelPick();
  QDialog::mouseDoubleClickEvent(e);
}

void TToolForm::ReceivePoint(const TPktXYZ& Point) {
  raise();
  activateWindow();
  const QString no = QString::fromStdString(Point.No);
  // PointEdit1 is filled before PointEdit2, so when both are set the focus ends in PointEdit2.
  for (QLineEdit* edit : {PointEdit1, PointEdit2}) {
    if (!edit) continue;
    edit->setText(no);
    edit->setFocus(Qt::OtherFocusReason);
  }
}
