/*
 * Builds a window of three point lists bound to Calc's List1, List2 and List3: two circle lists
 * and a final list of all points to fit. Every edit of any list runs the same refit, which is one
 * Calc.Fit followed by a redraw of the residual statistics of all three lists. The store button
 * hands the document and the edits to Calc.Store, and its follow-up empties the code edits and the
 * final list. A show requested by the program, not by the window system, empties the two circle
 * lists.
 */
#include "UCylinderFitCombinedF.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "UPointsF.h"

TCylinderFitCombinedF* CylinderFitCombinedF = nullptr;

TCylinderFitCombinedF::TCylinderFitCombinedF(QWidget* owner)
    : TCylinderDialogBase(owner, "Cylinder Fit (approx 2 circles)") {
  setObjectName("TCylinderFitCombinedF");
  auto* main = new QVBoxLayout(this);
  // Fit must run before ShowResiduals so that the shown statistics come from the new fit.
  auto refit = [this] {
    Fit();
    ShowResiduals();
  };
  // Copies the label's font and sets it bold, so each header keeps the label's other font
  // settings.
  auto bold = [this](const char* text) {
    auto* l = new QLabel(text, this);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
  };
  main->addWidget(bold("APPROXIMATE PARAMETERS BASED ON TWO CIRCLES:"));
  main->addWidget(bold("CIRCLE 1"));
  list1_ = MakeCylinderList(main, Calc.List1,
                            {"LabeledEdit1", "BitBtn5", "BitBtn1", "BitBtn2", nullptr, "BitBtn4", "StringGrid1",
                             "Label1", {"Label5", "Label2"}},
                            "Circle code:", refit);
  main->addWidget(bold("CIRCLE 2"));
  list2_ = MakeCylinderList(main, Calc.List2,
                            {"LabeledEdit4", "BitBtn9", "BitBtn6", "BitBtn7", nullptr, "BitBtn8", "StringGrid2",
                             "Label6", {"Label8", "Label7"}},
                            "Circle code:", refit);
  main->addWidget(bold("FINAL PARAMETERS BASED ON ALL POINTS"));
  for (const char* t : {"List of points below must include ALL points  which ",
                        "should be used to fit cylinder (including points from CIRCLE 1", "and CIRCLE 2 if necessary)"})
    main->addWidget(bold(t));
  list3_ = MakeCylinderList(main, Calc.List3,
                            {"LabeledEdit2", "BitBtn12", "BitBtn3", "BitBtn10", nullptr, "BitBtn11", "StringGrid3",
                             "Label11", {"Label13", "Label12"}},
                            "Code:", refit);
  // Every list gets the same refit, so a change in one circle list also updates the statistics
  // shown for the other two.
  for (TFitListView* v : {&list1_, &list2_, &list3_}) WireList(*v, refit);
  MakeStoreRow(main, "LabeledEdit3", "LabeledEdit5", "BitBtn13");
  WireCodeAndClear(list1_, [this] { ClearList1(); }, [this] { return AddPointsWithCode1(); }, list2_.CodeEdit);
  WireCodeAndClear(list2_, [this] { ClearList2(); }, [this] { return AddPointsWithCode2(); }, list3_.AddSelected);
  WireCodeAndClear(list3_, [this] { ClearList3(); }, [this] { return AddPointsWithCode3(); }, list3_.AddCode);
  connect(FitButton, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
}

void TCylinderFitCombinedF::Fit() { Calc.Fit(); }

// One Calc.Fit fills all three statistics, so all three lists are redrawn together.
void TCylinderFitCombinedF::ShowResiduals() {
  ShowCylinderList(list1_, Calc.Stats1);
  ShowCylinderList(list2_, Calc.Stats2);
  ShowCylinderList(list3_, Calc.Stats3);
}

// Empties only the first list and its statistics; no refit runs, so the other lists keep the
// figures of the last fit.
void TCylinderFitCombinedF::ClearList1() {
  Calc.ClearList(Calc.List1, Calc.Stats1);
  ShowResiduals();
}

void TCylinderFitCombinedF::ClearList2() {
  Calc.ClearList(Calc.List2, Calc.Stats2);
  ShowResiduals();
}

void TCylinderFitCombinedF::ClearList3() {
  Calc.ClearList(Calc.List3, Calc.Stats3);
  ShowResiduals();
}

bool TCylinderFitCombinedF::AddPointsWithCode1() { return AddByCode(list1_, [this] { Fit(), ShowResiduals(); }); }
bool TCylinderFitCombinedF::AddPointsWithCode2() { return AddByCode(list2_, [this] { Fit(), ShowResiduals(); }); }

// Only the final list gets proposed numbers, and only when points were added.
bool TCylinderFitCombinedF::AddPointsWithCode3() {
  if (!AddByCode(list3_, [this] { Fit(), ShowResiduals(); })) return false;
  ProposeNumbers(list3_);
  return true;
}

// The follow-up passed to StoreWith keeps the circle lists' points, empties every code edit,
// clears the final list and returns the cursor to the first code edit.
void TCylinderFitCombinedF::BitBtn13Click() {
  StoreWith([this](TPlikPTS& d, TCylinderEdits& e) { return Calc.Store(d, e); },
            [this](TPointsF&) {
              for (TFitListView* v : {&list1_, &list2_, &list3_}) v->CodeEdit->clear();
              ClearList3();
              list1_.CodeEdit->setFocus();
            });
}

void TCylinderFitCombinedF::showEvent(QShowEvent* e) {
  TCylinderDialogBase::showEvent(e);
  // Spontaneous show events come from the window system, such as a restore after minimizing, and
  // those keep the lists.
  if (e->spontaneous()) return;
  ClearList1();
  ClearList2();
}

void TCylinderFitCombinedF::changeEvent(QEvent* e) {
  TCylinderDialogBase::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) list1_.CodeEdit->setFocus();
}
