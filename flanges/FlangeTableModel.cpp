/*
 * Presents the flange catalogue as a Qt table with a filter and a single-row edit buffer. SetRows
 * keeps every row in rows_ and, in visible_, the indices of the rows the filter accepts. View row
 * numbers always go through visible_. At most one row is edited at a time: BeginEdit or
 * BeginInsert fill buffer_, setData changes only buffer_, and Post writes it to the catalogue and
 * back into rows_, while Cancel drops it. The columns come from kColumns, each reading one row
 * member through a member pointer.
 */
#include "FlangeTableModel.h"

#include <algorithm>

#include "Dialogs.h"
#include "NumText.h"
#include "QtText.h"

namespace {
// The shown columns in order (ID is never shown), with their titles.
struct TColumn {
  // Each entry sets exactly one member pointer. CellText and setData pick the kind by testing
  // Text, then Real, and otherwise use Int.
  const char* Title;
  std::string TFlangeRow::*Text = nullptr;
  std::optional<double> TFlangeRow::*Real = nullptr;
  std::optional<long long> TFlangeRow::*Int = nullptr;
};
const TColumn kColumns[] = {
    {"Type", &TFlangeRow::Type},
    {"Class", &TFlangeRow::Class},
    {"Size", nullptr, &TFlangeRow::PipeSize},
    {"Face", &TFlangeRow::GasketType},
    {"Diameter", nullptr, &TFlangeRow::Dia},
    {"RF Dia.", nullptr, &TFlangeRow::DiaRF},
    {"Thickness", nullptr, &TFlangeRow::Thickness},
    {"RF Thc", nullptr, &TFlangeRow::ThicknessRF},
    {"WN Thc", nullptr, &TFlangeRow::ThicknessWN},
    {"TH Thc", nullptr, &TFlangeRow::ThicknessTH},
    {"LAP Thc", nullptr, &TFlangeRow::ThicknessLAP},
    {"No of bolts", nullptr, nullptr, &TFlangeRow::NoBolt},
    {"Bolt dia.", nullptr, &TFlangeRow::DiaBolt},
    {"PCD", nullptr, &TFlangeRow::PCD},
    {"ScriptWN_as", &TFlangeRow::ScriptWNAs},
    {"ScriptTH_SO_S_as", &TFlangeRow::ScriptTH_SO_Sas},
    {"ScriptLAP_as", &TFlangeRow::ScriptLAPas},
    {"ScriptBLIND_as", &TFlangeRow::ScriptBLDas},
};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);
}  // namespace

int TFlangeTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent has no children.
  return parent.isValid() ? 0 : VisibleCount();
}
int TFlangeTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

// Finds a column by exact title match; an unknown title gives -1.
int TFlangeTableModel::ColumnOf(const char* title) {
  for (int c = 0; c < kColumnCount; ++c)
    if (std::string(kColumns[c].Title) == title) return c;
  return -1;
}

QString TFlangeTableModel::CellText(const TFlangeRow& r, int column) {
  const TColumn& c = kColumns[column];
  if (c.Text) return Q(r.*c.Text);
  // An empty optional shows as an empty cell rather than zero.
  if (c.Real) return (r.*c.Real) ? Q(FormatGeneral15(*(r.*c.Real))) : QString();
  return (r.*c.Int) ? QString::number(*(r.*c.Int)) : QString();
}

const TFlangeRow& TFlangeTableModel::RowAt(int row) const {
  // The edited row shows the buffer, so changes not yet posted appear in the view.
  return row == editRow_ ? buffer_ : rows_[visible_[row]];
}

QVariant TFlangeTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return CellText(RowAt(index.row()), index.column());
}

QVariant TFlangeTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return section < kColumnCount ? QString(kColumns[section].Title) : QVariant();
  // The vertical header marks the row being edited with "*".
  return section == editRow_ ? QString("*") : QString();
}

Qt::ItemFlags TFlangeTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only the row being edited accepts edits.
  if (index.row() == editRow_) f |= Qt::ItemIsEditable;
  return f;
}

