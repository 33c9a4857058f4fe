/*
 * A point document window. It owns a TPlikPTS and shows its points in a grid through TPointsModel,
 * whose rows come from index_, the filtered and sorted order that RefreshGrid rebuilds. The
 * document's log is shown in a side pane. Point selection is a flag stored on each point. It is
 * set from the grid's marked rows and shown again by RefreshGrid, which also updates the status
 * panels and emits DocumentStateChanged when the document's state values change. The splitter and
 * column widths follow the fonts and sizes until the user moves the splitter.
 */
#include "UPointsF.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "CutMarkHeader.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "StatusPanel.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "ui_TPointsF.h"

namespace {

// Decodes as UTF-8 with the given length, so a zero byte does not end the text.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Every log write means the document changed: the window hears of it, so the
// commands' enabling follows changes made outside a main-window command.
class MemoView : public ILogView {
 public:
  MemoView(TLogView* memo, TPointsF* window) : memo_(memo), window_(window) {}
  // Shows the lines first, then checks whether the document state changed.
  void ShowLinesFrom(const std::vector<std::string>& Log, size_t First) override {
    memo_->ShowLinesFrom(Log, First);
    window_->NotifyDocumentState();
  }
  void MoveCaretToEnd() override { memo_->MoveCaretToEnd(); }

 private:
  TLogView* memo_;
  TPointsF* window_;
};

}  // namespace

int TPointsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : index_.ShownCount(); }

int TPointsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant TPointsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= index_.ShownCount()) return {};
  // Grid rows map through index_.Rows() to indexes into doc_.Points.
  const size_t point = static_cast<size_t>(index_.Rows()[static_cast<size_t>(index.row())]);
  if (point >= doc_.Points.size()) return {};  // rows of a refresh that did not complete
  // While a filter is on, every row gets a yellow background.
  if (role == Qt::BackgroundRole) return filtering ? QVariant(QColor(Qt::yellow)) : QVariant();
  if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  const TPktXYZ& p = doc_.Points[point];
  switch (index.column()) {
    // Column 0 shows "->" for each selected point.
    case 0: return p.Selected ? QStringLiteral("->") : QString();
    case 1: return Q(p.No);
    case 2: return Q(p.Code);
    case 3: return Q(FloatToStrPrec(p.X));
    case 4: return Q(FloatToStrPrec(p.Y));
    default: return Q(FloatToStrPrec(p.Z));
  }
}

QVariant TPointsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const headers[] = {"->", " Number", " Code", " X", " Y", " Z"};
  return section >= 0 && section < 6 ? QString(headers[section]) : QVariant();
}

TPointsF::TPointsF(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TPointsF>()) {
  ui_->setupUi(this);
  doc_ = std::make_unique<TPlikPTS>();
  logView_ = std::make_unique<MemoView>(ui_->Memo1, this);
  // The document writes its log through this view; the destructor clears the pointer before the
  // view is destroyed.
  doc_->LogMemo = logView_.get();
  SortMode = Konf.DefaultSortMethod;
  // The model keeps references to doc_ and index_, which this window owns.
  model_ = new TPointsModel(*doc_, index_, this);
  UseCutMarkHeader(*ui_->StringGrid1);
  ui_->StringGrid1->setModel(model_);
  ui_->StringGrid1->verticalHeader()->hide();
  ui_->StringGrid1->horizontalHeader()->setStretchLastSection(false);
  ui_->StringGrid1->horizontalHeader()->setMinimumSectionSize(10);
  // A number too long for its column ends in "…" (the view's default), as
  // in the fit lists: cut without a mark it would read as another value.
  const int widths[] = {120, 100, 35, 50};
  // Panel 0 shows the selection text, 1 the counts, 2 the sort mode and 3 the pick text; only the
  // last one stretches.
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new TStatusPanel(widths[i], this);
    ui_->StatusBar1->addWidget(panels_[i], i == 3 ? 1 : 0);
  }
  // Once the user has moved the splitter, it stays where it was put: the log
  // pane takes what the window gains or loses.
  ui_->Splitter1->setStretchFactor(1, 1);
  connect(ui_->Splitter1, &QSplitter::splitterMoved, this, [this] {
    userSplit_ = true;
    SetColumnWidths();
  });
  ui_->Splitter1->installEventFilter(this);  // the panes' widths follow the window's
  connect(ui_->StringGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
    auto rows = MarkedRows();
    StringGrid1DblClick(rows.empty() ? -1 : rows.front());
  });
  ui_->StringGrid1->viewport()->installEventFilter(this);
  ui_->StringGrid1->installEventFilter(this);  // column widths follow the grid's width
  ui_->Memo1->viewport()->installEventFilter(this);
}

