/*
 * The flange catalogue's editor dialog: four editable drop-down lists (Type, Class, Flange Face,
 * Size) filter a table of every catalogue row, a navigator row of buttons moves through and edits
 * rows, and a panel shows the current row's dimensions beside a section drawing. Each programmatic
 * show opens the catalogue, writable only in advance mode, and loads all rows with BrowseFlanges.
 * A changed list refills the lists after it through the cascade and refilters the table. A row in
 * edit is posted before any refilter, move to another row or refresh, and a refused post stops
 * that action.
 */
#include "UFlangeEditorF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "CutMarkHeader.h"
#include "Dialogs.h"
#include "FlangeDialogUtil.h"
#include "FlangeTableModel.h"
#include "QtText.h"
#include "UKonf.h"

// The destructor resets this only when it still points at the dialog being destroyed.
TFlangeEditorF* FlangeEditorF = nullptr;

namespace {
// Captions of the drawing's labels and the table column each shows.
const std::pair<const char*, const char*> kDimLabels[] = {
    {"RF Thc:", "RF Thc"},       {"Thickness:", "Thickness"},   {"WN Thc:", "WN Thc"},
    {"TH Thc:", "TH Thc"},       {"LAP Thc:", "LAP Thc"},       {"Diameter:", "Diameter"},
    {"RF Dia.:", "RF Dia."},     {"No of bolts:", "No of bolts"}, {"Bolt dia.:", "Bolt dia."},
    {"PCD:", "PCD"},             {"Type:", "Type"},             {"Class:", "Class"},
    {"Size:", "Size"},           {"Face:", "Face"},
};

// A flange in section: ring, raised face, hub and bolt line.
QPixmap FlangeDrawing() {
  QPixmap pm(220, 160);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(40, 20, 24, 120);   // ring
  p.drawRect(64, 45, 8, 70);     // raised face
  p.drawPolygon(QPolygon({QPoint(40, 50), QPoint(10, 60), QPoint(10, 100), QPoint(40, 110)}));  // hub
  p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  p.drawLine(0, 80, 100, 80);    // axis
  p.drawLine(30, 32, 75, 32);    // bolt line
  p.drawLine(30, 128, 75, 128);
  return pm;
}
}  // namespace

TFlangeEditorF::TFlangeEditorF(QWidget* parent) : QDialog(parent) {
  setObjectName("FlangeEditorF");
  setWindowTitle("Flanges Editor");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* outer = new QVBoxLayout(this);
  auto* choices = new QHBoxLayout;
  const char* captions[] = {"Type:", "Class:", "Flange Face:", "Size:"};
  const char* names[] = {"TypeBox", "ClassBox", "FaceBox", "SizeBox"};
  // The index doubles as the cascade level, since the boxes are in the order lvType to lvSize (0
  // to 3); the flange-end level has no box here.
  for (int l = 0; l < 4; ++l) {
    choices->addWidget(new QLabel(captions[l], this));
    boxes_[l] = new QComboBox(this);
    boxes_[l]->setObjectName(names[l]);
    boxes_[l]->setEditable(true);
    boxes_[l]->lineEdit()->setPlaceholderText("Select...");
    boxes_[l]->setMinimumWidth(90);
    choices->addWidget(boxes_[l]);
    const auto level = static_cast<TFlangeCascade::Level>(l);
    connect(boxes_[l], &QComboBox::currentIndexChanged, this, [this, level] { ChoiceChanged(level); });
  }
  auto* close = new QPushButton("Close", this);
  close->setObjectName("CloseButton");
  choices->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  outer->addLayout(choices);

  model_ = new TFlangeTableModel(this);
  grid_ = new QTableView(this);
  grid_->setObjectName("Grid");
  UseCutMarkHeader(*grid_);
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  outer->addWidget(grid_, 1);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowCurrentRow(); });
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { ShowCurrentRow(); });

  auto* navigator = new QHBoxLayout;
  // Post returns bool, so it cannot sit in this table of void members; it is added below and
  // inserted at position 7, between Edit and Cancel.
  const std::pair<const char*, void (TFlangeEditorF::*)()> buttons[] = {
      {"First", &TFlangeEditorF::First},   {"Prior", &TFlangeEditorF::Prior},   {"Next", &TFlangeEditorF::Next},
      {"Last", &TFlangeEditorF::Last},     {"Insert", &TFlangeEditorF::Insert}, {"Delete", &TFlangeEditorF::Delete},
      {"Edit", &TFlangeEditorF::Edit},     {"Cancel", &TFlangeEditorF::Cancel}, {"Refresh", &TFlangeEditorF::Refresh},
  };
  for (auto [caption, handler] : buttons) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString(caption) + "Button");
    navigator->addWidget(b);
    // UpdateNavigator finds the buttons by these caption keys.
    nav_[caption] = b;
    connect(b, &QPushButton::clicked, this, handler);
  }
  auto* post = new QPushButton("Post", this);
  post->setObjectName("PostButton");
  nav_["Post"] = post;
  navigator->insertWidget(7, post);
  connect(post, &QPushButton::clicked, this, [this] { Post(); });
  outer->addLayout(navigator);

  auto* panel = new QHBoxLayout;
  auto* drawing = new QLabel(this);
  drawing->setPixmap(FlangeDrawing());
  panel->addWidget(drawing);
  auto* dims = new QGridLayout;
  int k = 0;
  // Fourteen captions in two blocks of seven rows: k % 7 is the row and (k / 7) * 2 the column
  // pair, so k = 10 ("Type:") lands in row 3, columns 2 and 3.
  for (auto [caption, column] : kDimLabels) {
    auto* value = new QLabel(this);
    const bool highlighted = k >= 10;  // type, class, size and face
    if (highlighted) value->setStyleSheet("font-weight: bold; color: navy");
    dims->addWidget(new QLabel(caption, this), k % 7, (k / 7) * 2);
    dims->addWidget(value, k % 7, (k / 7) * 2 + 1);
    dimLabels_[caption] = value;
    ++k;
  }
  panel->addLayout(dims);
  auto* legend = new QLabel("Weldneck = WN Thc\nThread = TH Thc\nSocket, SlipON, Lapped = LAP Thc", this);
  panel->addWidget(legend);
  outer->addLayout(panel);
  resize(900, 560);
}

