#pragma once
// The select dialog: sets or clears the Selected flag of points of the
// current point window by number, number range, code, flange, circle,
// pattern or parity.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "UPunkty.h"

namespace Ui {
class TSelectPointsF;
}
class TPointsF;

// The document indexes of the points in the number range From..To. Sort mode
// 0 takes the shown rows (shownRows: document index per grid row) from the
// last row numbered From to the last row numbered To, and is false when
// either number is not shown; mode 1 compares numbers byte by byte, mode 2
// in the numeric point order, over the whole document.
bool PointsInNumberRange(const TLstPkt& points, const std::vector<int>& shownRows, int sortMode,
                         const std::string& From, const std::string& To, std::vector<int>& inRange);
// Select (Value true) or deselect the points in range. With ParityOnly only
// integer-numbered points are touched: those of the chosen parity get Value;
// on Select the others are deselected, on Deselect they keep their flag.
void ApplyNumberRange(TLstPkt& points, const std::vector<int>& inRange, bool Value, bool ParityOnly, bool Even);

class TSelectPointsF : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectPointsF(QWidget* owner = nullptr);
  ~TSelectPointsF() override;

  // Makes the dialog visible with the focus; Page >= 0 turns it to that page.
  void ShowOnPage(int Page);

  void FormShow();
  void PageControl1Change();
  void TabSheetEnter(int Page);
  void CheckBox1Click();
  void LabeledEdit5KeyDown();
  void LabeledEdit6KeyDown();
  void BitBtn1Click();  // Select
  void BitBtn3Click();  // Deselect
  void BitBtn4Click();  // Deselect all
  void BitBtn5Click();  // Select all

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpperCaseEdits();
  void NumberRange(TPointsF& w, bool Value);
  void SelectOrDeselect(bool Value);
  std::unique_ptr<Ui::TSelectPointsF> ui_;
};

extern TSelectPointsF* SelectPointsF;
