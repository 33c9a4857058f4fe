/*
 * Shows a log of text lines that the view does not own, read-only, with a caret, a selection and
 * copying. ShowLinesFrom splits lines into rows at each CR, LF or CR LF, stored as line number and
 * byte offset, and re-indexes only from a given line on; row text is read from the log and decoded
 * as UTF-8 when painted or measured. ScheduleSync coalesces updates into one queued Sync, which
 * measures the widest row, resets the scroll ranges and keeps the bottom or the caret in sight.
 * Vertical scrolling counts rows, horizontal scrolling pixels.
 */
#include "LogView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int kMargin = 4;           // around the text, as a plain text edit has
constexpr qreal kTabStop = 80;       // pixels, as a plain text edit has
constexpr qreal kNoWrapWidth = 1e7;  // a row is never broken
// Row offsets are stored as 32-bit values, so a line is scanned for breaks only up to this byte;
// anything beyond stays in its last row.
constexpr size_t kMaxOffset = std::numeric_limits<uint32_t>::max();
}  // namespace

TLogView::TLogView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  setFocusPolicy(Qt::StrongFocus);
  // The vertical value is the top row, so one step scrolls one row; horizontal values are pixels.
  verticalScrollBar()->setSingleStep(1);  // rows
  horizontalScrollBar()->setSingleStep(20);
}

// ---------------------------------------------------------------- the rows

void TLogView::ShowLinesFrom(const std::vector<std::string>& Log, size_t First) {
  // Another log vector shares no rows with the old one, so it is indexed from the start.
  if (log_ != &Log) First = 0;
  log_ = &Log;
  // A pane showing the last rows goes on showing them as the log grows.
  if (!syncPending_) stickToBottom_ = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
  // The bottom test above is made only by the first call before a Sync, while the scroll range
  // still matches what is shown; First is then kept within the log.
  First = std::min({First, Lines(), Log.size()});
  // Rows are in line order, so the rows of line First and later form one tail, found by binary
  // search and indexed again.
  const auto cut = std::lower_bound(rows_.begin(), rows_.end(), First,
                                    [](const TRow& r, size_t line) { return r.Line < line; });
  const bool rowsCut = cut != rows_.end();
  if (First == 0) {
    std::vector<TRow>().swap(rows_);  // a whole new log: no capacity of the old one kept
    longestRow_ = longestBytes_ = 0;
    textWidth_ = 0;
  } else if (rowsCut) {
    rows_.erase(cut, rows_.end());
    // Losing the longest row makes the next Sync search the remaining rows; the width is measured
    // afresh because it may have shrunk.
    if (longestRow_ >= rows_.size()) longestStale_ = true;
    textWidth_ = 0;
  }
  const size_t need = rows_.size() + (Log.size() - First);
  // Growing by at least half again keeps a log that gains a line per call from reallocating each
  // time.
  if (need > rows_.capacity()) rows_.reserve(std::max(need, rows_.size() * 3 / 2));
  for (size_t i = First; i < Log.size(); ++i) IndexLine(i);
  // RowBytes shows the last line only up to the length it has now.
  lastBytes_ = Log.empty() ? 0 : Log.back().size();
  // Caret and anchor may point into rows that are gone or shorter now.
  if (rowsCut) {
    anchor_ = Clamped(anchor_);
    caret_ = Clamped(caret_);
  }
  ScheduleSync();
}

void TLogView::Clear() {
  log_ = nullptr;
  std::vector<TRow>().swap(rows_);
  lastBytes_ = longestRow_ = longestBytes_ = 0;
  longestStale_ = false;
  textWidth_ = 0;
  anchor_ = caret_ = TPos{};
  ScheduleSync();
}

