/*
 * The absolute orientation window reads a control file, pairs its points with those of the active
 * point window, solves the orientation, shows the residuals in a grid and a sketch, and applies
 * the result to that window. State holds the pairs and the solution; LoadControlPoints rebuilds it
 * from scratch, and each edit (hold switch, pair toggle, removal) re-solves and calls
 * ShowResiduals, which refreshes labels, grid and sketch. A TWatchedWindow ties the state to one
 * point window and clears it when that window closes. AbsrotClick applies only when the active
 * window is the one the pairs were loaded for.
 */
#include "UAbsRotF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "ModalAbove.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "QtSketchCanvas.h"
#include "QtText.h"
#include "UAbsrotReport.h"
#include "DuplicateNumbers.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

TAbsrotF* AbsrotF = nullptr;


TAbsrotF::TAbsrotF(QWidget* parent) : QDialog(parent) {
  setObjectName("AbsrotF");
  setWindowTitle("Absolute orientation");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  // Once the watched window closes the pairs refer to a document that is gone, so the state is
  // cleared and the empty result is shown.
  window_ = new TWatchedWindow(this, [this] {
    ClearState();
    ShowResiduals();
  });
  // The model reads State.Points and State.Type by reference, so it always sees the live state;
  // ShowResiduals resets it after every change.
  model_ = new TPairGridModel(State.Points, State.Type, this);

  auto* panel = new QWidget(this);
  panel->setMinimumSize(452, 422);
  auto* lay = new QGridLayout(panel);
  auto* typeBox = new QGroupBox("Absrot type:", panel);
  auto* tl = new QHBoxLayout(typeBox);
  tl->addWidget(Type2D = NamedRadio(typeBox, "Type2D", "&2D"));
  tl->addWidget(Type2DH = NamedRadio(typeBox, "Type2DH", "2D+&H"));
  tl->addWidget(Type3D = NamedRadio(typeBox, "Type3D", "&3D"));
  // 3D starts checked, which keeps the Z button enabled when the window is shown.
  Type3D->setChecked(true);
  auto* kindBox = new QGroupBox("Control points types:", panel);
  auto* kl = new QHBoxLayout(kindBox);
  kl->addWidget(AllPoints = NamedRadio(kindBox, "AllPoints", "&All points"));
  kl->addWidget(PrefixPoints = NamedRadio(kindBox, "PrefixPoints", "Points with &prefix"));
  AllPoints->setChecked(true);
  EditPrefix = new QLineEdit(panel);
  EditPrefix->setObjectName("EditPrefix");
  RotateFlanges = new QCheckBox("Rotate flanges", panel);
  RotateFlanges->setObjectName("RotateFlanges");
  ApplyTo = new QGroupBox("Apply to:", panel);
  auto* al = new QHBoxLayout(ApplyTo);
  al->addWidget(ApplyAll = NamedRadio(ApplyTo, "ApplyAll", "All points"));
  al->addWidget(ApplySelected = NamedRadio(ApplyTo, "ApplySelected", "Selected points"));
  ApplyAll->setChecked(true);
  ImportCoordinates = new QCheckBox("Import coordinates of control points from control points file", panel);
  ImportCoordinates->setObjectName("ImportCoordinates");
  WarningButton = NamedButton(panel, "WarningButton", "Warning!");
  QFont bold = WarningButton->font();
  bold.setBold(true);
  WarningButton->setFont(bold);
  // Hidden until a solve sets ShowWarning; ShowResiduals shows it then.
  WarningButton->hide();
  FileLabel = new TPathLabel("Absolute orientation on: ", panel);
  FileLabel->setObjectName("FileLabel");
  EditControlFile = new QLineEdit(panel);
  EditControlFile->setObjectName("EditControlFile");
  // Alt+C moves to the control-file box.
  ControlFileLabel = new QLabel("&Control points file:", panel);
  ControlFileLabel->setObjectName("ControlFileLabel");
  ControlFileLabel->setBuddy(EditControlFile);
  auto* browse = NamedButton(panel, "BrowseButton", "&...");
  CountLabel = new QLabel("Control points:", panel);
  CountLabel->setObjectName("CountLabel");
  MaxLabel = new QLabel("max dr:", panel);
  MaxLabel->setObjectName("MaxLabel");
  MeanLabel = new QLabel("mdr:", panel);
  MeanLabel->setObjectName("MeanLabel");
  Grid = MakePairGrid(panel, model_, "Grid", [this](int row, int c) {
    // The model shows one row even with no pairs, so a press there is ignored here.
    if (row < 0 || row >= State.Points.Count()) return;
    State.Points.ToggleFix(row, c);
    Solve();
    ShowResiduals();
  });
  auto* reload = NamedButton(panel, "ReloadButton", "Back to default list of points");
  auto* onOff = NamedButton(panel, "OnOffButton", "&ON/OFF Point");
  auto* bx = NamedButton(panel, "XButton", "X");
  auto* by = NamedButton(panel, "YButton", "Y");
  auto* bz = NamedButton(panel, "ZButton", "Z");
  for (auto* b : {bx, by, bz}) b->setMaximumWidth(30);
  auto* remove = NamedButton(panel, "RemoveButton", "Remove");
  DuplicatesButton = NamedButton(panel, "DuplicatesButton", "List of duplicate control points");
  // Only one of this and AbsrotButton is visible: LoadControlPoints offers the duplicates list
  // instead of Absrot when common points have duplicate numbers.
  DuplicatesButton->hide();
  AbsrotButton = NamedButton(panel, "AbsrotButton", "A&bsrot");
  AbsrotButton->setDefault(true);
  auto* zoomIn = NamedButton(panel, "ZoomInButton", "+");
  auto* zoomOut = NamedButton(panel, "ZoomOutButton", "-");
  auto* zoomAll = NamedButton(panel, "ZoomAllButton", "[ ]");
  auto* save = NamedButton(panel, "SavePictureButton", "BMP");
  save->setToolTip("Save image as BMP");

  int r = 0;
  lay->addWidget(typeBox, r, 0, 1, 3);
  lay->addWidget(kindBox, r++, 3, 1, 3);
  lay->addWidget(new QLabel("No prefix:", panel), r, 0);
  lay->addWidget(EditPrefix, r, 1);
  lay->addWidget(RotateFlanges, r, 2, 1, 2);
  lay->addWidget(WarningButton, r++, 4, 1, 2);
  lay->addWidget(ApplyTo, r++, 0, 1, 6);
  lay->addWidget(ImportCoordinates, r++, 0, 1, 6);
  lay->addWidget(FileLabel, r++, 0, 1, 6);
  lay->addWidget(ControlFileLabel, r++, 0, 1, 6);
  lay->addWidget(EditControlFile, r, 0, 1, 5);
  lay->addWidget(browse, r++, 5);
  lay->addWidget(CountLabel, r, 0, 1, 2);
  lay->addWidget(MaxLabel, r, 2, 1, 2);
  lay->addWidget(MeanLabel, r++, 4, 1, 2);
  lay->addWidget(Grid, r++, 0, 1, 6);
  auto* buttons = new QHBoxLayout;
  for (auto* b : {reload, onOff, bx, by, bz, remove}) buttons->addWidget(b);
  lay->addLayout(buttons, r++, 0, 1, 6);
  auto* bottom = new QHBoxLayout;
  for (auto* b : {zoomIn, zoomOut, zoomAll, save}) bottom->addWidget(b);
  bottom->addStretch();
  bottom->addWidget(DuplicatesButton);
  bottom->addWidget(AbsrotButton);
  lay->addLayout(bottom, r++, 0, 1, 6);
  // r ends at 11, so row 8, the grid's, takes the spare height.
  lay->setRowStretch(r - 3, 1);

  Image = new TSketchView(Sketch, this);
  auto* split = new QSplitter(this);
  split->addWidget(panel);
  split->addWidget(Image);
  // The sketch takes the spare width when the window grows.
  split->setStretchFactor(1, 1);
  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(split);
  resize(953, 536);

  auto reloadIt = [this] { LoadControlPoints(); };
  // textChanged fires on every keystroke, so typing a path reloads the pairs at each character;
  // the prefix reloads only when its editing finishes.
  connect(EditControlFile, &QLineEdit::textChanged, this, reloadIt);
  connect(EditPrefix, &QLineEdit::editingFinished, this, reloadIt);
  connect(AllPoints, &QRadioButton::clicked, this, reloadIt);
  connect(PrefixPoints, &QRadioButton::clicked, this, reloadIt);
  connect(reload, &QPushButton::clicked, this, reloadIt);
  for (QRadioButton* t : {Type2D, Type2DH, Type3D})
    connect(t, &QRadioButton::clicked, this, [this, bz] {
      LoadControlPoints();
      // 2D has no height, so the Z use switch is disabled for it.
      bz->setEnabled(!Type2D->isChecked());
    });
  connect(ApplyAll, &QRadioButton::clicked, this, [this] { BuildSketch(); });
  connect(ApplySelected, &QRadioButton::clicked, this, [this] { BuildSketch(); });
  connect(onOff, &QPushButton::clicked, this, [this] { PairEdit([this](int i) { State.Points.TogglePair(i); }); });
  connect(bx, &QPushButton::clicked, this, [this] { PairEdit([this](int i) { State.Points.ToggleUse(i, 0); }); });
  connect(by, &QPushButton::clicked, this, [this] { PairEdit([this](int i) { State.Points.ToggleUse(i, 1); }); });
  connect(bz, &QPushButton::clicked, this, [this] { PairEdit([this](int i) { State.Points.ToggleUse(i, 2); }); });
  connect(remove, &QPushButton::clicked, this, [this] { PairEdit([this](int i) { State.Points.Remove(i); }); });
  connect(DuplicatesButton, &QPushButton::clicked, this, [this] {
    if (ListOfDuplicateControlPointsF) ShowAboveAskingWindow(*ListOfDuplicateControlPointsF, *this);
  });
  connect(WarningButton, &QPushButton::clicked, this, [] { ShowApproximationWarning(); });
  // The zoom buttons only set the sketch's mouse mode; the zoom happens on the next press in the
  // image, which the view hands to the sketch.
  connect(zoomIn, &QPushButton::clicked, this, [this] { Sketch.MouseMode = 0; });
  connect(zoomOut, &QPushButton::clicked, this, [this] { Sketch.MouseMode = 1; });
  connect(zoomAll, &QPushButton::clicked, this, [this] { Image->Drawing([this] { Sketch.ZoomAll(); }); });
  connect(save, &QPushButton::clicked, this, [this] { SavePicture(); });
  connect(browse, &QPushButton::clicked, this, [this] {
    auto path = PromptOpenFile("Control points file", SurveyDir,
                               "Meridex files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*", "", this);
    if (path) EditControlFile->setText(Q(*path));  // reloads
    // Also runs when the prompt was cancelled, reloading the pairs for the active point window.
    LoadControlPoints();
    // Brings the tool window back to the front after the file prompt.
    activateWindow();
  });
  connect(AbsrotButton, &QPushButton::clicked, this, [this] { AbsrotClick(); });
}

