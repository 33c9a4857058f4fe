/*
 * Builds and runs the point-list part of the Qt fit dialogs. MakeList creates one list's code
 * edit, buttons, labels and a read-only grid whose model pulls each cell through a lambda over the
 * TFitList. WireList connects the buttons to the add, toggle and remove actions, and each of these
 * calls the dialog's Refit after a change. ShowList then rewrites the labels, resets the model to
 * the list's count and restores the current row. An event filter sends Enter keys in registered
 * edits to handlers kept by index, and an optional reference panel widens the form by 140 pixels
 * while its check box is on.
 */
#include "FitDialogBase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "UOgolne.h"
#include "UPointsF.h"
#include "UTFindPointDKv2.h"

TFitGridModel::TFitGridModel(std::vector<std::string> headers, TCell cell, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), cell_(std::move(cell)) {}

// An empty list still reports one row, so the grid shows a blank placeholder line instead of
// collapsing.
int TFitGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(count_, 1); }

int TFitGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TFitGridModel::data(const QModelIndex& index, int role) const {
  // Only display text is served; the placeholder row and any row past count_ stay blank.
  if (role != Qt::DisplayRole || index.row() >= count_) return {};
  return QString::fromStdString(cell_(index.row(), index.column()));
}

QVariant TFitGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && section < static_cast<int>(headers_.size()))
    return QString::fromStdString(" " + headers_[static_cast<size_t>(section)]);
  return {};
}

// count_ must change between beginResetModel and endResetModel so the view re-queries rowCount and
// drops every cached cell.
void TFitGridModel::Reset(int count) {
  beginResetModel();
  count_ = count;
  endResetModel();
}

TFitDialogBase::TFitDialogBase(QWidget* owner, const char* caption) : TToolDialog(owner, caption) {
  setSizeGripEnabled(true);
}

std::string TFitDialogBase::Text(const QLineEdit* Edit) { return Edit->text().toStdString(); }

void TFitDialogBase::SetText(QLineEdit* Edit, const std::string& Text) { Edit->setText(QString::fromStdString(Text)); }

QLineEdit* TFitDialogBase::AddEdit(QGridLayout* Layout, int Row, int Column, const char* Name, const char* Caption) {
  auto* label = new QLabel(Caption, this);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(Name);
  label->setBuddy(edit);
  Layout->addWidget(label, Row, Column);
  Layout->addWidget(edit, Row, Column + 1);
  return edit;
}

QPushButton* TFitDialogBase::AddButton(const char* Name, const char* Caption) {
  auto* b = new QPushButton(Caption, this);
  b->setObjectName(Name);
  // With autoDefault off, a focused list button does not take over Enter as the dialog's default.
  b->setAutoDefault(false);
  return b;
}

