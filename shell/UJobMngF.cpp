/*
 * Lists the job tree that MngOb.ReadJobs scans in two grids. The client grid shows MngOb.Clients
 * by folder name, and choosing a client refills the sub-job grid with that client's sub-jobs.
 * JobRows keeps the index of each shown sub-job in MngOb.SubJobs, so a grid row maps back to its
 * record, and choosing a sub-job row shows its details. Selections made by code go through
 * SelectClientRow and SelectJobRow, which block the grid's signals and run the follow-up fill
 * themselves, so each fill runs once. Making a sub-job current closes the point windows first,
 * then stores the client and sub-job names in Konf and saves them, so the next showing selects
 * them again.
 */
#include "UJobMngF.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QShowEvent>
#include <filesystem>

#include "Dialogs.h"
#include "IniFile.h"
#include "MainWindowHost.h"
#include "QtText.h"
#include "StdDialogs.h"
#include "TextCodec.h"
#include "UClientConfF.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "USubJobConfF.h"
#include "ui_TJobMngF.h"

TJobMngF* JobMngF = nullptr;

namespace {

// Replaces column 0 of a grid with one text per row. An empty list still leaves one blank row
// (rowCount 1 for 0 texts). The blocker keeps currentCellChanged from firing while the rows are
// rebuilt.
void FillGrid(QTableWidget* grid, const std::vector<std::string>& texts) {
  QSignalBlocker block(grid);
  grid->clearContents();
  grid->setRowCount(std::max<int>(1, static_cast<int>(texts.size())));
  for (size_t i = 0; i < texts.size(); ++i) grid->setItem(static_cast<int>(i), 0, new QTableWidgetItem(Q(texts[i])));
}

// Gives an empty string for a negative row or a row without an item, such as the blank row that
// FillGrid leaves for an empty list.
std::string RowText(const QTableWidget* grid, int row) {
  const QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
  return item ? S(item->text()) : std::string();
}

// The first name that the prefix pattern of a search text matches, or -1.
// A pattern the expression library refuses is reported.
int FirstMatch(const std::string& searchText, const std::vector<std::string>& names) {
  // Both sides are upper-cased and the typed text gets a trailing "*", so typing "ab" gives the
  // pattern "AB*" and the search ignores ASCII case.
  QRegularExpression re(Q(WildcardToRegex(UpperAscii(searchText) + "*")));
  if (!re.isValid()) {
    ShowMessage(S(re.errorString()) + " (at offset " + std::to_string(re.patternErrorOffset()) + ")");
    return -1;
  }
  // Names are tried in list order, so the earliest match wins.
  for (size_t i = 0; i < names.size(); ++i)
    if (re.match(Q(UpperAscii(names[i]))).hasMatch()) return static_cast<int>(i);
  return -1;
}

}  // namespace

TJobMngF::TJobMngF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TJobMngF>()) {
  ui->setupUi(this);
  // These two fields are kept hidden, but ShowDetails still fills them.
  ui->SubJobNumberValue->hide();
  ui->DescriptionValue->hide();
  for (QTableWidget* g : {ui->ClientGrid, ui->JobGrid}) g->horizontalHeader()->setStretchLastSection(true);
  // currentCellChanged passes the new row first, and the lambdas drop the column and the previous
  // cell. Only user changes arrive here, because changes made by code block these signals.
  connect(ui->ClientGrid, &QTableWidget::currentCellChanged, this, [this](int row) { FillJobGrid(row); });
  connect(ui->JobGrid, &QTableWidget::currentCellChanged, this, [this](int row) { ShowDetails(row); });
  // textEdited fires only on typing, not on setText, so a search runs only when the user types.
  connect(ui->ClientSearchEdit, &QLineEdit::textEdited, this, &TJobMngF::ClientSearch);
  connect(ui->JobSearchEdit, &QLineEdit::textEdited, this, &TJobMngF::JobSearch);
  connect(ui->SetActiveButton, &QPushButton::clicked, this, &TJobMngF::SetActiveJobClick);
  connect(ui->NewJobButton, &QPushButton::clicked, this, &TJobMngF::NewJobClick);
  connect(ui->NewClientButton, &QPushButton::clicked, this, &TJobMngF::NewClientClick);
  connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TJobMngF::~TJobMngF() {
  if (JobMngF == this) JobMngF = nullptr;  // the global never outlives the window
}

void TJobMngF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only shows caused by show() or exec() reload; a show from the window system, such as restoring
  // a minimized window, keeps the current selection.
  if (!e->spontaneous()) FormShow();
}

int TJobMngF::SelectedClientRow() const { return ui->ClientGrid->currentRow(); }
int TJobMngF::SelectedJobRow() const { return ui->JobGrid->currentRow(); }

// Moves the current cell without emitting currentCellChanged, then refills the job grid directly,
// so the fill runs once even when the row did not change.
void TJobMngF::SelectClientRow(int row) {
  {
    QSignalBlocker block(ui->ClientGrid);
    ui->ClientGrid->setCurrentCell(row, 0);
  }
  FillJobGrid(row);
}

