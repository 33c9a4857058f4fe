/*
 * Fits a measured spool onto its design file by 3D absolute orientation from a tool window. State
 * holds the point pairs and flange pseudo-point pairs, and two grid models display them.
 * LoadDesignFile binds the dialog to the active point window, reads the design file, builds and
 * checks the pairs, solves, and redraws. Each grid button edits State, then solves and redraws
 * again. TransformClick applies the solution to the bound window, rebuilds the pairs against the
 * moved points and hides.
 */
#include "USpoolTransformationF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>

#include "ModalAbove.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "MrdxFile.h"
#include "QtText.h"
#include "UAbsrotReport.h"
#include "DuplicateNumbers.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

TSpoolTransformationF* SpoolTransformationF = nullptr;

TSpoolTransformationF::TSpoolTransformationF(QWidget* parent) : QDialog(parent) {
  setObjectName("SpoolTransformationF");
  setWindowTitle("Spool transformation (Spool absrot)");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  // window_ remembers the point window the pairs were built for; its callback empties the pairs
  // and blanks the labels.
  window_ = new TWatchedWindow(this, [this] {
    ClearState();
    ShowResiduals();
  });
  // Both models read State's pair lists; ShowResiduals resets them after every change so the grids
  // redraw.
  pointModel_ = new TPairGridModel(State.Points, State.Type, this);
  flangeModel_ = new TPairGridModel(State.Flanges, State.Type, this);
  auto* lay = new QGridLayout(this);
  auto* kindBox = new QGroupBox("Control points types:", this);
  auto* kl = new QHBoxLayout(kindBox);
  kl->addWidget(AllPoints = NamedRadio(kindBox, "AllPoints", "&All points"));
  kl->addWidget(PrefixPoints = NamedRadio(kindBox, "PrefixPoints", "Points with &prefix"));
  AllPoints->setChecked(true);
  EditPrefix = new QLineEdit(this);
  EditPrefix->setObjectName("EditPrefix");
  Robust = new QCheckBox("Robust estimation", this);
  Robust->setObjectName("Robust");
  WarningButton = NamedButton(this, "WarningButton", "Warning!");
  // The warning button is bold and hidden until the solution sets ShowWarning.
  QFont bold = WarningButton->font();
  bold.setBold(true);
  WarningButton->setFont(bold);
  WarningButton->hide();
  ApplyTo = new QGroupBox("Apply to:", this);
  auto* al = new QHBoxLayout(ApplyTo);
  al->addWidget(ApplyAll = NamedRadio(ApplyTo, "ApplyAll", "All points"));
  al->addWidget(ApplySelected = NamedRadio(ApplyTo, "ApplySelected", "Selected points"));
  ApplyAll->setChecked(true);
  FileLabel = new QLabel("Design file:", this);
  EditDesignFile = new QLineEdit(this);
  EditDesignFile->setObjectName("EditDesignFile");
  auto* browse = NamedButton(this, "BrowseButton", "&...");
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  CountLabel = label("CountLabel", "Common points:");
  MaxLabel = label("MaxLabel", "max dr:");
  MeanLabel = label("MeanLabel", "mdr:");
  FlangeCountLabel = label("FlangeCountLabel", "Common flanges:");
  FlangeMaxLabel = label("FlangeMaxLabel", "max dr:");
  FlangeMeanLabel = label("FlangeMeanLabel", "mdr:");
  // A click on a point cell toggles that column's fix for the row, then solves again; rows outside
  // the list are ignored. Clicks in the flange grid do nothing.
  PointGrid = MakePairGrid(this, pointModel_, "PointGrid", [this](int row, int c) {
    if (row < 0 || row >= State.Points.Count()) return;
    State.Points.ToggleFix(row, c);
    Solve();
    ShowResiduals();
  });
  FlangeGrid = MakePairGrid(this, flangeModel_, "FlangeGrid", [](int, int) {});
  auto* onOff = NamedButton(this, "OnOffButton", "&ON/OFF Point");
  auto* remove = NamedButton(this, "RemoveButton", "Remove");
  auto* flangeOnOff = NamedButton(this, "FlangeOnOffButton", "&ON/OFF Flange");
  auto* flangeRemove = NamedButton(this, "FlangeRemoveButton", "Remove");
  auto* reload = NamedButton(this, "ReloadButton", "Back to default list of points an flanges");
  DuplicatesButton = NamedButton(this, "DuplicatesButton", "List of duplicate control points");
  DuplicatesButton->hide();
  TransformButton = NamedButton(this, "TransformButton", "Transform spool");
  TransformButton->setDefault(true);

  // r is the current grid row; it advances after the last widget of each row.
  int r = 0;
  lay->addWidget(kindBox, r, 0, 1, 3);
  lay->addWidget(new QLabel("No prefix:", this), r, 3);
  lay->addWidget(EditPrefix, r++, 4);
  lay->addWidget(Robust, r, 0, 1, 2);
  lay->addWidget(WarningButton, r, 2);
  lay->addWidget(ApplyTo, r++, 3, 1, 2);
  lay->addWidget(FileLabel, r++, 0, 1, 5);
  lay->addWidget(new QLabel("&Design file:", this), r++, 0, 1, 5);
  lay->addWidget(EditDesignFile, r, 0, 1, 4);
  lay->addWidget(browse, r++, 4);
  lay->addWidget(CountLabel, r, 0);
  lay->addWidget(MaxLabel, r, 1);
  lay->addWidget(MeanLabel, r++, 2);
  lay->addWidget(PointGrid, r++, 0, 1, 5);
  lay->addWidget(onOff, r, 0);
  lay->addWidget(remove, r++, 1);
  lay->addWidget(FlangeCountLabel, r, 0);
  lay->addWidget(FlangeMaxLabel, r, 1);
  lay->addWidget(FlangeMeanLabel, r++, 2);
  lay->addWidget(FlangeGrid, r++, 0, 1, 5);
  lay->addWidget(flangeOnOff, r, 0);
  lay->addWidget(flangeRemove, r++, 1);
  lay->addWidget(reload, r, 0, 1, 2);
  lay->addWidget(DuplicatesButton, r, 2, 1, 2);
  lay->addWidget(TransformButton, r++, 4);
  resize(619, 570);

  // Each trigger rebuilds everything from the file. The path reloads on every keystroke, the
  // prefix only when editing ends.
  auto reloadIt = [this] { LoadDesignFile(); };
  connect(EditDesignFile, &QLineEdit::textChanged, this, reloadIt);
  connect(EditPrefix, &QLineEdit::editingFinished, this, reloadIt);
  connect(AllPoints, &QRadioButton::clicked, this, reloadIt);
  connect(PrefixPoints, &QRadioButton::clicked, this, reloadIt);
  connect(reload, &QPushButton::clicked, this, reloadIt);
  connect(onOff, &QPushButton::clicked, this, [this] { Edit(PointGrid, [this](int i) { State.Points.TogglePair(i); }); });
  connect(remove, &QPushButton::clicked, this, [this] { Edit(PointGrid, [this](int i) { State.Points.Remove(i); }); });
  // Flange buttons act on the whole flange of the current row, turning or removing all of its
  // pseudo-point pairs together.
  connect(flangeOnOff, &QPushButton::clicked, this, [this] { Edit(FlangeGrid, [this](int i) { State.ToggleFlange(i); }); });
  connect(flangeRemove, &QPushButton::clicked, this, [this] { Edit(FlangeGrid, [this](int i) { State.RemoveFlange(i); }); });
  connect(DuplicatesButton, &QPushButton::clicked, this, [this] {
    if (ListOfDuplicateControlPointsF) ShowAboveAskingWindow(*ListOfDuplicateControlPointsF, *this);
  });
  connect(WarningButton, &QPushButton::clicked, this, [] { ShowApproximationWarning(); });
  // setText already starts a load through textChanged. The explicit call also reloads when the
  // prompt is cancelled or the path is unchanged.
  connect(browse, &QPushButton::clicked, this, [this] {
    auto path = PromptOpenFile("Design file", SurveyDir,
                               "Meridex files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*");
    if (path) EditDesignFile->setText(Q(*path));
    LoadDesignFile();
    activateWindow();
  });
  connect(TransformButton, &QPushButton::clicked, this, [this] { TransformClick(); });
}