TPointsF::~TPointsF() {
  doc_->LogMemo = nullptr;
  ui_->Memo1->Clear();  // the pane outlives the document it reads
}

QTableView* TPointsF::Grid() const { return ui_->StringGrid1; }
TLogView* TPointsF::LogPane() const { return ui_->Memo1; }

bool TPointsF::RefreshGrid() {
  // The title follows the file name only once the document has one.
  if (!doc_->FileName.empty()) setWindowTitle(Q(fs::path(doc_->FileName).filename().string()));
  SetColumnWidths();
  std::string error;
  // A bad filter pattern returns false and leaves the grid and the status panels as they were.
  if (!index_.Rebuild(*doc_, Filter, SortMode, error)) {
    ShowMessage("Wrong regular expression: " + error);
    return false;
  }
  PointCount = index_.TotalCount();
  model_->filtering = Filter.Filtering;
  // The marked rows and the current row stay where they were, as far as the
  // grid still has them.
  QTableView* g = ui_->StringGrid1;
  std::vector<std::pair<int, int>> marked;  // row ranges; model indexes do not survive the reset
  for (const QItemSelectionRange& r : g->selectionModel()->selection()) marked.emplace_back(r.top(), r.bottom());
  // The column is clamped to 0 when there is no current index (column -1).
  const int currentRow = g->currentIndex().row(), currentCol = std::max(0, g->currentIndex().column());
  model_->Reset();
  const int rows = model_->rowCount();
  QItemSelection keep;
  for (auto [top, bottom] : marked) {
    // A range that starts past the new last row is dropped, and one that crosses it is cut at the
    // last row. For example, rows 8 to 12 with 10 rows left keep 8 and 9.
    if (top >= rows) continue;
    keep.select(model_->index(top, 0), model_->index(std::min(bottom, rows - 1), 5));
  }
  if (currentRow >= 0 && currentRow < rows)
    g->selectionModel()->setCurrentIndex(model_->index(currentRow, currentCol), QItemSelectionModel::NoUpdate);
  g->selectionModel()->select(keep, QItemSelectionModel::Select);
  panels_[0]->SetText(Q(index_.SelectionText()));
  panels_[1]->SetText(Q(index_.CountText(Filter.Filtering)));
  panels_[2]->SetText(Q(SortModeText(SortMode)));
  ui_->Memo1->viewport()->update();
  NotifyDocumentState();
  return true;
}

void TPointsF::NotifyDocumentState() {
  // The signal is emitted only when one of these four values changed, so repeated log writes with
  // no change stay quiet.
  const TDocumentState now{doc_->Modified, doc_->LastId, doc_->UndoList.size(), doc_->Flanges.empty()};
  if (now == lastState_) return;
  lastState_ = now;
  emit DocumentStateChanged();
}

int TPointsF::PointOfRow(int row) const {
  if (row < 0 || row >= index_.ShownCount()) return -1;
  return index_.Rows()[static_cast<size_t>(row)];
}

std::vector<int> TPointsF::MarkedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& i : ui_->StringGrid1->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  // selectedRows counts only rows whose every column is selected. When there are none, the current
  // row stands in for them.
  if (rows.empty() && ui_->StringGrid1->currentIndex().isValid()) rows.push_back(ui_->StringGrid1->currentIndex().row());
  return rows;
}

void TPointsF::SetRowsSelected(const std::vector<int>& rows, bool value) {
  for (int r : rows) {
    int p = PointOfRow(r);
    if (p >= 0) doc_->Points[static_cast<size_t>(p)].Selected = value;
  }
  RefreshGrid();
}