TFlangeEditorF::~TFlangeEditorF() {
  if (FlangeEditorF == this) FlangeEditorF = nullptr;
}

// Only a show the program asks for reopens and reloads the catalogue; a spontaneous show from the
// window system leaves the grid as it was.
void TFlangeEditorF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TFlangeEditorF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SetColumnWidths();
}

void TFlangeEditorF::FormShow() {
  try {
    // Open closes an open connection first, so every programmatic show starts with a fresh
    // connection.
    db_.Open(CatalogueFile(), Konf.AdvanceMode);
  } catch (const ECatalogueError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    // A failed open empties the table and the lists, so no rows from an earlier connection stay on
    // show.
    model_->SetRows({});
    for (QComboBox* b : boxes_) ShowChoiceList(b, {});
    UpdateNavigator();
    return;
  }
  OpenTable();
}

void TFlangeEditorF::OpenTable() {
  lists_.Reset();
  for (int l = 0; l < 4; ++l) ShowChoiceList(boxes_[l], lists_.List(static_cast<TFlangeCascade::Level>(l)));
  std::vector<TFlangeRow> rows;
  try {
    // A failed read shows the read error and loads an empty table.
    rows = db_.BrowseFlanges();
  } catch (const ECatalogueError&) {
    MessageDlg(kCatalogueReadError, TMsgDlgType::mtError, mbOK);
  }
  model_->SetRows(std::move(rows));
  ApplyFilter();
  SetColumnWidths();
}

void TFlangeEditorF::ChoiceChanged(TFlangeCascade::Level level) {
  TakeChoice(boxes_[level], lists_.List(level));
  lists_.Changed(level);
  for (int l = level + 1; l < 4; ++l) ShowChoiceList(boxes_[l], lists_.List(static_cast<TFlangeCascade::Level>(l)));
  ApplyFilter();
}

void TFlangeEditorF::ApplyFilter() {
  // A row being edited is posted first, as leaving it would: refiltering
  // would otherwise drop the change (and leave an inserted row the catalogue
  // never got). A refused post keeps the row in edit and the grid as it is.
  if (model_->Editing() && !Post()) return;
  // Only a selected item filters; typed text that matches no item gives Selected() nullopt and
  // filters nothing.
  model_->SetFilter({lists_.Type.Selected(), lists_.Class.Selected(), lists_.Face.Selected(), lists_.Size.Selected()});
  MoveTo(0);
}

void TFlangeEditorF::SetColumnWidths() {
  if (model_->columnCount() < 15) return;
  // Nineteen units share the width: column 0 takes two and columns 1 to 17 one each, with 3 pixels
  // off each unit; a width of 900 gives 900 / 19 − 3 = 44.
  const int unit = grid_->width() / 19 - 3;
  if (unit <= 0) return;
  grid_->setColumnWidth(0, 2 * unit);
  for (int c = 1; c <= 17 && c < model_->columnCount(); ++c) grid_->setColumnWidth(c, unit);
}

