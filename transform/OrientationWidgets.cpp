/*
 * Widgets and helpers shared by the orientation dialogs. TPairGridModel shows each control pair as
 * a table row with hold marks and residuals, and MakePairGrid and SizeGridColumns build and size
 * the grid that turns presses on hold columns into OnHold calls. TFileList is a list of file paths
 * edited in place: typing opens a new line, Paste and Copy use the clipboard, and edits and pastes
 * emit Edited. TWatchedWindow forgets a points window once it is destroyed. ApplyOrientation
 * checks the solved state and duplicate numbers before calling ApplyAbsrot on the window's
 * document.
 */
#include "OrientationWidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "QtText.h"
#include "UAbsrotReport.h"
#include "DuplicateNumbers.h"
#include "UOgolne.h"
#include "UPointsF.h"

// ShowDuplicates fills this window only while the pointer is non-null, and the window's destructor
// resets it only when it still points at that window.
TListOfDuplicateControlPointsF* ListOfDuplicateControlPointsF = nullptr;

// The columns are: 0 number, 1 source code, 2 control code, 3, 5 and 7 hold marks for x, y and z,
// 4, 6 and 8 their deflections, and 9 dR. Hold columns map to an axis by (col - 3) / 2 and
// deflection columns by (col - 4) / 2, so column 6 gives (6 - 4) / 2 = 1, dY. A row outside the
// pairs gives empty text.
std::string TPairGridModel::CellText(int row, int col) const {
  if (row < 0 || row >= pairs_.Count()) return "";
  const TAbsrotResidual& r = pairs_.Residuals[row];
  switch (col) {
    case 0: return pairs_.Source[row].No;
    case 1: return pairs_.Source[row].Code;
    case 2: return pairs_.Control[row].Code;
    case 3: case 5: case 7: {
      const int c = (col - 3) / 2;
      // A 2D fit has no z: its hold column is blank, and its deflection in column 8 shows ---.
      if (c == 2 && type_ == atr2D) return "";
      return r.Fix(c) ? "\xE2\x96\xA0" : "\xE2\x96\xA1";  // held / not held
    }
    default: break;
  }
  if (col == 8 && type_ == atr2D) return "---";
  const int c = (col - 4) / 2;  // 0, 1, 2; column 9 is dR
  const long double v = col == 9 ? r.dR : (c == 0 ? r.dX : c == 1 ? r.dY : r.dZ);
  std::string s = FloatToStrPrecDefl(v);
  // A value is put in angle brackets when its whole pair is off, or when it is not used. For dR
  // that means no coordinate of the pair is used; for a deflection it means its own coordinate is
  // not.
  const bool framed = !pairs_.On(row) || (col == 9 ? !r.AnyUse() : !r.Use(c));
  return framed ? "<" + s + ">" : s;
}

