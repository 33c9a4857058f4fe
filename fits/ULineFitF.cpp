/*
 * Builds the line fit window and routes its buttons to the TLineFitCalc in Calc. Each change to
 * the point list refits and redraws the residual grid and its statistics. Adding by code clears
 * the list, fills it from the points with that code and proposes both end point numbers from the
 * code. The Fit button stores the result in the current points document and then empties the
 * window. A show event that is not spontaneous resets the edits and the list, and activation puts
 * focus back on the code edit.
 */
#include "ULineFitF.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "UOgolne.h"
#include "UPointsF.h"

TLineFitF* LineFitF = nullptr;

TLineFitF::TLineFitF(QWidget* owner) : TFitDialogBase(owner, "Line fit") {
  setObjectName("TLineFitF");
  setMinimumSize(450, 420);
  auto* main = new QVBoxLayout(this);
  TFitList& list = Calc.List;
  // The formatter picks entry e's residual in column k (dx, dy, dz, dxyz). It holds a reference to
  // Calc.List, which lives as long as the window. The second formatter gives the same text in
  // angle brackets.
  auto value = [&list](int e, int k) { return FloatToStrPrecDefl(list.Dev[static_cast<size_t>(e)][static_cast<size_t>(k)]); };
  list_ = MakeList(main, list,
                   {"LabeledEdit1", "BitBtn5", "BitBtn1", "BitBtn2", nullptr, "BitBtn4", "StringGrid1", "Label1",
                    {"Label3", "Label4"}},
                   "Code:", {"dx", "dy", "dz", "dxyz"}, value,
                   [value](int e, int k) { return "<" + value(e, k) + ">"; });
  list_.PointsLabel->setText("Points for line fit:");
  LabeledEdit1 = list_.CodeEdit;
  auto refit = [this] {
    Fit();
    ShowResiduals();
  };
  // refit is the callback WireList receives for the list's own controls: fit first, then redraw.
  WireList(list_, refit);
  connect(list_.Clear, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(list_.AddCode, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  OnEnter(LabeledEdit1, TEnterWhen::TextNotEmpty, [this] { BitBtn5Click(); });

  auto* edits = new QGridLayout;
  LabeledEdit2 = AddEdit(edits, 0, 0, "LabeledEdit2", "First point No");
  LabeledEdit4 = AddEdit(edits, 0, 2, "LabeledEdit4", "Second point No:");
  BitBtn6 = AddButton("BitBtn6", "&Fit");
  edits->addWidget(BitBtn6, 0, 4);
  main->addLayout(edits);
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

void TLineFitF::Fit() { Calc.Fit(); }

// The grid footer shows the largest and the root-mean-square dxyz of the current fit.
void TLineFitF::ShowResiduals() { ShowList(list_, {{"max dxyz: ", Calc.Stats.Max}, {"m dxyz: ", Calc.Stats.RMS}}); }

// The redraw after Calc.Clear makes the grid and the footer show the empty state.
void TLineFitF::ClearList() {
  Calc.Clear();
  ShowResiduals();
}

// The comma operator runs Fit and then ShowResiduals, the same as refit.
void TLineFitF::BitBtn1Click() { AddSelected(list_, [this] { Fit(), ShowResiduals(); }); }
void TLineFitF::BitBtn2Click() { ToggleCurrent(list_, [this] { Fit(), ShowResiduals(); }); }
void TLineFitF::BitBtn4Click() { ClearList(); }

void TLineFitF::BitBtn5Click() {
  // The list is cleared before adding, so a second code replaces the first code's points instead
  // of adding to them; focus moves to Fit only when points were added.
  ClearList();
  if (AddPointsWithCode()) BitBtn6->setFocus();
}

bool TLineFitF::AddPointsWithCode() {
  if (!AddByCode(list_, [this] { Fit(), ShowResiduals(); })) {
    // Focus returns to the code edit only when a points window is open.
    if (CurrentWindow()) LabeledEdit1->setFocus();
    return false;
  }
  // Proposed end point numbers are the code prefixed with "L1" and "L2".
  const std::string code = TrimLow(Text(LabeledEdit1));
  SetText(LabeledEdit2, "L1" + code);
  SetText(LabeledEdit4, "L2" + code);
  return true;
}

void TLineFitF::BitBtn6Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  TLineEdits e{Text(LabeledEdit2), Text(LabeledEdit4)};
  // Store may change the numbers in e, so both edits are refilled from e before success is
  // checked; a refused store still shows the numbers Store left.
  const bool stored = Calc.Store(w->PlikPTS(), e);
  SetText(LabeledEdit2, e.FirstNo);
  SetText(LabeledEdit4, e.SecondNo);
  if (!stored) return;
  ClearList();
  w->RefreshGrid();
  for (QLineEdit* ed : {LabeledEdit1, LabeledEdit2, LabeledEdit4}) ed->clear();
  LabeledEdit1->setFocus();
}

void TLineFitF::showEvent(QShowEvent* e) {
  TFitDialogBase::showEvent(e);
  // A spontaneous show comes from the window system (for example, restoring the window) and keeps
  // the list; only a show made by the application resets it.
  if (e->spontaneous()) return;
  LabeledEdit1->clear();
  LabeledEdit2->clear();
  ClearList();
  LabeledEdit1->setFocus();
}

void TLineFitF::changeEvent(QEvent* e) {
  TFitDialogBase::changeEvent(e);
  // ActivationChange arrives both on gaining and on losing activation; isActiveWindow limits the
  // focus change to gaining it.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) LabeledEdit1->setFocus();
}