// A line shows as one row, or as several where it holds CR, LF or CR LF.
void TLogView::IndexLine(size_t line) {
  const std::string& s = (*log_)[line];
  const char* p = s.data();
  const size_t n = s.size();
  auto add = [&](size_t begin, size_t end) {
    rows_.push_back({static_cast<uint32_t>(line), static_cast<uint32_t>(begin)});
    // Ties go to the later row; the byte count only picks which row Sync measures in pixels.
    if (end - begin >= longestBytes_) {
      longestBytes_ = end - begin;
      longestRow_ = rows_.size() - 1;
      longestStale_ = false;
    }
  };
  size_t start = 0;
  // Lines without a break, the usual case, skip the byte loop. For a, CR, LF, b, LF, c the loop
  // adds rows at offsets 0 and 3 and the last add the row at 5; a line ending in a break ends with
  // an empty row.
  if (std::memchr(p, '\r', n) || std::memchr(p, '\n', n)) {
    for (size_t k = 0; k < n && k < kMaxOffset; ++k) {
      if (p[k] != '\r' && p[k] != '\n') continue;
      add(start, k);
      // A CR LF pair is one break, not two.
      if (p[k] == '\r' && k + 1 < n && p[k + 1] == '\n') ++k;
      start = k + 1;
    }
  }
  add(start, n);
}

std::pair<size_t, size_t> TLogView::RowBytes(size_t row) const {
  const TRow& r = rows_[row];
  // A log that has shrunk since it was indexed leaves rows that show nothing.
  if (!log_ || r.Line >= log_->size()) return {0, 0};
  const std::string& s = (*log_)[r.Line];
  // The last line as it was taken: what a write added since is not shown yet.
  size_t end = r.Line == rows_.back().Line ? std::min(lastBytes_, s.size()) : s.size();
  if (row + 1 < rows_.size() && rows_[row + 1].Line == r.Line) {
    // A row ends where the next row of its line begins, then its break bytes are trimmed: for a,
    // CR, LF, b the first row's end goes from 3 to 2 to 1.
    end = std::min<size_t>(rows_[row + 1].Offset, end);
    // Without the break before the next row.
    if (end > r.Offset && (s[end - 1] == '\n' || s[end - 1] == '\r')) {
      --end;
      if (s[end] == '\n' && end > r.Offset && s[end - 1] == '\r') --end;
    }
  }
  // Begin is held at end because the last line's length cap can fall before a later row's offset.
  return {std::min<size_t>(r.Offset, end), end};
}

QString TLogView::RowText(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  const auto [b, e] = RowBytes(static_cast<size_t>(row));
  // Columns count UTF-16 units of the decoded text, not bytes.
  return QString::fromUtf8((*log_)[rows_[static_cast<size_t>(row)].Line].data() + b, static_cast<qsizetype>(e - b));
}

void TLogView::FindLongestRow() {
  longestRow_ = longestBytes_ = 0;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const auto [b, e] = RowBytes(r);
    if (e - b >= longestBytes_) longestBytes_ = e - b, longestRow_ = r;
  }
  longestStale_ = false;
}

QString TLogView::toPlainText() const {
  std::string all;
  for (size_t r = 0; r < rows_.size(); ++r) {
    // Every break, CR, LF or CR LF, comes out as a single LF.
    if (r) all += '\n';
    const auto [b, e] = RowBytes(r);
    all.append((*log_)[rows_[r].Line], b, e - b);
  }
  return QString::fromUtf8(all.data(), static_cast<qsizetype>(all.size()));
}

// ---------------------------------------------------------------- caret and selection

TLogView::TPos TLogView::Clamped(TPos p) const {
  if (rows_.empty()) return {};
  p.Row = std::clamp(p.Row, 0, RowCount() - 1);
  // A column past the row's end is pulled back to it; keyPressEvent relies on this to reach a
  // row's end with the largest int.
  p.Col = std::clamp(p.Col, 0, static_cast<int>(RowText(p.Row).size()));
  return p;
}

TLogView::TPos TLogView::EndPos() const {
  if (rows_.empty()) return {};
  return {RowCount() - 1, static_cast<int>(RowText(RowCount() - 1).size())};
}

