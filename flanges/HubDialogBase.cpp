/*
 * Builds and runs the hub-fit window, either for one circle with a typed thickness or for two
 * circles. Point lists come from the active points window by code, and dimensions come from the
 * catalogue's size list or the special input. Most handlers end in Calculate, which runs the fit
 * on In, writes chosen bearings back into the design edits, and redraws the grids, bolts and
 * findings. The grids read In's point lists and Fit's deviations through a cell callback, so both
 * must be current before FillCircleGrids runs. Each program-requested show resets the dialog, and
 * "Hub Fit" checks with questions, stores the fit in the document and resets again.
 */
#include "HubDialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "Dialogs.h"
#include "FlangeDialogUtil.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UHubFitStore.h"
#include "UInputSpecialHubF.h"
#include "UOgolne.h"
#include "UPointsF.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Converts radians to degrees and formats with four decimals; for example, kPi/4 becomes 45 before
// formatting.
std::string Deg4(long double rad) { return FormatFixed(rad * 180 / kPi, 4); }
}  // namespace

THubDialogBase::THubDialogBase(QWidget* owner, const char* caption, bool single)
    : TFitDialogBase(owner, caption), single_(single), circles_(single ? 1 : 2) {
  BuildForm();
}

THubDialogBase::~THubDialogBase() = default;