TSpoolTransformationF::~TSpoolTransformationF() {
  if (SpoolTransformationF == this) SpoolTransformationF = nullptr;
}

// A show requested by the program starts empty: no path, no pairs, blank labels. The apply choice
// is visible only in advance mode.
void TSpoolTransformationF::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) {
    // No sample path is put into the box: the dialog starts empty.
    EditDesignFile->clear();
    ClearState();
    ApplyTo->setVisible(Konf.AdvanceMode);
    ApplyAll->setChecked(true);
    ShowResiduals();
    State.Solved = false;
  }
  QDialog::showEvent(e);
}

void TSpoolTransformationF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SizeGridColumns(PointGrid, PointGrid->width());
  SizeGridColumns(FlangeGrid, PointGrid->width());
}

// Nothing happens when the chosen grid is empty or has no current cell. Otherwise the row is
// edited, and then State is solved and the labels redrawn.
void TSpoolTransformationF::Edit(QTableView* grid, const std::function<void(int)>& edit) {
  const QModelIndex i = grid->currentIndex();
  const int count = grid == PointGrid ? State.Points.Count() : State.Flanges.Count();
  if (count == 0 || !i.isValid()) return;
  edit(i.row());
  Solve();
  ShowResiduals();
}

// Also empties the duplicates list window and brings back the Transform button that duplicates
// hide.
void TSpoolTransformationF::ClearState() {
  State.Clear();
  DesignFileName.clear();
  SourceDuplicates.clear();
  DesignDuplicates.clear();
  DuplicatesButton->hide();
  TransformButton->show();
  if (ListOfDuplicateControlPointsF) ListOfDuplicateControlPointsF->Fill({}, {});
}