void TLogView::MoveCaretToEnd() {
  anchor_ = caret_ = EndPos();
  followCaret_ = true;
  ScheduleSync();
}

void TLogView::SetSelection(TPos Anchor, TPos Caret) {
  anchor_ = Clamped(Anchor);
  caret_ = Clamped(Caret);
  viewport()->update();
}

void TLogView::selectAll() { SetSelection({}, EndPos()); }

QString TLogView::selectedText() const {
  const TPos from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  QString out;
  for (int r = from.Row; r <= to.Row && r < RowCount(); ++r) {
    const QString t = RowText(r);
    const int b = r == from.Row ? from.Col : 0, e = r == to.Row ? to.Col : static_cast<int>(t.size());
    // A selection ending at column 0 of a row ends with that row's LF.
    if (r > from.Row) out += '\n';
    out += t.mid(b, e - b);
  }
  return out;
}

void TLogView::copy() const {
  if (hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

void TLogView::MoveCaret(TPos to, bool keepAnchor) {
  // A pending Sync runs first so the scroll ranges know the newest rows; otherwise scrolling to
  // the caret would be clamped to the old range.
  if (syncPending_) Sync();
  caret_ = Clamped(to);
  if (!keepAnchor) anchor_ = caret_;
  EnsureCaretVisible();
  viewport()->update();
}

// ---------------------------------------------------------------- geometry

int TLogView::RowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }
// RowHeight is at least 1, so VisibleRows and PosAt never divide by zero.
int TLogView::TopRow() const { return verticalScrollBar()->value(); }
int TLogView::VisibleRows() const { return std::max(1, (viewport()->height() - kMargin) / RowHeight()); }

void TLogView::LayOut(QTextLayout& layout) const {
  QTextOption o;
  o.setWrapMode(QTextOption::NoWrap);
  o.setTabStopDistance(kTabStop);
  layout.setTextOption(o);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // The line must have a width to lay out; one far beyond any row keeps it whole, so xToCursor and
  // cursorToX see the entire row.
  if (line.isValid()) line.setLineWidth(kNoWrapWidth);
  layout.endLayout();
}

TLogView::TPos TLogView::PosAt(const QPoint& p) const {
  if (rows_.empty()) return {};
  // floor sends a point in the top margin to the row above, which the clamp turns back into a real
  // row; a point below the last row gives the last row.
  const int row = std::clamp(TopRow() + static_cast<int>(std::floor(double(p.y() - kMargin) / RowHeight())), 0,
                             RowCount() - 1);
  QTextLayout layout(RowText(row), font(), viewport());
  LayOut(layout);
  const int x = p.x() - kMargin + horizontalScrollBar()->value();
  return {row, layout.lineCount() ? layout.lineAt(0).xToCursor(x) : 0};
}

void TLogView::EnsureCaretVisible(bool fromStart) {
  QScrollBar* v = verticalScrollBar();
  const int page = VisibleRows();
  // Scrolls no more than needed: a caret above the page becomes the top row, one below it the
  // bottom row.
  if (caret_.Row < v->value())
    v->setValue(caret_.Row);
  else if (caret_.Row >= v->value() + page)
    v->setValue(caret_.Row - page + 1);
  QScrollBar* h = horizontalScrollBar();
  if (fromStart) {  // a long last row must not hide the start of every row
    h->setValue(0);
    return;
  }
  QTextLayout layout(RowText(caret_.Row), font(), viewport());
  LayOut(layout);
  const int x = layout.lineCount() ? static_cast<int>(layout.lineAt(0).cursorToX(caret_.Col)) : 0;
  const int width = std::max(1, viewport()->width() - 2 * kMargin);
  // The caret's x is kept between the scroll value and one pane width beyond it.
  if (x < h->value())
    h->setValue(x);
  else if (x > h->value() + width)
    h->setValue(x - width);
}

void TLogView::ScheduleSync() {
  if (syncPending_) return;
  syncPending_ = true;
  // Many ShowLinesFrom calls before the event loop runs end in one Sync; the queued call checks
  // the flag because MoveCaret or keyPressEvent may have synced already, and with the view as
  // context it is dropped if the view is deleted.
  QMetaObject::invokeMethod(this, [this] { if (syncPending_) Sync(); }, Qt::QueuedConnection);
}

void TLogView::UpdateScrollBars() {
  QScrollBar* h = horizontalScrollBar();
  h->setPageStep(viewport()->width());
  h->setRange(0, std::max(0, textWidth_ + 2 * kMargin - viewport()->width()));
  QScrollBar* v = verticalScrollBar();
  const int page = VisibleRows();
  v->setPageStep(page);
  // With 100 rows and 20 visible the top row ranges from 0 to 80, so the last row can be reached
  // but not scrolled past.
  v->setRange(0, std::max(0, RowCount() - page));
}

void TLogView::Sync() {
  syncPending_ = false;
  // Only the row with most bytes is laid out; textWidth_ only grows here, and paintEvent widens it
  // for rows wider in pixels.
  if (longestStale_) FindLongestRow();
  if (longestRow_ < rows_.size()) {
    QTextLayout layout(RowText(static_cast<int>(longestRow_)), font(), viewport());
    LayOut(layout);
    if (layout.lineCount())
      textWidth_ = std::max(textWidth_, static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth())));
  }
  UpdateScrollBars();
  // Both flags serve only the calls made since the last Sync.
  if (stickToBottom_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  stickToBottom_ = false;
  if (followCaret_) EnsureCaretVisible(true);
  followCaret_ = false;
  viewport()->update();
}

