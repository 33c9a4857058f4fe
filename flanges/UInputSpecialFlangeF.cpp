/*
 * A modal dialog that collects the dimensions of a flange the catalogue does not hold. The
 * constructor lays out a face list, six number edits and a bolt-count spin box. OK runs
 * OKButtonClick, which fills the raised-face edits for a flat face and then parses every edit into
 * the public fields before accepting. The caller then reads those fields, or Dimensions(), which
 * turns them into catalogue form.
 */
#include "UInputSpecialFlangeF.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "FlangeDialogUtil.h"

TInputSpecialFlangeF* InputSpecialFlangeF = nullptr;

TInputSpecialFlangeF::TInputSpecialFlangeF(QWidget* parent) : QDialog(parent) {
  setObjectName("InputSpecialFlangeF");
  setWindowTitle("Input special flange");
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  FaceCombo = new QComboBox(this);
  FaceCombo->setObjectName("FaceCombo");
  // Editable, so any typed text other than exactly "FF" is treated as a raised face by FaceChange
  // and OKButtonClick.
  FaceCombo->setEditable(true);
  FaceCombo->addItems({"FF", "RF"});
  // Chosen before the connections at the end, so FaceChange does not run here; the raised-face
  // edits start enabled, which matches RF.
  FaceCombo->setCurrentIndex(1);
  form->addRow("Face:", FaceCombo);
  DiaEdit = AddNumberEdit(form, "DiaEdit", "Diameter:");
  DiaRFEdit = AddNumberEdit(form, "DiaRFEdit", "RF diameter:");
  ThcRFEdit = AddNumberEdit(form, "ThcRFEdit", "RF Thickness");
  ThcExcRFEdit = AddNumberEdit(form, "ThcExcRFEdit", "Flange Thc. (exc RF):");
  PCDEdit = AddNumberEdit(form, "PCDEdit", "PCD");
  DiaBoltEdit = AddNumberEdit(form, "DiaBoltEdit", "Bolt diameter:");
  NoBoltSpin = new QSpinBox(this);
  NoBoltSpin->setObjectName("NoBoltSpin");
  NoBoltSpin->setRange(0, kMaxBolts);
  form->addRow("No of bolts:", NoBoltSpin);
  auto* buttons = new QHBoxLayout;
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  buttons->addWidget(CancelButton);
  buttons->addWidget(OKButton);
  outer->addLayout(buttons);
  // With the editable combo this fires on every keystroke, not only on a choice from the list.
  connect(FaceCombo, &QComboBox::currentTextChanged, this, [this] { FaceChange(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TInputSpecialFlangeF::~TInputSpecialFlangeF() {
  // The global is cleared only when it points to this instance, so deleting some other instance
  // leaves it alone.
  if (InputSpecialFlangeF == this) InputSpecialFlangeF = nullptr;
}

TCatalogueDimensions TInputSpecialFlangeF::Dimensions() const {
  TCatalogueDimensions m;
  m.Dia = Dia, m.DiaRF = DiaRF, m.ThcRF = ThcRF;
  // Total thickness is the thickness without the raised face plus the raised-face thickness, e.g.
  // 30 + 2 = 32; for a flat face ThcRF is 0, so Thc equals ThcExcRF.
  m.Thc = static_cast<long double>(ThcExcRF) + ThcRF;
  m.EndThc = m.Thc, m.DiaBolt = DiaBolt, m.PCD = PCD, m.NoBolt = NoBolt;
  // Marked valid without any check of the values.
  m.DesignThc = m.Thc, m.DesignThcRF = m.ThcRF, m.Valid = true;
  return m;
}

void TInputSpecialFlangeF::FaceChange() {
  const bool flat = FaceCombo->currentText() == "FF";
  DiaRFEdit->setEnabled(!flat);
  ThcRFEdit->setEnabled(!flat);
}

void TInputSpecialFlangeF::OKButtonClick() {
  // For a flat face the raised-face diameter is set to the overall diameter and its thickness to
  // 0. This happens before parsing, so the disabled edits still pass the number check.
  if (FaceCombo->currentText() == "FF") {
    DiaRFEdit->setText(DiaEdit->text());
    ThcRFEdit->setText("0.00");
  }
  if (!ReadNumberFields({{DiaEdit, &Dia, "Diameter is not a number"},
                         {DiaRFEdit, &DiaRF, "RF diameter is not a number"},
                         {ThcRFEdit, &ThcRF, "RF thickness is not a number"},
                         {ThcExcRFEdit, &ThcExcRF, "Flange Thc. (exc RF) is not a number"},
                         {PCDEdit, &PCD, "PCD is not a number"},
                         {DiaBoltEdit, &DiaBolt, "Bolt diameter is not a number"}}))
    return;
  // The spin box needs no parse and is read only after all the edits have passed.
  NoBolt = NoBoltSpin->value();
  accept();
}
