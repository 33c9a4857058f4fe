#pragma once
// The window of one open point file: the grid of its points beside the
// calculation log, with a status bar. Owns its document.
#include <QAbstractTableModel>
#include <QWidget>
#include <memory>
#include <string>

#include "LogView.h"
#include "PointGridIndex.h"
#include "UPlikPTS.h"

namespace Ui {
class TPointsF;
}
class TStatusPanel;

// The grid's rows read the document; cells are formatted only when shown.
class TPointsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TPointsModel(TPlikPTS& doc, TPointGridIndex& index, QObject* parent) : QAbstractTableModel(parent), doc_(doc), index_(index) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  bool filtering = false;

 private:
  TPlikPTS& doc_;
  TPointGridIndex& index_;
};

class TPointsF : public QWidget {
  Q_OBJECT
 public:
  explicit TPointsF(QWidget* parent = nullptr);
  // The size a new point window opens with, without its frame.
  static constexpr QSize ClientSize{955, 531};
  ~TPointsF() override;

  TPlikPTS& PlikPTS() { return *doc_; }
  int PointCount = 0;
  TPointFilter Filter;  // Filtering, NumberFilter, CodeFilter, FilterSelected
  int SortMode = 2;

  // Rebuilds grid, caption and status bar from the document. A filter that
  // does not compile is reported and leaves the grid as it was (false).
  bool RefreshGrid();

  void SelectMarked();
  void DeselectMarked();
  void ToggleMarked();
  void SelectAllVisible();
  void DeselectAll();
  void InvertAllVisible();
  void GoToPoint(const std::string& No);
  static std::string SortModeText(int sortMode) { return TPointGridIndex::SortModeText(sortMode); }
  void SetColumnWidths();
  int MarkColumnWidth() const;
  void ApplyFonts();
  // The grid's width at which its columns show a 12-character number and a
  // coordinate of nine integer digits in the current precision.
  int GridWidthForContents() const;

  // Document index of the point in grid row r, or -1.
  int PointOfRow(int row) const;
  // Marked rows, top to bottom.
  std::vector<int> MarkedRows() const;
  const TPointGridIndex& GridIndex() const { return index_; }
  std::string StatusText(int panel) const;  // whole, also where the panel shows it cut
  TStatusPanel* StatusPanel(int panel) const { return panels_[panel]; }
  void SetPickText(const QString& text);

  class QTableView* Grid() const;
  TLogView* LogPane() const;

  // Set when the close question has been answered already (program end).
  bool CloseApproved = false;
  // The close question; true when the window may close.
  bool FormCloseQuery();
  // Double click on a grid row (row -1: no point row).
  void StringGrid1DblClick(int row);

  // Emits DocumentStateChanged when what the commands' enabling reads of the
  // document (modified flag, undo steps, flanges) differs from the last call.
  // Run by every refresh and every log write.
  void NotifyDocumentState();

 signals:
  void DocumentStateChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetMarkedSelected(bool value);
  void SetRowsSelected(const std::vector<int>& rows, bool value);
  void ShareWidth();
  bool userSplit_ = false;  // the user has moved the splitter
  std::unique_ptr<Ui::TPointsF> ui_;
  std::unique_ptr<TPlikPTS> doc_;
  std::unique_ptr<ILogView> logView_;
  TPointGridIndex index_;
  TPointsModel* model_;
  TStatusPanel* panels_[4];
  struct TDocumentState {
    bool Modified = false;
    int LastId = -1;
    size_t UndoSteps = 0;
    bool NoFlanges = true;
    bool operator==(const TDocumentState&) const = default;
  } lastState_;
};
