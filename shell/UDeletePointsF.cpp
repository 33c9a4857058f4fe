/*
 * When the program shows the dialog, it copies the selected points of the current point window
 * into a grid and shows their count in the label. Apply deletes the selected points from that
 * window's document, refreshes its grid and accepts the dialog, even when no point window is
 * current. Cancel rejects without changes.
 */
#include "UDeletePointsF.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "FormParts.h"
#include "PointEditing.h"
#include "PointSelection.h"
#include "UPktGrid.h"
#include "UPointsF.h"

TDeletePointsF* DeletePointsF = nullptr;

TDeletePointsF::TDeletePointsF(QWidget* owner) : QDialog(owner) {
  SetToolWindow(this, "DeletePointsF", "Delete points", true);
  Label1 = NamedLabel("Label1", "Points:");
  PktGrid1 = new TPktGrid;
  PktGrid1->setObjectName("PktGrid1");
  BitBtn2 = NamedButton("BitBtn2", "Apply");
  BitBtn2->setDefault(true);
  CancelButton = NamedButton("CancelButton", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(CancelButton);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addWidget(PktGrid1, 1);
  top->addLayout(buttons);
  resize(480, 320);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TDeletePointsF::~TDeletePointsF() {
  if (DeletePointsF == this) DeletePointsF = nullptr;
}

void TDeletePointsF::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TDeletePointsF::FormShow() {
  // The grid is emptied first, so with no current window it shows zero points instead of the
  // previous list.
  PktGrid1->Points.clear();
  if (TPointsF* w = CurrentPointsWindow()) GetSelectedPoints(w->PlikPTS().Points, PktGrid1->Points);
  PktGrid1->ShowPoints();
  Label1->setText(Q(std::to_string(PktGrid1->Points.size()) + " points"));
}

void TDeletePointsF::BitBtn2Click() {
  if (TPointsF* w = CurrentPointsWindow()) {
    // DeleteSelectedPoints receives the document itself; the list copied into PktGrid1 at show
    // time is not passed to it.
    DeleteSelectedPoints(w->PlikPTS());
    w->RefreshGrid();
  }
  accept();
}
