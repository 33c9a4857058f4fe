#pragma once
// What the two hub-fit tool windows share: the code edits and their point
// lists, the hub size from the catalogue or the special input, the gap, the
// mirror boxes, the TP and OE numbers, the bearings frame, the circle grids,
// the findings and the "Hub Fit" button that checks and stores. The
// computations, checks and store are Qt-free (UHubFit.h, UHubFitStore.h).
#include <array>
#include <string>

#include "FitDialogBase.h"
#include "UFlangeCatalogue.h"
#include "UHubFit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class THubDialogBase : public TFitDialogBase {
  Q_OBJECT
 public:
  // Single: one circle and a typed thickness; otherwise two circles.
  THubDialogBase(QWidget* owner, const char* caption, bool single);
  ~THubDialogBase() override;

  // The state the computation and the store work on.
  THubFitInput In;
  THubFitResult Fit;
  TChoiceList Sizes;
  bool QuestionsOn = false;

  // Handlers (public so that tests can drive them as a user would).
  void FormShow();
  bool LoadCirclePoints(int circle);  // 0 or 1
  bool LoadBoltPoints();
  void GapExit();
  void ThicknessExit();  // single fit
  void DesignExit(QLineEdit* edit);
  void LoadHubDimensions();
  void Button1Click();
  void CheckBox1Click();
  void ToggleCircle(int circle);
  void BitBtn1Click();

  void Calculate();
  bool CheckHubFitInput(bool interactive);
  void FillCircleGrids();
  void SetFlangeNumbers();
  void ResetDialog();

  QLineEdit *LabeledEdit1 = nullptr, *LabeledEdit4 = nullptr, *LabeledEdit6 = nullptr, *LabeledEdit7 = nullptr;
  QLineEdit *LabeledEdit8 = nullptr;  // single: thickness
  std::array<QLineEdit*, 2> CodeEdits{};
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
  QLabel *Label21 = nullptr, *Label22 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
  QPushButton *Button1 = nullptr, *BitBtn1 = nullptr;
  QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;
  std::array<QTableView*, 2> Grids{};
  std::array<QPushButton*, 2> Toggles{};
  std::array<QLabel*, 2> CountLabels{};
  std::array<std::array<QLabel*, 4>, 2> StatLabels{};
  std::array<QLabel*, 3> DiffLabels{};  // set fit: the centre difference

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildForm();
  TLstPkt& Circle(int k) { return k == 0 ? In.Circle1 : In.Circle2; }
  const THubCircle& CircleFit(int k) const { return k == 0 ? Fit.C1 : Fit.C2; }
  void EmptyDesignEdits();
  // Upper-cases the code edit and copies the active document's points of
  // that code, all ON, in the window's sort order. False after "No points
  // with code: " (or without a point window).
  bool CollectByCode(QLineEdit* edit, TLstPkt& found);
  // A number edit: a text that is not a number is told with Message and
  // the edit set to "0".
  enum class TEditNumber { Empty, Number, Bad };
  TEditNumber ReadEdit(QLineEdit* edit, const char* message, long double& value);
  void ClearResults();
  void ClearLists();
  void ClearDimensions();
  void LoadHubPipeSizes();
  void SetHubColumnWidths();
  void TakeSpecial(bool accepted);

  bool single_;
  int circles_;
  TFlangeCatalogue db_;
  std::array<TFitGridModel*, 2> models_{};
};
