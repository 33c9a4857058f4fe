/*
 * Runs the total-station road in three tool windows: a raw ray (GSI) file is converted to an ARAY
 * file, that ARAY file is read into a new point window and saved in the survey folder, and GSI
 * coordinates are imported straight into a new point window. The converter passes on its last
 * output name and resets the shared ARAY angle unit, and the reader window picks both up each time
 * it is shown. While reading, each observation group goes through an IObsPlaneFitUI. The plane-fit
 * dialog answers it modally: it shows the fit, lets rows be switched on or off, and refits after
 * each switch.
 */
#include "InstrumentDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Desktop.h"
#include "Dialogs.h"
#include "ExchangeCommands.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "StdDialogs.h"
#include "TextCodec.h"
#include "UImportGSICoordinates.h"
#include "UKonf.h"
#include "ULeicaGSI.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

namespace {

// Every warning in this file has a single OK button, and each caller returns right after it.
void Warn(const std::string& text) { MessageDlg(text, TMsgDlgType::mtWarning, mbOK); }

}  // namespace

// ---------------------------------------------------------------- RAY -> ARAY

TLeicaGSIF::TLeicaGSIF(TMainForm& main)
    : TExchangeToolForm(main, "LeicaGSIF", "RAY -> ARAY File"),
      Range(this, "Convert whole ray file") {
  auto* files = new QGridLayout;
  Edit1 = AddEdit(files, 0, "Read from ray(GSI) File:", "Edit1");
  connect(AddButton(files, 0, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  Edit2 = AddEdit(files, 1, "Save to ARAY File:", "Edit2");
  connect(AddButton(files, 1, 2, "...", "Button2"), &QPushButton::clicked, this, [this] { Button2Click(); });
  auto* options = new QGridLayout;
  CheckBox2 = AddCheck(options, 0, "Open ARAY in Notepad", "CheckBox2", true);
  auto* convert = AddButton(options, 1, 2, "Convert", "BitBtn1");
  connect(convert, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  auto* box = new QVBoxLayout(this);
  box->addLayout(files);
  box->addLayout(Range.Layout);
  box->addLayout(options);
}

void TLeicaGSIF::Button1Click() {
  if (auto f = PromptOpenFile("Open", SurveySubFolder("Rays").string(), "All files (*.*)|*.*")) {
    openName_ = *f;
    Edit1->setText(Q(*f));
  }
  // openName_ keeps the last file chosen here, so a cancelled open dialog still proposes the ARAY
  // name of the earlier choice. The proposal always goes in the ARAYS subfolder with the ".aray"
  // ending and replaces whatever Edit2 held.
  Edit2->setText(Q((SurveySubFolder("ARAYS") / (ExtractFileNameNoExt(openName_) + ".aray")).string()));
  // Focus moves to the Convert button, the next step once the files are set.
  findChild<QPushButton*>("BitBtn1")->setFocus();
}

void TLeicaGSIF::Button2Click() {
  // The proposed name is taken from the source file shown in Edit1, and Edit2 changes only when a
  // file was chosen.
  if (auto f = PromptSaveFile("Save", SurveySubFolder("ARAYS").string(), ExtractFileNameNoExt(S(Edit1->text())),
                              "aray", "ARAY files (*.aray)|*.aray|All files (*.*)|*.*"))
    Edit2->setText(Q(*f));
}

bool TLeicaGSIF::Convert() {
  int from = 0, to = 0;
  // Range.Read fills the record range to convert; when it refuses, nothing is converted and the
  // caller keeps the window open.
  if (!Range.Read(from, to)) return false;
  // The converter reports two failures: code 1 and code 2. For a format failure, LastLine gives
  // the offending line. Every other value counts as success.
  const int result = LeicaGSI.ConvertGsiFile(S(Edit1->text()), S(Edit2->text()), from, to);
  if (result == 1) {
    Warn("Error in conversion. Probable error I/O error");
    return false;
  }
  if (result == 2) {
    Warn("Error in conversion. Probable bad GSI format\rLine: " + LineForMessage(LeicaGSI.LastLine));
    return false;
  }
  // A success may still carry an instrument warning; it is shown after the file is written but
  // does not fail the conversion.
  if (LeicaGSI.InstrumentWarning) ShowMessage(kInstrumentWarningFinal);
  return true;
}

void TLeicaGSIF::BitBtn1Click() {
  const std::string out = Trimmed(S(Edit2->text()));
  // A false answer from AskOverwrite leaves the dialog open with its fields unchanged.
  if (FileExists(out) && !AskOverwrite(out, mbYesNoCancel)) return;
  if (!Convert()) return;
  // The ARAY reader window reads these two settings when it is next shown: it offers this file and
  // preselects angle unit 0, the "deg [DD.MMSS]" entry.
  LastArayFile = S(Edit2->text());
  ArayAngleUnit = 0;
  if (CheckBox2->isChecked()) Desktop().OpenFile(out);
  hide();
}

// ------------------------------------------------------- plane fit of a group

TPlaneFitObsbiegF::TPlaneFitObsbiegF(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("PlaneFitObsbiegF");
  setWindowTitle("Plane Fit - Observations File");
  resize(418, 269);
  auto* box = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* onOff = new QPushButton("Turn ON/OFF", this);
  onOff->setObjectName("BitBtn1");
  onOff->setAutoDefault(false);
  Label1 = new QLabel("Points:", this);
  Label1->setObjectName("Label1");
  Label3 = new QLabel("Max dh:", this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel("mdh:", this);
  Label4->setObjectName("Label4");
  top->addWidget(onOff);
  top->addWidget(Label1);
  top->addWidget(Label3);
  top->addWidget(Label4);
  box->addLayout(top);
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setColumnCount(6);
  StringGrid1->setHorizontalHeaderLabels({" No", " Code", " X", " Y", " Z", " dz"});
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(14);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  box->addWidget(StringGrid1);
  auto* bottom = new QHBoxLayout;
  auto* fitBtn = new QPushButton("Fit plane", this);
  fitBtn->setObjectName("BitBtn2");
  fitBtn->setDefault(true);
  auto* ignore = new QPushButton("Ignore", this);
  ignore->setObjectName("BitBtn3");
  ignore->setAutoDefault(false);
  bottom->addStretch();
  bottom->addWidget(fitBtn);
  bottom->addWidget(ignore);
  box->addLayout(bottom);
  connect(onOff, &QPushButton::clicked, this, [this] { TurnOnOff(); });
  connect(fitBtn, &QPushButton::clicked, this, [this] { FitPlaneClick(); });
  connect(ignore, &QPushButton::clicked, this, [this] { done(mrIgnore); });
}

bool TPlaneFitObsbiegF::AcceptPlane(TObsPlaneFit& Fit) {
  Prepare(Fit);
  // The fit pointer is kept only while the modal window runs. Clearing it afterwards means a late
  // Turn ON/OFF or Fit plane click finds no group and does nothing. Ignore ends the dialog with
  // mrIgnore, which is not Accepted and so gives false.
  const bool ok = ShowModal(*this) == QDialog::Accepted;
  fit_ = nullptr;
  return ok;
}

void TPlaneFitObsbiegF::Prepare(TObsPlaneFit& Fit) {
  fit_ = &Fit;
  // The group is reset, fitted once and shown before the window opens, so the labels and table
  // already hold the first fit when the user sees them.
  fit_->Reset();
  FitPlane();
  ShowResults();
}

void TPlaneFitObsbiegF::FitPlane() {
  // Failures only warn; the results are shown anyway, and FitPlaneClick then refuses to accept
  // while Fitted is false.
  switch (fit_->FitPlane()) {
    case TObsPlaneFit::TooFewPoints: Warn(kPlaneFitTooFew); break;
    case TObsPlaneFit::FitFailed: Warn(kPlaneFitError); break;
    case TObsPlaneFit::Ok: break;
  }
}

void TPlaneFitObsbiegF::ShowResults() {
  Label1->setText(Q("Points: " + std::to_string(fit_->UsedCount)));
  Label3->setText(Q("max dz: " + FloatToStrPrecDefl(fit_->MaxDz)));
  Label4->setText(Q("mdz: " + FloatToStrPrecDefl(fit_->Mdz)));
  const int n = static_cast<int>(fit_->Points.size());
  // The selected row is remembered so that toggling a point keeps the cursor on it after the table
  // is rebuilt; it is restored only while still in range.
  const int keep = StringGrid1->currentRow();
  // At least one row is kept, so an empty group still shows a blank table line; clearContents
  // drops the old items before the new ones are set.
  StringGrid1->setRowCount(std::max(n, 1));
  StringGrid1->clearContents();
  for (int r = 0; r < n; ++r) {
    const TPktXYZ& p = fit_->Points[static_cast<size_t>(r)];
    // Dz is indexed like Points, so it must hold an entry for every point; switched-off points
    // show "---" instead of a deviation.
    const std::string cells[6] = {p.No, p.Code, FloatToStrPrec(p.X), FloatToStrPrec(p.Y), FloatToStrPrec(p.Z),
                                  p.Selected ? FloatToStrPrecDefl(fit_->Dz[static_cast<size_t>(r)]) : "---"};
    for (int c = 0; c < 6; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem(Q(cells[c])));
  }
  if (keep >= 0 && keep < n) StringGrid1->setCurrentCell(keep, 0);
}

void TPlaneFitObsbiegF::TurnOnOff() {
  if (!fit_ || fit_->Points.empty()) return;
  // With no current row (-1), the first point is toggled. Each toggle is followed by a refit and a
  // redraw, so the labels follow the change.
  fit_->Toggle(std::max(0, StringGrid1->currentRow()));
  FitPlane();
  ShowResults();
}

void TPlaneFitObsbiegF::FitPlaneClick() {
  // The plane is accepted only after a successful fit; otherwise the window stays open with an
  // information message.
  if (fit_ && fit_->Fitted)
    accept();
  else
    MessageDlg(kPlaneFitNotPossible, TMsgDlgType::mtInformation, mbOK);
}

// ------------------------------------------------------------- read ARAY file

TObsbiegDKF::TObsbiegDKF(TMainForm& main, TLeicaGSIF& rays, TPlaneFitObsbiegF& planeFit)
    : TExchangeToolForm(main, "ObsbiegDKF", "Read ARAY File"),
      Range(this, "Read whole ARAY file"),
      PlaneUI(&planeFit),
      rays_(rays) {
  auto* files = new QGridLayout;
  files->addWidget(new QLabel("Read ARAY File", this), 0, 0);
  Edit1 = AddEdit(files, 1, "", "Edit1");
  connect(AddButton(files, 1, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  auto* format = new QGroupBox("Output file format", this);
  format->setObjectName("RadioGroup1");
  auto* fl = new QVBoxLayout(format);
  FormatMrdx = new QRadioButton("MRDX (suggested)", format);
  FormatMrdx->setObjectName("FormatMrdx");
  FormatDkp = new QRadioButton("DKP", format);
  FormatDkp->setObjectName("FormatDkp");
  // MRDX is the default output; the checked button decides the ending of the new window's name.
  FormatMrdx->setChecked(true);
  fl->addWidget(FormatMrdx);
  fl->addWidget(FormatDkp);
  auto* opts = new QGridLayout;
  opts->addWidget(new QLabel("Angle unit:", this), 0, 0);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"deg [DD.MMSS]", "deg [DD.decimal]", "grad"});
  opts->addWidget(ComboBox1, 0, 1);
  LabeledEdit3 = AddEdit(opts, 1, "Station number:", "LabeledEdit3");
  LabeledEdit3->setText("ST1");
  connect(AddButton(opts, 2, 1, "Read ARAY file", "BitBtn1"), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  auto* box = new QVBoxLayout(this);
  box->addLayout(files);
  box->addLayout(Range.Layout);
  box->addWidget(format);
  box->addLayout(opts);
}

void TObsbiegDKF::showEvent(QShowEvent* e) {
  // Each show refreshes the file from the converter's last output and the angle unit from the
  // shared ArayAngleUnit. The unit is clamped to the three combo entries, so an out-of-range value
  // selects 0 or 2.
  Edit1->setText(Q(rays_.LastArayFile));
  ComboBox1->setCurrentIndex(std::clamp(ArayAngleUnit, 0, 2));
  TExchangeToolForm::showEvent(e);
}

void TObsbiegDKF::Button1Click() {
  if (auto f = PromptOpenFile("Open", SurveySubFolder("ARAYS").string(),
                              "ARAY files (*.aray)|*.aray|All files (*.*)|*.*"))
    Edit1->setText(Q(*f));
}

void SaveIntoSurveyFolder(TPointsF& w) {
  // The file goes straight into the survey folder under the window caption; for example, caption
  // "job1.MRDX" gives SurveyDir/job1.MRDX.
  const std::string path = (fs::path(SurveyDir) / S(w.windowTitle())).string();
  // Any answer but Yes leaves the existing file alone and the window unsaved.
  if (FileExists(path) && MessageDlg("File " + path + " already exists.\rDo you want to replace it?",
                                     TMsgDlgType::mtWarning, mbYesNo) != mrYes)
    return;
  // The grid is refreshed only when the save reports success.
  if (w.PlikPTS().SaveToFile(path, false, false)) w.RefreshGrid();
}

void TObsbiegDKF::BitBtn1Click() {
  int from = 0, to = 0;
  if (!Range.Read(from, to)) return;
  // The station name is trimmed, so blank or spaces-only text is refused before any window is
  // made.
  const std::string station = Trimmed(S(LabeledEdit3->text()));
  if (station.empty()) {
    Warn("Station number is empty");
    return;
  }
  // The caption is the ARAY file's base name plus the chosen format; for example, "job1.aray" with
  // DKP checked gives "job1.DKP". An open window with that caption stops the read, so two windows
  // never share a name.
  const std::string output = ExtractFileNameNoExt(S(Edit1->text())) + (FormatDkp->isChecked() ? ".DKP" : ".MRDX");
  if (main_.FindChildByCaption(output)) {
    Warn("File " + output + " is already open.");
    return;
  }
  // The window is created before reading because the reader fills its point file directly. The
  // combo's index is passed as the angle unit, and PlaneUI answers each plane group.
  TPointsF* w = NewCaptionedWindow(main_, output);
  std::string error;
  const bool ok = ObsbiegDK.ReadAray(w->PlikPTS(), S(Edit1->text()), from, to, station, ComboBox1->currentIndex(),
                                     *PlaneUI, error);
  // The grid is refreshed before the result is checked, so after a failed read the window stays
  // open, unsaved, with whatever was read.
  w->RefreshGrid();
  if (!ok) {
    Warn("ERROR reading aray file");
    return;
  }
  // Only a successful read is saved into the survey folder and closes this dialog.
  SaveIntoSurveyFolder(*w);
  hide();
}

// ----------------------------------------------------- GSI coordinate import

TImportGSICoordinatesF::TImportGSICoordinatesF(TMainForm& main)
    : TExchangeToolForm(main, "ImportGSICoordinatesF", "Import coordinates from GSI file"),
      Range(this, "Import whole ray file") {
  auto* files = new QGridLayout;
  files->addWidget(new QLabel("Read coordinates from GSI file:", this), 0, 0, 1, 2);
  Edit1 = AddEdit(files, 1, "", "Edit1");
  connect(AddButton(files, 1, 2, "...", "Button1"), &QPushButton::clicked, this, [this] { Button1Click(); });
  auto* opts = new QGridLayout;
  connect(AddButton(opts, 0, 1, "Import", "BitBtn1"), &QPushButton::clicked, this, [this] {
    // The dialog closes only when the import succeeded.
    if (ImportFile()) hide();
  });
  auto* box = new QVBoxLayout(this);
  box->addLayout(files);
  box->addLayout(Range.Layout);
  box->addLayout(opts);
}

void TImportGSICoordinatesF::Button1Click() {
  if (auto f = PromptOpenFile("Open", SurveySubFolder("Rays").string(), "All files (*.*)|*.*")) Edit1->setText(Q(*f));
  findChild<QPushButton*>("BitBtn1")->setFocus();
}

bool TImportGSICoordinatesF::ImportFile() {
  int from = 0, to = 0;
  if (!Range.Read(from, to)) return false;
  const std::string name = ExtractFileNameNoExt(S(Edit1->text()));
  // A file counts as open under its bare base name or with either point-file ending, matching how
  // the ARAY reader and TXT import name their windows. For example, "pts.gsi" is refused while
  // "pts", "pts.DKP" or "pts.MRDX" is open.
  if (main_.FindChildByCaption(name + ".DKP") || main_.FindChildByCaption(name + ".MRDX") ||
      main_.FindChildByCaption(name)) {
    Warn("File " + name + " is already open.");
    return false;
  }
  // The new window is captioned with the bare base name, without an extension.
  TPointsF* w = NewCaptionedWindow(main_, name);
  std::string error;
  // Any nonzero result is a failure. The importer's own message is shown first, then the window is
  // discarded, then a general warning follows.
  if (ImportGSICoordinates.Import(w->PlikPTS(), S(Edit1->text()), from, to, error) != 0) {
    ShowMessage(error);
    DiscardWindow(w);
    Warn("Error in conversion");
    return false;
  }
  w->RefreshGrid();
  return true;
}
