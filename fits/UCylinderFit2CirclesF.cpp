/*
 * The cylinder fit from two circles, with two point lists each holding its own statistics. One
 * shared refit fits both together and refreshes both lists after any change to either list.
 * Storing goes through the base dialog's StoreWith, and a successful store empties both lists.
 */
#include "UCylinderFit2CirclesF.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "UPointsF.h"

TCylinderFit2CirclesF* CylinderFit2CirclesF = nullptr;

TCylinderFit2CirclesF::TCylinderFit2CirclesF(QWidget* owner)
    : TCylinderDialogBase(owner, "Cylinder fit - two circles") {
  setObjectName("TCylinderFit2CirclesF");
  resize(376, 636);
  auto* main = new QVBoxLayout(this);
  // One refit serves both lists, because the cylinder depends on the two circles together.
  auto refit = [this] {
    Fit();
    ShowResiduals();
  };
  main->addWidget(new QLabel("CIRCLE 1", this));
  list1_ = MakeCylinderList(main, Calc.List1,
                            {"LabeledEdit1", "BitBtn5", "BitBtn1", "BitBtn2", nullptr, "BitBtn4", "StringGrid1",
                             "Label1", {"Label5", "Label2"}},
                            "Circle code:", refit);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  main->addWidget(line);
  main->addWidget(new QLabel("CIRCLE 2", this));
  list2_ = MakeCylinderList(main, Calc.List2,
                            {"LabeledEdit4", "BitBtn9", "BitBtn6", "BitBtn7", nullptr, "BitBtn8", "StringGrid2",
                             "Label6", {"Label8", "Label7"}},
                            "Circle code:", refit);
  WireList(list1_, refit);
  WireList(list2_, refit);
  MakeStoreRow(main, "LabeledEdit2", "LabeledEdit3", "BitBtn3");
  WireCodeAndClear(list1_, [this] { ClearList1(); }, [this] { return AddPointsWithCode1(); }, list2_.CodeEdit);
  WireCodeAndClear(list2_, [this] { ClearList2(); }, [this] { return AddPointsWithCode2(); }, FitButton);
  connect(FitButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

// Fit fills Stats1 and Stats2, which ShowResiduals reads.
void TCylinderFit2CirclesF::Fit() { Calc.Fit(); }

void TCylinderFit2CirclesF::ShowResiduals() {
  ShowCylinderList(list1_, Calc.Stats1);
  ShowCylinderList(list2_, Calc.Stats2);
}

void TCylinderFit2CirclesF::ClearList1() {
  Calc.ClearList(Calc.List1, Calc.Stats1);
  ShowResiduals();
}

void TCylinderFit2CirclesF::ClearList2() {
  Calc.ClearList(Calc.List2, Calc.Stats2);
  ShowResiduals();
}

bool TCylinderFit2CirclesF::AddPointsWithCode1() {
  if (!AddByCode(list1_, [this] { Fit(), ShowResiduals(); })) return false;
  // Only the first circle's code proposes the point numbers to store.
  ProposeNumbers(list1_);
  return true;
}

bool TCylinderFit2CirclesF::AddPointsWithCode2() { return AddByCode(list2_, [this] { Fit(), ShowResiduals(); }); }

void TCylinderFit2CirclesF::BitBtn3Click() {
  StoreWith([this](TPlikPTS& d, TCylinderEdits& e) { return Calc.Store(d, e); },
            [this](TPointsF&) {
              // On a successful store the first code edit is cleared and both lists are emptied,
              // so entry restarts at circle 1.
              list1_.CodeEdit->clear();
              ClearList1();
              ClearList2();
              list1_.CodeEdit->setFocus();
            });
}

void TCylinderFit2CirclesF::showEvent(QShowEvent* e) {
  TCylinderDialogBase::showEvent(e);
  // A restore from the window system keeps the lists, and only a show the program asks for empties
  // them.
  if (e->spontaneous()) return;
  ClearList1();
  ClearList2();
}

void TCylinderFit2CirclesF::changeEvent(QEvent* e) {
  TCylinderDialogBase::changeEvent(e);
  // Each activation puts the focus back in the first circle's code edit.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) list1_.CodeEdit->setFocus();
}
