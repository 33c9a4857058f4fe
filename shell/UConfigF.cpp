/*
 * Edits the global settings object Konf. Each program-initiated show fills every control from
 * Konf. OK checks the typed numbers, copies all controls back into Konf, saves it and reapplies
 * the main window's font sizes before closing. The Loading flag is raised while the controls are
 * filled, so the Advance Mode warning does not appear for a value that merely comes from the
 * stored settings. A failed check or a failed save leaves the dialog open, and Cancel rejects
 * without assigning to Konf.
 */
#include "UConfigF.h"

#include <QHBoxLayout>
#include <QShowEvent>

#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "MainWindowHost.h"
#include "QtText.h"
#include "UACADColorBox.h"
#include "UKonf.h"
#include "ui_TConfigF.h"

TConfigF* ConfigF = nullptr;

// The ACI color box is built in code and placed in the form's ColorPlace container with zero
// margins, so it fills that container. The opposite-radius and one-bolt-square checks are hidden,
// but they are still loaded from Konf and stored back into it.
TConfigF::TConfigF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TConfigF>()) {
  ui->setupUi(this);
  auto* place = new QHBoxLayout(ui->ColorPlace);
  place->setContentsMargins(0, 0, 0, 0);
  colorBox = new TACADColorBox(ui->ColorPlace);
  colorBox->setObjectName("ColorBox");
  place->addWidget(colorBox);
  ui->OppositeRadiusCheck->hide();
  ui->OneBoltSquareCheck->hide();
  connect(ui->OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->BrowseButton, &QPushButton::clicked, this, &TConfigF::BrowseButtonClick);
  connect(ui->AdvanceModeCheck, &QCheckBox::toggled, this, &TConfigF::AdvanceModeToggled);
}

TConfigF::~TConfigF() {
  if (ConfigF == this) ConfigF = nullptr;  // the global never outlives the window
}