void TSpoolTransformationF::LoadDesignFile() {
  // loading_ blocks the reloads that the dialog's own changes start during a load. Every return
  // after it is set goes through finish, which clears it.
  if (loading_ || !MainForm) return;
  TPointsF* w = MainForm->FindActiveChild();
  if (!w) return;
  loading_ = true;
  window_->Set(w);
  TPlikPTS& doc = w->PlikPTS();
  FileLabel->setText(Q("Absolute orientation on: " + doc.FileName));
  ClearState();
  const std::string path = Trimmed(EditDesignFile->text());
  auto finish = [this] {
    ShowResiduals();
    loading_ = false;
  };
  // An empty path is not an error: the dialog shows an empty pair list without a warning.
  if (path.empty()) return finish();
  if (!PathExists(path)) {
    WarningBox("File do not exists: " + path);
    ClearState();
    return finish();
  }
  TLstPkt points;
  TLstFlange flanges;
  TLstPlane planes;
  TLstCircle circles;
  TLstCylinder cylinders;
  TLstLine lines;
  std::string log;
  // Only files that GetPointFileFormat reports as format 1 are read, through the MRDX reader. Any
  // other file gets the same warning as a failed read. Planes, circles, cylinders and lines are
  // read but not used.
  if (GetPointFileFormat(path) != 1 ||
      !ReadPointFileMrdx(path, points, flanges, planes, circles, cylinders, lines, log, false)) {
    WarningBox("Error reading a file: " + path);
    ClearState();
    return finish();
  }
  DesignFileName = path;
  State.Build(doc.Points, doc.Flanges, points, flanges, PrefixPoints->isChecked(), Trimmed(EditPrefix->text()));
  // Duplicate control numbers swap the Transform button for the duplicates list button, so no
  // transform can run until the load finds none.
  const bool dup = ShowDuplicates(doc.Points, points, State.Points, SourceDuplicates, DesignDuplicates);
  DuplicatesButton->setVisible(dup);
  TransformButton->setVisible(!dup);
  Solve();
  finish();
}

// The dialog is disabled while solving. A failed solve shows its message, and State is left with
// whatever the solver set.
void TSpoolTransformationF::Solve() {
  setEnabled(false);
  const TSolveResult r = State.Solve();
  setEnabled(true);
  if (r.Status != TSolveStatus::Solved) WarningBox(r.Message);
}

// The flange max and mean labels are always blanked; only the point residuals and the flange count
// are shown.
void TSpoolTransformationF::ShowResiduals() {
  CountLabel->setText(Q("Common points: " + std::to_string(State.UsedCount)));
  MeanLabel->setText(Q("mdr_xyz: " + FloatToStrPrecDefl(State.Mdr)));
  MaxLabel->setText(Q("max dr_xyz: " + FloatToStrPrecDefl(State.MaxDr)));
  FlangeCountLabel->setText(Q("Common flanges: " + std::to_string(State.UsedFlangeCount)));
  FlangeMeanLabel->clear();
  FlangeMaxLabel->clear();
  pointModel_->Reset();
  flangeModel_->Reset();
  WarningButton->setVisible(State.ShowWarning);
}

void TSpoolTransformationF::TransformClick() {
  if (!MainForm) return;
  TPointsF* w = MainForm->FindActiveChild();
  if (!w) return;
  // If another point window became active, the pairs are rebuilt for it instead of transforming.
  // The user then checks the new residuals and presses Transform again.
  if (w != Window()) {
    LoadDesignFile();
    return;
  }
  const std::string path = Trimmed(EditDesignFile->text());
  TAbsrotApplyOptions opt;
  opt.ControlFileName = path;
  opt.SelectedOnly = Konf.AdvanceMode && ApplySelected->isChecked();
  opt.ImportCoordinates = Robust->isChecked();
  opt.ListOffPairs = true;
  opt.ParameterBlock = Konf.ExtensionTS;
  // On failure the dialog stays open with refreshed labels.
  if (!ApplyOrientation(*w, State, opt)) {
    ShowResiduals();
    return;
  }
  // After a successful transform, the pairs are rebuilt against the moved points before the window
  // hides.
  ClearState();
  LoadDesignFile();
  w->RefreshGrid();
  hide();
}
