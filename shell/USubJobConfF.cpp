/*
 * Edits the sub-job record held in SubJob, which the caller fills along with ClientPath before
 * showing. Each requested show copies the record into the controls and keeps its Path as OldPath.
 * OK checks every input, builds a new record, and either creates the sub-job or renames its folder
 * and rewrites its ini file, then closes with 2. Cancel closes with 1. While the folder name
 * equals job name plus description, edits to either keep it in step.
 */
#include "USubJobConfF.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <filesystem>
#include <system_error>

#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "QtText.h"
#include "UACADColorBox.h"
#include "UClientConfF.h"
#include "UOgolne.h"
#include "ui_TSubJobConfF.h"

TSubJobConfF* SubJobConfF = nullptr;

namespace {

// Copies the fields one by one. Month and day pass through unsigned because the chrono types
// convert only explicitly.
QDate ToQDate(const TDate& d) {
  return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
               static_cast<int>(static_cast<unsigned>(d.day())));
}

TDate FromQDate(const QDate& d) {
  return TDate{std::chrono::year(d.year()), std::chrono::month(static_cast<unsigned>(d.month())),
               std::chrono::day(static_cast<unsigned>(d.day()))};
}

}  // namespace

TSubJobConfF::TSubJobConfF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TSubJobConfF>()) {
  ui->setupUi(this);
  // The colour box is made here and put in the form's ColorPlace container with no margins, so it
  // fills that space.
  auto* place = new QHBoxLayout(ui->ColorPlace);
  place->setContentsMargins(0, 0, 0, 0);
  colorBox = new TACADColorBox(ui->ColorPlace);
  colorBox->setObjectName("ColorBox");
  place->addWidget(colorBox);
  // These controls stay hidden but are still filled and read back, so their values pass through an
  // edit unchanged.
  for (QWidget* w : {static_cast<QWidget*>(ui->DescriptionLabel), static_cast<QWidget*>(ui->DescriptionEdit),
                     static_cast<QWidget*>(ui->FolderNameLabel), static_cast<QWidget*>(ui->FolderNameEdit),
                     static_cast<QWidget*>(ui->FlangePrecLabel), static_cast<QWidget*>(ui->FlangePrecSpin),
                     static_cast<QWidget*>(ui->OneBoltSquareCheck), static_cast<QWidget*>(ui->OppositeRadiusCheck)})
    w->hide();
  ui->JobNameEdit->installEventFilter(this);
  ui->DescriptionEdit->installEventFilter(this);
  connect(ui->JobNameEdit, &QLineEdit::textChanged, this, &TSubJobConfF::NameOrDescriptionEdited);
  connect(ui->DescriptionEdit, &QLineEdit::textChanged, this, &TSubJobConfF::NameOrDescriptionEdited);
  connect(ui->OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(ui->CancelButton, &QPushButton::clicked, this, &TSubJobConfF::reject);
}

TSubJobConfF::~TSubJobConfF() {
  if (SubJobConfF == this) SubJobConfF = nullptr;  // the global never outlives the window
}

void TSubJobConfF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only shows the program asks for refill the controls. A spontaneous show, such as a restore by
  // the window system, keeps the user's unsaved edits.
  if (!e->spontaneous()) FormShow();
}

// Cancel closes with 1, the value SaveResult starts with, so the caller can tell it apart from a
// save, which closes with 2.
void TSubJobConfF::reject() { done(1); }

std::string TSubJobConfF::AutoName() const {
  // For example, job "A12" and description "Deck" give "A12 Deck"; with an empty description the
  // trailing space goes, giving "A12".
  return Trimmed(ui->JobNameEdit->text() + " " + ui->DescriptionEdit->text());
}

bool TSubJobConfF::eventFilter(QObject* watched, QEvent* event) {
  // The choice is made on entering either edit. Later typing moves the folder name only if it
  // still equals the automatic name at that moment, so a folder name changed by hand is not
  // overwritten.
  if (event->type() == QEvent::FocusIn && (watched == ui->JobNameEdit || watched == ui->DescriptionEdit))
    AutoFolderName = S(ui->FolderNameEdit->text()) == AutoName();
  return QDialog::eventFilter(watched, event);
}

