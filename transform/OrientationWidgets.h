#pragma once
// Pieces the orientation dialogs share: the grid of control pairs with their
// residuals and hold switches, and the window listing duplicate control points.
#include <QAbstractTableModel>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "UAbsrot.h"

class QPlainTextEdit;
class QStringListModel;
class QTableView;
class TMainForm;
class TPointsF;

class TPairGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TPairGridModel(const TPairList& pairs, const int& type, QObject* parent)
      : QAbstractTableModel(parent), pairs_(pairs), type_(type) {}
  int rowCount(const QModelIndex& = {}) const override { return std::max(1, pairs_.Count()); }
  int columnCount(const QModelIndex& = {}) const override { return 10; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // The text a cell shows (tests and the report read the same values).
  std::string CellText(int row, int col) const;

 private:
  const TPairList& pairs_;
  const int& type_;
};

// A pair grid: 14-pixel rows, whole-row selection; a press in a hold column
// of a data row runs OnHold(row, coordinate).
QTableView* MakePairGrid(QWidget* parent, TPairGridModel* model, const char* name,
                         std::function<void(int row, int coord)> OnHold);
// Columns 0, 1, 2, 4, 6, 8, 9 share the width left by the three hold columns.
void SizeGridColumns(QTableView* grid, int width);

class TListOfDuplicateControlPointsF : public QDialog {
  Q_OBJECT
 public:
  explicit TListOfDuplicateControlPointsF(QWidget* parent = nullptr);
  ~TListOfDuplicateControlPointsF() override;
  void Fill(const std::vector<std::string>& source, const std::vector<std::string>& control);
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
};
extern TListOfDuplicateControlPointsF* ListOfDuplicateControlPointsF;

// The point window a dialog's state belongs to; when that window closes the
// dialog's state is cleared (it never keeps a document that is gone).
class TWatchedWindow : public QObject {
  Q_OBJECT
 public:
  TWatchedWindow(QObject* parent, std::function<void()> onClosed) : QObject(parent), onClosed_(std::move(onClosed)) {}
  void Set(TPointsF* w);
  TPointsF* Get() const;

 private:
  QPointer<QWidget> window_;
  QMetaObject::Connection conn_;
  std::function<void()> onClosed_;
};

// A caption followed by a path that may be longer than the label: the path
// is shortened in the middle to the label's width, and shown whole as the
// label's tool tip.
class TPathLabel : public QLabel {
 public:
  TPathLabel(const QString& caption, QWidget* parent);
  void SetPath(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Elide();
  QString caption_, path_;
};

// A list of file paths, one a line, each editable in place. A path longer
// than the list has its folder shortened in the middle, so that its file name
// shows whole (a file name longer than the line is shortened in its own
// middle, keeping its extension); the line's tool tip is the whole path.
// Like a text of paths it takes pasted lines, copies whole paths, and typing
// starts a new line at the end; a line edited to blank is removed.
class TFileList : public QListView {
  Q_OBJECT
 public:
  explicit TFileList(QWidget* parent);
  QStringList Paths() const;
  void SetPaths(const QStringList& paths);
  void Append(const QString& path);
  // Removes the current line; nothing without one.
  void RemoveCurrent();

 signals:
  // The user changed the list: pasted lines, or committed an edit.
  void Edited();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* e) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void InsertLine(int row, const QString& path);
  void Paste();
  void Copy() const;
  QStringListModel* model_;
  // The line being edited, its text before, and whether typing made it.
  QPersistentModelIndex editing_;
  QString editingText_;
  bool editingNew_ = false, openingNew_ = false;
};

// Controls of the tool windows, named so that tests can reach them.
class QPushButton;
class QRadioButton;
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);
QRadioButton* NamedRadio(QWidget* parent, const char* name, const char* caption);
void ShowToolWindow(QWidget* w);

// The "Warning!" button's message of the orientation dialogs.
void ShowApproximationWarning();

// Duplicate lines of the common points of both files into the duplicates
// window; true when there are any (the dialog then offers the list instead of
// its apply button).
bool ShowDuplicates(const TLstPkt& Document, const TLstPkt& Controls, const TPairList& Pairs,
                    std::vector<std::string>& SourceLines, std::vector<std::string>& ControlLines);

// The apply press of an orientation dialog once its window is the active one:
// needs a solution, asks about duplicate numbers in both files, then applies.
// True when the document was changed.
struct TAbsrotApplyOptions;
bool ApplyOrientation(TPointsF& Window, TAbsrotPairs& State, const TAbsrotApplyOptions& Options);

// A warning box with OK.
void WarningBox(const std::string& text);
