/*
 * The Circle Fit window, in which a point list fills TCircleFitCalc and is refitted after every
 * change to the list, the type or the numeric edits, with the results shown as residuals, radius
 * and spread. TakeEdits copies the edits into the calculation before each fit, and the calculation
 * never reads the widgets itself. Fit stores through the calculation and then clears the window.
 * Auto Fit takes the circle codes of the current file one at a time, filling the list from each
 * code in turn.
 */
#include "UCircleFitF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QShowEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "Dialogs.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

TCircleFitF* CircleFitF = nullptr;

TCircleFitF::TCircleFitF(QWidget* owner) : TFitDialogBase(owner, "Circle Fit") {
  setObjectName("TCircleFitF");
  setMinimumSize(460, 360);
  auto* outer = new QHBoxLayout(this);
  auto* main = new QVBoxLayout;
  outer->addLayout(main, 1);

  TFitList& list = Calc.List;
  // The first deviation column holds the bearing in radians and is shown in degrees, so π/2 reads
  // 90. The other columns use the deflection format.
  auto dev = [&list](int e, int k) -> std::string {
    const TDevRow& r = list.Dev[static_cast<size_t>(e)];
    if (k == 0) return FloatToStrPrec(r[0] * 180 / kPi);
    return FloatToStrPrecDefl(r[k]);
  };
  auto refit = [this] {
    FitCircle();
    ShowResiduals();
  };
  list_ = MakeList(main, list,
                   {"LabeledEdit1", "BitBtn5", "BitBtn1", "BitBtn2", nullptr, "BitBtn4", "StringGrid1", "Label1",
                    {"Label3", "Label4", "Label5", "Label2"}},
                   "Code:", {"bearing", "radial", "plane"}, dev);
  LabeledEdit1 = list_.CodeEdit;
  WireList(list_, refit);
  connect(list_.Clear, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(list_.AddCode, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  // Enter in the code edit acts only when the edit holds text.
  OnEnter(LabeledEdit1, TEnterWhen::TextNotEmpty, [this] { CodeAction(); });

  auto* results = new QHBoxLayout;
  Label6 = new QLabel("Radius:", this);
  Label6->setObjectName("Label6");
  Label7 = new QLabel("Spread:", this);
  Label7->setObjectName("Label7");
  results->addWidget(Label6);
  results->addWidget(Label7);
  results->addStretch();
  main->addLayout(results);

  auto* box = new QGroupBox("Type:", this);
  box->setObjectName("RadioGroup1");
  auto* boxLayout = new QHBoxLayout(box);
  type_ = new QButtonGroup(this);
  const char* items[] = {"2D &North", "2D &East", "2D &Vertical", "&3D"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(items[i], box);
    r->setObjectName(QString("RadioType%1").arg(i));
    type_->addButton(r, i);
    boxLayout->addWidget(r);
  }
  // Three-dimensional is the starting type, and UpdateAutoButtons resets to it.
  type_->button(ct3D)->setChecked(true);
  // Any click on a type refits at once.
  connect(type_, &QButtonGroup::idClicked, this, [refit](int) { refit(); });
  main->addWidget(box);

  auto* edits = new QGridLayout;
  LabeledEdit2 = AddEdit(edits, 0, 0, "LabeledEdit2", "Center No:");
  LabeledEdit6 = AddEdit(edits, 0, 2, "LabeledEdit6", "Direction No:");
  LabeledEdit4 = AddEdit(edits, 0, 4, "LabeledEdit4", "Circle No:");
  LabeledEdit5 = AddEdit(edits, 1, 0, "LabeledEdit5", "Fixed radius:");
  LabeledEdit3 = AddEdit(edits, 1, 2, "LabeledEdit3", "Radial &offset:");
  LabeledEdit7 = AddEdit(edits, 1, 4, "LabeledEdit7", "Plane o&ffset:");
  for (QLineEdit* e : {LabeledEdit3, LabeledEdit5, LabeledEdit7})
    connect(e, &QLineEdit::editingFinished, this, refit);
  main->addLayout(edits);

  auto* store = new QHBoxLayout;
  BitBtn6 = AddButton("BitBtn6", "&Fit");
  BitBtn7 = AddButton("BitBtn7", "A&uto Fit");
  BitBtn9 = AddButton("BitBtn9", "&Ignore");
  BitBtn10 = AddButton("BitBtn10", "Stop Auto");
  MakeReferencePanel(refit, [this] { return Calc.List.Count() == 0; });
  store->addWidget(RefCheck);
  store->addStretch();
  for (QPushButton* b : {BitBtn7, BitBtn9, BitBtn10, BitBtn6}) store->addWidget(b);
  main->addLayout(store);

  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  UpdateAutoButtons();
}

// Returns -1 if no button is checked.
int TCircleFitF::Type() const { return type_->checkedId(); }

void TCircleFitF::SetType(int t) {
  type_->button(t)->setChecked(true);
  FitCircle();  // a change of the type always refits
  ShowResiduals();
}

void TCircleFitF::TakeEdits() {
  Calc.Type = Type();
  // The numeric fields are passed as text, and the calculation parses them.
  Calc.FixedRadiusText = Text(LabeledEdit5);
  Calc.RadialOffsetText = Text(LabeledEdit3);
  Calc.PlaneOffsetText = Text(LabeledEdit7);
  Calc.Picked = PickedReference();
}

void TCircleFitF::FitCircle() {
  TakeEdits();
  Calc.Fit();
}

void TCircleFitF::ShowResiduals() {
  ShowList(list_, {{"max Plane: ", Calc.PlaneStats.Max},
                   {"m Plane: ", Calc.PlaneStats.RMS},
                   {"max Rad: ", Calc.RadStats.Max},
                   {"m Rad: ", Calc.RadStats.RMS}});
  Label6->setText(QString::fromStdString("Radius: " + FloatToStrPrec(Calc.Radius)));
  Label7->setText(QString::fromStdString(
      "Spread: " + FormatGeneral15(std::round(static_cast<long double>(Calc.Spread) * 180 / kPi)) + "\u00B0"));
}

void TCircleFitF::ClearList() {
  Calc.Clear();
  ResetReference();
  ShowResiduals();
}

void TCircleFitF::BitBtn1Click() { AddSelected(list_, [this] { FitCircle(), ShowResiduals(); }); }
void TCircleFitF::BitBtn2Click() { ToggleCurrent(list_, [this] { FitCircle(), ShowResiduals(); }); }
void TCircleFitF::BitBtn4Click() { ClearList(); }

void TCircleFitF::CodeAction() {
  // The list is cleared first, so the points of a code replace the list rather than add to it.
  ClearList();
  if (AddPointsWithCode()) BitBtn6->setFocus();
}

void TCircleFitF::BitBtn5Click() { CodeAction(); }

bool TCircleFitF::AddPointsWithCode() {
  if (!AddByCode(list_, [this] { FitCircle(), ShowResiduals(); })) {
    // The focus returns to the code edit only when a point window exists to take codes from.
    if (CurrentWindow()) LabeledEdit1->setFocus();
    return false;
  }
  const std::string code = TrimLow(Text(LabeledEdit1));
  // Proposes the numbers C+code for the centre, D+code for the direction and the code itself for
  // the circle. The type is then set to the one the calculation proposes, which refits.
  SetText(LabeledEdit2, "C" + code);
  SetText(LabeledEdit6, "D" + code);
  SetText(LabeledEdit4, code);
  SetType(Calc.ProposedType());
  return true;
}

void TCircleFitF::BitBtn6Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  TakeEdits();
  TCircleEdits e{Text(LabeledEdit2), Text(LabeledEdit6), Text(LabeledEdit4)};
  // Store may rewrite the point numbers in e, so they are written back whether or not the store
  // succeeds.
  const bool stored = Calc.Store(w->PlikPTS(), e);
  SetText(LabeledEdit2, e.CenterNo);
  SetText(LabeledEdit6, e.DirectionNo);
  if (stored) {
    ClearList();
    w->RefreshGrid();
    for (QLineEdit* ed : {LabeledEdit1, LabeledEdit2, LabeledEdit4, LabeledEdit6, LabeledEdit3, LabeledEdit7})
      ed->clear();
    LabeledEdit1->setFocus();
  } else {
    ShowResiduals();
  }
  // In auto mode the next code follows whether or not this store succeeded.
  if (AutoMode) NextAutoCircle();
}

void TCircleFitF::UpdateAutoButtons() {
  BitBtn7->setVisible(!AutoMode);
  BitBtn9->setVisible(AutoMode);
  BitBtn10->setVisible(AutoMode);
  // Clearing the code and number edits, the type and the list here means each auto step starts
  // blank. The two offset edits are kept.
  for (QLineEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit4, LabeledEdit6}) e->clear();
  type_->button(ct3D)->setChecked(true);
  ClearList();
}

