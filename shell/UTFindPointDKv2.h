#pragma once
// A point-finder panel that a dialog places on itself: a number edit, five
// labels showing the point found in the current document, and a "<-" button
// that picks a point in a point window.
#include <QFrame>
#include <functional>

#include "MAIN.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFindPointDK : public QFrame, public IPickRequester {
  Q_OBJECT
 public:
  explicit TFindPointDK(QWidget* owner = nullptr);
  ~TFindPointDK() override;

  QLineEdit* Edit;
  QLabel* LabelNo;
  QLabel* LabelCode;
  QLabel* LabelX;
  QLabel* LabelY;
  QLabel* LabelZ;
  QPushButton* PickButton;
  // The point of the last look-up; an empty number when none was found.
  TPktXYZ Point;
  // Run when the focus leaves the panel for another control; set by the owner.
  std::function<void()> OnExit;

  void LookUp();
  void ShowPoint();
  void EditEnter();
  void EditExit();
  void EditKeyPress(int key);
  void StartPick();
  void ReceivePoint(const TPktXYZ& P) override;
  void PanelResize();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};
