#pragma once
// The "Extend line" and "Point -> Line" tool windows: a new point on the
// line through two named points, at an offset beyond the second point or
// seen from a third point under an angle, stored with its report.
#include <functional>
#include <string>
#include <vector>

#include "MeasureDialogBase.h"
#include "UMeasure.h"

// Shared by both: the number and code edits and the store of the new point.
class TConstructPointDialog : public TMeasureDialog {
 public:
  using TMeasureDialog::TMeasureDialog;

  TFindPointDK* FindPointDK1 = nullptr;  // point 1 of the line
  TFindPointDK* FindPointDK2 = nullptr;  // point 2 of the line

 protected:
  QLineEdit* LabeledEdit2 = nullptr;  // new point number
  QLineEdit* LabeledEdit3 = nullptr;  // new point code
  // Proposes the next number with Letter and sets the code.
  void Propose(char Letter, const char* Code);
  virtual void ResetDialog() = 0;
  // The new point with the edits' number and code: Construct gives its place
  // (false when points 1 and 2 lie at one place or the place is out of
  // range, each warned about); after the question on an existing number it
  // is stored with Report's lines, and the dialog is reset.
  void StoreConstructed(const char* Caption, const std::function<bool(TVec3&)>& Construct,
                        const std::function<std::vector<std::string>(const TPktXYZ&)>& Report);
};

class TExtendLineF : public TConstructPointDialog {
 public:
  explicit TExtendLineF(QWidget* owner = nullptr);
  ~TExtendLineF() override;

  void FormShow() override;
  void ResetDialog() override;
  void BitBtn1Click();

 private:
  QLineEdit* LabeledEdit1;  // offset
};

class TPointToLineF : public TConstructPointDialog {
 public:
  explicit TPointToLineF(QWidget* owner = nullptr);
  ~TPointToLineF() override;

  TFindPointDK* FindPointDK3;

  void FormShow() override;
  void FormActivate() override;
  void ResetDialog() override;
  void BitBtn1Click();

 private:
  QLineEdit* LabeledEdit1;  // angle in degrees
};

extern TExtendLineF* ExtendLineF;
extern TPointToLineF* PointToLineF;
