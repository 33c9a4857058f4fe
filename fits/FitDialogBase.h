#pragma once
// What every fit dialog shows of its point lists: the code edit, the list
// buttons, the grid of entries with their deviations, the count and
// statistic labels, and the reference point for the plane sign. The lists
// themselves and their computations are Qt-free (UFitList.h).
#include <QAbstractTableModel>
#include <functional>
#include <string>
#include <vector>

#include "ToolDialog.h"
#include "UFitList.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TFindPointDK;
class TPointsF;

// A grid that reads its cells from the dialog when they are shown, so a
// long list costs nothing until it is scrolled to.
class TFitGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using TCell = std::function<std::string(int entry, int column)>;
  TFitGridModel(std::vector<std::string> headers, TCell cell, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Shows Count entries (an empty list shows one empty row).
  void Reset(int count);

 private:
  std::vector<std::string> headers_;
  TCell cell_;
  int count_ = 0;
};

// Object names of one list's controls, as the dialogs name them.
struct TFitListNames {
  const char* CodeEdit;
  const char* AddCode;
  const char* AddSelected;
  const char* Toggle;
  const char* Remove;  // nullptr: the list has no "Remove"
  const char* Clear;
  const char* Grid;
  const char* PointsLabel;
  std::vector<const char*> StatLabels;
};

// The controls of one list and the list they show.
struct TFitListView {
  TFitList* List = nullptr;
  QLineEdit* CodeEdit = nullptr;
  QPushButton* AddCode = nullptr;
  QPushButton* AddSelected = nullptr;
  QPushButton* Toggle = nullptr;
  QPushButton* Remove = nullptr;
  QPushButton* Clear = nullptr;
  QTableView* Grid = nullptr;
  TFitGridModel* Model = nullptr;
  QLabel* PointsLabel = nullptr;
  std::vector<QLabel*> StatLabels;
  int Columns = 0;
};

class TFitDialogBase : public TToolDialog {
  Q_OBJECT
 public:
  TFitDialogBase(QWidget* owner, const char* caption);

 protected:
  // Builds one list's controls into Layout; CodeCaption is "Code:" or
  // "Circle code:". Cells past the fixed five (No, Code, X, Y, Z) come from
  // DevCell(entry, k) for deviation column k of an entry in use; an entry
  // not in use shows "---" unless OffCell gives its own text.
  TFitListView MakeList(QVBoxLayout* Layout, TFitList& List, const TFitListNames& Names, const char* CodeCaption,
                        std::vector<std::string> DevHeaders, std::function<std::string(int, int)> DevCell,
                        std::function<std::string(int, int)> OffCell = {});
  // Set before MakeList where lists stand side by side: the list buttons go
  // in two rows, so that the window keeps to a laptop screen's width.
  bool ListButtonsInTwoRows = false;
  // The list actions of every fit dialog. Refit runs the dialog's fit and
  // display; AfterCode gets the result of "Add points with code".
  void WireList(TFitListView& V, std::function<void()> Refit);
  bool AddSelected(TFitListView& V, const std::function<void()>& Refit);
  // Upper-cases the code edit, replaces nothing itself (callers clear the
  // list first), refits on success.
  bool AddByCode(TFitListView& V, const std::function<void()>& Refit);
  void ToggleCurrent(TFitListView& V, const std::function<void()>& Refit);
  void RemoveCurrent(TFitListView& V, const std::function<void()>& Refit);
  // "Points: " + used, the statistic labels and the grid.
  void ShowList(TFitListView& V, const std::vector<std::pair<std::string, double>>& Stats);
  // Each column Round((grid width - 30) / columns).
  static void SetColumnWidths(TFitListView& V);
  // Entry in the grid's current row, or -1.
  static int CurrentEntry(const TFitListView& V);
  // Enter in a code edit: Handler runs when the key is Enter and the edit's
  // text passes the dialog's rule (a blank code still collects the points
  // without code where only an empty edit is refused).
  enum class TEnterWhen { Always, TextNotEmpty, TrimmedNotEmpty };
  void OnEnter(QLineEdit* Edit, TEnterWhen When, std::function<void()> Handler);
  // A labelled edit placed in a grid layout (label left of it).
  QLineEdit* AddEdit(QGridLayout* Layout, int Row, int Column, const char* Name, const char* Caption);
  QPushButton* AddButton(const char* Name, const char* Caption);
  static std::string Text(const QLineEdit* Edit);
  static void SetText(QLineEdit* Edit, const std::string& Text);

  // The reference point of the plane sign: a check box that widens the
  // form by 140 pixels to reveal a point finder and its explanation, which
  // lie outside the form's layout.
  void MakeReferencePanel(std::function<void()> Refit, std::function<bool()> ListEmpty);
  // The finder's point, or an empty number when it shows none.
  TPktXYZ PickedReference() const;
  void ResetReference();
  QCheckBox* RefCheck = nullptr;
  TFindPointDK* FindPointDK1 = nullptr;

  // The form at rest no narrower than its contents need.
  void FitWidthToContents();
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  std::vector<TFitListView*> Lists;  // for the column widths

 private:
  void PlaceReferencePanel();
  QWidget* refPanel_ = nullptr;
  std::vector<std::function<void()>> enterHandlers_;
  bool eventFilter(QObject* watched, QEvent* e) override;
};
