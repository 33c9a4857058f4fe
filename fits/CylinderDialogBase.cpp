/*
 * Building blocks shared by the cylinder fit windows: a list grid showing each entry's radial
 * deviation, the statistics under it, the code and clear buttons, proposed centre numbers and the
 * store row. StoreWith runs a store function on the current window's document and then writes the
 * possibly changed numbers back into the edits.
 */
#include "CylinderDialogBase.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "UOgolne.h"
#include "UPointsF.h"

TFitListView TCylinderDialogBase::MakeCylinderList(QVBoxLayout* Layout, TFitList& List, const TFitListNames& Names,
                                                   const char* CodeCaption, const std::function<void()>& Refit) {
  TFitList* list = &List;
  // The cell reads Dev[e][0] through the captured list pointer, so the list must outlive the view.
  TFitListView v = MakeList(Layout, List, Names, CodeCaption, {"radial"},
                            [list](int e, int) { return FloatToStrPrecDefl(list->Dev[static_cast<size_t>(e)][0]); });
  v.Grid->setSelectionMode(QAbstractItemView::NoSelection);
  return v;
}

void TCylinderDialogBase::ShowCylinderList(TFitListView& V, const TFitStats& S) {
  ShowList(V, {{"max Rad: ", S.Max}, {"m Rad: ", S.RMS}});
}

void TCylinderDialogBase::WireCodeAndClear(TFitListView& V, std::function<void()> ClearList,
                                           std::function<bool()> AddByCode, QWidget* Next) {
  connect(V.Clear, &QPushButton::clicked, this, ClearList);
  auto byCode = [ClearList, AddByCode, Next] {
    // Clearing comes first, so the list holds only the points with that code.
    ClearList();
    AddByCode();
    Next->setFocus();
  };
  connect(V.AddCode, &QPushButton::clicked, this, byCode);
  OnEnter(V.CodeEdit, TEnterWhen::TrimmedNotEmpty, byCode);
}

void TCylinderDialogBase::ProposeNumbers(const TFitListView& V) {
  const std::string code = TrimLow(Text(V.CodeEdit));
  // A code of "A" proposes "C1A" and "C2A".
  SetText(CenterNo1, "C1" + code);
  SetText(CenterNo2, "C2" + code);
}

void TCylinderDialogBase::MakeStoreRow(QVBoxLayout* Layout, const char* Edit1, const char* Edit2, const char* Fit) {
  auto* row = new QGridLayout;
  CenterNo1 = AddEdit(row, 0, 0, Edit1, "Center No1:");
  CenterNo2 = AddEdit(row, 0, 2, Edit2, "Center No2:");
  FitButton = AddButton(Fit, "&FIT");
  row->addWidget(FitButton, 0, 4);
  Layout->addLayout(row);
}

void TCylinderDialogBase::StoreWith(const std::function<bool(TPlikPTS&, TCylinderEdits&)>& Store,
                                    const std::function<void(TPointsF&)>& After) {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  TCylinderEdits e{Text(CenterNo1), Text(CenterNo2)};
  const bool stored = Store(w->PlikPTS(), e);
  // Written back even when nothing was stored, so edits made by Store stay visible.
  SetText(CenterNo1, e.Center1);
  SetText(CenterNo2, e.Center2);
  if (!stored) return;
  // The edits are cleared only after a successful store, before After and the grid refresh.
  CenterNo1->clear();
  CenterNo2->clear();
  After(*w);
  w->RefreshGrid();
}
