#pragma once
// "Hub Set Fit": a hub of a hub set fitted to two measured circles and two or
// four bolt points of the active point window, its size from the catalogue
// or typed; "Hub Fit" stores it as a flange. "Single Hub Fit" (the same
// window in its single form) fits one circle with the bolts and a typed
// thickness.
#include <QDialog>

#include "HubFitStore.h"
#include "UFlangeCatalogue.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TFitGridModel;

class THubFitF : public QDialog {
  Q_OBJECT
 public:
  explicit THubFitF(QWidget* parent = nullptr, bool single = false);
  ~THubFitF() override;

  void FormShow();
  void ResetDialog();
  // Points by the code of their edit; false (list kept) after a message.
  bool LoadPoints(int which);  // 0, 1: circles; 2: bolts
  void CalculateHubFit();
  void LoadHubDimensions();
  void SetFlangeNumbers();
  void Button1Click();  // special hub: opens its input, answered in SpecialDone
  void SpecialDone(bool accepted);
  void BitBtn1Click();  // store
  void Toggle(int circle);

  const THubFitInput& Input() const { return in_; }
  const THubFitResult& Result() const { return r_; }

  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4, *LabeledEdit6, *LabeledEdit7, *Edit1, *Edit2;
  QLineEdit* LabeledEdit8 = nullptr;  // "Thickness:" of the single fit
  QComboBox* ComboBox3;
  QCheckBox *CheckBox1, *CheckBox2;
  QLabel *Label9, *Label10, *Label11, *Label21, *Label22;
  QLabel* CircleLabels[2][5];
  QPlainTextEdit *Memo1, *Memo2;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *Button1;
  QTableView* Grids[2] = {};

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void FillCircleGrids();
  void SetColumnWidths();
  void CodeExit(int which);
  void GapExit();
  void DesignExit(QLineEdit* edit);
  void ClearDimensions();
  void LoadHubPipeSizes();
  void CheckQuietly();
  TLstPkt& List(int which);
  void ThicknessExit();
  const bool single_;

  TFlangeCatalogue db_;
  TChoiceList sizes_;
  THubFitInput in_;
  THubFitResult r_;
  TFitGridModel* models_[2];
  bool questionsOn_ = false;
  std::vector<std::string> memo_;
};

class THubSingleFitF : public THubFitF {
  Q_OBJECT
 public:
  explicit THubSingleFitF(QWidget* parent = nullptr) : THubFitF(parent, true) {}
};

extern THubFitF* HubFitF;
extern THubSingleFitF* HubSingleFitF;