TFitListView TFitDialogBase::MakeList(QVBoxLayout* Layout, TFitList& List, const TFitListNames& Names,
                                      const char* CodeCaption, std::vector<std::string> DevHeaders,
                                      std::function<std::string(int, int)> DevCell,
                                      std::function<std::string(int, int)> OffCell) {
  TFitListView v;
  v.List = &List;
  auto* top = new QGridLayout;
  v.CodeEdit = AddEdit(top, 0, 0, Names.CodeEdit, CodeCaption);
  v.AddCode = AddButton(Names.AddCode, "Add points with code");
  top->addWidget(v.AddCode, 0, 2);
  Layout->addLayout(top);
  auto* buttons = new QGridLayout;
  v.AddSelected = AddButton(Names.AddSelected, "-> &Add selected points to the list");
  v.Toggle = AddButton(Names.Toggle, "&Turn ON/OFF");
  std::vector<QPushButton*> row = {v.AddSelected, v.Toggle};
  if (Names.Remove) {
    v.Remove = AddButton(Names.Remove, "Remove");
    row.push_back(v.Remove);
  }
  v.Clear = AddButton(Names.Clear, "Clear list");
  row.push_back(v.Clear);
  // With two rows, each row holds 2 buttons; otherwise every button goes in one row. Four buttons
  // in two rows land at (0,0), (0,1), (1,0), (1,1). The stretch in the column after the last
  // button keeps them packed to the left.
  const int perRow = ListButtonsInTwoRows ? 2 : static_cast<int>(row.size());
  for (size_t i = 0; i < row.size(); ++i)
    buttons->addWidget(row[i], static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
  buttons->setColumnStretch(perRow, 1);
  Layout->addLayout(buttons);

  auto* labels = new QHBoxLayout;
  v.PointsLabel = new QLabel("Points:", this);
  v.PointsLabel->setObjectName(Names.PointsLabel);
  labels->addWidget(v.PointsLabel);
  for (const char* name : Names.StatLabels) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    labels->addWidget(l);
    v.StatLabels.push_back(l);
  }
  labels->addStretch();
  Layout->addLayout(labels);

  std::vector<std::string> headers = {"No", "Code", "X", "Y", "Z"};
  headers.insert(headers.end(), DevHeaders.begin(), DevHeaders.end());
  v.Columns = static_cast<int>(headers.size());
  // The lambda captures a pointer to List, so the list must outlive the grid model, and each cell
  // reads the list's current contents when it is drawn.
  TFitList* list = &List;
  auto cell = [list, DevCell, OffCell](int e, int c) -> std::string {
    // Rows at or past the list's count come out blank; this covers the placeholder row of an empty
    // list.
    if (e >= list->Count()) return {};
    const TPktXYZ& p = list->Points[static_cast<size_t>(e)];
    switch (c) {
      case 0: return p.No;
      case 1: return p.Code;
      case 2: return FloatToStrPrec(p.X);
      case 3: return FloatToStrPrec(p.Y);
      case 4: return FloatToStrPrec(p.Z);
      default:
        // Deviation columns are numbered from 0 after the five fixed ones, so grid column 5 asks
        // DevCell for column 0.
        if (p.Selected) return DevCell(e, c - 5);
        return OffCell ? OffCell(e, c - 5) : "---";
    }
  };
  v.Grid = new QTableView(this);
  v.Grid->setObjectName(Names.Grid);
  // Parenting the model to the grid ties the model's lifetime to the grid.
  v.Model = new TFitGridModel(std::move(headers), cell, v.Grid);
  v.Grid->setModel(v.Model);
  v.Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  v.Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v.Grid->verticalHeader()->hide();
  v.Grid->verticalHeader()->setDefaultSectionSize(18);
  v.Grid->horizontalHeader()->setStretchLastSection(false);
  Layout->addWidget(v.Grid, 1);
  return v;
}

void TFitDialogBase::WireList(TFitListView& V, std::function<void()> Refit) {
  // The lambdas and Lists keep a pointer to V, so the TFitListView must stay at the same address
  // for the dialog's life. If it is copied or moved after wiring, they still point at the old
  // object.
  TFitListView* v = &V;
  connect(V.AddSelected, &QPushButton::clicked, this, [this, v, Refit] { AddSelected(*v, Refit); });
  connect(V.Toggle, &QPushButton::clicked, this, [this, v, Refit] { ToggleCurrent(*v, Refit); });
  if (V.Remove) connect(V.Remove, &QPushButton::clicked, this, [this, v, Refit] { RemoveCurrent(*v, Refit); });
  Lists.push_back(v);
}

bool TFitDialogBase::AddSelected(TFitListView& V, const std::function<void()>& Refit) {
  TPointsF* w = CurrentWindow();
  if (!w) return false;
  // With no current window, or when nothing was added, there is no grid refresh and no refit.
  if (!AddSelectedPoints(*V.List, w->PlikPTS().Points, w->SortMode)) return false;
  w->RefreshGrid();
  Refit();
  return true;
}

