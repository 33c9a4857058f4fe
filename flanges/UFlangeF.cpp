/*
 * Lists the flange records of one point window in a read-only grid with one selectable row. From
 * there the user removes the current flange or all of them, optionally with their TP and OE
 * points, or lists the current one. ShowFor stores the window in a guarded pointer, fills the grid
 * and opens the dialog without blocking. Each button handler checks that a window is set and has
 * flanges, runs a list operation on the window's PlikPTS data, then calls AfterChange. AfterChange
 * refills this grid, reselects a row and refreshes the point window's grid.
 */
#include "UFlangeF.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "Dialogs.h"
#include "FlangeListOps.h"
#include "QtText.h"
#include "UPointsF.h"

// The destructor clears this global only when it still points at the instance being destroyed.
TFlangeF* FlangeF = nullptr;

TFlangeF::TFlangeF(QWidget* parent) : QDialog(parent) {
  setObjectName("FlangeF");
  setWindowTitle("Flanges");
  auto* outer = new QVBoxLayout(this);
  model_ = new QStandardItemModel(this);
  Grid = new QTableView(this);
  Grid->setObjectName("Grid");
  Grid->setModel(model_);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(14);
  outer->addWidget(Grid, 1);
  CheckBox1 = new QCheckBox("Remove TP and OE points from list", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  outer->addWidget(CheckBox1);
  auto* buttons = new QHBoxLayout;
  // Each pair holds the address of a button member and its caption, so one loop creates, names and
  // lays out all four buttons; names[] must stay in the same order.
  const std::pair<QPushButton**, const char*> defs[] = {{&RemoveButton, "Remove"},
                                                        {&RemoveAllButton, "Remove All"},
                                                        {&ListButton, "List flange"},
                                                        {&CloseButton, "&Close"}};
  const char* names[] = {"RemoveButton", "RemoveAllButton", "ListButton", "CloseButton"};
  int k = 0;
  for (auto [button, caption] : defs) {
    *button = new QPushButton(caption, this);
    (*button)->setObjectName(names[k++]);
    buttons->addWidget(*button);
  }
  CloseButton->setDefault(true);
  outer->addLayout(buttons);
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveClick(); });
  connect(RemoveAllButton, &QPushButton::clicked, this, [this] { RemoveAllClick(); });
  connect(ListButton, &QPushButton::clicked, this, [this] { ListClick(); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(560, 360);
}

TFlangeF::~TFlangeF() {
  if (FlangeF == this) FlangeF = nullptr;
}

void TFlangeF::ShowFor(TPointsF* window) {
  window_ = window;
  FillGrid();
  open();  // modal to the main window, without blocking the caller
}

void TFlangeF::FillGrid() {
  model_->clear();
  model_->setHorizontalHeaderLabels({" No", " TP", " Flange"});
  if (window_)
    for (const TFlange& f : window_->PlikPTS().Flanges)
      model_->appendRow({new QStandardItem(Q(f.No)), new QStandardItem(Q(f.TP.No)), new QStandardItem(Q(f.Name))});
  // The grid always keeps at least one row: a blank one when no window is set or it has no
  // flanges. The handlers still do nothing then, because they check the flange list itself.
  if (model_->rowCount() == 0) model_->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
  SetColumnWidths();
}

void TFlangeF::SetColumnWidths() {
  // The width less 30 px is split into eighths: No and TP get one each and Flange gets six. For a
  // 430 px grid, (430 - 30) / 8 = 50 gives widths 50, 50 and 300; a width of 33 px rounds to 0 and
  // leaves the widths as they are.
  const int w = static_cast<int>(std::lround((Grid->width() - 30) / 8.0));
  if (w <= 0) return;
  Grid->setColumnWidth(0, w);
  Grid->setColumnWidth(1, w);
  Grid->setColumnWidth(2, 6 * w);
}

void TFlangeF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SetColumnWidths();
}

// currentIndex() has row -1 when nothing is current; clamping to 0 makes the actions use the first
// flange then.
int TFlangeF::CurrentRow() const { return std::max(0, Grid->currentIndex().row()); }

// The row is read before FillGrid, because clearing the model drops the current index. All three
// callers check window_ before calling, so RefreshGrid is reached only with a window set.
void TFlangeF::AfterChange() {
  const int row = CurrentRow();
  FillGrid();
  // A removal can shorten the list, so the old row is clamped to the last row; FillGrid leaves at
  // least one row, so the index is never negative.
  Grid->selectRow(std::min(row, model_->rowCount() - 1));
  window_->RefreshGrid();
}

void TFlangeF::RemoveClick() {
  if (!window_ || window_->PlikPTS().Flanges.empty()) return;
  // Only Yes goes on; No and Cancel both leave the flanges untouched.
  if (MessageDlg("Remove flange? ", TMsgDlgType::mtConfirmation, mbYesNoCancel) != mrYes) return;
  RemoveFlangeOperation(window_->PlikPTS(), CurrentRow(), CheckBox1->isChecked());
  AfterChange();
}

void TFlangeF::RemoveAllClick() {
  if (!window_ || window_->PlikPTS().Flanges.empty()) return;
  if (MessageDlg("Remove all flanges? ", TMsgDlgType::mtConfirmation, mbYesNoCancel) != mrYes) return;
  RemoveAllFlangesOperation(window_->PlikPTS(), CheckBox1->isChecked());
  AfterChange();
}

void TFlangeF::ListClick() {
  if (!window_ || window_->PlikPTS().Flanges.empty()) return;
  // Listing asks for no confirmation but refreshes both grids the same way as a removal.
  ListFlangeOperation(window_->PlikPTS(), CurrentRow());
  AfterChange();
}
