#pragma once
// Dialogs of the total-station road: raw file to ARAY file, reading an ARAY
// file into a new point window (with the plane fit of observation groups),
// and the GSI coordinate import.
#include <memory>

#include "ExchangeForms.h"
#include "UOBSBIEGDK.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;

class TLeicaGSIF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TLeicaGSIF(TMainForm& main);
  std::string LastArayFile;  // output of the last successful conversion
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  TRecordRange Range;
  QCheckBox* CheckBox2;

  void Button1Click();
  void Button2Click();
  void BitBtn1Click();
  bool Convert();

 private:
  std::string openName_;  // the open dialog's current file
};

class TPlaneFitObsbiegF : public QDialog, public IObsPlaneFitUI {
  Q_OBJECT
 public:
  explicit TPlaneFitObsbiegF(QWidget* parent);
  // Shows the group modally; true when its plane was accepted.
  bool AcceptPlane(TObsPlaneFit& Fit) override;
  // The steps of showing: a fresh fit of the group and its table.
  void Prepare(TObsPlaneFit& Fit);
  void TurnOnOff();
  void FitPlaneClick();

  QLabel* Label1;
  QLabel* Label3;
  QLabel* Label4;
  QTableWidget* StringGrid1;

 private:
  void FitPlane();
  void ShowResults();
  TObsPlaneFit* fit_ = nullptr;
};

class TObsbiegDKF : public TExchangeToolForm {
  Q_OBJECT
 public:
  TObsbiegDKF(TMainForm& main, TLeicaGSIF& rays, TPlaneFitObsbiegF& planeFit);
  QLineEdit* Edit1;
  TRecordRange Range;
  QRadioButton* FormatMrdx;
  QRadioButton* FormatDkp;
  QComboBox* ComboBox1;
  QLineEdit* LabeledEdit3;
  // Tests answer the plane groups without a modal window.
  IObsPlaneFitUI* PlaneUI;

  void Button1Click();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TLeicaGSIF& rays_;
};

class TImportGSICoordinatesF : public TExchangeToolForm {
  Q_OBJECT
 public:
  explicit TImportGSICoordinatesF(TMainForm& main);
  QLineEdit* Edit1;
  TRecordRange Range;
  void Button1Click();
  bool ImportFile();
};

// Saves a computed window in the survey folder under its caption, asking
// before an existing file is replaced.
void SaveIntoSurveyFolder(TPointsF& w);