bool TFitDialogBase::AddByCode(TFitListView& V, const std::function<void()>& Refit) {
  // The edit is rewritten upper-cased before the code is read back, so the user sees the text that
  // was searched for.
  SetText(V.CodeEdit, UpperEdit(Text(V.CodeEdit)));
  TPointsF* w = CurrentWindow();
  if (!w) return false;
  if (!AddPointsWithCode(*V.List, w->PlikPTS().Points, TrimLow(Text(V.CodeEdit)), w->SortMode)) return false;
  w->RefreshGrid();
  Refit();
  return true;
}

int TFitDialogBase::CurrentEntry(const TFitListView& V) {
  const QModelIndex i = V.Grid->currentIndex();
  // Gives -1 when no row is current or when the current row is the placeholder of an empty list.
  return i.isValid() && i.row() < V.List->Count() ? i.row() : -1;
}

void TFitDialogBase::ToggleCurrent(TFitListView& V, const std::function<void()>& Refit) {
  // Toggle gets -1 when nothing is current, and Refit runs only when Toggle reports a change.
  if (V.List->Toggle(CurrentEntry(V))) Refit();
}

void TFitDialogBase::RemoveCurrent(TFitListView& V, const std::function<void()>& Refit) {
  const int row = CurrentEntry(V);
  if (!V.List->Remove(row)) return;
  Refit();
  // The selection stays on the same row, or moves to the new last row. Removing row 4 of 5 entries
  // leaves 4, so row min(4, 3) = 3 becomes current.
  if (V.List->Count() > 0) V.Grid->setCurrentIndex(V.Model->index(std::min(row, V.List->Count() - 1), 0));
}

void TFitDialogBase::ShowList(TFitListView& V, const std::vector<std::pair<std::string, double>>& Stats) {
  V.PointsLabel->setText(QString::fromStdString("Points: " + std::to_string(V.List->Used)));
  for (size_t i = 0; i < Stats.size() && i < V.StatLabels.size(); ++i)
    V.StatLabels[i]->setText(QString::fromStdString(Stats[i].first + FloatToStrPrecDefl(Stats[i].second)));
  // The current row is read before the reset, because a model reset drops the view's current
  // index.
  const int row = CurrentEntry(V);
  V.Model->Reset(V.List->Count());
  if (row >= 0 && row < V.List->Count()) V.Grid->setCurrentIndex(V.Model->index(row, 0));
  SetColumnWidths(V);
}

void TFitDialogBase::SetColumnWidths(TFitListView& V) {
  // Reserves 30 pixels, shares the rest evenly with rounding, and clamps to 0. A 590-pixel grid
  // with 8 columns gives (590 - 30) / 8 = 70 each.
  const int w = std::max(0, static_cast<int>(std::nearbyint((V.Grid->width() - 30) / double(V.Columns))));
  for (int c = 0; c < V.Columns; ++c) V.Grid->setColumnWidth(c, w);
}

void TFitDialogBase::resizeEvent(QResizeEvent* e) {
  TToolDialog::resizeEvent(e);
  for (TFitListView* v : Lists) SetColumnWidths(*v);
  PlaceReferencePanel();
}

void TFitDialogBase::PlaceReferencePanel() {
  // The panel is outside the layout, so it is placed by hand at the right edge: 140 wide, with 10
  // pixels free at top and bottom.
  if (refPanel_ && refPanel_->isVisible()) refPanel_->setGeometry(width() - 140, 10, 140, height() - 20);
}

void TFitDialogBase::FitWidthToContents() {
  if (!layout()) return;
  // activate recomputes the layout so minimumSize counts widgets added since. The resize only
  // widens the form and never narrows it.
  layout()->activate();
  resize(std::max(width(), layout()->minimumSize().width()), height());
}

void TFitDialogBase::showEvent(QShowEvent* e) {
  TToolDialog::showEvent(e);
  FitWidthToContents();
}

