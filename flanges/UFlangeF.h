#pragma once
// "Flanges": the flange records of one point window, to remove one or all of
// them (with their TP and OE points when asked) or list one into the log.
#include <QDialog>
#include <QPointer>

#include "UPointsF.h"

class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFlangeF : public QDialog {
  Q_OBJECT
 public:
  explicit TFlangeF(QWidget* parent = nullptr);
  ~TFlangeF() override;

  // Shows the window modally for this point window.
  void ShowFor(TPointsF* window);
  void FillGrid();
  void RemoveClick();
  void RemoveAllClick();
  void ListClick();

  QTableView* Grid;
  QCheckBox* CheckBox1;
  QPushButton *RemoveButton, *RemoveAllButton, *ListButton, *CloseButton;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void SetColumnWidths();
  void AfterChange();
  int CurrentRow() const;
  QPointer<TPointsF> window_;  // the window handed over; gone when it closes
  QStandardItemModel* model_;
};

extern TFlangeF* FlangeF;