void TJobMngF::SelectJobRow(int row) {
  {
    QSignalBlocker block(ui->JobGrid);
    ui->JobGrid->setCurrentCell(row, 0);
  }
  ShowDetails(row);
}

void TJobMngF::FormShow() {
  // Loaded first because RefreshLists reads Konf.LastClient and Konf.LastSubJob.
  Konf.Load();
  RefreshLists();
  ui->ClientSearchEdit->setFocus();
}

void TJobMngF::RefreshLists() {
  // The row is read before the rescan so it can be kept when the stored client name is no longer
  // found.
  int before = SelectedClientRow();
  MngOb.ReadJobs();
  std::vector<std::string> names;
  for (const auto& c : MngOb.Clients) names.push_back(c.FolderName);
  FillGrid(ui->ClientGrid, names);
  int row = -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == Konf.LastClient) row = static_cast<int>(i);
  // Order of choice: the stored last client, else the previous row if it still exists, else row 0.
  // For example, a previous row of 3 with only 2 rows now gives row 0.
  if (row < 0) row = before >= 0 && before < ui->ClientGrid->rowCount() ? before : 0;
  // This fills JobRows, which the loop below reads.
  SelectClientRow(row);
  int jobRow = -1;
  for (size_t i = 0; i < JobRows.size(); ++i)
    if (MngOb.SubJobs[static_cast<size_t>(JobRows[i])].FolderName == Konf.LastSubJob) jobRow = static_cast<int>(i);
  // When the last sub-job is not under the chosen client, the job grid stays at row 0, where
  // FillJobGrid left it.
  if (jobRow >= 0) SelectJobRow(jobRow);
}

// A sub-job is listed when its ClientIndex equals the client row. The client grid lists
// MngOb.Clients in order, so a row number is also a client index.
void TJobMngF::FillJobGrid(int clientRow) {
  JobRows.clear();
  std::vector<std::string> names;
  for (size_t i = 0; i < MngOb.SubJobs.size(); ++i)
    if (MngOb.SubJobs[i].ClientIndex == clientRow) {
      JobRows.push_back(static_cast<int>(i));
      names.push_back(MngOb.SubJobs[i].FolderName);
    }
  FillGrid(ui->JobGrid, names);
  // Always ends on row 0, which shows that sub-job's details, or blanks them when the client has
  // no sub-jobs.
  SelectJobRow(0);
}

void TJobMngF::ShowDetails(int jobRow) {
  TSubJob s;
  // A row out of range, including -1 and the blank row of an empty grid, leaves s
  // default-constructed, so every field is blanked.
  bool any = jobRow >= 0 && static_cast<size_t>(jobRow) < JobRows.size();
  if (any) s = MngOb.SubJobs[static_cast<size_t>(JobRows[static_cast<size_t>(jobRow)])];
  ui->ClientValue->setText(Q(s.Client));
  ui->SurveyorValue->setText(Q(s.Surveyor));
  ui->PlatformValue->setText(Q(s.PlatformName));
  ui->DateValue->setText(Q(s.Date));
  // With no sub-job, the instrument field is left empty rather than showing the default number.
  ui->InstrumentValue->setText(any ? QString::number(s.InstrumentNumber) : QString());
  ui->SubJobNumberValue->setText(Q(s.SubJobNumber));
  ui->DescriptionValue->setText(Q(s.JobDescription));
}

void TJobMngF::JobSearch() {
  std::vector<std::string> names;
  // Only the selected client's sub-jobs are searched, in grid order. No match or a bad pattern
  // falls back to row 0.
  for (int i : JobRows) names.push_back(MngOb.SubJobs[static_cast<size_t>(i)].FolderName);
  int row = FirstMatch(Trimmed(ui->JobSearchEdit->text()), names);
  SelectJobRow(row < 0 ? 0 : row);
}

void TJobMngF::ClientSearch() {
  std::vector<std::string> names;
  for (const auto& c : MngOb.Clients) names.push_back(c.FolderName);
  int row = FirstMatch(Trimmed(ui->ClientSearchEdit->text()), names);
  // Selecting the client also refills its sub-job grid.
  SelectClientRow(row < 0 ? 0 : row);
}

