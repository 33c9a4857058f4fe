#pragma once
// "Delete points": shows the selected points of the current point window and
// deletes them all on "Apply".
#include <QDialog>

class QLabel;
class QPushButton;
class TPktGrid;

class TDeletePointsF : public QDialog {
  Q_OBJECT
 public:
  explicit TDeletePointsF(QWidget* owner = nullptr);
  ~TDeletePointsF() override;

  QLabel* Label1;
  TPktGrid* PktGrid1;
  QPushButton* BitBtn2;  // Apply
  QPushButton* CancelButton;

  void FormShow();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TDeletePointsF* DeletePointsF;