void TPointsF::SetMarkedSelected(bool value) { SetRowsSelected(MarkedRows(), value); }

void TPointsF::SelectMarked() { SetMarkedSelected(true); }
void TPointsF::DeselectMarked() { SetMarkedSelected(false); }

void TPointsF::ToggleMarked() {
  auto rows = MarkedRows();
  if (rows.empty() || PointOfRow(rows.front()) < 0) return;
  // Every marked row gets the opposite of the first marked point's flag, so a mixed marking
  // becomes uniform.
  SetRowsSelected(rows, !doc_->Points[static_cast<size_t>(PointOfRow(rows.front()))].Selected);
}

void TPointsF::SelectAllVisible() {
  // Only the points shown under the current filter are selected.
  for (int p : index_.Rows()) doc_->Points[static_cast<size_t>(p)].Selected = true;
  RefreshGrid();
}

void TPointsF::DeselectAll() {
  // Every point is cleared, hidden ones included.
  for (auto& p : doc_->Points) p.Selected = false;
  RefreshGrid();
}

void TPointsF::InvertAllVisible() {
  if (index_.ShownCount() == 0 || doc_->Points.empty()) return;
  // Every shown point gets the opposite of the first shown point's flag.
  const bool value = !doc_->Points[static_cast<size_t>(index_.Rows().front())].Selected;
  for (int p : index_.Rows()) doc_->Points[static_cast<size_t>(p)].Selected = value;
  RefreshGrid();
}

void TPointsF::GoToPoint(const std::string& No) {
  int p = IndexOfPoint(doc_->Points, No);
  if (p < 0) {
    MessageDlg("No such point", TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Visibility is judged before RefreshGrid, and the row is looked up again afterwards, because
  // the rebuild can move it.
  int row = index_.RowOfPoint(p);
  RefreshGrid();
  if (row >= 0) {
    row = index_.RowOfPoint(p);
    ui_->StringGrid1->setCurrentIndex(model_->index(row, 1));
    ui_->StringGrid1->scrollTo(model_->index(row, 1));
  } else {
    MessageDlg("Point not visible in current view", TMsgDlgType::mtWarning, mbOK);
  }
}

// The selection mark column is 15 pixels, or as wide as the grid's font
// needs to show "->" whole (a wider font would cut the mark to "-..."); the
// other columns share what is left.
int TPointsF::MarkColumnWidth() const {
  const QTableView* g = ui_->StringGrid1;
  const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
  const qreal text = QFontMetricsF(g->font()).horizontalAdvance(QStringLiteral("->"));
  const int gridLine = g->showGrid() ? 1 : 0;
  // For example, an advance of 14.2 with a margin of 2 and grid lines gives 15 + 4 + 1 = 20.
  return std::max(15, static_cast<int>(std::ceil(text)) + 2 * margin + gridLine);
}

void TPointsF::SetColumnWidths() {
  QTableView* g = ui_->StringGrid1;
  const int mark = MarkColumnWidth();
  // 30 pixels and the mark column are held back, and the rest is split into 10 units: number 2.4,
  // code 1.6, X, Y and Z 2 each. For example, a width of 550 with a mark of 20 gives u = 50 and
  // columns of 120, 80, 100, 100, 100.
  const double u = std::nearbyint((g->width() - 30 - mark) / 10.0);  // halves to even
  g->setColumnWidth(0, mark);
  g->setColumnWidth(1, static_cast<int>(std::nearbyint(2.4 * u)));
  g->setColumnWidth(2, static_cast<int>(std::nearbyint(1.6 * u)));
  for (int c = 3; c < 6; ++c) g->setColumnWidth(c, static_cast<int>(2 * u));
}

int TPointsF::GridWidthForContents() const {
  const QFontMetrics fm(ui_->StringGrid1->font());
  const int padding = 2 * fm.horizontalAdvance('0') + 4;
  const int number = fm.horizontalAdvance(QString(12, 'X')) + padding;
  // The sample coordinate has a sign, nine integer digits and the current sub-job's decimals,
  // capped at 12.
  const int digits = std::clamp(MngOb.CurrentSubJob.Precision, 0, 12);
  QString coordinate = "-123456789";
  if (digits > 0) coordinate += "." + QString(digits, '8');
  const int coord = fm.horizontalAdvance(coordinate) + padding;
  // Column widths follow the unit u of SetColumnWidths: number 2.4 u, coordinates 2 u.
  const int u = std::max((number * 10 + 23) / 24, (coord + 1) / 2);
  return 10 * u + 30 + MarkColumnWidth();
}

void TPointsF::ApplyFonts() {
  QFont lf = ui_->Memo1->font();
  lf.setPointSize(std::max(1, Konf.FontSizeLog));
  ui_->Memo1->setFont(lf);
  QFont gf = ui_->StringGrid1->font();
  gf.setPointSize(std::max(1, Konf.FontSize));
  ui_->StringGrid1->setFont(gf);
  // The row height grows with the font: 10 pt gives 18 + 6 = 24 pixels.
  ui_->StringGrid1->verticalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(1.8 * gf.pointSize())) + 6);
  SetColumnWidths();  // the mark column follows the font
}

