/*
 * The plane fit tool window. It builds a point list view over Calc.List, edits for the plane,
 * centre and direction numbers and for the offset, an apply-to choice, a reference panel, and two
 * store buttons. Every change to the list goes through FitPlane and then ShowResiduals: FitPlane
 * first copies the offset text and the picked reference into Calc and then fits. Both store paths
 * set the same Calc inputs before calling Rotate or Remember, and after a successful store they
 * refresh the points window and reset the list.
 */
#include "UPlaneFitF.h"

#include <QCheckBox>
#include <QEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "UKonf.h"
#include "UOgolne.h"
#include "UPointsF.h"

TPlaneFitF* PlaneFitF = nullptr;

TPlaneFitF::TPlaneFitF(QWidget* owner) : TFitDialogBase(owner, "Plane Fit") {
  setObjectName("TPlaneFitF");
  resize(512, 420);
  auto* outer = new QHBoxLayout(this);
  auto* main = new QVBoxLayout;
  outer->addLayout(main, 1);

  TFitList& list = Calc.List;
  // The dPlane column shows the first component of the deviation of entry e. The column argument
  // is ignored.
  auto dev = [&list](int e, int) { return FloatToStrPrecDefl(list.Dev[static_cast<size_t>(e)][0]); };
  auto refit = [this] {
    FitPlane();
    ShowResiduals();
  };
  list_ = MakeList(main, list,
                   {"LabeledEdit1", "BitBtn6", "BitBtn1", "BitBtn4", "BitBtn5", "BitBtn2", "StringGrid1", "Label1",
                    {"Label3", "Label4"}},
                   "Code:", {"dPlane"}, dev);
  LabeledEdit1 = list_.CodeEdit;
  WireList(list_, refit);
  connect(list_.Clear, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(list_.AddCode, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  OnEnter(LabeledEdit1, TEnterWhen::Always, [this] { BitBtn6Click(); });

  auto* edits = new QGridLayout;
  LabeledEdit2 = AddEdit(edits, 0, 0, "LabeledEdit2", "Plane No:");
  LabeledEdit2->setToolTip("Plane number. Used only with option: \"Fit plane and remember\"");
  LabeledEdit3 = AddEdit(edits, 0, 2, "LabeledEdit3", "Center No:");
  LabeledEdit4 = AddEdit(edits, 1, 0, "LabeledEdit4", "Direction No:");
  LabeledEdit5 = AddEdit(edits, 1, 2, "LabeledEdit5", "Plane offset:");
  main->addLayout(edits);

  auto* apply = new QHBoxLayout;
  Label2 = new QLabel("Apply to:", this);
  RadioButton1 = new QRadioButton("All points in a file", this);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton2 = new QRadioButton("Selected points in a file", this);
  RadioButton2->setObjectName("RadioButton2");
  RadioButton1->setChecked(true);
  apply->addWidget(Label2);
  apply->addWidget(RadioButton1);
  apply->addWidget(RadioButton2);
  apply->addStretch();
  main->addLayout(apply);

  auto* store = new QHBoxLayout;
  // The panel receives the refit action and a test that is true while the list is empty.
  MakeReferencePanel(refit, [this] { return Calc.List.Count() == 0; });
  store->addWidget(RefCheck);
  store->addStretch();
  BitBtn3 = AddButton("BitBtn3", "&Fit plane and rotate");
  BitBtn3->setDefault(true);
  BitBtn7 = AddButton("BitBtn7", "Fit plane and remember");
  store->addWidget(BitBtn3);
  store->addWidget(BitBtn7);
  main->addLayout(store);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
}

void TPlaneFitF::FitPlane() {
  Calc.PlaneOffsetText = Text(LabeledEdit5);
  Calc.Picked = PickedReference();
  Calc.Fit();
}

void TPlaneFitF::ShowResiduals() {
  ShowList(list_, {{"max dPlane: ", Calc.Stats.Max}, {"m dPlane: ", Calc.Stats.RMS}});
}

void TPlaneFitF::ClearList() {
  Calc.Clear();
  ResetReference();
  ShowResiduals();
}

// These three handlers use the same fit-then-show sequence as refit, here written as a comma
// expression.
void TPlaneFitF::BitBtn1Click() { AddSelected(list_, [this] { FitPlane(), ShowResiduals(); }); }
void TPlaneFitF::BitBtn4Click() { ToggleCurrent(list_, [this] { FitPlane(), ShowResiduals(); }); }
void TPlaneFitF::BitBtn5Click() { RemoveCurrent(list_, [this] { FitPlane(), ShowResiduals(); }); }
void TPlaneFitF::BitBtn2Click() { ClearList(); }

void TPlaneFitF::BitBtn6Click() {
  // The list is cleared first, so the points with the code replace the list instead of adding to
  // it. Focus moves to the rotate button only when points were added.
  ClearList();
  if (AddPointsWithCode()) BitBtn3->setFocus();
}

bool TPlaneFitF::AddPointsWithCode() {
  if (!AddByCode(list_, [this] { FitPlane(), ShowResiduals(); })) return false;
  const std::string code = TrimLow(Text(LabeledEdit1));
  // The code fills the plane number and, with the prefixes C and D, the centre and direction
  // numbers. For code "7" these become "7", "C7" and "D7", if TrimLow leaves the text unchanged.
  SetText(LabeledEdit2, code);
  SetText(LabeledEdit3, "C" + code);
  SetText(LabeledEdit4, "D" + code);
  return true;
}

void TPlaneFitF::AfterStore(TPointsF& w, std::initializer_list<QLineEdit*> cleared) {
  // The grid is refreshed before the list is cleared, so the points window shows the new points
  // and log.
  w.RefreshGrid();
  for (QLineEdit* e : cleared) e->clear();
  ClearList();
  LabeledEdit1->setFocus();
}

void TPlaneFitF::BitBtn3Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  // These are the same inputs FitPlane sets. Rotate is called instead of Fit, and it takes whether
  // only the selected points are to be changed.
  Calc.PlaneOffsetText = Text(LabeledEdit5);
  Calc.Picked = PickedReference();
  if (Calc.Rotate(w->PlikPTS(), RadioButton2->isChecked()))
    AfterStore(*w, {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5});
  else
    ShowResiduals();
}

void TPlaneFitF::BitBtn7Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  Calc.PlaneOffsetText = Text(LabeledEdit5);
  Calc.Picked = PickedReference();
  TPlaneEdits e{Text(LabeledEdit2), Text(LabeledEdit3), Text(LabeledEdit4)};
  // Remember takes e by reference. Its centre and direction numbers are written back to the edits
  // whether or not the store succeeded.
  const bool stored = Calc.Remember(w->PlikPTS(), e);
  SetText(LabeledEdit3, e.CenterNo);
  SetText(LabeledEdit4, e.DirectionNo);
  if (stored)
    AfterStore(*w, {LabeledEdit1, LabeledEdit2});
  else
    ShowResiduals();
}

void TPlaneFitF::showEvent(QShowEvent* e) {
  TFitDialogBase::showEvent(e);
  // Window-system shows, such as restoring the window, keep the current list. Only a show
  // requested by the program resets it.
  if (e->spontaneous()) return;
  // The apply-to choice is shown only in advanced mode and is reset to all points on every show.
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, RadioButton1, RadioButton2}) w->setVisible(Konf.AdvanceMode);
  RadioButton1->setChecked(true);
  ClearList();
  LabeledEdit1->setFocus();
}

void TPlaneFitF::changeEvent(QEvent* e) {
  TFitDialogBase::changeEvent(e);
  // The code edit gets focus each time the window becomes active.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) LabeledEdit1->setFocus();
}
