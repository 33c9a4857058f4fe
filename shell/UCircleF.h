#pragma once
// The "Circles" and "Planes" windows: the circle or plane objects of a point
// window's document in a grid, removed one by one or all, or listed into the
// calculation log. Both are one dialog that differs only in its texts.
#include <QDialog>
#include <QPointer>

#include "PointEditing.h"

class QPushButton;
class QTableWidget;
class TPointsF;

class TObjectListF : public QDialog {
  Q_OBJECT
 public:
  TObjectListF(TObjectKind Kind, QWidget* owner);

  QTableWidget* StringGrid1;
  QPushButton* BitBtn1;  // Remove
  QPushButton* BitBtn2;  // Remove all
  QPushButton* BitBtn3;  // List
  QPushButton* BitBtn4;  // Close
  QPointer<TPointsF> PointsWindow;

  void FillGrid();
  void SetColumnWidths();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int Count() const;
  int CurrentIndex() const;
  void AfterChange();
  const TObjectKind kind_;
};

class TCircleF : public TObjectListF {
  Q_OBJECT
 public:
  explicit TCircleF(QWidget* owner = nullptr);
  ~TCircleF() override;
};

class TPlaneF : public TObjectListF {
  Q_OBJECT
 public:
  explicit TPlaneF(QWidget* owner = nullptr);
  ~TPlaneF() override;
};

extern TCircleF* CircleF;
extern TPlaneF* PlaneF;