std::string TPointsF::StatusText(int panel) const { return panels_[panel]->FullText().toStdString(); }
void TPointsF::SetPickText(const QString& text) { panels_[3]->SetText(text); }

void TPointsF::StringGrid1DblClick(int row) {
  ui_->StringGrid1->setFocus();
  int p = PointOfRow(row);
  if (p < 0) return;
  // In pick mode, a double-click hands the point to the main window instead of changing any
  // selection.
  if (MainForm && MainForm->PickMode) {
    MainForm->PickedPoint = doc_->Points[static_cast<size_t>(p)];
    MainForm->FinishPickPoint();
    return;
  }
  // The double-clicked point decides: if it is not selected, all marked rows are selected;
  // otherwise they are all deselected.
  if (!doc_->Points[static_cast<size_t>(p)].Selected)
    SelectMarked();
  else
    DeselectMarked();
}

bool TPointsF::FormCloseQuery() {
  if (!doc_->Modified) return true;
  int answer = MessageDlg("File " + windowTitle().toStdString() + " has changed. Save it?", TMsgDlgType::mtWarning,
                          mbYesNoCancel);
  if (answer == mrNo) return true;
  // Cancel, or closing the message box, keeps the window open.
  if (answer != mrYes) return false;
  std::string name = doc_->FileName;
  if (name.empty()) {
    // A document without a file name asks for one, and cancelling keeps the window open.
    auto chosen = PromptSaveFile("Save", SurveyDir, "", "DKP", "All files (*.*)|*.*");
    if (!chosen) return false;
    name = *chosen;
  }
  // The window closes only if the save succeeds.
  return doc_->SaveToFile(name, false, false);
}

void TPointsF::closeEvent(QCloseEvent* event) {
  // When CloseApproved is set, the window closes without asking.
  if (CloseApproved || FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

// The log pane keeps at least a quarter of the window; the grid takes the
// rest, up to what its columns need (a narrower grid cuts its numbers with a
// mark), and a wide window gives the log what the grid does not need.
void TPointsF::ShareWidth() {
  QSplitter* s = ui_->Splitter1;
  const int total = s->width();
  const int room = std::max(0, total - s->handleWidth());
  // For example, a width of 1000 with a handle of 5 gives the log at least 250 and the grid at
  // most 745. The grid is then clamped to what its columns need, and the log takes the rest.
  const int log = std::min(room, (total + 3) / 4);
  const int grid = std::clamp(GridWidthForContents(), 0, room - log);
  s->setSizes({grid, room - grid});
}

void TPointsF::showEvent(QShowEvent* event) {
  ApplyFonts();
  // Until the user moves the splitter, each show shares the width again.
  if (!userSplit_) ShareWidth();
  QWidget::showEvent(event);
}

bool TPointsF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->Splitter1 && event->type() == QEvent::Resize && !userSplit_) ShareWidth();
  if (watched == ui_->StringGrid1 && event->type() == QEvent::Resize) SetColumnWidths();
  // A right-button release on any watched widget (the splitter, the grid, the grid's viewport or
  // the log's viewport) cancels a pending pick.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (MainForm) MainForm->ResetPickPoint();
  }
  return QWidget::eventFilter(watched, event);
}
