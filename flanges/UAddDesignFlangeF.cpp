/*
 * Collects a design flange and stores it in the active point window's document. The flange is
 * chosen in the catalogue or entered as a special flange, together with its numbers, TP
 * coordinates and bearings. The catalogue boxes call ApplyRow on each change, reading the chosen
 * row with the typed thicknesses into dims_. SpecialClick instead fills dims_ from the special
 * flange dialog and locks the boxes and thickness edits while special_ is set. AddClick checks the
 * entries in a fixed order, builds the flange with BuildDesignFlange, stores it and resets the
 * dialog. The current tab decides whether bearings and Hz/V deflections or N/E deflections are
 * read.
 */
#include "UAddDesignFlangeF.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CatalogueBoxes.h"
#include "Dialogs.h"
#include "FlangeDialogUtil.h"
#include "MAIN.h"
#include "NumText.h"
#include "QtText.h"
#include "StdDialogs.h"
#include "UInputSpecialFlangeF.h"
#include "UPointsF.h"

// The destructor clears this pointer when it points to the dialog being destroyed.
TAddDesignFlangeF* AddDesignFlangeF = nullptr;

namespace {
// Returns the edit's text trimmed and upper-cased, so " f12 " gives "F12".
std::string UpperTrimmed(const QLineEdit* e) { return S(e->text().trimmed().toUpper()); }
}  // namespace