void TFitDialogBase::OnEnter(QLineEdit* Edit, TEnterWhen When, std::function<void()> Handler) {
  // The handler's index and its condition are stored as properties on the edit, so one eventFilter
  // serves every registered edit.
  Edit->setProperty("fitEnter", static_cast<int>(enterHandlers_.size()));
  Edit->setProperty("fitEnterWhen", static_cast<int>(When));
  enterHandlers_.push_back(std::move(Handler));
  Edit->installEventFilter(this);
}

bool TFitDialogBase::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    const QVariant h = watched->property("fitEnter");
    // Edits without the fitEnter property, and keys other than Enter, go on to the base filter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && h.isValid()) {
      auto* edit = static_cast<QLineEdit*>(watched);
      const auto when = static_cast<TEnterWhen>(watched->property("fitEnterWhen").toInt());
      const std::string text = Text(edit);
      // Always accepts any text, TextNotEmpty needs at least one character, and TrimmedNotEmpty
      // tests the text after TrimLow.
      if (when == TEnterWhen::Always || (when == TEnterWhen::TextNotEmpty && !text.empty()) ||
          (when == TEnterWhen::TrimmedNotEmpty && !TrimLow(text).empty()))
        enterHandlers_[static_cast<size_t>(h.toInt())]();
      return true;  // Enter in a code edit never presses the default button
    }
  }
  return TToolDialog::eventFilter(watched, e);
}

void TFitDialogBase::MakeReferencePanel(std::function<void()> Refit, std::function<bool()> ListEmpty) {
  RefCheck = new QCheckBox("Point dPlane+", this);
  RefCheck->setObjectName("CheckBox1");
  refPanel_ = new QWidget(this);
  refPanel_->setObjectName("RefPanel");
  auto* l = new QVBoxLayout(refPanel_);
  l->addWidget(new QLabel("Point dPlane+:", refPanel_));
  FindPointDK1 = new TFindPointDK(refPanel_);
  FindPointDK1->setObjectName("FindPointDK1");
  FindPointDK1->setMinimumSize(110, 130);
  l->addWidget(FindPointDK1);
  for (const char* t : {"dPlane+ point indicates", "on which side of plane will", "be the positive sign of",
                        "dPlane.", "Default dPlane+ point is ", "always above the plane."})
    l->addWidget(new QLabel(t, refPanel_));
  l->addStretch();
  refPanel_->setFixedWidth(140);
  refPanel_->hide();
  FindPointDK1->OnExit = Refit;
  connect(RefCheck, &QCheckBox::clicked, this, [this, Refit, ListEmpty](bool on) {
    // Each toggle clears the finder's edit and looks it up again, so the new state starts without
    // a picked reference.
    FindPointDK1->Edit->clear();
    FindPointDK1->LookUp();
    FindPointDK1->ShowPoint();
    // The panel lies in a margin of its own right of the form's contents,
    // so the form grows by exactly its width.
    if (on) FitWidthToContents();
    QMargins m = layout()->contentsMargins();
    // The right margin changes by the same 140 as the form width, so the contents keep their size.
    // Switching on then off returns the margin and width to their earlier values, apart from any
    // widening by FitWidthToContents.
    m.setRight(m.right() + (on ? 140 : -140));
    layout()->setContentsMargins(m);
    refPanel_->setVisible(on);
    resize(width() + (on ? 140 : -140), height());
    PlaceReferencePanel();
    // With an empty list there is nothing to refit.
    if (!ListEmpty()) Refit();
  });
}

TPktXYZ TFitDialogBase::PickedReference() const {
  // A blank edit counts as no reference and returns a default point, even if the finder still
  // holds an earlier one.
  if (!FindPointDK1 || FindPointDK1->Edit->text().trimmed().isEmpty()) return {};
  return FindPointDK1->Point;
}

void TFitDialogBase::ResetReference() {
  if (!FindPointDK1) return;
  FindPointDK1->Edit->clear();
  // Both the edit and the stored point are cleared before the lookup, so the finder shows no
  // point.
  ClearPoint(FindPointDK1->Point);
  FindPointDK1->LookUp();
  FindPointDK1->ShowPoint();
}