bool TFlangeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.row() != editRow_) return false;
  const TColumn& c = kColumns[index.column()];
  // Numbers are parsed from the trimmed text, but text columns store the value as typed. Empty
  // numeric input clears the field. Input that does not parse shows an error and leaves the buffer
  // unchanged.
  const std::string text = Trimmed(value.toString());
  if (c.Text) {
    buffer_.*c.Text = S(value.toString());
  } else if (c.Real) {
    double v;
    if (text.empty())
      buffer_.*c.Real = std::nullopt;
    else if (ParseFloat(text, v))
      buffer_.*c.Real = v;
    else {
      MessageDlg("'" + text + "' is not a valid floating point value for field '" + c.Title + "'",
                 TMsgDlgType::mtError, mbOK);
      return false;
    }
  } else {
    int v;
    if (text.empty())
      buffer_.*c.Int = std::nullopt;
    else if (ParseInt(text, v))
      buffer_.*c.Int = v;
    else {
      MessageDlg("'" + text + "' is not a valid integer value for field '" + c.Title + "'", TMsgDlgType::mtError,
                 mbOK);
      return false;
    }
  }
  emit dataChanged(index, index);
  return true;
}

// A reset drops any edit in progress without posting it. visible_ is rebuilt in catalogue row
// order.
void TFlangeTableModel::SetRows(std::vector<TFlangeRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  editRow_ = -1, inserting_ = false;
  visible_.clear();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (filter_.Accepts(rows_[i])) visible_.push_back(i);
  endResetModel();
}

void TFlangeTableModel::SetFilter(const TBrowseFilter& filter) {
  filter_ = filter;
  // rows_ is moved into the by-value parameter and back, so the rows stay and only visible_ is
  // rebuilt.
  SetRows(std::move(rows_));
}

void TFlangeTableModel::BeginEdit(int row) {
  // A new edit replaces the buffer without posting an earlier one.
  if (row < 0 || row >= VisibleCount()) return;
  buffer_ = rows_[visible_[row]];
  editRow_ = row;
  inserting_ = false;
  emit headerDataChanged(Qt::Vertical, row, row);
}

int TFlangeTableModel::BeginInsert(int row) {
  // Out-of-range rows are clamped: -1 becomes 0, and 10 with 5 visible becomes 5. The new empty
  // row goes at the end of rows_ but appears at row in visible_, which lets Cancel use pop_back.
  row = std::clamp(row, 0, VisibleCount());
  beginInsertRows({}, row, row);
  rows_.push_back({});
  visible_.insert(visible_.begin() + row, static_cast<int>(rows_.size()) - 1);
  buffer_ = {};
  editRow_ = row;
  inserting_ = true;
  endInsertRows();
  return row;
}

bool TFlangeTableModel::Post(TFlangeCatalogue& db) {
  // With no edit open, posting succeeds at once. On a catalogue error the message is shown and the
  // edit stays open.
  if (editRow_ < 0) return true;
  try {
    if (inserting_)
      buffer_.ID = db.InsertRow(buffer_);
    else
      db.UpdateRow(buffer_);
  } catch (const ECatalogueError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  // rows_ is updated only after the catalogue accepted the change, so on insert it also gets the
  // new ID.
  rows_[visible_[editRow_]] = buffer_;
  const int row = editRow_;
  editRow_ = -1, inserting_ = false;
  emit headerDataChanged(Qt::Vertical, row, row);
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
  return true;
}

void TFlangeTableModel::Cancel() {
  if (editRow_ < 0) return;
  const int row = editRow_;
  editRow_ = -1;
  if (inserting_) {
    inserting_ = false;
    beginRemoveRows({}, row, row);
    rows_.pop_back();  // an inserted row is always the last of rows_
    visible_.erase(visible_.begin() + row);
    endRemoveRows();
  } else {
    emit headerDataChanged(Qt::Vertical, row, row);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
  }
}

bool TFlangeTableModel::Delete(TFlangeCatalogue& db, int row) {
  // Deleting is refused during an edit, because removing a row would shift the view row that
  // editRow_ refers to.
  if (row < 0 || row >= VisibleCount() || editRow_ >= 0) return false;
  try {
    db.DeleteRow(rows_[visible_[row]].ID);
  } catch (const ECatalogueError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  beginRemoveRows({}, row, row);
  // Indices above the erased position move down by one. Example: visible_ {0, 2, 5}, deleting view
  // row 1 (pos 2), becomes {0, 4}.
  const int pos = visible_[row];
  rows_.erase(rows_.begin() + pos);
  visible_.erase(visible_.begin() + row);
  for (int& v : visible_)
    if (v > pos) --v;
  endRemoveRows();
  return true;
}