TAbsrotF::~TAbsrotF() {
  // The global is cleared only if it still points here, since a later main window's dialog may
  // have taken it.
  if (AbsrotF == this) AbsrotF = nullptr;
}

void TAbsrotF::ShowTool() { ShowToolWindow(this); }

void TAbsrotF::showEvent(QShowEvent* e) {
  // Spontaneous shows come from the window system, such as a restore after minimising; only a show
  // the program asks for resets the window to an empty control file, no pairs and all points
  // applied.
  if (!e->spontaneous()) {
    EditControlFile->clear();
    ClearState();
    ApplyTo->setVisible(Konf.AdvanceMode);
    ApplyAll->setChecked(true);
    ShowResiduals();
    State.Solved = false;
    // Found by object name because the Z button is a constructor local.
    findChild<QPushButton*>("ZButton")->setEnabled(!Type2D->isChecked());
  }
  QDialog::showEvent(e);
}

void TAbsrotF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Column widths follow the grid's width after the layout has resized it.
  SizeGridColumns(Grid, Grid->width());
}

int TAbsrotF::SelectedPair() const {
  const QModelIndex i = Grid->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TAbsrotF::PairEdit(const std::function<void(int)>& edit) {
  const int row = SelectedPair();
  // Nothing happens with no pairs or no current row.
  if (State.Points.Count() == 0 || row < 0) return;
  edit(row);
  Solve();
  ShowResiduals();
}

void TAbsrotF::ClearState() {
  State.Clear();
  ControlFileName.clear();
  SourceDuplicates.clear();
  ControlDuplicates.clear();
  DuplicatesButton->hide();
  AbsrotButton->show();
  // The duplicates window is emptied too, so it never lists an earlier file's duplicates.
  if (ListOfDuplicateControlPointsF) ListOfDuplicateControlPointsF->Fill({}, {});
}

void TAbsrotF::LoadControlPoints() {
  // Returns at once while a load runs, or with no main form or active point window, leaving the
  // state as it was.
  if (loading_ || !MainForm) return;
  TPointsF* w = MainForm->FindActiveChild();
  if (!w) return;
  loading_ = true;  // a message box must not start a second load
  // From here the pairs belong to this window; its closing clears them through the watch.
  window_->Set(w);
  TPlikPTS& doc = w->PlikPTS();
  FileLabel->SetPath(Q(doc.FileName));
  ClearState();
  // The type comes from the radios: 2D, then 2D+H, otherwise 3D.
  State.Type = Type2D->isChecked() ? atr2D : Type2DH->isChecked() ? atr2DH : atr3D;
  const std::string path = Trimmed(EditControlFile->text());
  auto finish = [this] {
    ShowResiduals();
    loading_ = false;
  };
  // An empty path leaves the state cleared; finish still shows the empty result and releases the
  // reentry guard.
  if (path.empty()) return finish();
  TLstPkt controls;
  if (!PathExists(path)) {
    WarningBox("File do not exists: " + path);
    ClearState();
    return finish();
  }
  if (!ReadPointsFromFile(path, controls)) {
    WarningBox("Error reading a file: " + path);
    ClearState();
    return finish();
  }
  ControlFileName = path;
  // Pairs the document's points with the control file's, limited to the prefix when points with a
  // prefix are chosen.
  BuildPairs(doc.Points, controls, PrefixPoints->isChecked(), Trimmed(EditPrefix->text()), State.Points);
  // With duplicates the Absrot button is hidden and the list button shown in its place.
  const bool dup = ShowDuplicates(doc.Points, controls, State.Points, SourceDuplicates, ControlDuplicates);
  DuplicatesButton->setVisible(dup);
  AbsrotButton->setVisible(!dup);
  // The solve runs even with duplicates, so their residuals are shown.
  Solve();
  finish();
}

void TAbsrotF::Solve() {
  // The window is disabled while solving so no press reaches it; any status but Solved shows the
  // solver's message.
  setEnabled(false);
  const TSolveResult r = State.Solve();
  setEnabled(true);
  if (r.Status != TSolveStatus::Solved) WarningBox(r.Message);
}

void TAbsrotF::ShowResiduals() {
  // 3D labels the values as xyz residuals; 2D and 2D+H label them as xy.
  const bool xyz = State.Type == atr3D;
  CountLabel->setText(Q("Control points: " + std::to_string(State.UsedCount)));
  MeanLabel->setText(Q(std::string(xyz ? "mdr_xyz: " : "mdr_xy: ") + FloatToStrPrecDefl(State.Mdr)));
  MaxLabel->setText(Q(std::string(xyz ? "max dr_xyz: " : "max dr_xy: ") + FloatToStrPrecDefl(State.MaxDr)));
  model_->Reset();
  SizeGridColumns(Grid, Grid->width());
  BuildSketch();
  WarningButton->setVisible(State.ShowWarning);
}

void TAbsrotF::BuildSketch() {
  Sketch.Config.ShowLegend = true;
  Sketch.Config.PointColor = clGrey;
  Sketch.Config.ControlPointColor = clRed;
  Sketch.Config.PointSize = 8;
  Sketch.Config.ControlPointSize = 15;
  Sketch.Config.LegendRadius = 22;
  Sketch.Config.FontHeight = 12;
  // Residuals the grid shows as zero stay small in the picture.
  Sketch.Config.LegendMinValue = std::pow(10.0, -MngOb.CurrentSubJob.PrecisionDefl);
  Sketch.ControlPoints.clear();
  Sketch.Residuals.clear();
  Sketch.OtherPoints.clear();
  TPointsF* w = Window();
  // Without pairs or a watched window the sketch is built with no points.
  if (State.Points.Count() > 0 && w) {
    const TPairList& p = State.Points;
    Sketch.ControlPoints = p.Source;
    for (const auto& r : p.Residuals) Sketch.Residuals.push_back(static_cast<double>(r.dR));
    // Marks document points that belong to a pair, ignoring out-of-range indices; every other
    // point is drawn as an ordinary point, only selected ones when applying to the selection in
    // advanced mode.
    std::vector<bool> isPair(w->PlikPTS().Points.size(), false);
    for (int i : p.SourceIndex)
      if (i >= 0 && i < static_cast<int>(isPair.size())) isPair[i] = true;
    const bool onlySelected = Konf.AdvanceMode && ApplySelected->isChecked();
    const TLstPkt& pts = w->PlikPTS().Points;
    for (std::size_t i = 0; i < pts.size(); ++i)
      if (!isPair[i] && (!onlySelected || pts[i].Selected)) Sketch.OtherPoints.push_back(pts[i]);
  }
  // Build runs inside Drawing, so the canvas is open and the view repaints afterwards.
  Image->Drawing([this] { Sketch.Build(); });
}

void TAbsrotF::SavePicture() {
  auto path =
      PromptSaveFile("Save image as BMP", SurveyDir, "", "bmp", "BMP files (*.bmp)|*.bmp|All files (*.*)|*.*", this);
  if (!path) return;
  // A failed save is reported with its path.
  if (!Image->SaveBmp(*path)) ShowMessage("Error saving file: " + *path);
}

void TAbsrotF::AbsrotClick() {
  if (!MainForm) return;
  TPointsF* w = MainForm->FindActiveChild();
  if (!w) return;
  // The pairs belong to the window they were loaded for: another window gets
  // its own pairs first and is oriented only on the next press.
  if (w != Window()) {
    LoadControlPoints();
    return;
  }
  const std::string path = Trimmed(EditControlFile->text());
  TAbsrotApplyOptions opt;
  opt.ControlFileName = path;
  // The selection counts only in advanced mode, since the Apply to group is hidden otherwise.
  opt.SelectedOnly = Konf.AdvanceMode && ApplySelected->isChecked();
  opt.RotateFlanges = RotateFlanges->isChecked();
  opt.ImportCoordinates = ImportCoordinates->isChecked();
  opt.ParameterBlock = Konf.ExtensionTS;
  // On a false result the pairs stay and ShowResiduals shows State, which ApplyOrientation takes
  // by reference and may have changed.
  if (!ApplyOrientation(*w, State, opt)) {
    ShowResiduals();
    return;
  }
  // After applying, the pairs are reloaded against the changed document, its grid refreshed and
  // the tool window hidden.
  ClearState();
  LoadControlPoints();
  w->RefreshGrid();
  hide();
}
