/*
 * Shows the grid's own Points list through a model that keeps a reference to that list and reads
 * it each time a cell is drawn. The model reports only count_ rows, which only Reset sets, so
 * ShowPoints has to run after Points changes. The five columns share the grid's width again on
 * every resize.
 */
#include "UPktGrid.h"

#include <QHeaderView>
#include <algorithm>
#include <cmath>

#include "UOgolne.h"

int TPktGridModel::rowCount(const QModelIndex& parent) const {
  // An empty list still shows one empty row under the header.
  return parent.isValid() ? 0 : std::max(count_, 1);
}

int TPktGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant TPktGridModel::data(const QModelIndex& index, int role) const {
  // Rows past count_ or past the list give no data, so the single row of an empty list stays
  // blank.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_ ||
      index.row() >= static_cast<int>(points_.size()))
    return {};
  const TPktXYZ& p = points_[static_cast<size_t>(index.row())];
  auto q = [](const std::string& s) { return QString::fromStdString(s); };
  switch (index.column()) {
    case 0: return q(p.No);
    case 1: return q(p.Code);
    case 2: return q(FloatToStrPrec(p.X));
    case 3: return q(FloatToStrPrec(p.Y));
    default: return q(FloatToStrPrec(p.Z));
  }
}

QVariant TPktGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const headers[] = {" Number", " Code", " X", " Y", " Z"};
  return section >= 0 && section < 5 ? QString(headers[section]) : QVariant();
}

void TPktGridModel::Reset(int count) {
  beginResetModel();
  count_ = count;
  endResetModel();
}

TPktGrid::TPktGrid(QWidget* parent) : QTableView(parent) {
  // The model refers to this grid's Points member, which lives as long as the grid.
  model_ = new TPktGridModel(Points, this);
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(10);
  horizontalHeader()->setStretchLastSection(false);
}

void TPktGrid::ShowPoints() {
  setShowGrid(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setDefaultSectionSize(14);
  SetColumnWidths();
  // PointCount and RowIndex are taken from Points as it is now.
  PointCount = static_cast<int>(Points.size());
  RowIndex.resize(Points.size());
  for (int r = 0; r < PointCount; ++r) RowIndex[static_cast<size_t>(r)] = r;
  model_->Reset(PointCount);
}

void TPktGrid::SetColumnWidths() {
  // 30 pixels are held back, and the rest is split into 9 units: number 2, code 1, X, Y and Z 2
  // each. For example, a width of 480 gives u = 50 and columns of 100, 50, 100, 100, 100.
  const int u = std::max(0, static_cast<int>(std::nearbyint((width() - 30) / 9.0)));  // halves to even
  setColumnWidth(0, 2 * u);
  setColumnWidth(1, u);
  for (int c = 2; c < 5; ++c) setColumnWidth(c, 2 * u);
}

void TPktGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  SetColumnWidths();
}

int TPktGrid::PointOfRow(int row) const {
  // Any row outside RowIndex, including the blank row of an empty list, gives -1.
  return row >= 0 && row < static_cast<int>(RowIndex.size()) ? RowIndex[static_cast<size_t>(row)] : -1;
}