void TFlangeEditorF::MoveTo(int row) {
  // Staying on the row in edit does not post it; moving off it does, and a refused post keeps the
  // grid where it is.
  if (model_->Editing() && row != model_->EditRow() && !Post()) return;
  if (model_->VisibleCount() == 0) {
    grid_->setCurrentIndex({});
  } else {
    // Out-of-range steps are clamped: Next on the last row asks for VisibleCount and stays on the
    // last row, and Prior with no current row asks for −2 and goes to row 0.
    row = std::clamp(row, 0, model_->VisibleCount() - 1);
    // The current column is kept, or column 0 when there is none.
    grid_->setCurrentIndex(model_->index(row, std::max(0, grid_->currentIndex().column())));
  }
  ShowCurrentRow();
}

void TFlangeEditorF::ShowCurrentRow() {
  const int row = grid_->currentIndex().row();
  for (auto [caption, column] : kDimLabels) {
    // Each label shows the cell of the table column named in kDimLabels; with no current row every
    // label is blanked.
    const QString text =
        row >= 0 && row < model_->VisibleCount()
            ? TFlangeTableModel::CellText(model_->RowAt(row), TFlangeTableModel::ColumnOf(column))
            : QString();
    dimLabels_[caption]->setText(text);
  }
  UpdateNavigator();
}

std::string TFlangeEditorF::DimensionLabel(const std::string& caption) const {
  auto it = dimLabels_.find(caption);
  // An unknown caption gives an empty text.
  return it == dimLabels_.end() ? std::string() : S(it->second->text());
}

void TFlangeEditorF::UpdateNavigator() {
  const bool writable = db_.IsOpen() && db_.Writable();
  const bool editing = model_->Editing();
  const bool any = model_->VisibleCount() > 0;
  // Editing buttons are hidden on a read-only connection rather than only disabled.
  for (const char* n : {"Insert", "Delete", "Edit", "Post", "Cancel"}) nav_[n]->setVisible(writable);
  nav_["Insert"]->setEnabled(writable && !editing);
  nav_["Delete"]->setEnabled(writable && !editing && any);
  nav_["Edit"]->setEnabled(writable && !editing && any);
  nav_["Post"]->setEnabled(editing);
  nav_["Cancel"]->setEnabled(editing);
  nav_["Refresh"]->setEnabled(db_.IsOpen());
}

void TFlangeEditorF::First() { MoveTo(0); }
void TFlangeEditorF::Prior() { MoveTo(grid_->currentIndex().row() - 1); }
void TFlangeEditorF::Next() { MoveTo(grid_->currentIndex().row() + 1); }
void TFlangeEditorF::Last() { MoveTo(model_->VisibleCount() - 1); }

void TFlangeEditorF::Insert() {
  if (!db_.Writable() || model_->Editing()) return;
  // The new row goes in at the current row, or at 0 when there is none.
  const int row = model_->BeginInsert(std::max(0, grid_->currentIndex().row()));
  grid_->setCurrentIndex(model_->index(row, 0));
  ShowCurrentRow();
}

void TFlangeEditorF::Delete() {
  const int row = grid_->currentIndex().row();
  if (!db_.Writable() || model_->Editing() || row < 0) return;
  if (MessageDlg("Delete record?", TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) return;
  // After a delete the same index holds the following row; MoveTo clamps it when the last row
  // went.
  if (model_->Delete(db_, row)) MoveTo(row);
}

void TFlangeEditorF::Edit() {
  if (!db_.Writable() || model_->Editing()) return;
  model_->BeginEdit(grid_->currentIndex().row());
  UpdateNavigator();
}

bool TFlangeEditorF::Post() {
  const bool ok = model_->Post(db_);
  UpdateNavigator();
  return ok;
}

void TFlangeEditorF::Cancel() {
  // The row is taken before cancelling, since cancelling an insert can shrink the visible count;
  // min keeps it inside the new count, and an empty table gives −1, which MoveTo turns into no
  // current row.
  const int row = grid_->currentIndex().row();
  model_->Cancel();
  MoveTo(std::min(row, model_->VisibleCount() - 1));
}

void TFlangeEditorF::Refresh() {
  if (!db_.IsOpen() || (model_->Editing() && !Post())) return;
  const int row = grid_->currentIndex().row();
  std::vector<TFlangeRow> rows;
  try {
    rows = db_.BrowseFlanges();
  } catch (const ECatalogueError&) {
    MessageDlg(kCatalogueReadError, TMsgDlgType::mtError, mbOK);
    // A failed reload keeps the rows already shown.
    return;
  }
  model_->SetRows(std::move(rows));
  MoveTo(row);
}
