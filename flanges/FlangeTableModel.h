#pragma once
// The catalogue rows as a table for the flanges editor: the browse result
// held in memory, narrowed by the editor's filter without querying again,
// and one row at a time in edit mode, written back on Post.
#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "UFlangeCatalogue.h"

class TFlangeTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TFlangeTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Only a row in edit mode takes values; a text that is no number for a
  // number column is refused with a message.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The browse result (edits pending are dropped) and the filter.
  void SetRows(std::vector<TFlangeRow> rows);
  void SetFilter(const TBrowseFilter& filter);
  int VisibleCount() const { return static_cast<int>(visible_.size()); }
  // The row shown at this position (the edit buffer while it is edited).
  const TFlangeRow& RowAt(int row) const;
  // Text of a cell as the table shows it.
  static QString CellText(const TFlangeRow& r, int column);
  static int ColumnOf(const char* title);

  // Edit mode of one row (the editor's navigator).
  bool Editing() const { return editRow_ >= 0; }
  int EditRow() const { return editRow_; }
  void BeginEdit(int row);
  // A new empty row at this position, in edit mode; returns its position.
  int BeginInsert(int row);
  // Writes the edited row to the catalogue; false (still editing) when the
  // catalogue refuses it, after showing its message.
  bool Post(TFlangeCatalogue& db);
  void Cancel();
  // Deletes the row from the catalogue; false after showing a refusal.
  bool Delete(TFlangeCatalogue& db, int row);

 private:
  std::vector<TFlangeRow> rows_;
  std::vector<int> visible_;  // positions in rows_
  TBrowseFilter filter_;
  int editRow_ = -1;
  bool inserting_ = false;
  TFlangeRow buffer_;
};