void TCircleFitF::BitBtn7Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  AutoMode = true;
  UpdateAutoButtons();
  // Codes are taken from the point window current when auto mode starts.
  AutoCodes = CircleCodes(w->PlikPTS().Points);
  if (AutoCodes.empty())
    ShowMessage("No circles to fit");
  else
    NextAutoCircle();
}

void TCircleFitF::NextAutoCircle() {
  if (AutoCodes.empty()) {
    AutoMode = false;
    UpdateAutoButtons();
    ShowMessage("No more circles to fit");
    return;
  }
  UpdateAutoButtons();
  SetText(LabeledEdit1, AutoCodes.front());
  // Codes are consumed from the front, so they are fitted in the order CircleCodes returned them.
  AutoCodes.erase(AutoCodes.begin());
  CodeAction();
}

void TCircleFitF::BitBtn9Click() { NextAutoCircle(); }

void TCircleFitF::BitBtn10Click() {
  AutoMode = false;
  UpdateAutoButtons();
}

void TCircleFitF::FormActivate() {
  LabeledEdit1->setFocus();
  // The direction number can be edited only when the current sub-job asks for direction points for
  // circles.
  LabeledEdit6->setEnabled(MngOb.CurrentSubJob.DirectionPointForCircles);
}

void TCircleFitF::showEvent(QShowEvent* e) {
  TFitDialogBase::showEvent(e);
  // Only a show the program asks for leaves auto mode and resets the window. A restore from the
  // window system does not.
  if (e->spontaneous()) return;
  AutoMode = false;
  UpdateAutoButtons();
  FormActivate();
}

void TCircleFitF::changeEvent(QEvent* e) {
  TFitDialogBase::changeEvent(e);
  // ActivationChange fires both on gaining and on losing activation, and isActiveWindow keeps only
  // the gain.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}