void TJobMngF::SetActiveJobClick() {
  int row = SelectedJobRow();
  // The JobRows bound also rejects the blank row of an empty grid.
  if (row < 0 || static_cast<size_t>(row) >= JobRows.size()) return;
  bool closed = MainWindowHost().CloseAllPointWindows();
  // Tool windows are hidden even when closing the point windows was refused; in that case the
  // current sub-job stays as it was.
  MainWindowHost().HideToolWindows();
  if (!closed) return;
  MngOb.SetCurrentSubJob(JobRows[static_cast<size_t>(row)]);
  // The saved names are the grid texts, which came from FolderName, the same field RefreshLists
  // compares them with.
  Konf.LastClient = RowText(ui->ClientGrid, SelectedClientRow());
  Konf.LastSubJob = RowText(ui->JobGrid, row);
  // If the save fails, the dialog stays open, but MngOb and Konf already hold the new choice.
  try {
    Konf.Save();
  } catch (const EIniFileException& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  accept();
}

// Folder names are compared exactly. The client loop refills JobRows first, so the sub-job search
// looks only under the chosen client. A name that is not found leaves that grid's selection as it
// was.
void TJobMngF::SelectByNames(const std::string& clientFolder, const std::string& subJobFolder) {
  for (size_t i = 0; i < MngOb.Clients.size(); ++i)
    if (MngOb.Clients[i].FolderName == clientFolder) {
      SelectClientRow(static_cast<int>(i));
      break;
    }
  for (size_t i = 0; i < JobRows.size(); ++i)
    if (MngOb.SubJobs[static_cast<size_t>(JobRows[i])].FolderName == subJobFolder) {
      SelectJobRow(static_cast<int>(i));
      break;
    }
}

void TJobMngF::NewJobClick() {
  int clientRow = SelectedClientRow();
  // Without a client there is nothing to add a job to.
  if (!SubJobConfF || clientRow < 0 || static_cast<size_t>(clientRow) >= MngOb.Clients.size()) return;
  // Fills the shared sub-job dialog's record with a fresh sub-job for the selected client, shows
  // the dialog modally, then rescans and selects the result by folder name.
  TSubJobConfF& dlg = *SubJobConfF;
  // s refers into the dialog, so each field assigned below overwrites what the dialog's last use
  // left.
  TSubJob& s = dlg.SubJob;
  s.ClientIndex = clientRow;
  dlg.ClientPath = MngOb.Clients[static_cast<size_t>(clientRow)].Path;
  s.Path.clear();
  s.FolderName.clear();
  s.SubJobNumber.clear();
  s.JobDescription.clear();
  s.Client.clear();
  s.Surveyor.clear();
  s.PlatformName.clear();
  // A new sub-job is dated today, day first.
  s.Date = DateToStrDMY(Today());
  s.InstrumentNumber = 0;
  s.FlangePrec = 0;
  s.Precision = Konf.DefaultPrecision;
  s.PrecisionDefl = Konf.DefaultPrecisionDefl;
  s.minNEHzVdefl = Konf.DefaultMinNEHzVdefl;
  s.minBoltCorr = Konf.DefaultMinBoltCorr;
  s.AlwaysShowDeflection = Konf.DefaultAlwaysShowDeflection;
  s.SymbolForPoints = Konf.DefaultSymbolForPoints;
  s.SolidInScript = Konf.DefaultSolidInScript;
  s.DXFACIColorTPDATA = Konf.DefaultDXFACIColorTPDATA;
  s.DXFShowCircleDesc = Konf.DefaultDXFShowCircleDesc;
  s.DXFShowPlaneDesc = Konf.DefaultDXFShowPlaneDesc;
  s.DirectionPointForCircles = Konf.DirectionPointForCircles;
  s.DirectionPointForCirclesDistance = Konf.DirectionPointForCirclesDistance;
  // The settings the dialog does not show start from the program's defaults,
  // not from whatever the previous use of the dialog left behind.
  s.ScriptCoordinatePrecision = 1;
  s.ScriptAnglePrecision = 2;
  s.OppositeRadiusDeflections = Konf.DefaultOppositeRadiusDeflections;
  s.AlwaysShowOneBoltSquareDefelction = Konf.DefaultAlwaysShowOneBoltSquareDefelction;
  s.ProportionalArrows = Konf.DefaultProportionalArrows;
  s.CircleRadius = Konf.DefaultCircleRadius;
  s.AlarmValue = Konf.DefaultAlarmValue;
  s.FontHeight = Konf.DefaultFontHeight;
  s.ScaleFactor = Konf.DefaultScaleFactor;
  s.ArrowLenghtIfNotProportional = Konf.DefaultArrowLenghtIfNotProportional;
  s.ViewFrom = Konf.DefaultViewFrom;
  s.RoundTo = Konf.DefaultRoundTo;
  s.AlwaysAddSign = Konf.DefaultAlwaysAddSign;
  s.DescriptionParallel = Konf.DefaultDescriptionParallel;
  s.DefelctionColor = Konf.DefaultDefelctionColor;
  s.AlertColor = Konf.DefaultAlertColor;
  s.MarkAlert = Konf.DefaultMarkAlert;
  // The lists are rescanned after the dialog closes, whether it was accepted or not.
  ShowModal(dlg);
  RefreshLists();
  // The client folder is the last part of ClientPath; for example, a path ending in "/ClientA"
  // gives "ClientA".
  SelectByNames(std::filesystem::path(dlg.ClientPath).filename().string(), dlg.SubJob.FolderName);
}

void TJobMngF::NewClientClick() {
  if (!ClientConfF) return;
  // A default record makes the dialog open blank.
  ClientConfF->Client = TClient();
  ShowModal(*ClientConfF);
  RefreshLists();
  // A new client has no sub-jobs yet, so only the client selection can change.
  SelectByNames(ClientConfF->Client.FolderName, "");
}
