#pragma once
// "Flange Fit": fits one flange at a time to the points of the active point
// window. The face code is typed or chosen, the flange taken from the
// catalogue or typed as a special flange; every change fits again and shows
// residuals and warnings; "Flange Fit" stores the result.
#include <QDialog>
#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "FlangeFitStore.h"
#include "UFlangeCatalogue.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TCatalogueBoxes;
class TFitGridModel;
class TPointsF;

class TFlangeFitF : public QDialog {
  Q_OBJECT
 public:
  explicit TFlangeFitF(QWidget* parent = nullptr);
  ~TFlangeFitF() override;

  void FormShow();
  void ResetDialog();
  void ClearLists();
  void ClearResults();
  void FillCodeList();
  void MakeFlangeNumbers();
  // Leaving the code box: loads the stored flange of the code, collects its
  // points and fits.
  void ComboBox4Exit();
  void CollectFlangePoints();
  void FitFlange(bool ShowWarning = true);
  // The catalogue row with the typed overrides, then collection and fit.
  void ReApply();
  void Button1Click();  // special flange: opens its input, answered in SpecialDone
  void SpecialDone(bool accepted);
  void BitBtn1Click();  // store
  void ToggleFace();    // "ON/OFF" of the face grid's row
  void ToggleBolt();
  void ClearList();
  bool Interactive = true;
  // While set, every operation works on this point window instead of the
  // active one (recalculation of a whole document).
  void SetTargetWindow(TPointsF* window) { target_ = window; }
  QStringList CodeListItems() const;

  const TFlangeFitSession& Session() const { return s_; }
  const TFlange& LastFlange() const { return lastFlange_; }

  // Controls, named as the form names them.
  QComboBox *ComboBox4, *ComboBox1, *ComboBox2, *ComboBox6, *ComboBox3, *ComboBox5;
  QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4, *LabeledEdit5, *LabeledEdit6, *LabeledEdit7,
      *LabeledEdit8, *LabeledEdit9, *Edit1, *Edit2;
  QCheckBox *CheckBox1, *CheckBox2;
  QRadioButton *RadioButton21, *RadioButton22, *RadioButton23, *RadioButton1, *RadioButton2;
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn5, *Button1;
  QLabel *Label21, *Label22, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30;
  QPlainTextEdit* Memo1;
  QTableView *StringGrid1, *StringGrid2;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ShowDimensions();
  void FillResidualGrids();
  void CheckQuietly();
  // Fills the form from a stored flange and applies its catalogue row; true
  // when a special flange's input is open and answers for the rest.
  bool LoadFlange(const TFlange& f);
  // The catalogue row (or the special dimensions), the typed overrides,
  // offsets and bolt square, without collecting or fitting.
  void ApplyRow();
  void EnableCatalogueControls();
  void ClearForm();
  // Exit handlers of the number edits.
  void ThicknessExit(QLineEdit* edit, const char* message);
  void OffsetExit(QLineEdit* edit, const char* message);
  void GapExit();
  void DesignExit(QLineEdit* edit);
  bool ReadGapAndOffsets();
  void Toggle(QTableView* grid, TLstPkt& points);
  TPointsF* Window() const;

  QPointer<TPointsF> target_;
  TCatalogueBoxes* catalogue_;
  TFlangeFitSession s_;
  TFlangeCollection collection_;
  TFlange lastFlange_;
  // TP and OE numbers of the loaded stored flange, kept over every collection.
  std::optional<std::pair<std::string, std::string>> storedNumbers_;
  QLabel* dimLabels_[8];
  TFitGridModel *faceModel_, *boltModel_;
  bool busy_ = false;   // the form fills its own controls
  bool built_ = false;  // every control exists
};

extern TFlangeFitF* FlangeFitF;