QVariant TPairGridModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole) return Q(CellText(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

QVariant TPairGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* names[] = {" Number", " Code 1", " Code 2", "", " dx", "", " dy", "", " dz", ""};
  if (section == 9) return type_ == atr3D ? QString(" dr_xyz") : QString(" dr_xy");
  return QString(names[section]);
}

// Builds a read-only grid with 14-pixel rows that selects one whole row at a time. A press on a
// hold column calls OnHold with the row and the axis 0, 1 or 2, and every press repaints the
// viewport so the changed marks show.
QTableView* MakePairGrid(QWidget* parent, TPairGridModel* model, const char* name,
                         std::function<void(int, int)> OnHold) {
  auto* g = new QTableView(parent);
  g->setObjectName(name);
  g->setModel(model);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(14);
  g->verticalHeader()->setMinimumSectionSize(14);
  QObject::connect(g, &QTableView::pressed, g, [g, OnHold](const QModelIndex& i) {
    const int col = i.column();
    if (col == 3 || col == 5 || col == 7) OnHold(i.row(), (col - 3) / 2);
    g->viewport()->update();
  });
  return g;
}

void SizeGridColumns(QTableView* grid, int width) {
  // The three hold columns take 20 pixels each, and the other seven share the width less 90, at
  // least 10 each. For a width of 440: (440 - 90) / 7 = 50.
  const int w = static_cast<int>(std::nearbyint((width - 90) / 7.0));
  for (int c = 0; c < 10; ++c) grid->setColumnWidth(c, (c == 3 || c == 5 || c == 7) ? 20 : std::max(10, w));
}

TListOfDuplicateControlPointsF::TListOfDuplicateControlPointsF(QWidget* parent) : QDialog(parent) {
  setWindowTitle("List of duplicate control points");
  // A tool window kept above others; pane builds a captioned, read-only, unwrapped text column and
  // adds it to the row of panes.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  auto* lay = new QHBoxLayout(this);
  auto pane = [&](const char* caption, const char* name) {
    auto* col = new QVBoxLayout;
    col->addWidget(new QLabel(caption, this));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    col->addWidget(memo);
    lay->addLayout(col);
    return memo;
  };
  Memo1 = pane("Duplicate control points in source file:", "Memo1");
  Memo2 = pane("Duplicate control points in control points file:", "Memo2");
  resize(700, 300);
}

TListOfDuplicateControlPointsF::~TListOfDuplicateControlPointsF() {
  if (ListOfDuplicateControlPointsF == this) ListOfDuplicateControlPointsF = nullptr;
}

void TListOfDuplicateControlPointsF::Fill(const std::vector<std::string>& source, const std::vector<std::string>& control) {
  auto join = [](const std::vector<std::string>& lines) {
    QStringList l;
    for (const auto& s : lines) l << Q(s);
    return l.join('\n');
  };
  Memo1->setPlainText(join(source));
  Memo2->setPlainText(join(control));
}

void TWatchedWindow::Set(TPointsF* w) {
  // Setting the same window again keeps the existing connection. Otherwise the old window's
  // connection is dropped first, so that window's later destruction cannot clear the new one or
  // call onClosed_.
  if (window_ == w) return;
  if (conn_) disconnect(conn_);
  window_ = w;
  if (w) conn_ = connect(w, &QObject::destroyed, this, [this] {
    window_ = nullptr;
    if (onClosed_) onClosed_();
  });
}

TPointsF* TWatchedWindow::Get() const { return qobject_cast<TPointsF*>(window_.data()); }

TPathLabel::TPathLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent), caption_(caption) {
  // The layout gives the label its width; the text never asks for more.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setMinimumWidth(1);
}

void TPathLabel::SetPath(const QString& path) {
  path_ = path;
  setToolTip(path);
  Elide();
}

void TPathLabel::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  Elide();
}

void TPathLabel::Elide() {
  const QFontMetrics fm = fontMetrics();
  // The path gets the width left after the caption, clamped at zero, and is cut in its middle.
  const int room = contentsRect().width() - fm.horizontalAdvance(caption_);
  setText(caption_ + fm.elidedText(path_, Qt::ElideMiddle, std::max(0, room)));
}

namespace {
// The tool tip of a path is the whole path.
class TPathListModel : public QStringListModel {
 public:
  using QStringListModel::QStringListModel;
  // Answers the tool tip role with the display text, the whole path, while the delegate paints the
  // path shortened.
  QVariant data(const QModelIndex& index, int role) const override {
    return QStringListModel::data(index, role == Qt::ToolTipRole ? Qt::DisplayRole : role);
  }
};

// A path cut to `room` pixels. The file name is what tells the files apart,
// so it stays whole whenever it fits and the folder gives way first, cut in
// its middle; a file name wider than the line is cut in its own middle,
// keeping its extension.
QString ShortenedPath(const QString& path, const QFontMetrics& fm, int room) {
  // Tried in turn: the whole path; the shortened folder followed by the whole file name, if the
  // name and its slash fit and the folder keeps some text; the file name alone; and last, the file
  // name cut in its middle. For instance, when the room fits the file name but not the slash
  // before it, only the name is shown.
  if (fm.horizontalAdvance(path) <= room) return path;
  const int slash = path.lastIndexOf('/');
  const QString name = path.mid(slash + 1);
  const int folderRoom = room - fm.horizontalAdvance('/' + name);
  if (folderRoom >= 0) {
    const QString folder = fm.elidedText(path.left(slash), Qt::ElideMiddle, folderRoom);
    if (!folder.isEmpty()) return folder + '/' + name;
  }
  if (fm.horizontalAdvance(name) <= room) return name;
  const int dot = name.lastIndexOf('.');
  const QString ext = dot > 0 ? name.mid(dot) : QString();
  return fm.elidedText(name.chopped(ext.size()), Qt::ElideMiddle, room - fm.horizontalAdvance(ext)) + ext;
}

// Every line as wide as the list: a line as wide as its whole path would be
// cut at the list's right edge, hiding the file name. The line's path is
// shortened here rather than by the style, which would cut the middle of the
// whole path and with it the start of a long file name.
class TListWidthDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Inside a view, each line asks for the viewport's width, so the lines follow the list rather
    // than their text.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) size.setWidth(view->viewport()->width());
    return size;
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    // The room the style leaves the text: its text rectangle less its margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).width() - 2 * margin;
    // The style's own eliding is switched off, since the text already fits the room measured
    // above.
    opt.text = ShortenedPath(opt.text, opt.fontMetrics, room);
    opt.textElideMode = Qt::ElideNone;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  }
};
}  // namespace

