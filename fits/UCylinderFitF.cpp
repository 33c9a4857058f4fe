/*
 * Builds a window with one point list bound to Calc.List. Adding, toggling or removing entries
 * refits Calc and redraws its residual statistics, and the FIT button stores the result through
 * Calc.Store, then empties the code edit and the list.
 */
#include "UCylinderFitF.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "UPointsF.h"

TCylinderFitF* CylinderFitF = nullptr;

TCylinderFitF::TCylinderFitF(QWidget* owner) : TCylinderDialogBase(owner, "Cylinder Fit - flexible") {
  setObjectName("TCylinderFitF");
  setMinimumSize(446, 356);
  auto* main = new QVBoxLayout(this);
  auto refit = [this] {
    Fit();
    ShowResiduals();
  };
  list_ = MakeCylinderList(main, Calc.List,
                           {"LabeledEdit1", "BitBtn5", "BitBtn1", "BitBtn2", nullptr, "BitBtn4", "StringGrid1",
                            "Label1", {"Label5", "Label2"}},
                           "Code:", refit);
  WireList(list_, refit);
  MakeStoreRow(main, "LabeledEdit2", "LabeledEdit3", "BitBtn3");
  WireCodeAndClear(list_, [this] { ClearList(); }, [this] { return AddPointsWithCode(); }, FitButton);
  connect(FitButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TCylinderFitF::Fit() { Calc.Fit(); }
void TCylinderFitF::ShowResiduals() { ShowCylinderList(list_, Calc.Stats); }

// Resets the calculation, and the redraw then shows it without running a fit.
void TCylinderFitF::ClearList() {
  Calc.Clear();
  ShowResiduals();
}

bool TCylinderFitF::AddPointsWithCode() {
  // Numbers are proposed only when points were added; a failed add returns false before that step.
  if (!AddByCode(list_, [this] { Fit(), ShowResiduals(); })) return false;
  ProposeNumbers(list_);
  return true;
}

void TCylinderFitF::BitBtn3Click() {
  StoreWith([this](TPlikPTS& d, TCylinderEdits& e) { return Calc.Store(d, e); },
            [this](TPointsF&) {
              list_.CodeEdit->clear();
              ClearList();
              list_.CodeEdit->setFocus();
            });
}

void TCylinderFitF::showEvent(QShowEvent* e) {
  TCylinderDialogBase::showEvent(e);
  // Only a show requested by the program empties the list; a show from the window system, such as
  // a restore, keeps it.
  if (e->spontaneous()) return;
  ClearList();
}

void TCylinderFitF::changeEvent(QEvent* e) {
  TCylinderDialogBase::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) list_.CodeEdit->setFocus();
}
