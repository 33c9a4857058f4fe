#pragma once
// The "Three planes intersection" and "Two planes intersection" tool windows:
// a point list per plane, the planes fitted and intersected after every
// change of a list, the result stored as new points with its report.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FitDialogBase.h"
#include "UPlaneIntersect.h"

class QLabel;
class QVBoxLayout;

// What both plane dialogs share: the plane lists, their refit after every
// change, the grids with deviations and the reset after a store.
class TPlaneIntDialog : public TFitDialogBase {
 public:
  TPlaneIntDialog(QWidget* owner, const char* caption);

  void FormShow();
  // The computation (its warning shown), the result and the grids.
  void Refit();
  void Compute();
  void FillGrids();
  virtual void ShowIntersection() = 0;

 protected:
  // One list's block under its heading; After gets the focus when "Add points
  // with code" found points.
  void AddPlaneList(QVBoxLayout* Layout, TPlaneList& List, const char* Heading, const TFitListNames& Names);
  void SetFocusAfterCode(int List, QWidget* After) { next_[static_cast<size_t>(List)] = After; }
  // The dialog's computation (returning its warning) and its ClearResults.
  void SetComputation(std::function<std::string()> Compute, std::function<void()> Clear);
  // Empties the edits, the result and every list, ready for the next one.
  void ResetAfterStore(std::initializer_list<QLineEdit*> Edits);
  // "X: " + X + "  mx: " + mx and so on, or empty texts without a result.
  static void ShowPoint(QLabel* const (&Labels)[3], bool Valid, const TVec3& P, const TVec3& M);
  void showEvent(QShowEvent* e) override;

  std::vector<TPlaneList*> planes_;

 private:
  void ClearList(int k);
  void AddWithCode(int k);
  std::array<TFitListView, 3> views_;
  std::array<QWidget*, 3> next_ = {};
  std::function<std::string()> compute_;
  std::function<void()> clearResults_;
};

class TPlaneIntF : public TPlaneIntDialog {
  Q_OBJECT
 public:
  explicit TPlaneIntF(QWidget* owner = nullptr);
  ~TPlaneIntF() override;

  TThreePlanesIntersection Calc;
  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3;  // codes of lists 1 to 3
  QLineEdit *LabeledEdit4, *LabeledEdit5;                 // number and code to store
  QPushButton* BitBtn1;

  void ShowIntersection() override;
  void BitBtn1Click();

 private:
  QLabel* Labels_[3];  // Label11 .. Label13
};

class TPlaneIntTwoF : public TPlaneIntDialog {
  Q_OBJECT
 public:
  explicit TPlaneIntTwoF(QWidget* owner = nullptr);
  ~TPlaneIntTwoF() override;

  TTwoPlanesIntersection Calc;
  QLineEdit *LabeledEdit1, *LabeledEdit2;    // codes of lists 1 and 2
  QLineEdit *LabeledEdit4, *LabeledEdit5;    // first point: number, code
  QLineEdit *LabeledEdit24, *LabeledEdit25;  // second point: number, code
  QPushButton* BitBtn1;

  void ShowIntersection() override;
  void BitBtn1Click();

 private:
  QLabel* First_[3];   // Label11 .. Label13
  QLabel* Second_[3];  // Label21 .. Label23
};

extern TPlaneIntF* PlaneIntF;
extern TPlaneIntTwoF* PlaneIntTwoF;
