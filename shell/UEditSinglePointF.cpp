/*
 * Edits the number, code and X, Y, Z of one point, chosen by PointsWindow and PointIndex. Each
 * program-initiated show copies that point into Point and fills the edits. Apply upper-cases
 * number and code and lets CheckSinglePointTexts judge the texts against that copy. It then writes
 * them with EditSinglePoint and refreshes the window's grid. PointsWindow is a QPointer, so a
 * point window closed in the meantime reads as null and nothing is written.
 */
#include "UEditSinglePointF.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "FormParts.h"
#include "PointEditing.h"
#include "UOgolne.h"
#include "UPointsF.h"

TEditSinglePointF* EditSinglePointF = nullptr;

TEditSinglePointF::TEditSinglePointF(QWidget* owner) : QDialog(owner) {
  SetToolWindow(this, "EditSinglePointF", "Edit single point", false);
  auto* grid = new QGridLayout;
  LabeledEdit1 = AddLabeledEdit(grid, 0, 0, "LabeledEdit1", "Number");
  LabeledEdit2 = AddLabeledEdit(grid, 0, 1, "LabeledEdit2", "Code");
  LabeledEdit3 = AddLabeledEdit(grid, 2, 0, "LabeledEdit3", "X");
  LabeledEdit4 = AddLabeledEdit(grid, 2, 1, "LabeledEdit4", "Y");
  LabeledEdit5 = AddLabeledEdit(grid, 2, 2, "LabeledEdit5", "Z");
  BitBtn1 = NamedButton("BitBtn1", "Apply");
  BitBtn1->setDefault(true);
  CancelButton = NamedButton("CancelButton", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(CancelButton);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TEditSinglePointF::~TEditSinglePointF() {
  if (EditSinglePointF == this) EditSinglePointF = nullptr;
}

void TEditSinglePointF::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TEditSinglePointF::FormShow() {
  // Point is reset first, so a missing window or an index outside 0..size-1 shows a cleared point
  // rather than the previous one.
  ClearPoint(Point);
  if (PointsWindow && PointIndex >= 0 && PointIndex < static_cast<int>(PointsWindow->PlikPTS().Points.size()))
    Point = PointsWindow->PlikPTS().Points[static_cast<size_t>(PointIndex)];
  LabeledEdit1->setText(Q(Point.No));
  LabeledEdit2->setText(Q(Point.Code));
  LabeledEdit3->setText(Q(FloatToStrPrec(Point.X)));
  LabeledEdit4->setText(Q(FloatToStrPrec(Point.Y)));
  LabeledEdit5->setText(Q(FloatToStrPrec(Point.Z)));
  LabeledEdit1->setFocus(Qt::OtherFocusReason);
  // The number is focused and selected, so typing replaces it at once.
  LabeledEdit1->selectAll();
}

bool TEditSinglePointF::ApplyEdit() {
  // If the window is gone, the QPointer reads null and nothing is checked or written.
  if (!PointsWindow) return false;
  const TSinglePointTexts texts{S(LabeledEdit1->text()), S(LabeledEdit2->text()), S(LabeledEdit3->text()),
                                S(LabeledEdit4->text()), S(LabeledEdit5->text())};
  // The texts are checked against Point, the copy taken at show time, not against the document's
  // current entry.
  switch (CheckSinglePointTexts(Point, texts)) {
    case TSinglePointCheck::NotNumbers:
      MessageDlg("Coordinates are not numbers", TMsgDlgType::mtWarning, mbOK);
      return false;
    case TSinglePointCheck::NoNumber:
      MessageDlg("There is no point number", TMsgDlgType::mtWarning, mbOK);
      return false;
    case TSinglePointCheck::Ok: break;
  }
  // EditSinglePoint can still refuse the change; in that case the grid is not refreshed.
  if (!EditSinglePoint(PointsWindow->PlikPTS(), PointIndex, Point, texts)) return false;
  PointsWindow->RefreshGrid();
  return true;
}

void TEditSinglePointF::BitBtn1Click() {
  // Upper-casing happens before ApplyEdit reads the edits, so number and code are stored in upper
  // case.
  UpperCaseEdit(LabeledEdit1);
  UpperCaseEdit(LabeledEdit2);
  ApplyEdit();
  accept();  // the dialog closes after every Apply
}
