/*
 * Fits a flange to surveyed points, in a tool window that stays on top. The user enters a point
 * code; the face, bolt and orientation points with that code are gathered from the targeted or
 * active point window. The flange's dimensions come from the catalogue boxes or from the
 * special-flange dialog. The fit's bearings, per-point residuals and check messages are shown, and
 * the Flange Fit button stores the result as a flange record. All working state lives in s_: s_.In
 * is what ::FitFlange reads, and s_.Fit is what the two grid models and the labels show. Most
 * edits and buttons re-enter ReApply, which runs ApplyRow (dimensions), then CollectFlangePoints
 * (points), then FitFlange, in that order. busy_ marks the dialog's own rewrites of the code text,
 * and storedNumbers_ holds a loaded flange's TP and OE numbers until the next reset.
 */
#include "UFlangeFitF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "CatalogueBoxes.h"
#include "Dialogs.h"
#include "FitDialogBase.h"
#include "FlangeDialogUtil.h"
#include "WorkArea.h"
#include "MAIN.h"
#include "NumText.h"
#include "QtText.h"
#include "SurveyMath.h"
#include "UInputSpecialFlangeF.h"
#include "UKody.h"
#include "UKonf.h"
#include "UOgolne.h"
#include "UPointsF.h"

TFlangeFitF* FlangeFitF = nullptr;

namespace {
// Converts radians to degrees text, e.g. pi/2 gives the text of 90.
std::string Deg(long double rad) { return FloatToStrPrecDefl(rad * 180 / kPi); }
// Fixed notation with 4 decimals, as stored values are shown in the edits.
std::string Stored(long double v) { return FormatFixed(v, 4, 8); }

// Trims, upper-cases and converts to std::string in one step; the code box text goes through this
// before any lookup.
std::string UpperTrimmed(const QString& s) { return S(s.trimmed().toUpper()); }

// The third blank-separated word of a flange name, upper-cased ("HUB" marks hub records).
std::string ThirdWord(const std::string& name) {
  // Fields are split on blanks and tabs, so "A B HUB" and "A\tB\thub" both give "HUB" after
  // upper-casing.
  std::string w = ExtractField(name, 3, " \t");
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, bool placeholder) {
  auto* b = new QComboBox(parent);
  b->setObjectName(name);
  b->setEditable(true);
  // The placeholder shows only while the edit text is empty.
  if (placeholder) b->lineEdit()->setPlaceholderText("Select...");
  return b;
}
}  // namespace