// ---------------------------------------------------------------- events

bool TLogView::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Accepting the override keeps a window shortcut on the same keys from taking them, so they
    // reach keyPressEvent.
    if (k == QKeySequence::Copy || k == QKeySequence::SelectAll) {
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void TLogView::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  p.setPen(palette().text().color());
  const int h = RowHeight(), top = TopRow();
  const qreal x0 = kMargin - horizontalScrollBar()->value();
  const TPos from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  const QRect clip = e->rect();
  int widest = 0;
  // Starts at the first row the clip touches and stops past its bottom, so a partial repaint lays
  // out only those rows.
  for (int r = top + std::max(0, (clip.top() - kMargin) / h); r < RowCount(); ++r) {
    const int y = kMargin + (r - top) * h;
    if (y > clip.bottom()) break;
    QTextLayout layout(RowText(r), font(), viewport());
    LayOut(layout);
    if (!layout.lineCount()) continue;
    const QTextLine line = layout.lineAt(0);
    QList<QTextLayout::FormatRange> selection;
    if (from != to && r >= from.Row && r <= to.Row) {
      QTextLayout::FormatRange f;
      f.start = r == from.Row ? from.Col : 0;
      f.length = (r == to.Row ? to.Col : static_cast<int>(layout.text().size())) - f.start;
      f.format.setBackground(palette().highlight());
      f.format.setForeground(palette().highlightedText());
      selection.push_back(f);
      if (r < to.Row)  // the row's break is selected too
        p.fillRect(QRectF(x0 + line.naturalTextWidth(), y, fontMetrics().horizontalAdvance(' '), h),
                   palette().highlight());
    }
    layout.draw(&p, QPointF(x0, y), selection);
    // The caret shows only with focus; the focus handlers repaint for that.
    if (r == caret_.Row && hasFocus()) layout.drawCursor(&p, QPointF(x0, y), caret_.Col);
    widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
  }
  if (widest > textWidth_) {  // the scroll bar reaches the widest row seen
    textWidth_ = widest;
    // The Sync repaints, but then no row is wider, so this ends there.
    ScheduleSync();
  }
}