TAddDesignFlangeF::TAddDesignFlangeF(QWidget* parent) : QDialog(parent) {
  setObjectName("AddDesignFlangeF");
  setWindowTitle("Add Design Flange");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  auto* outer = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  outer->addLayout(g);
  // The five cascading catalogue boxes start at grid row 0, and the edits follow from row 5. Every
  // change of choice calls ApplyRow.
  const char* const names[5] = {"TypeBox", "ClassBox", "FaceBox", "SizeBox", "EndBox"};
  Lists = new TCatalogueBoxes(this, g, 0, names, [this] { ApplyRow(); });
  ThcEdit = AddGridEdit(g, 5, 0, "ThcEdit", "Flange Thc (exc RF):");
  RFThcEdit = AddGridEdit(g, 6, 0, "RFThcEdit", "Raised Face Thickness:");
  FlangeNoEdit = AddGridEdit(g, 7, 0, "FlangeNoEdit", "Flange No:");
  TPEdit = AddGridEdit(g, 8, 0, "TPEdit", "TP number:");
  XEdit = AddGridEdit(g, 9, 0, "XEdit", "X:");
  YEdit = AddGridEdit(g, 10, 0, "YEdit", "Y:");
  ZEdit = AddGridEdit(g, 11, 0, "ZEdit", "Z:");
  OEEdit = AddGridEdit(g, 12, 0, "OEEdit", "OE number:");
  // Eight caption and value label pairs sit in columns 2 and 3. dimLabels_ keeps the value labels
  // in this order for ShowDimensionLabels.
  const char* dimCaptions[] = {"Diameter:", "RF Dia.:", "RF Thc:", "Thickness:", "End Thc:", "No of bolts:",
                               "Bolt dia.:", "PCD:"};
  for (int k = 0; k < 8; ++k) {
    g->addWidget(new QLabel(dimCaptions[k]), k, 2);
    dimLabels_[k] = new QLabel;
    g->addWidget(dimLabels_[k], k, 3);
  }
  Pages = new QTabWidget;
  Pages->setObjectName("Pages");
  auto* hz = new QWidget;
  auto* hg = new QGridLayout(hz);
  HzBrgEdit = AddGridEdit(hg, 0, 0, "HzBrgEdit", "Hz bearing");
  VBrgEdit = AddGridEdit(hg, 1, 0, "VBrgEdit", "V bearing");
  HzDeflEdit = AddGridEdit(hg, 2, 0, "HzDeflEdit", "HZ deflection");
  VDeflEdit = AddGridEdit(hg, 3, 0, "VDeflEdit", "V deflection");
  auto* vt = new QWidget;
  auto* vg = new QGridLayout(vt);
  NDeflEdit = AddGridEdit(vg, 0, 0, "NDeflEdit", "N deflection");
  EDeflEdit = AddGridEdit(vg, 1, 0, "EDeflEdit", "E deflection");
  vg->addWidget(new QLabel("Flange direction:"), 2, 0);
  // The button group makes Up and Down exclusive; ResetDialog checks Up.
  auto* direction = new QButtonGroup(this);
  UpButton = new QRadioButton("Up");
  UpButton->setObjectName("UpButton");
  DownButton = new QRadioButton("Down");
  DownButton->setObjectName("DownButton");
  direction->addButton(UpButton), direction->addButton(DownButton);
  vg->addWidget(UpButton, 2, 1);
  vg->addWidget(DownButton, 3, 1);
  Pages->addTab(hz, "Horizontal flange");
  Pages->addTab(vt, "Vertical flange");
  outer->addWidget(Pages);
  auto* bottom = new QGridLayout;
  BHEdit = AddGridEdit(bottom, 0, 0, "BHEdit", "BH rotation error:");
  AddButton = new QPushButton("ADD Flange");
  AddButton->setObjectName("AddButton");
  SpecialButton = new QPushButton("Input special flange");
  SpecialButton->setObjectName("SpecialButton");
  bottom->addWidget(AddButton, 1, 0);
  bottom->addWidget(SpecialButton, 1, 1);
  outer->addLayout(bottom);
  // Thickness texts are checked when editing finishes, and a valid one re-reads the row so that it
  // overrides the catalogue thickness.
  connect(ThcEdit, &QLineEdit::editingFinished, this,
          [this] { TypedThicknessExit(ThcEdit, "Typed Flange Thickness is not a number"); });
  connect(RFThcEdit, &QLineEdit::editingFinished, this,
          [this] { TypedThicknessExit(RFThcEdit, "Typed Raised Face Thickness is not a number"); });
  connect(FlangeNoEdit, &QLineEdit::editingFinished, this, [this] { FlangeNoExit(); });
  connect(SpecialButton, &QPushButton::clicked, this, [this] { SpecialClick(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddClick(); });
}

TAddDesignFlangeF::~TAddDesignFlangeF() {
  if (AddDesignFlangeF == this) AddDesignFlangeF = nullptr;
}

// FormShow runs only for shows the program requests, not for spontaneous ones from the window
// system such as restoring a minimised window, so those keep the entered values.
void TAddDesignFlangeF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

// Lists->Connect runs before ResetDialog, whose Lists->Reset refills the type box.
void TAddDesignFlangeF::FormShow() {
  Lists->Connect();
  ResetDialog();
}

// Clears dims_ and special_, empties the boxes, labels and text edits, and sets every angle edit
// and BH rotation to "0", so AddClick parses zeros unless they are changed. Up is checked and the
// horizontal page is shown.
void TAddDesignFlangeF::ResetDialog() {
  dims_ = {};
  special_ = false;
  Lists->Reset();
  for (QLabel* l : dimLabels_) l->clear();
  for (QLineEdit* e : {ThcEdit, RFThcEdit, FlangeNoEdit, TPEdit, XEdit, YEdit, ZEdit, OEEdit}) e->clear();
  for (QLineEdit* e : {HzBrgEdit, VBrgEdit, HzDeflEdit, VDeflEdit, NDeflEdit, EDeflEdit, BHEdit}) e->setText("0");
  UpButton->setChecked(true);
  Pages->setCurrentIndex(0);
}

// The typed thickness texts go along as overrides of the row's thicknesses. An invalid result
// clears the labels, and AddClick then refuses with its "Select flange first." warning.
void TAddDesignFlangeF::ApplyRow() {
  dims_ = ApplyFlangeRow(Lists->Db, Lists->Lists, {S(ThcEdit->text()), S(RFThcEdit->text())});
  if (dims_.Valid)
    ShowDimensionLabels(dimLabels_, dims_);
  else
    for (QLabel* l : dimLabels_) l->clear();
}

// An empty or numeric text re-reads the row, unless a special flange is set, whose dims_ ApplyRow
// would replace. Any other text is warned about and cleared, leaving dims_ as it was.
void TAddDesignFlangeF::TypedThicknessExit(QLineEdit* edit, const char* message) {
  double v;
  if (Trimmed(edit->text()).empty() || ParseFloat(S(edit->text()), v)) {
    if (!special_) ApplyRow();
    return;
  }
  MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
  edit->clear();
}

// Derives the TP and OE numbers by prefixing F and B, so " 12 " gives 12, F12 and B12; TP and OE
// numbers typed earlier are overwritten.
void TAddDesignFlangeF::FlangeNoExit() {
  const std::string n = UpperTrimmed(FlangeNoEdit);
  FlangeNoEdit->setText(Q(n));
  TPEdit->setText(Q("F" + n));
  OEEdit->setText(Q("B" + n));
}

// The special dialog is created on first use and then shared through InputSpecialFlangeF.
// Accepting locks the catalogue boxes and thickness edits and shows the special thicknesses.
// Cancelling unlocks them and goes back to the catalogue row, even when a special flange had been
// set earlier.
void TAddDesignFlangeF::SpecialClick() {
  if (!InputSpecialFlangeF) InputSpecialFlangeF = new TInputSpecialFlangeF(parentWidget());
  TInputSpecialFlangeF* d = InputSpecialFlangeF;
  if (ShowModal(*d) == QDialog::Accepted) {
    Lists->SetEnabled(false);
    ThcEdit->setEnabled(false), RFThcEdit->setEnabled(false);
    dims_ = d->Dimensions();
    ShowDimensionLabels(dimLabels_, dims_);
    ThcEdit->setText(Q(FormatGeneral15(d->ThcExcRF)));
    RFThcEdit->setText(Q(FormatGeneral15(d->ThcRF)));
    special_ = true;
  } else {
    Lists->SetEnabled(true);
    ThcEdit->setEnabled(true), RFThcEdit->setEnabled(true);
    special_ = false;
    ApplyRow();
  }
}

// Nothing happens without an active point window. The checks run in this order: selection,
// numbers, direction, coordinates, the replace question, angles and BH rotation. The first failing
// check warns and returns, leaving every entry as typed.
void TAddDesignFlangeF::AddClick() {
  TPointsF* w = ActivePointWindow();
  if (!w) return;
  auto warn = [](const char* text) { MessageDlg(text, TMsgDlgType::mtWarning, mbOK); };
  if (!dims_.Valid) return warn("Select flange first.");
  if (Trimmed(FlangeNoEdit->text()).empty()) return warn("Flange number is empty.");
  if (Trimmed(TPEdit->text()).empty()) return warn("TP number is empty.");
  if (Trimmed(OEEdit->text()).empty()) return warn("OE number is empty.");
  // Page 1 (vertical) reads only the N/E deflections; page 0 reads the Hz and V bearings and
  // deflections.
  const bool vertical = Pages->currentIndex() == 1;
  if (vertical && !UpButton->isChecked() && !DownButton->isChecked()) return warn("Select flange direction.");
  TDesignFlangeInput in;
  if (!ParseFloat(Trimmed(XEdit->text()), in.X) || !ParseFloat(Trimmed(YEdit->text()), in.Y) ||
      !ParseFloat(Trimmed(ZEdit->text()), in.Z))
    return warn("TP coordinates are not correct.");
  in.FlangeNo = UpperTrimmed(FlangeNoEdit), in.TPNumber = UpperTrimmed(TPEdit), in.OENumber = UpperTrimmed(OEEdit);
  const TPlikPTS& doc = w->PlikPTS();
  // Answering No to the replace question leaves the dialog unchanged.
  if ((IndexOfPoint(doc.Points, in.TPNumber) >= 0 || IndexOfPoint(doc.Points, in.OENumber) >= 0 ||
       IndexOfFlange(doc.Flanges, in.TPNumber) >= 0) &&
      MessageDlg("Flange or points already exists. Replace it?", TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
    return;
  auto num = [](QLineEdit* e, long double& v) { return ParseFloat(Trimmed(e->text()), v); };
  const bool angles = vertical ? num(NDeflEdit, in.NDefl) && num(EDeflEdit, in.EDefl)
                               : num(HzBrgEdit, in.HzBrg) && num(VBrgEdit, in.VBrg) && num(HzDeflEdit, in.HzDefl) &&
                                     num(VDeflEdit, in.VDefl);
  if (!angles) return warn("Bearings or deflections are not correct.");
  if (!num(BHEdit, in.BHRotation)) return warn("Bolt hole rotation error is not correct.");
  in.Dims = dims_, in.Special = special_;
  in.Type = Lists->Text(TFlangeCascade::lvType), in.Class = Lists->Text(TFlangeCascade::lvClass);
  in.Face = Lists->Text(TFlangeCascade::lvFace), in.Size = Lists->Text(TFlangeCascade::lvSize);
  in.End = Lists->Text(TFlangeCascade::lvEnd);
  in.VerticalPage = vertical, in.Up = UpButton->isChecked();
  TFlange f;
  if (!BuildDesignFlange(in, f))
    return warn("The flange has no length (end thickness and thickness are 0): TP and OE would coincide.");
  // After storing, the dialog is reset, the grid refreshed and focus returned to the type box,
  // ready for the next flange.
  StoreDesignFlange(w->PlikPTS(), f);
  ResetDialog();
  w->RefreshGrid();
  Lists->Box(TFlangeCascade::lvType)->setFocus();
}