void THubDialogBase::BuildForm() {
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left, 0);
  auto* edits = new QGridLayout;
  left->addLayout(edits);
  int row = 0;
  // Rows are counted as they are added, so the layout shifts with the mode. The second code edit
  // exists only in set mode and the thickness edit only in single mode, so LabeledEdit8 stays null
  // in set mode; later code checks it before use.
  CodeEdits[0] = AddEdit(edits, row++, 0, "LabeledEdit2", single_ ? "Circle code:" : "Circle 1 code:");
  if (!single_) {
    edits->addWidget(new QLabel("(with calculated TP)", this), 0, 2);
    CodeEdits[1] = AddEdit(edits, row++, 0, "LabeledEdit3", "Circle 2 code:");
  }
  LabeledEdit4 = AddEdit(edits, row++, 0, "LabeledEdit4", "Bolt code:");
  LabeledEdit1 = AddEdit(edits, row++, 0, "LabeledEdit1", "Gap between faces:");
  LabeledEdit1->setText("0");
  if (single_) LabeledEdit8 = AddEdit(edits, row++, 0, "LabeledEdit8", "Thickness:");
  ComboBox3 = new QComboBox(this);
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->setPlaceholderText("Select...");
  edits->addWidget(new QLabel("Size:", this), row, 0);
  edits->addWidget(ComboBox3, row++, 1);
  Button1 = AddButton("Button1", "Input special");
  // row has already been advanced, so row - 1 puts the button beside the size list.
  edits->addWidget(Button1, row - 1, 2);
  LabeledEdit6 = AddEdit(edits, row++, 0, "LabeledEdit6", "TP number:");
  LabeledEdit7 = AddEdit(edits, row++, 0, "LabeledEdit7", "OE number:");
  CheckBox1 = new QCheckBox("Mirror flange", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2 = new QCheckBox("Fit both flanges", this);
  CheckBox2->setObjectName("CheckBox2");
  // Hidden until the mirror box is ticked; see CheckBox1Click.
  CheckBox2->hide();
  edits->addWidget(CheckBox1, row, 0);
  edits->addWidget(CheckBox2, row++, 1);

  if (!single_) {
    auto* diff = new QGroupBox("Center's diff.", this);
    diff->setObjectName("GroupBox1");
    auto* dl = new QHBoxLayout(diff);
    const char* names[] = {"Label9", "Label10", "Label11"};
    for (int k = 0; k < 3; ++k) {
      DiffLabels[k] = new QLabel(diff);
      DiffLabels[k]->setObjectName(names[k]);
      dl->addWidget(DiffLabels[k]);
    }
    left->addWidget(diff);
  }

  auto* brg = new QGroupBox("Bearings:", this);
  brg->setObjectName("Bevel2");
  auto* bl = new QGridLayout(brg);
  bl->addWidget(new QLabel("Horizontal:", brg), 0, 1);
  bl->addWidget(new QLabel("Vertical:", brg), 0, 2);
  bl->addWidget(new QLabel("Calculated Brg:", brg), 1, 0);
  bl->addWidget(new QLabel("Designed Brg:", brg), 2, 0);
  Label21 = new QLabel(brg), Label22 = new QLabel(brg);
  Label21->setObjectName("Label21"), Label22->setObjectName("Label22");
  Edit1 = new QLineEdit(brg), Edit2 = new QLineEdit(brg);
  Edit1->setObjectName("Edit1"), Edit2->setObjectName("Edit2");
  bl->addWidget(Label21, 1, 1), bl->addWidget(Label22, 1, 2);
  bl->addWidget(Edit1, 2, 1), bl->addWidget(Edit2, 2, 2);
  left->addWidget(brg);

  left->addWidget(new QLabel("List of bolts:", this));
  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName("Memo2");
  Memo2->setReadOnly(true);
  Memo2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo2->setMaximumHeight(80);
  left->addWidget(Memo2);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  left->addWidget(Memo1, 1);
  BitBtn1 = new QPushButton("Hub Fit", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  left->addWidget(BitBtn1);

  // The circle grids, one above the other.
  auto* split = new QSplitter(Qt::Vertical, this);
  root->addWidget(split, 1);
  const char* grids[] = {"StringGrid1", "StringGrid2"};
  const char* toggles[] = {"BitBtn3", "BitBtn2"};
  const char* counts[] = {"Label25", "Label2"};
  const char* stats[2][4] = {{"Label27", "Label28", "Label29", "Label30"}, {"Label3", "Label5", "Label6", "Label7"}};
  for (int k = 0; k < circles_; ++k) {
    auto* panel = new QWidget(split);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    CountLabels[k] = new QLabel(k == 0 ? (single_ ? "Points on circle:" : "Points on circle 1:") : "Points on circle2:",
                                panel);
    CountLabels[k]->setObjectName(counts[k]);
    head->addWidget(CountLabels[k]);
    Toggles[k] = new QPushButton("ON/OFF", panel);
    Toggles[k]->setObjectName(toggles[k]);
    Toggles[k]->setAutoDefault(false);
    head->addWidget(Toggles[k]);
    head->addStretch();
    pl->addLayout(head);
    auto* sl = new QHBoxLayout;
    for (int s = 0; s < 4; ++s) {
      StatLabels[k][s] = new QLabel(panel);
      StatLabels[k][s]->setObjectName(stats[k][s]);
      sl->addWidget(StatLabels[k][s]);
    }
    sl->addStretch();
    pl->addLayout(sl);
    Grids[k] = new QTableView(panel);
    Grids[k]->setObjectName(grids[k]);
    // Columns 0 to 4 show the point itself, and columns 5 to 7 index the fit's deviation triple,
    // so column 6 reads Dev[e][1]. A switched-off point shows "---", and a row without a deviation
    // yet shows nothing. Only column 5 is converted from radians to degrees.
    auto cell = [this, k](int e, int c) -> std::string {
      const TLstPkt& pts = Circle(k);
      if (e >= static_cast<int>(pts.size())) return {};
      const TPktXYZ& p = pts[static_cast<size_t>(e)];
      switch (c) {
        case 0: return p.No;
        case 1: return p.Code;
        case 2: return FloatToStrPrec(p.X);
        case 3: return FloatToStrPrec(p.Y);
        case 4: return FloatToStrPrec(p.Z);
        default: break;
      }
      const std::vector<THubDev>& dev = CircleFit(k).Dev;
      if (!p.Selected) return "---";
      if (static_cast<size_t>(e) >= dev.size()) return {};
      const double v = dev[static_cast<size_t>(e)][static_cast<size_t>(c - 5)];
      return FloatToStrPrecDefl(c == 5 ? v * 180 / kPi : v);
    };
    models_[k] = new TFitGridModel({"No", "Code", "X", "Y", "Z", "bearing", "radial", "plane"}, cell, Grids[k]);
    Grids[k]->setModel(models_[k]);
    Grids[k]->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grids[k]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grids[k]->verticalHeader()->hide();
    Grids[k]->verticalHeader()->setDefaultSectionSize(14);
    pl->addWidget(Grids[k], 1);
    connect(Toggles[k], &QPushButton::clicked, this, [this, k] { ToggleCircle(k); });
  }

  // Leaving an edit or Enter in it (Enter never presses "Hub Fit").
  auto onExit = [this](QLineEdit* e, std::function<void()> handler) {
    OnEnter(e, false, handler);
    connect(e, &QLineEdit::editingFinished, this, handler);
  };
  for (int k = 0; k < circles_; ++k)
    onExit(CodeEdits[k], [this, k] {
      if (!TrimLow(Text(CodeEdits[k])).empty()) LoadCirclePoints(k);
      Calculate();
    });
  onExit(LabeledEdit4, [this] {
    if (!TrimLow(Text(LabeledEdit4)).empty()) LoadBoltPoints();
    Calculate();
  });
  onExit(LabeledEdit1, [this] { GapExit(); });
  if (single_) {
    onExit(LabeledEdit8, [this] { ThicknessExit(); });
  } else {
    // Only the set fit validates the design edits when they are left. In single mode, a design
    // text that is not a number is reported by Calculate instead.
    onExit(Edit1, [this] { DesignExit(Edit1); });
    onExit(Edit2, [this] { DesignExit(Edit2); });
  }
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { LoadHubDimensions(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { SetFlangeNumbers(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  resize(single_ ? 930 : 921, single_ ? 424 : 526);
  setMinimumSize(750, single_ ? 424 : 487);
}

// ---- Showing and resetting ---------------------------------------------------------

void THubDialogBase::showEvent(QShowEvent* e) {
  TFitDialogBase::showEvent(e);
  // Spontaneous show events come from the window system, such as restoring a minimised window.
  // Only a show requested by the program resets the dialog.
  if (!e->spontaneous()) FormShow();
}

void THubDialogBase::resizeEvent(QResizeEvent* e) {
  TFitDialogBase::resizeEvent(e);
  SetHubColumnWidths();
}

void THubDialogBase::FormShow() {
  try {
    db_.Open(CatalogueFile(), false);
  } catch (const ECatalogueError&) {
    // Told once, by the size list that cannot be read below.
  }
  ResetDialog();
  CodeEdits[0]->setFocus();
  // QuestionsOn lets CheckHubFitInput put questions to the user, and only on interactive calls. It
  // stays false until the first show.
  QuestionsOn = true;
}

void THubDialogBase::ClearResults() {
  THubFitResult cleared;
  // The cleared deviations are zeros sized to the point lists, so each switched-on point shows 0
  // in columns 5 to 7 instead of an empty cell.
  cleared.C1.Dev.assign(In.Circle1.size(), THubDev{0, 0, 0});
  cleared.C2.Dev.assign(In.Circle2.size(), THubDev{0, 0, 0});
  Fit = cleared;
  Label21->clear(), Label22->clear();
  Memo1->clear();
}

void THubDialogBase::ClearLists() {
  In.Circle1.clear(), In.Circle2.clear(), In.Bolts.clear();
  // This includes the gap edit. In ResetDialog this runs after ClearDimensions has written 0 into
  // it, so a reset leaves the gap edit empty.
  for (QLineEdit* e : {Edit1, Edit2, LabeledEdit6, LabeledEdit7, LabeledEdit1, LabeledEdit4}) e->clear();
  for (int k = 0; k < circles_; ++k) CodeEdits[k]->clear();
  if (LabeledEdit8) LabeledEdit8->clear();
  ClearResults();
  FillCircleGrids();
}

void THubDialogBase::ClearDimensions() {
  In.Dims = THubDimensions{};
  In.Gap = 0;
  Sizes.Clear();
  // The emptied choice list is pushed to the combo box, so no earlier size stays shown.
  ShowChoiceList(ComboBox3, Sizes);
  LabeledEdit1->setText("0");
  for (int k = 0; k < circles_; ++k) CodeEdits[k]->clear();
  if (LabeledEdit8) LabeledEdit8->clear();
  CheckBox1->setChecked(false);
  CheckBox2->setChecked(false);
  CheckBox2->hide();
}

void THubDialogBase::ResetDialog() {
  ClearDimensions();
  ClearLists();
  ClearResults();
  // The sizes are refilled from the catalogue after the clears, because ClearDimensions emptied
  // them.
  LoadHubPipeSizes();
  FillCircleGrids();
}

void THubDialogBase::LoadHubPipeSizes() {
  RefillList(Sizes, [this] { return db_.ListHubSizes(); });
  ShowChoiceList(ComboBox3, Sizes);
}

// ---- Loading ------------------------------------------------------------------

bool THubDialogBase::CollectByCode(QLineEdit* edit, TLstPkt& found) {
  // The edit is upper-cased in place before the code is read back through TrimLow.
  SetText(edit, UpperEdit(Text(edit)));
  TPointsF* w = CurrentWindow();
  // Without an active points window, nothing is reported and the caller keeps its list.
  if (!w) return false;
  const std::string code = TrimLow(Text(edit));
  CopyPointsWithCode(w->PlikPTS().Points, found, code);
  // Callers replace their list only on success, so a code with no match leaves the old points in
  // use. Focus returns to the edit for a new code.
  if (found.empty()) {
    MessageDlg("No points with code: " + code, TMsgDlgType::mtInformation, mbOK);
    edit->setFocus();
    return false;
  }
  // Loaded points all start switched on; ToggleCircle switches single points off.
  for (TPktXYZ& p : found) p.Selected = true;
  SortPoints(found, w->SortMode);
  return true;
}

bool THubDialogBase::LoadCirclePoints(int k) {
  TLstPkt found;
  if (!CollectByCode(CodeEdits[k], found)) return false;
  Circle(k) = std::move(found);
  // The design edits are emptied so that the next Calculate starts without bearings typed or
  // chosen for the old points.
  EmptyDesignEdits();
  Calculate();
  return true;
}

bool THubDialogBase::LoadBoltPoints() {
  TLstPkt found;
  if (!CollectByCode(LabeledEdit4, found)) return false;
  // Only two or four bolts are taken. For example, three bolts give the message and leave the
  // former bolt list in place.
  if (found.size() != 2 && found.size() != 4) {
    MessageDlg("It should be 2 or 4 bolts.", TMsgDlgType::mtInformation, mbOK);
    LabeledEdit4->setFocus();
    return false;
  }
  EmptyDesignEdits();
  In.Bolts = std::move(found);
  Calculate();
  // The TP and OE proposals are derived from the bolt code, so they follow each bolt reload.
  SetFlangeNumbers();
  return true;
}

void THubDialogBase::SetFlangeNumbers() {
  // A mirrored hub is numbered with "M": the single fit always proposes it
  // so, the set fit once "Fit both flanges" asks for the partner, whose
  // plain numbers are then the mirrored hub's without the "M".
  const bool m = CheckBox1->isChecked() && (single_ || CheckBox2->isChecked());
  const THubNumbers n = ProposeHubNumbers(Text(LabeledEdit4), m);
  SetText(LabeledEdit6, n.TP);
  SetText(LabeledEdit7, n.OE);
}

void THubDialogBase::EmptyDesignEdits() {
  Edit1->clear();
  Edit2->clear();
}

// ---- Edits and buttons -------------------------------------------------------------

THubDialogBase::TEditNumber THubDialogBase::ReadEdit(QLineEdit* edit, const char* message, long double& value) {
  const std::string t = TrimLow(Text(edit));
  // Empty and Bad both leave value untouched, so callers see whatever they initialised it with.
  if (t.empty()) return TEditNumber::Empty;
  if (ParseFloat(t, value)) return TEditNumber::Number;
  MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
  edit->setText("0");
  return TEditNumber::Bad;
}

void THubDialogBase::GapExit() {
  long double gap = 0;
  const TEditNumber n = ReadEdit(LabeledEdit1, "Gap is not a number", gap);
  // A bad gap returns before In.Gap changes. An empty edit sets In.Gap to the initial 0 without
  // recalculating; only a number triggers Calculate.
  if (n == TEditNumber::Bad) return;
  In.Gap = gap;
  if (n == TEditNumber::Number) Calculate();
}

void THubDialogBase::ThicknessExit() {
  long double thc = 0;
  const TEditNumber n = ReadEdit(LabeledEdit8, "Thickness is not a number", thc);
  if (n == TEditNumber::Bad) return;
  // Same rule as GapExit, applied to In.Dims.Thc.
  In.Dims.Thc = thc;
  if (n == TEditNumber::Number) Calculate();
}

void THubDialogBase::DesignExit(QLineEdit* edit) {
  const std::string t = TrimLow(Text(edit));
  // An empty design edit is accepted without recomputing, and a bad one is cleared without
  // recomputing. Calculate reads the edit text itself, so the parsed value here is not kept.
  if (t.empty()) return;
  long double v;
  if (!ParseFloat(t, v)) {
    MessageDlg("Not a number", TMsgDlgType::mtWarning, mbOK);
    edit->clear();
    return;
  }
  Calculate();
}

void THubDialogBase::LoadHubDimensions() {
  TakeChoice(ComboBox3, Sizes);
  const TChoice size = Sizes.Selected();
  const THubRow h = ReadHub(db_, size);
  THubDimensions& d = In.Dims;
  // Both a catalogue row and a chosen size are needed. Otherwise the dimensions are zeroed and
  // marked invalid, while PipeDia, DesignThc and Special keep their values.
  if (h.Found && size) {
    d.Dia = d.DiaRF = h.Dia;
    d.HubLength = h.ThicknessWN;
    // Only the single fit also takes the catalogue thickness as its design thickness.
    if (single_)
      d.Thc = d.DesignThc = h.Thickness;
    else
      d.Thc = h.Thickness;
    d.PipeDia = h.PipeDia;
    d.ScriptAs = h.ScriptWNAs;
    d.Valid = true;
  } else {
    d.Dia = d.DiaRF = d.Thc = d.HubLength = 0;
    d.NoBolt = 0;
    d.ScriptAs.clear();
    d.Valid = false;
  }
  Calculate();
}

void THubDialogBase::Button1Click() {
  TInputSpecialHubF* dlg = InputSpecialHubF;
  if (!dlg) return;
  // Window-modal; the answer comes when the special input closes.
  connect(dlg, &QDialog::finished, this, [this](int result) { TakeSpecial(result == QDialog::Accepted); },
          Qt::SingleShotConnection);
  dlg->open();
}

void THubDialogBase::TakeSpecial(bool accepted) {
  // On rejection, the catalogue size list is enabled again and its current choice is reloaded.
  if (!accepted) {
    ComboBox3->setEnabled(true);
    LoadHubDimensions();
    In.Dims.Special = false;
    return;
  }
  const TInputSpecialHubF* s = InputSpecialHubF;
  // On acceptance, the size list is disabled so that a change of its index cannot overwrite the
  // special dimensions through LoadHubDimensions.
  ComboBox3->setEnabled(false);
  THubDimensions& d = In.Dims;
  d.Dia = d.DiaRF = s->OverallDia;
  d.Thc = s->DesignThc;
  if (single_) d.DesignThc = s->DesignThc;
  d.HubLength = s->HubLength;
  d.PipeDia = s->DesignPipeDia;
  d.ScriptAs.clear();
  d.Valid = d.Special = true;
  // Circles and bolts are reloaded from their code edits, each reporting its own failures, and
  // then calculated once more.
  for (int k = 0; k < circles_; ++k) LoadCirclePoints(k);
  LoadBoltPoints();
  Calculate();
}

void THubDialogBase::CheckBox1Click() {
  // The partner box shows only with the mirror. A hidden box keeps its tick, but SetFlangeNumbers
  // ignores it while the mirror is off.
  CheckBox2->setVisible(CheckBox1->isChecked());
  SetFlangeNumbers();
  EmptyDesignEdits();
  Calculate();
}

void THubDialogBase::ToggleCircle(int k) {
  TLstPkt& pts = Circle(k);
  if (pts.empty()) return;
  const QModelIndex i = Grids[k]->currentIndex();
  // A current row inside the list is needed. That row's point is switched on or off and the fit is
  // recomputed, so a switched-off point then shows "---".
  if (!i.isValid() || i.row() >= static_cast<int>(pts.size())) return;
  pts[static_cast<size_t>(i.row())].Selected = !pts[static_cast<size_t>(i.row())].Selected;
  Calculate();
}

// ---- The computation and its display -------------------------------------------------

void THubDialogBase::Calculate() {
  // The fit is given In, so the mirror box and the design texts are copied into it first.
  In.Mirror = CheckBox1->isChecked();
  In.DesignHzText = Text(Edit1);
  In.DesignVText = Text(Edit2);
  Label21->clear(), Label22->clear();
  Memo1->clear();
  Fit = single_ ? FitSingleHub(In) : CalculateHubFit(In);
  if (Fit.ResultValid) {
    // Bearings chosen by the fit are written back into the design edits, so the next Calculate
    // passes them in as the design.
    if (Fit.ChosenVText) SetText(Edit2, *Fit.ChosenVText);
    if (Fit.ChosenHzText) SetText(Edit1, *Fit.ChosenHzText);
    Label21->setText(Q(Deg4(Fit.HzAngle)));
    Label22->setText(Q(Deg4(Fit.VAngle)));
  }
  FillCircleGrids();
  if (Fit.ResultValid) {
    // With a result, the findings are listed in Memo1 without asking questions.
    CheckHubFitInput(false);
    return;
  }
  // The single fit's design edits are read only here: say why there is no result.
  long double v;
  for (QLineEdit* e : {Edit1, Edit2}) {
    const std::string t = TrimLow(Text(e));
    if (!t.empty() && !ParseFloat(t, v)) {
      Memo1->setPlainText("Designed Brg is not a number.\n");
      break;
    }
  }
}

void THubDialogBase::FillCircleGrids() {
  for (int k = 0; k < circles_; ++k) {
    const THubCircle& c = CircleFit(k);
    // This text replaces the one set in BuildForm, in single mode too; for example, "Points on
    // circle 1: 12".
    CountLabels[k]->setText(Q("Points on circle " + std::to_string(k + 1) + ": " + std::to_string(c.OnCount)));
    const std::pair<const char*, double> stats[] = {
        {"max Plane: ", c.MaxPlane}, {"m Plane: ", c.MPlane}, {"max Rad: ", c.MaxRad}, {"m Rad: ", c.MRad}};
    for (int s = 0; s < 4; ++s) StatLabels[k][s]->setText(Q(stats[s].first + FloatToStrPrecDefl(stats[s].second)));
    const QModelIndex cur = Grids[k]->currentIndex();
    // Resetting the model loses the current row. It is restored only when that row still exists;
    // for example, row 7 is dropped once the list is 5 long.
    models_[k]->Reset(static_cast<int>(Circle(k).size()));
    if (cur.isValid() && cur.row() < static_cast<int>(Circle(k).size()))
      Grids[k]->setCurrentIndex(models_[k]->index(cur.row(), 0));
  }
  SetHubColumnWidths();
  QString bolts;
  for (const TPktXYZ& p : In.Bolts) {
    std::string line;
    PointToText(p, line);
    bolts += Q(line) + "\n";
  }
  Memo2->setPlainText(bolts);
  if (!single_) {
    const char* names[] = {"dx = ", "dy = ", "dz = "};
    for (int i = 0; i < 3; ++i) DiffLabels[i]->setText(Q(names[i] + FloatToStrPrecDefl(Fit.CentreDiff[i])));
  }
}

void THubDialogBase::SetHubColumnWidths() {
  for (int k = 0; k < circles_; ++k) {
    // Skips a grid that is not created yet.
    if (!Grids[k]) continue;
    // Eight equal columns share the grid width less 30, rounded. For example, a 430-wide grid
    // gives 50 each, and a grid narrower than 30 gives 0.
    const int w = std::max(0, static_cast<int>(std::nearbyint((Grids[k]->width() - 30) / 8.0)));
    for (int c = 0; c < 8; ++c) Grids[k]->setColumnWidth(c, w);
  }
}

bool THubDialogBase::CheckHubFitInput(bool interactive) {
  std::string tp = Text(LabeledEdit6), oe = Text(LabeledEdit7);
  SetText(LabeledEdit6, UpperEdit(tp));
  SetText(LabeledEdit7, UpperEdit(oe));
  TPointsF* w = CurrentWindow();
  THubCheckInput c;
  c.Fit = &Fit;
  c.Single = single_;
  c.Code1 = Text(CodeEdits[0]);
  if (!single_) c.Code2 = Text(CodeEdits[1]);
  // Without a points window, the document's points and flanges are not handed to the check.
  if (w) c.DocPoints = &w->PlikPTS().Points, c.DocFlanges = &w->PlikPTS().Flanges;
  std::vector<std::string> memo;
  // Questions are asked only on interactive calls after the first show, and Memo1 shows the
  // findings either way.
  const bool ok = ::CheckHubFitInput(c, tp, oe, interactive && QuestionsOn, memo);
  QString text;
  for (const std::string& l : memo) text += Q(l) + "\n";
  Memo1->setPlainText(text);
  return ok;
}

void THubDialogBase::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  // The gap, and the single fit's thickness, must be given as numbers.
  long double gap = 0, thc = 0;
  // Unlike GapExit, an empty gap is refused here with its own message, and a bad one with
  // ReadEdit's message.
  TEditNumber n = ReadEdit(LabeledEdit1, "Gap is not a number", gap);
  if (n == TEditNumber::Empty) MessageDlg("Gap is empty.", TMsgDlgType::mtWarning, mbOK);
  if (n != TEditNumber::Number) return;
  In.Gap = gap;
  if (single_) {
    n = ReadEdit(LabeledEdit8, "Thickness is not a number", thc);
    if (n == TEditNumber::Empty) MessageDlg("Thickness is empty.", TMsgDlgType::mtWarning, mbOK);
    if (n != TEditNumber::Number) return;
    In.Dims.Thc = thc;
  }
  // The fit is recomputed from the numbers just read before the interactive check, so the stored
  // session matches the edits.
  Calculate();
  if (!CheckHubFitInput(true)) return;
  THubStoreSession s;
  s.Single = single_;
  s.In = In;
  s.Fit = Fit;
  s.TPNumber = TrimLow(Text(LabeledEdit6));
  s.OENumber = TrimLow(Text(LabeledEdit7));
  // The combo's text is stored even in special mode, while the list is disabled.
  s.Size = ComboBox3->currentText().toStdString();
  s.FitBoth = CheckBox2->isChecked();
  StoreHubFit(w->PlikPTS(), s);
  // After storing, the dialog is reset for the next hub and the document's grid is redrawn.
  ResetDialog();
  w->RefreshGrid();
  CodeEdits[0]->setFocus();
}
