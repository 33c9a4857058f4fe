/*
 * Edits the deflection-drawing settings on a copy of MngOb.CurrentSubJob. FormShow copies the
 * current sub-job into SubJob and fills the controls from it. OKButtonClick checks the five number
 * edits and writes all the controls back into SubJob. It then makes SubJob current again and
 * writes it to the sub-job's CnfSubJob.ini. The two ACI colour boxes are created at run time
 * inside placeholder widgets of the form.
 */
#include "UKonfDXFDeflectionsF.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <filesystem>

#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "QtText.h"
#include "UACADColorBox.h"
#include "ui_TKonfDXFDeflectionsF.h"

TKonfDXFDeflectionsF* KonfDXFDeflectionsF = nullptr;

namespace {

// The layout has no margins, so the box fills its placeholder. The placeholder owns both the
// layout and the box, and the object name lets the box be found by name.
TACADColorBox* PlaceColorBox(QWidget* place, const char* name) {
  auto* layout = new QHBoxLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* box = new TACADColorBox(place);
  box->setObjectName(name);
  layout->addWidget(box);
  return box;
}

}  // namespace

TKonfDXFDeflectionsF::TKonfDXFDeflectionsF(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TKonfDXFDeflectionsF>()) {
  ui->setupUi(this);
  deflColor = PlaceColorBox(ui->DeflColorPlace, "DeflectionColorBox");
  alertColor = PlaceColorBox(ui->AlertColorPlace, "AlertColorBox");
  connect(ui->OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

TKonfDXFDeflectionsF::~TKonfDXFDeflectionsF() {
  if (KonfDXFDeflectionsF == this) KonfDXFDeflectionsF = nullptr;  // the global never outlives the window
}

void TKonfDXFDeflectionsF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only shows caused by code refill the controls, so restoring a minimized dialog keeps edits
  // that were not yet saved.
  if (!e->spontaneous()) FormShow();
}

void TKonfDXFDeflectionsF::FormShow() {
  // Because the dialog edits a copy, closing it without OK leaves the current sub-job as it was.
  SubJob = MngOb.CurrentSubJob;
  ui->ProportionalCheck->setChecked(SubJob.ProportionalArrows);
  ui->LengthEdit->setText(Q(FormatGeneral15(SubJob.ArrowLenghtIfNotProportional)));
  ui->RadiusEdit->setText(Q(FormatGeneral15(SubJob.CircleRadius)));
  ui->AlertEdit->setText(Q(FormatGeneral15(SubJob.AlarmValue)));
  ui->FontHeightEdit->setText(Q(FormatGeneral15(SubJob.FontHeight)));
  ui->ScaleEdit->setText(Q(FormatGeneral15(SubJob.ScaleFactor)));
  ui->RoundToSpin->setValue(SubJob.RoundTo);
  ui->AddSignCheck->setChecked(SubJob.AlwaysAddSign);
  ui->ParallelCheck->setChecked(SubJob.DescriptionParallel);
  deflColor->UstawKolorACI(SubJob.DefelctionColor);
  alertColor->UstawKolorACI(SubJob.AlertColor);
  ui->MarkAlertCheck->setChecked(SubJob.MarkAlert);
  QRadioButton* views[] = {ui->View1Radio, ui->View2Radio, ui->View3Radio, ui->View4Radio};
  // Radio buttons of one group cannot all be unchecked while exclusive.
  for (auto* v : views) v->setAutoExclusive(false);
  // ViewFrom 1 to 4 checks one of the four radios; any other value leaves all four unchecked.
  for (int i = 0; i < 4; ++i) views[i]->setChecked(SubJob.ViewFrom == i + 1);
  for (auto* v : views) v->setAutoExclusive(true);
}

bool TKonfDXFDeflectionsF::OKButtonClick() {
  struct Check {
    QLineEdit* edit;
    const char* notNumber;
    const char* notPositive;
  } checks[] = {
      {ui->LengthEdit, "Enter correct length", "Length should be larger then zero"},
      {ui->RadiusEdit, "Enter correct sphere radius", "Sphere radius should be larger then zero"},
      {ui->AlertEdit, "Enter correct alert value", "Alert value should be larger then zero"},
      {ui->FontHeightEdit, "Enter correct font height", "Font height should be larger then zero"},
      {ui->ScaleEdit, "Enter correct scale factor", "Scale factor should be larger then zero"},
  };
  // values[i] belongs to checks[i]: length, radius, alert value, font height, scale.
  double values[5] = {};
  for (int i = 0; i < 5; ++i) {
    // The first edit that fails stops the check, so one message is shown and nothing is changed.
    if (!ReadFloatEdit(checks[i].edit, values[i])) {
      ShowMessage(checks[i].notNumber);
      return false;
    }
    // Written as !(v > 0), so zero, negative numbers and NaN are all refused.
    if (!(values[i] > 0)) {
      ShowMessage(checks[i].notPositive);
      return false;
    }
  }
  SubJob.ProportionalArrows = ui->ProportionalCheck->isChecked();
  SubJob.ArrowLenghtIfNotProportional = values[0];
  SubJob.CircleRadius = values[1];
  SubJob.AlarmValue = values[2];
  SubJob.FontHeight = values[3];
  SubJob.ScaleFactor = values[4];
  SubJob.RoundTo = ui->RoundToSpin->value();
  SubJob.AlwaysAddSign = ui->AddSignCheck->isChecked();
  SubJob.DescriptionParallel = ui->ParallelCheck->isChecked();
  SubJob.DefelctionColor = deflColor->DajKolorACI();
  SubJob.AlertColor = alertColor->DajKolorACI();
  SubJob.MarkAlert = ui->MarkAlertCheck->isChecked();
  QRadioButton* views[] = {ui->View1Radio, ui->View2Radio, ui->View3Radio, ui->View4Radio};
  // If no radio is checked, ViewFrom keeps the value copied in FormShow.
  for (int i = 0; i < 4; ++i)
    if (views[i]->isChecked()) SubJob.ViewFrom = i + 1;
  // The current sub-job is replaced before the file is written, so a failed write leaves the new
  // settings in memory while the dialog stays open.
  MngOb.CurrentSubJob = SubJob;
  // Without a current sub-job there is no file to write into.
  if (!SubJob.Path.empty()) {
    try {
      MngOb.WriteSubJobIni(ResolveNoCase(std::filesystem::path(SubJob.Path) / "CnfSubJob.ini").string(), SubJob);
    } catch (const EIniFileException& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      return false;
    }
  }
  accept();
  return true;
}