TFileList::TFileList(QWidget* parent) : QListView(parent), model_(new TPathListModel(this)) {
  setModel(model_);
  setItemDelegate(new TListWidthDelegate(this));
  setResizeMode(QListView::Adjust);  // the lines follow the list's width
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Any key: typing starts a new line (see keyPressEvent and edit).
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
}

QStringList TFileList::Paths() const { return model_->stringList(); }

void TFileList::SetPaths(const QStringList& paths) { model_->setStringList(paths); }

void TFileList::Append(const QString& path) { InsertLine(model_->rowCount(), path); }

void TFileList::InsertLine(int row, const QString& path) {
  model_->insertRows(row, 1);
  model_->setData(model_->index(row), path);
}

void TFileList::RemoveCurrent() {
  if (currentIndex().isValid()) model_->removeRows(currentIndex().row(), 1);
}

namespace {
// A key that starts a new line: a character a path can begin with.
bool StartsLine(const QKeyEvent& k) {
  // Exactly one printable, non-space character with no Ctrl, Alt or Meta held. Shift is allowed,
  // so capitals and symbols start lines too.
  const QString t = k.text();
  return t.size() == 1 && t[0].isPrint() && !t[0].isSpace() &&
         !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
}  // namespace

bool TFileList::event(QEvent* e) {
  // The keys the list acts on win over the commands' application-wide keys,
  // as they do in a text field.
  if (e->type() == QEvent::ShortcutOverride && state() != EditingState) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) || StartsLine(*k)) {
      e->accept();
      return true;
    }
  }
  return QListView::event(e);
}

void TFileList::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) return Paste();
  if (e->matches(QKeySequence::Copy)) return Copy();
  // A starting key appends an empty line, makes it current and opens its editor with the key, so
  // the key becomes the first character. openingNew_ is what lets edit accept this trigger, and if
  // no editor opens, the blank line is removed again.
  if (state() != EditingState && StartsLine(*e)) {
    const int row = model_->rowCount();
    model_->insertRows(row, 1);
    const QModelIndex line = model_->index(row);
    setCurrentIndex(line);
    openingNew_ = true;
    const bool opened = edit(line, AnyKeyPressed, e);  // the editor gets the key
    openingNew_ = false;
    if (!opened) model_->removeRows(row, 1);
    return;
  }
  QListView::keyPressEvent(e);
}

bool TFileList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* e) {
  // Typing over an existing line does not edit it; only a new line opens so.
  if (trigger == AnyKeyPressed && !openingNew_) return false;
  if (!QListView::edit(index, trigger, e)) return false;
  // Records the line, its text at opening and whether it is new, for closeEditor to compare
  // against.
  if (state() == EditingState) {
    editing_ = index;
    editingText_ = index.data().toString();
    editingNew_ = openingNew_;
  }
  return true;
}

