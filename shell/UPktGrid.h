#pragma once
// A read-only table of a point list: number, code, X, Y, Z.
#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "UPunkty.h"

class TPktGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TPktGridModel(const TLstPkt& points, QObject* parent) : QAbstractTableModel(parent), points_(points) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Shows the list as it stands now.
  void Reset(int count);

 private:
  const TLstPkt& points_;
  int count_ = 0;  // points shown; cells past the list are empty
};

class TPktGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TPktGrid(QWidget* parent = nullptr);

  TLstPkt Points;  // set by the owner before ShowPoints
  int PointCount = 0;
  // Grid row -> index into Points (row r shows point r); the empty row of an
  // empty list has no entry.
  std::vector<int> RowIndex;

  void ShowPoints();
  void SetColumnWidths();
  // Index into Points of the point in row r, or -1.
  int PointOfRow(int row) const;

 protected:
  // The columns share the width again whenever the grid is resized.
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPktGridModel* model_;
};
