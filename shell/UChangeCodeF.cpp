/*
 * Builds the change-code tool window: one radio button with an edit for the selected points of the
 * current point window, listed in a TPktGrid, and one with old and new code edits. FormShow
 * reloads the selection and picks the mode, SetMode keeps buttons and enabled edits in step, and
 * BitBtn2Click applies the change, refreshes the point window and reloads.
 */
#include "UChangeCodeF.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "FormParts.h"
#include "PointEditing.h"
#include "PointSelection.h"
#include "UPktGrid.h"
#include "UPointsF.h"

TChangeCodeF* ChangeCodeF = nullptr;

TChangeCodeF::TChangeCodeF(QWidget* owner) : QDialog(owner) {
  SetToolWindow(this, "ChangeCodeF", "Change code", true);
  auto* grid = new QGridLayout;
  RadioButton1 = NamedRadio("RadioButton1", "");
  RadioButton2 = NamedRadio("RadioButton2", "");
  grid->addWidget(RadioButton1, 1, 0);
  LabeledEdit1 = AddLabeledEdit(grid, 0, 1, "LabeledEdit1", "New code for selected points:");
  grid->addWidget(RadioButton2, 3, 0);
  LabeledEdit2 = AddLabeledEdit(grid, 2, 1, "LabeledEdit2", "Old code");
  LabeledEdit3 = AddLabeledEdit(grid, 2, 2, "LabeledEdit3", "New code");
  BitBtn2 = NamedButton("BitBtn2", "Change code");
  BitBtn2->setDefault(true);
  grid->addWidget(BitBtn2, 3, 3);
  Label1 = NamedLabel("Label1", "Selected points:");
  PktGrid1 = new TPktGrid;
  PktGrid1->setObjectName("PktGrid1");
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addWidget(Label1);
  top->addWidget(PktGrid1, 1);
  resize(480, 360);
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TChangeCodeF::~TChangeCodeF() {
  // The global is cleared only while it still points at this window, so a newer instance is left
  // in place.
  if (ChangeCodeF == this) ChangeCodeF = nullptr;
}

void TChangeCodeF::showEvent(QShowEvent* event) {
  // Only a show requested by the program reloads; a spontaneous one from the window system keeps
  // the table as it was.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TChangeCodeF::SetMode(bool selected) {
  RadioButton1->setChecked(selected);
  RadioButton2->setChecked(!selected);
  LabeledEdit1->setEnabled(selected);
  PktGrid1->setEnabled(selected);
  Label1->setEnabled(selected);
  LabeledEdit2->setEnabled(!selected);
  LabeledEdit3->setEnabled(!selected);
  (selected ? LabeledEdit1 : LabeledEdit2)->setFocus(Qt::OtherFocusReason);
}

// Also run after every change, so the table shows the points as they are now.
void TChangeCodeF::FormShow() {
  TPointsF* w = CurrentPointsWindow();
  PktGrid1->Points.clear();
  if (w) GetSelectedPoints(w->PlikPTS().Points, PktGrid1->Points);
  PktGrid1->ShowPoints();
  Label1->setText(Q(std::to_string(PktGrid1->Points.size()) + " points"));
  // With no selected points the dialog opens in the by-code mode.
  SetMode(!PktGrid1->Points.empty());
}

void TChangeCodeF::RadioButton1Click() {
  if (PktGrid1->Points.empty()) {
    MessageDlg("No selected points", TMsgDlgType::mtWarning, mbOK);
    // Falls back to the by-code mode so the checked button matches the enabled edits.
    SetMode(false);
    return;
  }
  SetMode(true);
}

void TChangeCodeF::RadioButton2Click() { SetMode(false); }

void TChangeCodeF::BitBtn2Click() {
  TPointsF* w = CurrentPointsWindow();
  if (!w) return;
  // The new code for selected points is trimmed; the old and new codes of the by-code change are
  // passed as typed.
  if (RadioButton1->isChecked())
    ChangeCodeOfSelected(w->PlikPTS(), Trimmed(LabeledEdit1->text()));
  else
    ChangeCodeByCode(w->PlikPTS(), S(LabeledEdit2->text()), S(LabeledEdit3->text()));
  w->RefreshGrid();
  FormShow();
}
