#pragma once
// The point window's log pane: a read-only view of a document's log that
// draws the visible rows straight from the log's lines. It keeps no copy of
// the text, only where each row of the pane starts (a log line holding CR,
// LF or CR LF shows as several rows), so that a long log costs a small index
// and a write costs what it adds.
#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QTextLayout;

class TLogView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // A place in the pane: a row and a character (UTF-16 unit) in it.
  struct TPos {
    int Row = 0;
    int Col = 0;
    bool operator==(const TPos&) const = default;
    auto operator<=>(const TPos&) const = default;
  };

  explicit TLogView(QWidget* parent = nullptr);

  // The pane's rows of lines before First still show Log's lines; from First
  // on it takes Log's lines anew. Log must outlive the pane or be replaced by
  // Clear(). The pane shows what it took until it is told again.
  void ShowLinesFrom(const std::vector<std::string>& Log, size_t First);
  // Empties the pane and lets go of the log.
  void Clear();
  // Caret to the end of the text, no selection; the pane shows the last rows
  // from their start, also where the last row is wider than the pane.
  void MoveCaretToEnd();

  QString toPlainText() const;  // rows joined by "\n"
  QString selectedText() const;
  bool hasSelection() const { return anchor_ != caret_; }
  void copy() const;
  void selectAll();
  int RowCount() const { return static_cast<int>(rows_.size()); }
  TPos Caret() const { return caret_; }
  TPos Anchor() const { return anchor_; }
  void SetSelection(TPos Anchor, TPos Caret);
  // The row at the top of the pane and the number of rows it shows whole.
  int TopRow() const;
  int VisibleRows() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  // Where a row starts: its log line and the byte in that line.
  struct TRow {
    uint32_t Line;
    uint32_t Offset;
  };
  void IndexLine(size_t line);
  // Log lines the rows cover: every line has at least one row.
  size_t Lines() const { return rows_.empty() ? 0 : rows_.back().Line + size_t{1}; }
  // Bytes [begin, end) of a row in its line; empty when the log has changed
  // under the pane.
  std::pair<size_t, size_t> RowBytes(size_t row) const;
  QString RowText(int row) const;
  void LayOut(QTextLayout& layout) const;
  int RowHeight() const;
  TPos Clamped(TPos p) const;
  TPos EndPos() const;
  TPos PosAt(const QPoint& viewportPoint) const;
  void MoveCaret(TPos to, bool keepAnchor);
  // Rows in sight around the caret; fromStart shows them from their left
  // edge wherever the caret is in its row.
  void EnsureCaretVisible(bool fromStart = false);
  // Scroll bars follow the rows after a batch of changes, once.
  void ScheduleSync();
  void Sync();
  void UpdateScrollBars();
  void FindLongestRow();

  const std::vector<std::string>* log_ = nullptr;
  std::vector<TRow> rows_;
  // Bytes of the last log line the rows cover, when taken: a later continuation waits.
  size_t lastBytes_ = 0;
  size_t longestRow_ = 0, longestBytes_ = 0;  // in bytes: the row measured for the scroll bar
  bool longestStale_ = false;                 // that row was cut off: look for the next longest
  int textWidth_ = 0;  // pixels of the widest row measured or drawn since rows were last cut
  TPos anchor_, caret_;
  bool syncPending_ = false;
  bool stickToBottom_ = false;  // the pane showed the last rows when the log grew
  bool followCaret_ = false;
  bool dragging_ = false;
};