void TSubJobConfF::NameOrDescriptionEdited() {
  if (AutoFolderName) ui->FolderNameEdit->setText(Q(AutoName()));
}

void TSubJobConfF::FormShow() {
  // Each show starts from result 1 and the record's current Path. OKButtonClick compares against
  // that Path to choose between create, rename or rewrite.
  SaveResult = 1;
  OldPath = SubJob.Path;
  ui->Pages->setCurrentIndex(0);
  AutoFolderName = false;
  ui->ClientFolderLabel->setText(Q(std::filesystem::path(ClientPath).filename().string()));
  ui->JobNameEdit->setText(Q(SubJob.SubJobNumber));
  ui->ClientEdit->setText(Q(SubJob.Client));
  ui->SurveyorEdit->setText(Q(SubJob.Surveyor));
  ui->PlatformEdit->setText(Q(SubJob.PlatformName));
  ui->InstrumentEdit->setText(QString::number(SubJob.InstrumentNumber));
  // An empty date, or one that fails to parse, shows today's date.
  TDate date = Today();
  if (!SubJob.Date.empty()) {
    try {
      date = StrToDateDMY(SubJob.Date);
    } catch (const EDateError&) {
      // The dialog must still open: today stands in, and the user is told.
      MessageDlg("Date Error: \"" + SubJob.Date + "\" is not a date (dd-mm-yyyy); today is shown instead.",
                 TMsgDlgType::mtWarning, mbOK);
    }
  }
  ui->DateEdit->setDate(ToQDate(date));
  ui->DescriptionEdit->setText(Q(SubJob.JobDescription));
  ui->FolderNameEdit->setText(Q(SubJob.FolderName));
  ui->PrecisionSpin->setValue(SubJob.Precision);
  ui->PrecisionDeflSpin->setValue(SubJob.PrecisionDefl);
  ui->FlangePrecSpin->setValue(SubJob.FlangePrec);
  ui->MinNEHzVEdit->setText(Q(FormatFixed(SubJob.minNEHzVdefl, 3, 6)));
  ui->MinBoltCorrEdit->setText(Q(FormatFixed(SubJob.minBoltCorr, 3, 6)));
  ui->AlwaysShowDeflCheck->setChecked(SubJob.AlwaysShowDeflection);
  ui->SolidInScriptCheck->setChecked(SubJob.SolidInScript);
  ui->OneBoltSquareCheck->setChecked(SubJob.AlwaysShowOneBoltSquareDefelction);
  ui->OppositeRadiusCheck->setChecked(SubJob.OppositeRadiusDeflections);
  colorBox->UstawKolorACI(SubJob.DXFACIColorTPDATA);
  ui->ShowCircleDescCheck->setChecked(SubJob.DXFShowCircleDesc);
  ui->ShowPlaneDescCheck->setChecked(SubJob.DXFShowPlaneDesc);
  ui->SymbolCombo->setCurrentIndex(SubJob.SymbolForPoints);
  ui->DirectionPointCheck->setChecked(SubJob.DirectionPointForCircles);
  ui->DirectionDistanceEdit->setText(Q(FormatGeneral15(SubJob.DirectionPointForCirclesDistance)));
}