void TLogView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  QScrollBar* v = verticalScrollBar();
  // Taken before the range changes, which could move the maximum away from the value.
  const bool atBottom = v->value() >= v->maximum();
  UpdateScrollBars();
  if (atBottom) v->setValue(v->maximum());  // the last rows stay in sight
}

void TLogView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    if (!syncPending_) stickToBottom_ = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    // A new font changes every row's width and the row height, so the width is measured again and
    // the ranges reset in Sync.
    textWidth_ = 0;
    ScheduleSync();
  }
}

void TLogView::keyPressEvent(QKeyEvent* e) {
  if (e == QKeySequence::Copy) return copy();
  if (e == QKeySequence::SelectAll) return selectAll();
  // Synced first so the row count, the row's length and the page size used below are current.
  if (syncPending_) Sync();
  const int page = VisibleRows();
  const TPos c = caret_;
  const int len = static_cast<int>(RowText(c.Row).size());
  // Past a row's end the caret goes to the next row's start, but on the last row Col+1 is left for
  // Clamped to hold at the end; back from column 0 it goes to the previous row's end, given as the
  // largest int and clamped.
  const struct {
    QKeySequence::StandardKey Move, Select;
    TPos To;
  } moves[] = {
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
       c.Col < len || c.Row + 1 >= RowCount() ? TPos{c.Row, c.Col + 1} : TPos{c.Row + 1, 0}},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
       c.Col > 0 || c.Row == 0 ? TPos{c.Row, c.Col - 1} : TPos{c.Row - 1, std::numeric_limits<int>::max()}},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, {c.Row + 1, c.Col}},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, {c.Row - 1, c.Col}},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, {c.Row + page, c.Col}},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, {c.Row - page, c.Col}},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, {c.Row, 0}},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, {c.Row, len}},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, {}},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, EndPos()},
  };
  for (const auto& m : moves) {
    // A Select key keeps the anchor, which extends the selection.
    if (e == m.Move || e == m.Select) return MoveCaret(m.To, e == m.Select);
  }
  QAbstractScrollArea::keyPressEvent(e);
}

void TLogView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
  // Shift extends the selection from the old anchor; otherwise the click sets both ends.
  MoveCaret(PosAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
  dragging_ = true;
}

void TLogView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(e);
  MoveCaret(PosAt(e->position().toPoint()), true);  // beyond the pane it scrolls to the caret
}

void TLogView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_) return QAbstractScrollArea::mouseReleaseEvent(e);
  dragging_ = false;
  QClipboard* c = QGuiApplication::clipboard();
  // Where the platform has a primary selection, a drag or shift-click leaves its text there.
  if (hasSelection() && c->supportsSelection()) c->setText(selectedText(), QClipboard::Selection);
}

void TLogView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(e);
  const TPos at = Clamped(PosAt(e->position().toPoint()));
  const QString t = RowText(at.Row);
  // A word is the letters, digits and underscores around the clicked column; on any other
  // character the selection is empty.
  auto word = [&](int i) { return i >= 0 && i < t.size() && (t[i].isLetterOrNumber() || t[i] == '_'); };
  int b = at.Col, end = at.Col;
  while (word(b - 1)) --b;
  while (word(end)) ++end;
  SetSelection({at.Row, b}, {at.Row, end});
  // The release after a double click then goes to the base class, so it does not set the primary
  // selection.
  dragging_ = false;
}

void TLogView::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  // The shortcuts are only shown in the menu; keyPressEvent handles the keys.
  QAction* copyAction = menu.addAction(tr("&Copy"), this, [this] { copy(); });
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setEnabled(hasSelection());
  menu.addSeparator();
  QAction* all = menu.addAction(tr("Select All"), this, [this] { selectAll(); });
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(!rows_.empty());
  menu.exec(e->globalPos());
}

void TLogView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // Repainted so the caret appears or goes with the focus.
  viewport()->update();
}

void TLogView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}