TFlangeFitF::TFlangeFitF(QWidget* parent) : QDialog(parent) {
  setObjectName("FlangeFitF");
  setWindowTitle("Flange Fit");
  // Tool plus stay-on-top keeps the window above the main window while the user works in the point
  // grids.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  resize(865, 542);
  // A compact column of controls, low enough for a laptop's screen.
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;

  auto* top = new QGridLayout;
  left->addLayout(top);
  top->addWidget(new QLabel("Code to fit:"), 0, 0);
  ComboBox4 = MakeCombo(this, "ComboBox4", false);
  top->addWidget(ComboBox4, 0, 1);
  top->setColumnStretch(1, 1);
  // The catalogue choices with the chosen flange's dimensions beside them.
  auto* selectRow = new QHBoxLayout;
  left->addLayout(selectRow);
  auto* select = new QGroupBox("Select flange:");
  auto* sg = new QGridLayout(select);
  const char* const boxNames[5] = {"ComboBox1", "ComboBox2", "ComboBox6", "ComboBox3", "ComboBox5"};
  // Every change of a catalogue choice calls ReApply, so new dimensions also regather the bolt
  // points and refit.
  catalogue_ = new TCatalogueBoxes(this, sg, 0, boxNames, [this] { ReApply(); });
  ComboBox1 = catalogue_->Box(TFlangeCascade::lvType);
  ComboBox2 = catalogue_->Box(TFlangeCascade::lvClass);
  ComboBox6 = catalogue_->Box(TFlangeCascade::lvFace);
  ComboBox3 = catalogue_->Box(TFlangeCascade::lvSize);
  ComboBox5 = catalogue_->Box(TFlangeCascade::lvEnd);
  Button1 = Named(new QPushButton("Input &special flange"), "Button1");
  sg->addWidget(Button1, 5, 0, 1, 2);
  selectRow->addWidget(select, 1);

  auto* dims = new QGridLayout;
  const char* dimCaptions[] = {"Diameter:", "RF Dia.:", "RF Thc:", "Thickness:", "End Thc:", "No of bolts:",
                               "Bolt dia.:", "PCD:"};
  const char* dimNames[] = {"Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label32"};
  for (int k = 0; k < 8; ++k) {
    dims->addWidget(new QLabel(dimCaptions[k]), k, 0);
    dimLabels_[k] = Named(new QLabel, dimNames[k]);
    // Sized for "00000.00" so the column does not change width as values of different lengths are
    // shown.
    dimLabels_[k]->setMinimumWidth(fontMetrics().horizontalAdvance("00000.00"));
    dims->addWidget(dimLabels_[k], k, 1);
  }
  // The stretch below the eight rows keeps them packed at the top of the column.
  dims->setRowStretch(8, 1);
  selectRow->addLayout(dims);

  auto* edits = new QGridLayout;
  left->addLayout(edits);
  LabeledEdit2 = AddGridEdit(edits, 0, 0, "LabeledEdit2", "Measured Flange Thc (exc RF):");
  LabeledEdit3 = AddGridEdit(edits, 1, 0, "LabeledEdit3", "Measured Raised Face Thickness:");
  LabeledEdit4 = AddGridEdit(edits, 2, 0, "LabeledEdit4", "Offset radial:", "0");
  LabeledEdit5 = AddGridEdit(edits, 2, 2, "LabeledEdit5", "plane:", "0");
  CheckBox1 = Named(new QCheckBox("Mirror flange"), "CheckBox1");
  edits->addWidget(CheckBox1, 3, 0);
  LabeledEdit1 = AddGridEdit(edits, 3, 2, "LabeledEdit1", "Gap:", "0");
  CheckBox2 = Named(new QCheckBox("Fit both flanges"), "CheckBox2");
  edits->addWidget(CheckBox2, 4, 0);
  LabeledEdit8 = AddGridEdit(edits, 5, 0, "LabeledEdit8", "Max spread:");
  LabeledEdit9 = AddGridEdit(edits, 5, 2, "LabeledEdit9", "Max number of pts:");
  // The mirror's controls keep their room while hidden: ticking the box
  // does not move the controls below it.
  for (QWidget* w : {static_cast<QWidget*>(LabeledEdit1), edits->itemAtPosition(3, 2)->widget(),
                     static_cast<QWidget*>(CheckBox2)}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }

  auto* brg = new QGridLayout;
  left->addLayout(brg);
  brg->addWidget(new QLabel("Horizontal"), 0, 1);
  brg->addWidget(new QLabel("Vertical"), 0, 2);
  brg->addWidget(new QLabel("Calculated Brg:"), 1, 0);
  Label21 = Named(new QLabel, "Label21");
  Label22 = Named(new QLabel, "Label22");
  brg->addWidget(Label21, 1, 1);
  brg->addWidget(Label22, 1, 2);
  brg->addWidget(new QLabel("Designed Brg:"), 2, 0);
  Edit1 = Named(new QLineEdit, "Edit1");
  Edit2 = Named(new QLineEdit, "Edit2");
  brg->addWidget(Edit1, 2, 1);
  brg->addWidget(Edit2, 2, 2);
  auto* modes = new QButtonGroup(this);
  RadioButton21 = Named(new QRadioButton("Auto"), "RadioButton21");
  RadioButton22 = Named(new QRadioButton("Horizontal"), "RadioButton22");
  RadioButton23 = Named(new QRadioButton("Vertical"), "RadioButton23");
  auto* squares = new QButtonGroup(this);
  RadioButton1 = Named(new QRadioButton("One Bolt Square"), "RadioButton1");
  RadioButton2 = Named(new QRadioButton("Two Bolt Square"), "RadioButton2");
  int col = 0;
  // The comma operator adds each button to its exclusive group and to the next grid column, 0 to
  // 2, in one statement.
  for (QRadioButton* r : {RadioButton21, RadioButton22, RadioButton23}) modes->addButton(r), brg->addWidget(r, 3, col++);
  col = 0;
  for (QRadioButton* r : {RadioButton1, RadioButton2}) squares->addButton(r), brg->addWidget(r, 4, col++);
  auto* numbers = new QGridLayout;
  left->addLayout(numbers);
  LabeledEdit6 = AddGridEdit(numbers, 0, 0, "LabeledEdit6", "TP number:");
  LabeledEdit7 = AddGridEdit(numbers, 0, 2, "LabeledEdit7", "OE number:");
  BitBtn1 = Named(new QPushButton("Flange Fit"), "BitBtn1");
  BitBtn1->setDefault(true);
  left->addWidget(BitBtn1);
  left->addStretch();
  outer->addLayout(left, 0);
  outer->addLayout(right, 1);

  Label26 = Named(new QLabel, "Label26");
  right->addWidget(Label26);
  // GridCell fills the point's own columns and calls the inner lambda for result column k. The
  // lambda gives "---" when the residual list is shorter than the point list; otherwise k 0 is the
  // azimuth in degrees, k 1 the radial residual and k 2 the plane residual.
  faceModel_ = new TFitGridModel({"No", "Code", "X", "Y", "Z", "bearing", "radial", "plane"},
                                 [this](int i, int c) {
                                   return GridCell(s_.In.FacePoints[i], c, [&](int k) -> std::string {
                                     if (i >= static_cast<int>(s_.Fit.FaceResiduals.size())) return "---";
                                     const TFaceResidual& r = s_.Fit.FaceResiduals[i];
                                     return k == 0 ? Deg(r.Azimuth) : FloatToStrPrecDefl(k == 1 ? r.Radial : r.Plane);
                                   });
                                 },
                                 this);
  boltModel_ = new TFitGridModel({"No", "Code", "X", "Y", "Z", "Brg", "B CORR", "Dist", "D CORR"},
                                 [this](int i, int c) {
                                   return GridCell(s_.In.BoltPoints[i], c, [&](int k) -> std::string {
                                     if (i >= static_cast<int>(s_.Fit.BoltResults.size())) return "---";
                                     const TBoltResult& b = s_.Fit.BoltResults[i];
                                     // Bearing and Correction are radians shown in degrees (k 0
                                     // and 1); Radius and RadiusDev are shown as plain numbers.
                                     const long double v[] = {b.Bearing, b.Correction, b.Radius, b.RadiusDev};
                                     return k < 2 ? Deg(v[k]) : FloatToStrPrecDefl(v[k]);
                                   });
                                 },
                                 this);
  StringGrid1 = Named(new QTableView, "StringGrid1");
  StringGrid2 = Named(new QTableView, "StringGrid2");
  // Both grids get the same single-row selection and 14 px rows; Toggle relies on the grid's
  // current row.
  for (auto [grid, model] : {std::pair{StringGrid1, faceModel_}, {StringGrid2, boltModel_}}) {
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(14);
  }
  right->addWidget(StringGrid1, 2);
  auto* stats = new QHBoxLayout;
  Label25 = Named(new QLabel, "Label25");
  Label27 = Named(new QLabel, "Label27");
  Label28 = Named(new QLabel, "Label28");
  Label29 = Named(new QLabel, "Label29");
  Label30 = Named(new QLabel, "Label30");
  for (QLabel* l : {Label25, Label27, Label28, Label29, Label30}) stats->addWidget(l);
  BitBtn3 = Named(new QPushButton("ON/OFF"), "BitBtn3");
  stats->addWidget(BitBtn3);
  right->addLayout(stats);
  right->addWidget(StringGrid2, 1);
  auto* boltButtons = new QHBoxLayout;
  BitBtn2 = Named(new QPushButton("ON/OFF"), "BitBtn2");
  BitBtn5 = Named(new QPushButton("Clear list"), "BitBtn5");
  boltButtons->addWidget(BitBtn2);
  boltButtons->addWidget(BitBtn5);
  right->addLayout(boltButtons);
  Memo1 = Named(new QPlainTextEdit, "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setMaximumHeight(90);
  right->addWidget(Memo1);

  // Ignored while busy_ is set, which the dialog sets around its own rewrites of the code text.
  // Picking an entry from the list (activated) is not guarded and always runs ComboBox4Exit.
  connect(ComboBox4->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (!busy_) ComboBox4Exit();
  });
  connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Exit(); });
  connect(LabeledEdit2, &QLineEdit::editingFinished, this,
          [this] { ThicknessExit(LabeledEdit2, "Measured Flange Thickness is not a number"); });
  connect(LabeledEdit3, &QLineEdit::editingFinished, this,
          [this] { ThicknessExit(LabeledEdit3, "Measured Raised Face Thickness is not a number"); });
  connect(LabeledEdit4, &QLineEdit::editingFinished, this, [this] { OffsetExit(LabeledEdit4, "Radial offset is not a number"); });
  connect(LabeledEdit5, &QLineEdit::editingFinished, this, [this] { OffsetExit(LabeledEdit5, "Plane offset is not a number"); });
  connect(LabeledEdit1, &QLineEdit::editingFinished, this, [this] { GapExit(); });
  connect(LabeledEdit8, &QLineEdit::editingFinished, this, [this] { ReApply(); });
  // Unlike the spread edit, which waits for editingFinished, the point-count edit regathers and
  // refits on every keystroke.
  connect(LabeledEdit9, &QLineEdit::textEdited, this, [this] { ReApply(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { DesignExit(Edit1); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { DesignExit(Edit2); });
  // A bearing mode change needs only a refit: the gathered points and the dimensions do not depend
  // on it.
  for (QRadioButton* r : {RadioButton21, RadioButton22, RadioButton23})
    connect(r, &QRadioButton::clicked, this, [this] { FitFlange(); });
  // The bolt square choice runs the whole chain, because ApplyRow also sets BoltSquare and may
  // force two-bolt when the dimensions are not valid.
  for (QRadioButton* r : {RadioButton1, RadioButton2}) connect(r, &QRadioButton::clicked, this, [this] { ReApply(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] {
    ShowWithCaption(LabeledEdit1, CheckBox1->isChecked());
    CheckBox2->setVisible(CheckBox1->isChecked());
    storedNumbers_.reset();  // the numbers follow the mirror state
    MakeFlangeNumbers();
    // Empty design edits give the fit no design bearings, so a proposed value can be written back
    // for the new mirror state.
    Edit1->clear(), Edit2->clear();
    FitFlange();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ToggleFace(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ToggleBolt(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { ClearList(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // built_ is set last, so a resize during construction does not fill grids before their models
  // and labels exist.
  ClearForm();
  built_ = true;
}

TFlangeFitF::~TFlangeFitF() {
  // The edits and grids outlive this window's members: an edit that loses
  // the focus while the window goes must not refit, a grid must not read.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this), child->disconnect(catalogue_);
  StringGrid1->setModel(nullptr);
  StringGrid2->setModel(nullptr);
  // A single-shot finished connection from Button1Click may still be pending while the special
  // dialog is open; cutting it keeps SpecialDone from running on this destroyed window.
  if (InputSpecialFlangeF) InputSpecialFlangeF->disconnect(this);
  if (FlangeFitF == this) FlangeFitF = nullptr;
}

// An explicit target window wins; when it is unset or has closed, the active point window is used,
// which may also be null.
TPointsF* TFlangeFitF::Window() const { return target_ ? target_.data() : ActivePointWindow(); }

QStringList TFlangeFitF::CodeListItems() const {
  QStringList items;
  for (int i = 0; i < ComboBox4->count(); ++i) items << ComboBox4->itemText(i);
  return items;
}

void TFlangeFitF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous shows, such as restoring a minimised window, keep the current work; only a show
  // requested by the program resets the dialog.
  if (e->spontaneous()) return;
  FormShow();
  FitToWorkArea(*this);  // after FormShow, which shows or hides rows
}

void TFlangeFitF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (built_) FillResidualGrids();  // the column widths follow the grids' width
}

void TFlangeFitF::FormShow() {
  // The catalogue is connected first, because ResetDialog resets the choice lists only when the
  // database is open.
  catalogue_->Connect();
  ResetDialog();
  busy_ = true;
  ComboBox4->setEditText("");
  busy_ = false;
  ComboBox4->setFocus();
  // Interactive is the flag BitBtn1Click passes on to the check and resets after each press.
  Interactive = true;
  ShowWithCaption(LabeledEdit8, Konf.ExtensionTS);
  ShowWithCaption(LabeledEdit9, Konf.ExtensionTS);
}

void TFlangeFitF::EnableCatalogueControls() {
  // With a special flange, the dimensions come from the special dialog, so the catalogue boxes and
  // the measured thickness edits are locked.
  catalogue_->SetEnabled(!s_.Special);
  LabeledEdit2->setEnabled(!s_.Special);
  LabeledEdit3->setEnabled(!s_.Special);
}

void TFlangeFitF::ResetDialog() {
  // Dropping the stored numbers makes MakeFlangeNumbers derive TP and OE from the code again.
  storedNumbers_.reset();
  s_.Special = false;
  EnableCatalogueControls();
  FillCodeList();
  ClearForm();
  ClearLists();
  ClearResults();
  if (catalogue_->Db.IsOpen()) catalogue_->Reset();  // else reported when the window opened
  FillResidualGrids();
}

void TFlangeFitF::ClearForm() {
  s_.In.Dims = {};
  s_.In.Gap = s_.In.RadialOffset = s_.In.PlaneOffset = 0;
  // All five choice lists are emptied before the boxes are redrawn; the defaults below are gap and
  // offsets 0, empty thicknesses, mirror off, Auto mode and the two-bolt square.
  for (int l = 0; l < 5; ++l) catalogue_->Lists.List(static_cast<TFlangeCascade::Level>(l)).Clear();
  catalogue_->Show();
  for (QLabel* l : dimLabels_) l->clear();
  LabeledEdit1->setText("0");
  LabeledEdit2->clear(), LabeledEdit3->clear();
  LabeledEdit4->setText("0"), LabeledEdit5->setText("0");
  CheckBox1->setChecked(false);
  CheckBox2->setChecked(false);
  ShowWithCaption(LabeledEdit1, false);
  CheckBox2->setVisible(false);
  RadioButton21->setChecked(true);
  RadioButton2->setChecked(true);
  s_.Special = false;
}

void TFlangeFitF::ClearLists() {
  collection_ = {};
  s_.In.FacePoints.clear();
  s_.In.BoltPoints.clear();
  s_.HolePointLists.clear();
  s_.In.OrientationPoint = {};
  Label26->setText("No Orientation Point found");
  s_.In.FlangeNumber.clear();
  // The face pattern is set to -1 and the orientation pattern to 0, as after a collection that
  // found nothing.
  s_.In.FacePattern = -1, s_.In.OrientationPattern = 0;
  Edit1->clear(), Edit2->clear(), LabeledEdit6->clear(), LabeledEdit7->clear();
  ClearResults();
  FillResidualGrids();
}

void TFlangeFitF::ClearResults() {
  s_.Fit = {};
  // The per-point result vectors are resized to the point counts, so the grid callbacks show
  // default values rather than "---".
  s_.Fit.FaceResiduals.assign(s_.In.FacePoints.size(), {});
  s_.Fit.BoltResults.assign(s_.In.BoltPoints.size(), {});
  s_.Memo.clear();
  Label21->clear(), Label22->clear();
  Memo1->clear();
}

// The list gets one entry per distinct flange number with a trailing M or m removed. Numbers that
// become empty and HUB records are skipped. For example, stored "12" and "12M" give the single
// entry "12". The typed text is put back after the list is rebuilt.
void TFlangeFitF::FillCodeList() {
  TPointsF* w = Window();
  if (!w) return;
  const QString text = ComboBox4->currentText();
  busy_ = true;
  ComboBox4->clear();
  for (const TFlange& f : w->PlikPTS().Flanges) {
    std::string n = f.No;
    if (!n.empty() && (n.back() == 'M' || n.back() == 'm')) n.pop_back();
    if (n.empty() || f.No.empty() || ThirdWord(f.Name) == "HUB" || ComboBox4->findText(Q(n)) >= 0) continue;
    ComboBox4->addItem(Q(n));
  }
  ComboBox4->setEditText(text);
  busy_ = false;
}

void TFlangeFitF::MakeFlangeNumbers() {
  const std::string text = UpperTrimmed(ComboBox4->currentText());
  // A full face code is reduced to its number; any other text is used as typed. With the mirror
  // ticked, code "7" gives "7M", so TP is "F7M" and OE is "B7M".
  std::string n = IsFaceCode(text) ? GetCodeNumber(text) : text;
  if (CheckBox1->isChecked()) n += "M";
  s_.In.FlangeNumber = n;
  LabeledEdit6->setText(Q("F" + n));
  LabeledEdit7->setText(Q("B" + n));
}

void TFlangeFitF::ShowDimensions() { ShowDimensionLabels(dimLabels_, s_.In.Dims); }

void TFlangeFitF::ReApply() {
  // The dimensions come first because point gathering uses s_.In.Dims.DiaBolt to group the bolt
  // points into holes.
  ApplyRow();
  CollectFlangePoints();
  FitFlange();
}

void TFlangeFitF::ApplyRow() {
  // A special flange keeps the dimensions its dialog gave; only catalogue flanges re-read the
  // chosen row with the measured thicknesses.
  if (!s_.Special) {
    // A catalogue that did not open was reported when the window opened.
    s_.In.Dims = catalogue_->Db.IsOpen() ? ApplyFlangeRow(catalogue_->Db, catalogue_->Lists,
                                                          {S(LabeledEdit2->text()), S(LabeledEdit3->text())})
                                         : TCatalogueDimensions{};
    if (s_.In.Dims.Valid)
      ShowDimensions();
    else
      for (QLabel* l : dimLabels_) l->clear();
  }
  long double v;
  // An offset is replaced only when its edit parses, so invalid text leaves the previous value in
  // s_.In.
  if (!Trimmed(LabeledEdit4->text()).empty() && ParseFloat(S(LabeledEdit4->text()), v)) s_.In.RadialOffset = v;
  if (!Trimmed(LabeledEdit5->text()).empty() && ParseFloat(S(LabeledEdit5->text()), v)) s_.In.PlaneOffset = v;
  // Without valid dimensions, the two-bolt square is forced.
  if (!s_.In.Dims.Valid) RadioButton2->setChecked(true);
  s_.In.BoltSquare = RadioButton2->isChecked() ? 2 : 1;
}

void TFlangeFitF::CollectFlangePoints() {
  TPointsF* w = Window();
  if (!w) return;
  const std::string code = UpperTrimmed(ComboBox4->currentText());
  busy_ = true;
  // The normalised code is written back under busy_, so the rewrite does not re-enter
  // ComboBox4Exit.
  ComboBox4->setEditText(Q(code));
  busy_ = false;
  // An empty code gathers nothing, and the lists from the previous collection stay in place.
  if (code.empty()) return;
  MakeFlangeNumbers();
  if (storedNumbers_) {
    // The flange being worked on keeps the numbers it was stored with.
    LabeledEdit6->setText(Q(storedNumbers_->first));
    LabeledEdit7->setText(Q(storedNumbers_->second));
  }
  // The spread and point-count limits are passed only when Konf.ExtensionTS is on; otherwise no
  // thinning texts are passed.
  const TThinningTexts thinning{Trimmed(LabeledEdit8->text()), Trimmed(LabeledEdit9->text())};
  TFlangeCollection c =
      ::CollectFlangePoints(w->PlikPTS().Points, code, w->SortMode, s_.In.Dims.DiaBolt, Konf.ExtensionTS ? &thinning : nullptr);
  if (c.Status == TCollectStatus::NoOrientationPoint) {
    // The face points are shown, but nothing of an earlier collection may
    // orient them.
    s_.In.FacePoints = c.FacePoints;
    s_.In.BoltPoints.clear();
    s_.HolePointLists.clear();
    s_.In.OrientationPoint = {};
    s_.In.FacePattern = c.FacePattern, s_.In.OrientationPattern = 0;
    collection_ = {};
    s_.Fit.FaceResiduals.assign(c.FacePoints.size(), {});
    Label26->setText(Q(c.StatusLabel));
    MessageDlg(c.Message, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Any other failure clears all lists and results, and reports only when the collection gave a
  // message.
  if (!c.Ok()) {
    ClearLists();
    if (!c.Message.empty()) MessageDlg(c.Message, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  s_.In.FacePoints = c.FacePoints;
  s_.In.BoltPoints = c.BoltPoints;
  s_.HolePointLists = c.HolePointLists;
  s_.In.OrientationPoint = c.OrientationPoint;
  s_.In.FacePattern = c.FacePattern, s_.In.OrientationPattern = c.OrientationPattern;
  Label26->setText(Q(c.StatusLabel));
  // A new collection clears the designed bearings, so the next fit can propose them for these
  // points.
  Edit1->clear(), Edit2->clear();
  collection_ = std::move(c);
}

void TFlangeFitF::FitFlange(bool ShowWarning) {
  // Every fit reads the mirror, mode and square controls afresh, so callers need not sync them
  // into s_.In first.
  s_.In.Mirror = CheckBox1->isChecked();
  s_.In.Mode = RadioButton22->isChecked()   ? TBearingMode::Horizontal
               : RadioButton23->isChecked() ? TBearingMode::Vertical
                                            : TBearingMode::Auto;
  s_.In.BoltSquare = RadioButton2->isChecked() ? 2 : 1;
  s_.In.OldBoltRotationMethod = Konf.OldBoltRotationMethod;
  long double v;
  // An empty or unparsable design edit gives nullopt, i.e. no designed bearing for that axis.
  s_.In.DesignHzDeg = ParseFloat(S(Edit1->text()), v) ? std::optional<long double>(v) : std::nullopt;
  s_.In.DesignVDeg = ParseFloat(S(Edit2->text()), v) ? std::optional<long double>(v) : std::nullopt;
  // Results are cleared before the fit, so a failed fit leaves no stale memo or bearing labels.
  ClearResults();
  s_.Fit = ::FitFlange(s_.In);
  if (ShowWarning && !s_.Fit.Warning.empty()) MessageDlg(s_.Fit.Warning, TMsgDlgType::mtWarning, mbOK);
  // A fit that ended early leaves its per-point values unsized.
  if (s_.Fit.FaceResiduals.size() != s_.In.FacePoints.size()) s_.Fit.FaceResiduals.assign(s_.In.FacePoints.size(), {});
  if (s_.Fit.BoltResults.size() != s_.In.BoltPoints.size()) s_.Fit.BoltResults.assign(s_.In.BoltPoints.size(), {});
  const TAxisDeflections& a = s_.Fit.Axis;
  // The bearing labels are set when either the fit or the axis result is valid; the design edits
  // are overwritten only when the fit proposed a value.
  if (s_.Fit.ResultValid || a.Valid) {
    if (s_.Fit.DesignVProposed) Edit2->setText(Q(Degrees4(a.DesignVBrg)));
    if (s_.Fit.DesignHzProposed) Edit1->setText(Q(Degrees4(a.DesignHzBrg)));
    Label21->setText(Q(Degrees4(a.HzAngle)));
    Label22->setText(Q(Degrees4(a.VAngle)));
  }
  FillResidualGrids();
  // The quiet check and its memo run only for a valid fit.
  if (s_.Fit.ResultValid) CheckQuietly();
}

void TFlangeFitF::CheckQuietly() {
  TPointsF* w = Window();
  std::string tp = S(LabeledEdit6->text()), oe = S(LabeledEdit7->text());
  TFlangeCheckInput in{&s_.Fit, s_.In.Dims, w ? &w->PlikPTS().Points : nullptr, w ? &w->PlikPTS().Flanges : nullptr};
  // Non-interactive check: it may rewrite the TP and OE numbers, which are shown again, and it
  // fills s_.Memo. Without a window, null point and flange lists are passed.
  CheckFlangeFit(in, tp, oe, false, s_.Memo);
  LabeledEdit6->setText(Q(tp)), LabeledEdit7->setText(Q(oe));
  QStringList lines;
  for (const std::string& l : s_.Memo) lines << Q(l);
  Memo1->setPlainText(lines.join("\n"));
  // The memo is scrolled to its first line, since setPlainText leaves the cursor at the end.
  Memo1->moveCursor(QTextCursor::Start);
}

void TFlangeFitF::FillResidualGrids() {
  const TFlangeFitResult& r = s_.Fit;
  Label25->setText(Q("Points on face: " + std::to_string(r.FitCount)));
  Label27->setText(Q("max Plane: " + FloatToStrPrecDefl(r.MaxPlane)));
  Label28->setText(Q("m Plane: " + FloatToStrPrecDefl(r.RmsPlane)));
  Label29->setText(Q("max Rad: " + FloatToStrPrecDefl(r.MaxRad)));
  Label30->setText(Q("m Rad: " + FloatToStrPrecDefl(r.RmsRad)));
  faceModel_->Reset(static_cast<int>(s_.In.FacePoints.size()));
  boltModel_->Reset(static_cast<int>(s_.In.BoltPoints.size()));
  // The face grid's width less 30 px, split into eighths with a floor of 10, sets the point
  // columns. The four bolt result columns get three quarters of that: width 430 gives wdt 50, and
  // (3 * 50 + 2) / 4 = 38.
  const int wdt = std::max(10, (StringGrid1->width() - 30) / 8);
  // Never narrower than a column's caption.
  auto setWidth = [](QTableView* grid, int c, int w) {
    grid->setColumnWidth(c, std::max(w, grid->horizontalHeader()->sectionSizeHint(c)));
  };
  for (int c = 0; c < 8; ++c) setWidth(StringGrid1, c, wdt);
  for (int c = 0; c < 9; ++c) setWidth(StringGrid2, c, c < 5 ? wdt : (3 * wdt + 2) / 4);
}

// The user left the code box or picked an entry. The form is reset, but the typed text is kept. TP
// and OE numbers are made from the typed text with the mirror off, because ClearForm unticks it.
void TFlangeFitF::ComboBox4Exit() {
  TPointsF* w = Window();
  if (!w) return;
  const QString typed = ComboBox4->currentText();
  ResetDialog();
  busy_ = true;
  ComboBox4->setEditText(typed);
  busy_ = false;
  MakeFlangeNumbers();
  const TLstFlange& flanges = w->PlikPTS().Flanges;
  auto find = [&](const std::string& tp) {
    const int i = IndexOfFlange(flanges, tp);
    return i >= 0 && ThirdWord(flanges[i].Name) != "HUB" ? i : -1;
  };
  const std::string tp = S(LabeledEdit6->text());
  int found = find(tp);
  // A stored mirrored record (TP + "M") is loaded in preference. "Fit both" is ticked when the
  // plain record exists as well: with "F12" and "F12M" stored, F12M is loaded and both are fitted.
  const int mirrored = find(tp + "M");
  if (mirrored >= 0) {
    CheckBox2->setChecked(found >= 0);
    found = mirrored;
  }
  const std::string text = UpperTrimmed(typed);
  if (found >= 0 && !IsFaceCode(text)) {
    // The pattern stays 0 unless the stored face code parses; a bare number such as "12" is then
    // expanded into the full point code through MakePointCode.
    int pattern = 0;
    ParseInt(flanges[found].SrFace.Code, pattern);
    busy_ = true;
    ComboBox4->setEditText(Q(MakePointCode(pattern, text)));
    busy_ = false;
  }
  // The stored flange's catalogue row first: its bolt diameter sets how the
  // bolt points are gathered into holes. A special flange is gathered and
  // fitted once its input is answered.
  bool waitForSpecial = false;
  // Without a stored record, the flange stored last in this window is reused when its TP number
  // matches; a true result means gathering and fitting wait for the special dialog's answer.
  if (found >= 0)
    waitForSpecial = LoadFlange(TFlange(flanges[found]));
  else if (!lastFlange_.TP.No.empty() && tp == lastFlange_.TP.No)
    waitForSpecial = LoadFlange(lastFlange_);
  if (!waitForSpecial) CollectFlangePoints();
  w->RefreshGrid();
  if (!waitForSpecial) FitFlange();
  // Focus returns to the code box when no face points were found, so another code can be typed.
  if (s_.In.FacePoints.empty()) ComboBox4->setFocus();
}

bool TFlangeFitF::LoadFlange(const TFlange& f) {
  // Each stored value is written with four decimals; the measured thickness excludes the raised
  // face: Thc 30 with ThcRF 2 gives 28.0000.
  LabeledEdit5->setText(Q(Stored(f.PlaneOffset)));
  LabeledEdit4->setText(Q(Stored(f.RadialOffset)));
  LabeledEdit3->setText(Q(Stored(f.ThcRF)));
  LabeledEdit2->setText(Q(Stored(f.Thc - f.ThcRF)));
  CheckBox1->setChecked(f.Mirrored);
  LabeledEdit1->setText(Q(Stored(f.Gap)));
  ShowWithCaption(LabeledEdit1, f.Mirrored);
  CheckBox2->setVisible(f.Mirrored);
  s_.In.Gap = f.Gap;
  RadioButton21->setChecked(true);
  RadioButton2->setChecked(f.BoltSquare == 2);
  RadioButton1->setChecked(f.BoltSquare != 2);
  const std::string* texts[] = {&f.FlType, &f.FlClass, &f.FlFace, &f.FlSize, &f.FlEnd};
  // The five catalogue levels are chosen in level order, type first, then the boxes are redrawn.
  for (int l = 0; l < 5; ++l) catalogue_->Lists.Choose(static_cast<TFlangeCascade::Level>(l), *texts[l]);
  catalogue_->Show();
  // These numbers override the derived ones in CollectFlangePoints until the next ResetDialog or
  // mirror toggle.
  storedNumbers_.emplace(f.TP.No, f.BP.No);
  LabeledEdit6->setText(Q(f.TP.No));
  LabeledEdit7->setText(Q(f.BP.No));
  if (f.Name.find("SPECIAL") != std::string::npos && InputSpecialFlangeF) {
    TInputSpecialFlangeF* d = InputSpecialFlangeF;
    d->DiaEdit->setText(Q(FloatToStrPrecDefl(f.Dia)));
    d->DiaRFEdit->setText(Q(FloatToStrPrecDefl(f.DiaRF)));
    d->ThcRFEdit->setText(Q(FloatToStrPrecDefl(f.ThcRF)));
    d->ThcExcRFEdit->setText(Q(FloatToStrPrecDefl(f.Thc - f.ThcRF)));
    d->PCDEdit->setText(Q(FloatToStrPrecDefl(f.PCD)));
    d->DiaBoltEdit->setText(Q(FloatToStrPrecDefl(f.DiaBolt)));
    d->NoBoltSpin->setValue(f.NoBolt);
    // A zero raised-face thickness selects FF, any other value RF, before FaceChange updates the
    // special dialog.
    d->FaceCombo->setCurrentText(f.ThcRF == 0 ? "FF" : "RF");
    d->FaceChange();
    Button1Click();
    // True only when the special dialog is now showing; the caller then leaves gathering and
    // fitting to SpecialDone.
    return InputSpecialFlangeF && InputSpecialFlangeF->isVisible();
  }
  // A catalogue flange loads its row and dimensions now, before the caller gathers points with its
  // bolt diameter.
  ApplyRow();
  return false;
}

void TFlangeFitF::Button1Click() {
  // Created once, with this window's parent, and shared through the global pointer.
  if (!InputSpecialFlangeF) InputSpecialFlangeF = new TInputSpecialFlangeF(parentWidget());
  TInputSpecialFlangeF* d = InputSpecialFlangeF;
  // An open dialog already has its pending answer; returning here keeps a second connection from
  // being added.
  if (d->isVisible()) return;
  // Modal to the main window and its tool windows; answered in SpecialDone.
  connect(d, &QDialog::finished, this, [this](int result) { SpecialDone(result == QDialog::Accepted); },
          Qt::SingleShotConnection);
  // The finished connection is single-shot, so each opening of the dialog gets exactly one
  // SpecialDone call.
  d->open();
}

void TFlangeFitF::SpecialDone(bool accepted) {
  TInputSpecialFlangeF* d = InputSpecialFlangeF;
  if (accepted && d) {
    // Accepted: special mode takes the dialog's dimensions and thicknesses, then gathers and fits
    // directly, since ApplyRow leaves special dimensions alone.
    s_.Special = true;
    EnableCatalogueControls();
    s_.In.Dims = d->Dimensions();
    s_.In.BoltSquare = RadioButton2->isChecked() ? 2 : 1;
    ShowDimensions();
    LabeledEdit2->setText(Q(FloatToStrPrecDefl(d->ThcExcRF)));
    LabeledEdit3->setText(Q(FloatToStrPrecDefl(d->ThcRF)));
    CollectFlangePoints();
    FitFlange();
  } else {
    // Rejected or dialog gone: back to catalogue mode, and the full chain reloads the chosen row.
    s_.Special = false;
    EnableCatalogueControls();
    ReApply();
  }
}

void TFlangeFitF::ThicknessExit(QLineEdit* edit, const char* message) {
  long double v;
  // An empty thickness is allowed and refits; a non-number is cleared and not refitted.
  if (Trimmed(edit->text()).empty() || ParseFloat(S(edit->text()), v)) {
    ReApply();
    return;
  }
  MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
  edit->clear();
}

void TFlangeFitF::OffsetExit(QLineEdit* edit, const char* message) {
  long double v;
  // An empty offset becomes "0" first, so it always parses and refits.
  if (Trimmed(edit->text()).empty()) edit->setText("0");
  if (ParseFloat(S(edit->text()), v)) {
    ReApply();
    return;
  }
  MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
  edit->setText("0");
}

void TFlangeFitF::GapExit() {
  long double v;
  // The gap is stored but not refitted; an empty edit counts as 0, and invalid text only resets
  // the edit.
  if (Trimmed(LabeledEdit1->text()).empty())
    s_.In.Gap = 0;
  else if (ParseFloat(S(LabeledEdit1->text()), v))
    s_.In.Gap = v;
  else {
    MessageDlg("Gap is not a number", TMsgDlgType::mtWarning, mbOK);
    LabeledEdit1->setText("0");
  }
}

void TFlangeFitF::DesignExit(QLineEdit* edit) {
  long double v;
  if (Trimmed(edit->text()).empty()) return;  // proposed again by the next fit
  // A valid designed bearing refits at once, so the fit uses it in place of a proposal.
  if (ParseFloat(S(edit->text()), v)) {
    FitFlange();
    return;
  }
  MessageDlg("Not a number", TMsgDlgType::mtWarning, mbOK);
  edit->clear();
}

void TFlangeFitF::Toggle(QTableView* grid, TLstPkt& points) {
  // No current row or a row past the point list does nothing; the row is reselected after the
  // refit resets the model.
  const int row = grid->currentIndex().row();
  if (row < 0 || row >= static_cast<int>(points.size())) return;
  points[row].Selected = !points[row].Selected;
  FitFlange();
  grid->selectRow(row);
}

void TFlangeFitF::ToggleFace() { Toggle(StringGrid1, s_.In.FacePoints); }
void TFlangeFitF::ToggleBolt() { Toggle(StringGrid2, s_.In.BoltPoints); }

void TFlangeFitF::ClearList() {
  // After clearing, the code list is rebuilt from the window's flange records.
  ClearLists();
  FillCodeList();
}

bool TFlangeFitF::ReadGapAndOffsets() {
  // Empty offsets default to "0", but an empty gap is not defaulted.
  for (QLineEdit* e : {LabeledEdit4, LabeledEdit5})
    if (Trimmed(e->text()).empty()) e->setText("0");
  const std::pair<QLineEdit*, const char*> fields[] = {{LabeledEdit1, "Gap is not a number"},
                                                       {LabeledEdit4, "Radial offset is not a number"},
                                                       {LabeledEdit5, "Plane offset is not a number"}};
  long double values[3];
  // Checks stop at the first field that does not parse, reset it to "0" and store nothing; the
  // three values are stored together only when all parse.
  for (int k = 0; k < 3; ++k) {
    if (!ParseFloat(S(fields[k].first->text()), values[k])) {
      MessageDlg(fields[k].second, TMsgDlgType::mtWarning, mbOK);
      fields[k].first->setText("0");
      return false;
    }
  }
  s_.In.Gap = values[0], s_.In.RadialOffset = values[1], s_.In.PlaneOffset = values[2];
  return true;
}

void TFlangeFitF::BitBtn1Click() {
  TPointsF* w = Window();
  if (!w) return;
  // A measured thickness is required, and an RF thickness as well unless the face choice is FF.
  if (Trimmed(LabeledEdit2->text()).empty() ||
      (Trimmed(LabeledEdit3->text()).empty() && ComboBox6->currentText() != "FF")) {
    MessageDlg("Measured Thickness or RF Thickness is empty.", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (!ReadGapAndOffsets()) return;
  // A run over every flange fitted this one when it loaded it and has shown
  // the fit's warning then.
  FitFlange(Interactive);
  std::string tp = S(LabeledEdit6->text()), oe = S(LabeledEdit7->text());
  TFlangeCheckInput in{&s_.Fit, s_.In.Dims, &w->PlikPTS().Points, &w->PlikPTS().Flanges};
  const bool ok = CheckFlangeFit(in, tp, oe, Interactive, s_.Memo);
  LabeledEdit6->setText(Q(tp)), LabeledEdit7->setText(Q(oe));
  // A failed check in a non-interactive run gets an error box. Interactive is set back to true on
  // both paths, so a false value lasts for one press only.
  if (!ok) {
    if (!Interactive)
      MessageDlg("ERROR! Flange " + S(ComboBox4->currentText()) + " NOT FITTED PROPERLY!", TMsgDlgType::mtError, mbOK);
    Interactive = true;
    return;
  }
  Interactive = true;
  // s_ carries the numbers, the five choice texts, the fit-both flag and the extension flag to
  // StoreFlangeFit; the stored record is kept for ComboBox4Exit's fallback.
  s_.TPNumber = tp, s_.OENumber = oe;
  s_.Type = S(ComboBox1->currentText()), s_.Class = S(ComboBox2->currentText());
  s_.Face = S(ComboBox6->currentText()), s_.Size = S(ComboBox3->currentText()), s_.End = S(ComboBox5->currentText());
  s_.FitBoth = CheckBox2->isChecked();
  s_.ExtensionTS = Konf.ExtensionTS;
  const TFlangeStoreResult r = StoreFlangeFit(w->PlikPTS(), s_);
  lastFlange_ = r.Flange;
  // After storing, the dialog is reset and the code list is rebuilt from the updated flange
  // records, ready for the next code.
  ResetDialog();
  w->RefreshGrid();
  FillCodeList();
  ComboBox4->setFocus();
}