void TConfigF::showEvent(QShowEvent* e) {
  // The base show runs first, then the controls are refilled. A spontaneous show keeps whatever
  // the user has already edited.
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TConfigF::FormShow() {
  // Loading stays true through every setter below, so AdvanceModeCheck's toggled signal does not
  // raise its warning while the stored value is loaded.
  Loading = true;
  ui->ObjectsDirEdit->setText(Q(Konf.ObjectsDir));
  ui->AdvanceModeCheck->setChecked(Konf.AdvanceMode);
  ui->CalcsByEdit->setText(Q(Konf.CalcsBy));
  ui->BackupFileCheck->setChecked(Konf.BackupFile);
  ui->MeanDistanceEdit->setText(Q(FormatGeneral15(Konf.DefalutMeanDistance)));
  ui->SortMethodCombo->setCurrentIndex(Konf.DefaultSortMethod);
  ui->PrecisionEdit->setText(QString::number(Konf.DefaultPrecision));
  ui->PrecisionDeflEdit->setText(QString::number(Konf.DefaultPrecisionDefl));
  ui->OppositeRadiusCheck->setChecked(Konf.DefaultOppositeRadiusDeflections);
  ui->FontSizeLogSpin->setValue(Konf.FontSizeLog);
  ui->FontSizeSpin->setValue(Konf.FontSize);
  ui->SaveAdditionalLogCheck->setChecked(Konf.SaveAdditionalLog);
  ui->OldBoltRotationCheck->setChecked(Konf.OldBoltRotationMethod);
  ui->CustomTextEdit->setText(Q(Konf.CustomTextInARAYFile));
  ui->MinNEHzVEdit->setText(Q(FormatGeneral15(Konf.DefaultMinNEHzVdefl)));
  ui->MinBoltCorrEdit->setText(Q(FormatGeneral15(Konf.DefaultMinBoltCorr)));
  ui->AlwaysShowDeflCheck->setChecked(Konf.DefaultAlwaysShowDeflection);
  ui->SolidInScriptCheck->setChecked(Konf.DefaultSolidInScript);
  colorBox->UstawKolorACI(Konf.DefaultDXFACIColorTPDATA);
  ui->ShowCircleDescCheck->setChecked(Konf.DefaultDXFShowCircleDesc);
  ui->ShowPlaneDescCheck->setChecked(Konf.DefaultDXFShowPlaneDesc);
  ui->DXFFolderEdit->setText(Q(Konf.DefaultDXFFolder));
  ui->OneBoltSquareCheck->setChecked(Konf.DefaultAlwaysShowOneBoltSquareDefelction);
  ui->SymbolCombo->setCurrentIndex(Konf.DefaultSymbolForPoints);
  ui->DirectionPointCheck->setChecked(Konf.DirectionPointForCircles);
  ui->DirectionDistanceEdit->setText(Q(FormatGeneral15(Konf.DirectionPointForCirclesDistance)));
  Loading = false;
}

void TConfigF::BrowseButtonClick() {
  // The prompt starts at the typed directory. When no folder comes back, the edit keeps its text.
  auto folder = PromptFolder("Select objects directory", S(ui->ObjectsDirEdit->text()));
  if (folder) ui->ObjectsDirEdit->setText(Q(*folder));
}

void TConfigF::AdvanceModeToggled(bool checked) {
  // Only switching the mode on asks for confirmation. Switching it off, and loading it from Konf,
  // pass without a question.
  if (Loading || !checked) return;
  int answer = MessageDlg(
      "If you check Advance Mode some potentially DANGEROUS options will be available.\r"
      "You should not check it if You are not convinced that it is absolutely necessary.\r"
      "Turn Advance Mode on?",
      TMsgDlgType::mtWarning, mbYesNoCancel);
  // No and Cancel both uncheck the box again. Unchecking re-enters this slot with checked false,
  // which returns at once.
  if (answer != mrYes) ui->AdvanceModeCheck->setChecked(false);
}

bool TConfigF::OKButtonClick() {
  // Each failed check shows its text and returns false before anything is assigned to Konf, so the
  // dialog stays open.
  auto fail = [](const char* text) {
    ShowMessage(text);
    return false;
  };
  std::string objectsDir = Trimmed(ui->ObjectsDirEdit->text());
  if (objectsDir.empty()) return fail("Select object directory");
  // A directory that does not exist only produces a warning; the settings are still stored.
  if (!FolderExists(objectsDir)) MessageDlg("There is no such object directory!", TMsgDlgType::mtWarning, mbOK);
  int precision = 0, precisionDefl = 0;
  double meanDistance = 0, minNEHzV = 0, minBoltCorr = 0, distance = 0;
  if (!ReadIntEdit(ui->PrecisionEdit, precision)) return fail("Set correct display precision");
  // Display precision must lie in 0..4. Deflection precision is only checked for being an integer.
  if (precision < 0 || precision > 4) return fail("Set display precision between 0 and 4");
  if (!ReadFloatEdit(ui->MeanDistanceEdit, meanDistance)) return fail("Set correct mean distance");
  if (!ReadIntEdit(ui->PrecisionDeflEdit, precisionDefl)) return fail("Set correct deflections precision");
  if (!ReadFloatEdit(ui->MinNEHzVEdit, minNEHzV)) return fail("Set correct N E Hz V deflection");
  if (!ReadFloatEdit(ui->MinBoltCorrEdit, minBoltCorr)) return fail("Set correct bolt deflection");
  // Every field is read and checked before the first assignment to Konf, so a failing field cannot
  // leave Konf partly updated.
  if (!ReadFloatEdit(ui->DirectionDistanceEdit, distance)) return fail("Set correct distance for direction point");

  Konf.ObjectsDir = S(ui->ObjectsDirEdit->text().trimmed());  // as the settings file will give it back
  Konf.AdvanceMode = ui->AdvanceModeCheck->isChecked();
  Konf.CalcsBy = S(OneLine(ui->CalcsByEdit));
  Konf.BackupFile = ui->BackupFileCheck->isChecked();
  Konf.DefalutMeanDistance = meanDistance;
  // An out-of-range stored value shows no entry; it is kept rather than
  // replaced by "none".
  if (ui->SortMethodCombo->currentIndex() >= 0) Konf.DefaultSortMethod = ui->SortMethodCombo->currentIndex();
  Konf.DefaultPrecision = precision;
  Konf.DefaultPrecisionDefl = precisionDefl;
  Konf.DefaultOppositeRadiusDeflections = ui->OppositeRadiusCheck->isChecked();
  Konf.FontSizeLog = ui->FontSizeLogSpin->value();
  Konf.FontSize = ui->FontSizeSpin->value();
  Konf.SaveAdditionalLog = ui->SaveAdditionalLogCheck->isChecked();
  Konf.OldBoltRotationMethod = ui->OldBoltRotationCheck->isChecked();
  Konf.CustomTextInARAYFile = Trimmed(ui->CustomTextEdit->text());
  Konf.DefaultMinNEHzVdefl = minNEHzV;
  Konf.DefaultMinBoltCorr = minBoltCorr;
  Konf.DefaultAlwaysShowDeflection = ui->AlwaysShowDeflCheck->isChecked();
  Konf.DefaultSolidInScript = ui->SolidInScriptCheck->isChecked();
  Konf.DefaultDXFACIColorTPDATA = colorBox->DajKolorACI();
  Konf.DefaultDXFShowCircleDesc = ui->ShowCircleDescCheck->isChecked();
  Konf.DefaultDXFShowPlaneDesc = ui->ShowPlaneDescCheck->isChecked();
  Konf.DefaultDXFFolder = Trimmed(ui->DXFFolderEdit->text());
  Konf.DefaultAlwaysShowOneBoltSquareDefelction = ui->OneBoltSquareCheck->isChecked();
  if (ui->SymbolCombo->currentIndex() >= 0) Konf.DefaultSymbolForPoints = ui->SymbolCombo->currentIndex();
  Konf.DirectionPointForCircles = ui->DirectionPointCheck->isChecked();
  Konf.DirectionPointForCirclesDistance = distance;
  // Konf already holds the new values when Save runs. A save error is shown and the dialog stays
  // open, with those values still in memory.
  try {
    Konf.Save();
  } catch (const EIniFileException& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  // The main window applies the font sizes only after a successful save.
  MainWindowHost().ApplyFontSizes();
  accept();
  return true;
}