void TFileList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Closing may open the next line's editor (Tab), which takes the members.
  const QPersistentModelIndex line = editing_;
  const QString before = editingText_;
  const bool isNew = editingNew_;
  editing_ = QPersistentModelIndex();
  QListView::closeEditor(editor, hint);
  if (!line.isValid()) return;  // removed while being edited
  const QString text = line.data().toString();
  // A blank line is removed, but only removing a line that existed counts as an edit, since a new
  // blank line never held a path. A new line with text, or a changed old one, emits Edited; an
  // unchanged one does not.
  if (text.trimmed().isEmpty()) {
    model_->removeRows(line.row(), 1);
    if (!isNew) emit Edited();
  } else if (isNew || text != before) {
    emit Edited();
  }
}

void TFileList::Paste() {
  const QStringList lines = QGuiApplication::clipboard()->text().split(QRegularExpression("\r\n|\r|\n"));
  int row = currentIndex().isValid() ? currentIndex().row() + 1 : model_->rowCount();
  const int first = row;
  for (const QString& l : lines) {
    const QString path = l.trimmed();
    if (path.isEmpty()) continue;
    InsertLine(row++, path);
  }
  if (row == first) return;
  setCurrentIndex(model_->index(row - 1));  // a further paste follows this one
  emit Edited();
}

void TFileList::Copy() const {
  QModelIndexList lines = selectionModel()->selectedRows();
  if (lines.isEmpty() && currentIndex().isValid()) lines << currentIndex();
  if (lines.isEmpty()) return;
  // Sorting by row makes the clipboard follow the list's order rather than the order of selection.
  std::sort(lines.begin(), lines.end());
  QStringList paths;
  for (const QModelIndex& i : lines) paths << i.data().toString();
  QGuiApplication::clipboard()->setText(paths.join('\n'));
}

void WarningBox(const std::string& text) { MessageDlg(text, TMsgDlgType::mtWarning, mbOK); }

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Keeps the button from becoming the dialog's default when it gets focus, so Enter does not
  // press it.
  b->setAutoDefault(false);
  return b;
}

QRadioButton* NamedRadio(QWidget* parent, const char* name, const char* caption) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  return r;
}

void ShowToolWindow(QWidget* w) {
  w->show();
  w->raise();
  w->activateWindow();
}

void ShowApproximationWarning() {
  ShowMessage("Not enough points to calculate approximate parameters of transformation! Calculation is still possible "
              "but make sure that coordinates which are off have as accurate coordinates as possible. Off coordinates "
              "are used to calculate approximate parameters only.");
}

bool ShowDuplicates(const TLstPkt& Document, const TLstPkt& Controls, const TPairList& Pairs,
                    std::vector<std::string>& SourceLines, std::vector<std::string>& ControlLines) {
  // The document is checked against the pairs' source points, and the control list against their
  // control points. Returns true when either output has lines; the duplicates window, if open,
  // shows both.
  ListCommonDuplicates(Document, Pairs.Source, SourceLines);
  ListCommonDuplicates(Controls, Pairs.Control, ControlLines);
  if (ListOfDuplicateControlPointsF) ListOfDuplicateControlPointsF->Fill(SourceLines, ControlLines);
  return !SourceLines.empty() || !ControlLines.empty();
}

bool ApplyOrientation(TPointsF& Window, TAbsrotPairs& State, const TAbsrotApplyOptions& Options) {
  // The checks run in order: the solved state, duplicates in the document, then duplicates in the
  // control file read from the options. Any refusal returns false before ApplyAbsrot is called,
  // and a failure of ApplyAbsrot is shown as a warning.
  if (!State.Solved) {
    ShowMessage("Absrot not possible.");
    return false;
  }
  TPlikPTS& doc = Window.PlikPTS();
  if (!ConfirmDuplicates(doc.Points, doc.FileName)) return false;
  TLstPkt controls;
  ReadPointsFromFile(Options.ControlFileName, controls);
  if (!ConfirmDuplicates(controls, Options.ControlFileName)) return false;
  const TSolveResult r = ApplyAbsrot(doc, State, Options);
  if (r.Status != TSolveStatus::Solved) {
    WarningBox(r.Message);
    return false;
  }
  return true;
}