bool TSubJobConfF::OKButtonClick() {
  // All inputs are read and checked before SubJob changes, so a rejected value leaves the record
  // as it was.
  long double minNEHzV = 0, minBoltCorr = 0;
  double distance = 0;
  if (!ReadFloatEdit(ui->MinNEHzVEdit, minNEHzV) || !ReadFloatEdit(ui->MinBoltCorrEdit, minBoltCorr)) {
    MessageDlg("AutoCad scripts precision is not a number", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  if (!ReadFloatEdit(ui->DirectionDistanceEdit, distance)) {
    ShowMessage("Set correct distance for direction point");
    return false;
  }
  // Job name, folder name and path come from one trimmed text, so the folder
  // on disk is always the one the record names.
  const std::string name = Trimmed(OneLine(ui->JobNameEdit));
  if (!name.empty() && !CheckFolderName("job", name)) return false;
  // An empty name gives the client folder itself (with a trailing "/"), which exists.
  const std::string path = (std::filesystem::path(ClientPath) / name).string();
  // Both folder checks apply only when the path changes; keeping the same path skips them.
  if (path != OldPath && FolderExists(ResolveNoCase(path))) {
    ShowMessage("ERROR - directory already exists " + path);
    return false;
  }
  if (path != OldPath && !IsJobFolderPath(path, 2)) {
    ShowMessage("ERROR - cannot create directory " + path);
    return false;
  }
  int instrument = 0;
  if (!ReadIntEdit(ui->InstrumentEdit, instrument)) {
    MessageDlg("'" + S(ui->InstrumentEdit->text()) + "' is not a valid integer value", TMsgDlgType::mtError, mbOK);
    return false;
  }

  // Starting from a copy keeps every field the dialog does not show.
  TSubJob s = SubJob;
  s.SubJobNumber = name;
  s.FolderName = name;
  s.JobDescription = S(OneLine(ui->DescriptionEdit));
  s.Path = path;
  s.Client = S(OneLine(ui->ClientEdit));
  s.Surveyor = S(OneLine(ui->SurveyorEdit));
  s.PlatformName = S(OneLine(ui->PlatformEdit));
  s.InstrumentNumber = instrument;
  s.Date = DateToStrDMY(FromQDate(ui->DateEdit->date()));
  s.Precision = ui->PrecisionSpin->value();
  s.PrecisionDefl = ui->PrecisionDeflSpin->value();
  s.FlangePrec = ui->FlangePrecSpin->value();
  s.minNEHzVdefl = minNEHzV;
  s.minBoltCorr = minBoltCorr;
  s.AlwaysShowDeflection = ui->AlwaysShowDeflCheck->isChecked();
  s.SolidInScript = ui->SolidInScriptCheck->isChecked();
  s.AlwaysShowOneBoltSquareDefelction = ui->OneBoltSquareCheck->isChecked();
  s.OppositeRadiusDeflections = ui->OppositeRadiusCheck->isChecked();
  s.DXFACIColorTPDATA = colorBox->DajKolorACI();
  s.DXFShowCircleDesc = ui->ShowCircleDescCheck->isChecked();
  s.DXFShowPlaneDesc = ui->ShowPlaneDescCheck->isChecked();
  // An index of -1, meaning nothing is selected, keeps the stored symbol.
  if (ui->SymbolCombo->currentIndex() >= 0) s.SymbolForPoints = ui->SymbolCombo->currentIndex();
  s.DirectionPointForCircles = ui->DirectionPointCheck->isChecked();
  s.DirectionPointForCirclesDistance = distance;

  try {
    // An empty OldPath marks a sub-job not yet on disk, so it is created whole.
    if (OldPath.empty()) {
      if (!MngOb.CreateSubJob(s)) return false;
    } else {
      if (path != OldPath) {
        std::error_code ec;
        std::filesystem::rename(OldPath, path, ec);
        if (ec) {
          ShowMessage("ERROR - cannot rename directory " + OldPath + "  -->  " + path);
          return false;
        }
        OldPath = path;  // the old folder is gone; a retry must not rename again
        // Whatever happens next, the caller must look the sub-job up again.
        SaveResult = 2;
      }
      MngOb.WriteSubJobIni(ResolveNoCase(std::filesystem::path(path) / "CnfSubJob.ini").string(), s);
    }
  } catch (const EIniFileException& e) {
    // A failed ini write still takes over the new record and leaves the dialog open with the error
    // shown, so OK can be pressed again.
    SubJob = s;
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  SubJob = s;
  SaveResult = 2;
  done(SaveResult);
  return true;
}
