/*
 * Drives the hub fit window in its set form (two circles) or its single form (one circle plus a
 * typed thickness). The code, gap, thickness and design-bearing edits, the size list and the
 * special-hub dialog each feed in_. Each of these changes ends in CalculateHubFit, which refits
 * r_, refreshes the grids, labels and bolt list, and then runs the input check quietly into Memo1.
 * "Hub Fit" rechecks with questions allowed, stores the result in the active point window's
 * document, and then ResetDialog clears the form. The catalogue db_ is opened on each show the
 * program asks for, and it fills sizes_.
 */
#include "UHubFitF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "Dialogs.h"
#include "FitDialogBase.h"
#include "FlangeDialogUtil.h"
#include "WorkArea.h"
#include "MAIN.h"
#include "NumText.h"
#include "QtText.h"
#include "SurveyMath.h"
#include "UInputSpecialHubF.h"
#include "UOgolne.h"
#include "UPointsF.h"

// Global form pointers; the destructor sets back to null whichever one points at the window being
// destroyed.
THubFitF* HubFitF = nullptr;
THubSingleFitF* HubSingleFitF = nullptr;


THubFitF::THubFitF(QWidget* parent, bool single) : QDialog(parent), single_(single) {
  setObjectName(single ? "HubSingleFitF" : "HubFitF");
  setWindowTitle(single ? "Single Hub Fit" : "Hub Set Fit");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  resize(921, 526);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  outer->addLayout(left);
  LabeledEdit2 = AddGridEdit(left, 0, 0, "LabeledEdit2", single ? "Circle code:" : "Circle 1 code:");
  if (!single) left->addWidget(new QLabel("(with calculated TP)"), 0, 2);
  LabeledEdit3 = AddGridEdit(left, 1, 0, "LabeledEdit3", single ? "Thickness:" : "Circle 2 code:");
  // In the single form the row-1 edit becomes LabeledEdit8, which is still null before the swap.
  // LabeledEdit3 is replaced by a hidden edit, so code that clears or reads LabeledEdit3 needs no
  // test for the single form.
  if (single) std::swap(LabeledEdit3, LabeledEdit8), LabeledEdit8->setObjectName("LabeledEdit8"),
      LabeledEdit3 = new QLineEdit(this), LabeledEdit3->hide();
  LabeledEdit4 = AddGridEdit(left, 2, 0, "LabeledEdit4", "Bolt code:");
  LabeledEdit1 = AddGridEdit(left, 3, 0, "LabeledEdit1", "Gap between faces:", "0");
  left->addWidget(new QLabel("Size:"), 4, 0);
  ComboBox3 = Named(new QComboBox, "ComboBox3");
  ComboBox3->setPlaceholderText("Select...");
  left->addWidget(ComboBox3, 4, 1);
  Button1 = Named(new QPushButton("Input special"), "Button1");
  left->addWidget(Button1, 4, 2);
  LabeledEdit6 = AddGridEdit(left, 5, 0, "LabeledEdit6", "TP number:");
  LabeledEdit7 = AddGridEdit(left, 6, 0, "LabeledEdit7", "OE number:");
  CheckBox1 = Named(new QCheckBox("Mirror flange"), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Fit both flanges"), "CheckBox2");
  CheckBox2->setVisible(false);
  left->addWidget(CheckBox1, 7, 0);
  left->addWidget(CheckBox2, 7, 1);
  Label9 = Named(new QLabel, "Label9"), Label10 = Named(new QLabel, "Label10"), Label11 = Named(new QLabel, "Label11");
  if (single) {  // the single fit reports its centre difference only
    // These labels are parented and hidden rather than left out, so FillCircleGrids can set their
    // text without null checks.
    for (QLabel* l : {Label9, Label10, Label11}) l->setParent(this), l->hide();
  } else {
    left->addWidget(new QLabel("Center's diff."), 8, 0);
    left->addWidget(Label9, 9, 0), left->addWidget(Label10, 9, 1), left->addWidget(Label11, 9, 2);
  }
  left->addWidget(new QLabel("Bearings:"), 10, 0);
  left->addWidget(new QLabel("Horizontal:"), 10, 1), left->addWidget(new QLabel("Vertical:"), 10, 2);
  left->addWidget(new QLabel("Calculated Brg:"), 11, 0);
  Label21 = Named(new QLabel, "Label21"), Label22 = Named(new QLabel, "Label22");
  left->addWidget(Label21, 11, 1), left->addWidget(Label22, 11, 2);
  left->addWidget(new QLabel("Designed Brg:"), 12, 0);
  Edit1 = Named(new QLineEdit, "Edit1"), Edit2 = Named(new QLineEdit, "Edit2");
  left->addWidget(Edit1, 12, 1), left->addWidget(Edit2, 12, 2);
  left->addWidget(new QLabel("List of bolts:"), 13, 0);
  Memo2 = Named(new QPlainTextEdit, "Memo2");
  Memo2->setReadOnly(true);
  // One bolt a line, in columns: never wrapped.
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  Memo2->setFont(fixed);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  left->addWidget(Memo2, 14, 0, 1, 3);
  Memo1 = Named(new QPlainTextEdit, "Memo1");
  Memo1->setReadOnly(true);
  left->addWidget(Memo1, 15, 0, 1, 3);
  BitBtn1 = Named(new QPushButton("Hub Fit"), "BitBtn1");
  BitBtn1->setDefault(true);
  left->addWidget(BitBtn1, 16, 0, 1, 3);

  auto* right = new QVBoxLayout;
  outer->addLayout(right, 1);
  const char* gridNames[] = {"StringGrid1", "StringGrid2"};
  const char* statNames[2][5] = {{"Label25", "Label27", "Label28", "Label29", "Label30"},
                                 {"Label2", "Label3", "Label5", "Label6", "Label7"}};
  for (int c = 0; c < 2; ++c) {
    // The single form gives the second circle hidden stub labels and a null grid, button and
    // model. SetColumnWidths and Toggle test the grid for null, and FillCircleGrids stops before
    // circle 2.
    if (single && c == 1) {
      Grids[1] = nullptr, BitBtn2 = nullptr;
      for (QLabel*& l : CircleLabels[1]) l = new QLabel(this), l->hide();
      models_[1] = nullptr;
      break;
    }
    auto* stats = new QHBoxLayout;
    for (int k = 0; k < 5; ++k) stats->addWidget(CircleLabels[c][k] = Named(new QLabel, statNames[c][k]));
    QPushButton* toggle = Named(new QPushButton("ON/OFF"), c == 0 ? "BitBtn3" : "BitBtn2");
    (c == 0 ? BitBtn3 : BitBtn2) = toggle;
    stats->addWidget(toggle);
    right->addLayout(stats);
    // Each row is a point of List(c). The inner callback supplies the fit columns: k 0 is the
    // bearing in degrees, 1 the radial and 2 the plane value, and rows beyond the stored residuals
    // show "---".
    models_[c] = new TFitGridModel({"No", "Code", "X", "Y", "Z", "bearing", "radial", "plane"},
                                   [this, c](int i, int col) {
                                     return GridCell(List(c)[i], col, [&](int k) -> std::string {
                                       if (i >= static_cast<int>(r_.Circle[c].Residuals.size())) return "---";
                                       const TFaceResidual& f = r_.Circle[c].Residuals[i];
                                       return k == 0 ? FloatToStrPrecDefl(f.Azimuth * 180 / kPi)
                                                     : FloatToStrPrecDefl(k == 1 ? f.Radial : f.Plane);
                                     });
                                   },
                                   this);
    Grids[c] = Named(new QTableView, gridNames[c]);
    Grids[c]->setModel(models_[c]);
    Grids[c]->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grids[c]->setSelectionMode(QAbstractItemView::SingleSelection);
    Grids[c]->verticalHeader()->hide();
    Grids[c]->verticalHeader()->setDefaultSectionSize(14);
    right->addWidget(Grids[c], 1);
    connect(toggle, &QPushButton::clicked, this, [this, c] { Toggle(c); });
  }

  QLineEdit* codes[] = {LabeledEdit2, LabeledEdit3, LabeledEdit4};
  // The hidden second code edit of the single form gets no handler.
  for (int w = 0; w < 3; ++w)
    if (!single || w != 1) connect(codes[w], &QLineEdit::editingFinished, this, [this, w] { CodeExit(w); });
  connect(LabeledEdit1, &QLineEdit::editingFinished, this, [this] { GapExit(); });
  if (LabeledEdit8) connect(LabeledEdit8, &QLineEdit::editingFinished, this, [this] { ThicknessExit(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { DesignExit(Edit1); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { DesignExit(Edit2); });
  // Picking a size selects it in sizes_ and reloads the catalogue dimensions, which recalculates.
  connect(ComboBox3, &QComboBox::activated, this, [this] {
    sizes_.Select(S(ComboBox3->currentText()));
    LoadHubDimensions();
  });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] {
    // "Fit both flanges" is offered only for a mirrored hub. The design bearings are cleared so
    // that the recalculation can propose new ones.
    CheckBox2->setVisible(CheckBox1->isChecked());
    SetFlangeNumbers();
    Edit1->clear(), Edit2->clear();
    CalculateHubFit();
  });
  // Both hubs stored: the mirrored one takes the M-numbers, the partner the plain ones.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    // Only the TP/OE numbers changed, so the existing result is rechecked rather than refitted.
    SetFlangeNumbers();
    if (r_.ResultValid) CheckQuietly();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

THubFitF::~THubFitF() {
  // The edits and grids outlive this window's lists: an edit that loses the
  // focus while the window goes must not recalculate, a grid must not read.
  for (QWidget* child : findChildren<QWidget*>()) child->disconnect(this);
  for (QTableView* grid : Grids)
    if (grid) grid->setModel(nullptr);
  if (HubFitF == this) HubFitF = nullptr;
  if (HubSingleFitF == this) HubSingleFitF = nullptr;
}

void THubFitF::keyPressEvent(QKeyEvent* e) {
  // Enter in an edit takes that edit's value (it has finished editing); it
  // never presses "Hub Fit", which would store the hub unasked.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(focusWidget())) {
    e->accept();
    return;
  }
  // Other keys, and Enter outside an edit, go to QDialog, which presses the default "Hub Fit"
  // button.
  QDialog::keyPressEvent(e);
}

void THubFitF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only a show the program requests resets the form; a spontaneous show sent by the window system
  // keeps the entered data.
  if (e->spontaneous()) return;
  FormShow();
  FitToWorkArea(*this);  // after FormShow, which shows or hides rows
}

// Index 0 and 1 are the circles; any other index gives the bolts.
TLstPkt& THubFitF::List(int which) { return which == 0 ? in_.Circle1 : which == 1 ? in_.Circle2 : in_.Bolts; }

void THubFitF::FormShow() {
  try {
    // A catalogue that fails to open is reported and the window still opens; the size list then
    // stays empty.
    db_.Open(CatalogueFile(), false);
  } catch (const ECatalogueError& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ResetDialog();
  LabeledEdit2->setFocus();
  // From here on, the check run by "Hub Fit" may ask questions; CheckQuietly never does.
  questionsOn_ = true;
}

void THubFitF::ClearDimensions() {
  in_.Dims = {};
  in_.Gap = 0;
  sizes_.Clear();
  ShowChoiceList(ComboBox3, sizes_);
  LabeledEdit1->setText("0");
  LabeledEdit2->clear(), LabeledEdit3->clear();
  if (LabeledEdit8) LabeledEdit8->clear();
  // setChecked emits no clicked signal, so unchecking here triggers no recalculation.
  CheckBox1->setChecked(false);
  CheckBox2->setVisible(false);
  // The size list stays disabled after "Input special" until it is cancelled once.
}

void THubFitF::ResetDialog() {
  ClearDimensions();
  in_.Circle1.clear(), in_.Circle2.clear(), in_.Bolts.clear();
  // This also clears the gap edit that ClearDimensions set to "0", so "Hub Fit" refuses to store
  // until a gap is typed again.
  for (QLineEdit* e : {Edit1, Edit2, LabeledEdit6, LabeledEdit7, LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4})
    e->clear();
  // r_ is cleared before FillCircleGrids, so the grids get empty statistics and residuals sized to
  // the emptied lists.
  r_ = {};
  memo_.clear();
  Memo1->clear();
  Label21->clear(), Label22->clear();
  LoadHubPipeSizes();
  FillCircleGrids();
}

void THubFitF::LoadHubPipeSizes() {
  // A catalogue that did not open was reported when the window opened.
  if (!db_.IsOpen()) return;
  RefillList(sizes_, [this] { return db_.ListHubSizes(); });
  ShowChoiceList(ComboBox3, sizes_);
}

void THubFitF::LoadHubDimensions() {
  // Without an open catalogue an empty row is used, which takes the else branch.
  const THubRow h = db_.IsOpen() ? ReadHub(db_, sizes_.Selected()) : THubRow{};
  HubDimensions& d = in_.Dims;
  if (h.Found && sizes_.Selected()) {
    d.Dia = d.DiaRF = h.Dia, d.HubLength = h.ThicknessWN, d.Thc = d.DesignThc = h.Thickness, d.PipeDia = h.PipeDia;
    d.ScriptAs = h.ScriptWNAs, d.Valid = true;
  } else {
    // Invalid dimensions still go through CalculateHubFit, which reports through r_.
    d.Dia = d.DiaRF = d.Thc = d.HubLength = 0, d.NoBolt = 0, d.ScriptAs.clear(), d.Valid = false;
  }
  CalculateHubFit();
}

bool THubFitF::LoadPoints(int which) {
  QLineEdit* edits[] = {LabeledEdit2, LabeledEdit3, LabeledEdit4};
  QLineEdit* e = edits[which];
  // Codes are matched upper-cased, trimmed and exactly: a typed " c1 " finds points whose code is
  // "C1".
  e->setText(e->text().toUpper());
  const std::string code = Trimmed(e->text());
  TPointsF* w = ActivePointWindow();
  // With no active point window, nothing is loaded and no message is shown.
  if (!w) return false;
  TLstPkt found;
  for (const TPktXYZ& p : w->PlikPTS().Points)
    if (p.Code == code) found.push_back(p), found.back().Selected = true;
  if (found.empty()) {
    MessageDlg("No points with code: " + code, TMsgDlgType::mtInformation, mbOK);
    e->setFocus();
    return false;
  }
  // Example: three points with the bolt code are refused and the old bolt list is kept.
  if (which == 2 && found.size() != 2 && found.size() != 4) {
    MessageDlg("It should be 2 or 4 bolts.", TMsgDlgType::mtInformation, mbOK);
    e->setFocus();
    return false;
  }
  SortPoints(found, w->SortMode);
  List(which) = std::move(found);
  // New points make earlier design bearings stale; clearing them lets the fit propose new ones.
  Edit1->clear(), Edit2->clear();
  CalculateHubFit();
  if (which == 2) SetFlangeNumbers();
  return true;
}

void THubFitF::CodeExit(int which) {
  QLineEdit* edits[] = {LabeledEdit2, LabeledEdit3, LabeledEdit4};
  if (!Trimmed(edits[which]->text()).empty()) LoadPoints(which);
  // This also runs when the edit is empty or the load failed, so the result follows the lists that
  // were kept; after a good load it runs a second time.
  CalculateHubFit();
}

void THubFitF::SetFlangeNumbers() {
  // Takes the first two characters of the bolt code. Example: bolt code "ab12" gives "AB", so TP
  // "FAB" and OE "BAB", or "FABM" and "BABM" when the "M" rule below holds.
  std::string n = S(LabeledEdit4->text().trimmed().toUpper().left(2));
  // The mirrored hub's numbers end in "M" whenever its partner's plain ones
  // are derived from them: always in the single fit, with "Fit both flanges"
  // in the set fit.
  if (CheckBox1->isChecked() && (single_ || CheckBox2->isChecked())) n += "M";
  LabeledEdit6->setText(Q("F" + n));
  LabeledEdit7->setText(Q("B" + n));
}

void THubFitF::GapExit() {
  // An emptied gap counts as zero, but nothing is recalculated until the next change.
  if (Trimmed(LabeledEdit1->text()).empty()) {
    in_.Gap = 0;
    return;
  }
  long double v;
  if (ParseFloat(S(LabeledEdit1->text()), v)) {
    in_.Gap = v;
    CalculateHubFit();
  } else {
    // A rejected value resets the edit to "0" while in_.Gap keeps its last good value.
    MessageDlg("Gap is not a number", TMsgDlgType::mtWarning, mbOK);
    LabeledEdit1->setText("0");
  }
}

void THubFitF::ThicknessExit() {
  // Works as the gap does: empty means zero with no recalculation, and a rejected value leaves
  // in_.Dims.Thc unchanged.
  if (Trimmed(LabeledEdit8->text()).empty()) {
    in_.Dims.Thc = 0;
    return;
  }
  long double v;
  if (ParseFloat(S(LabeledEdit8->text()), v)) {
    in_.Dims.Thc = v;
    CalculateHubFit();
  } else {
    MessageDlg("Thickness is not a number", TMsgDlgType::mtWarning, mbOK);
    LabeledEdit8->setText("0");
  }
}

// Only validates the entry; CalculateHubFit reads both design edits itself, so an invalid entry is
// cleared to count as unset.
void THubFitF::DesignExit(QLineEdit* edit) {
  long double v;
  if (Trimmed(edit->text()).empty()) return;
  if (ParseFloat(S(edit->text()), v)) {
    CalculateHubFit();
    return;
  }
  MessageDlg("Not a number", TMsgDlgType::mtWarning, mbOK);
  edit->clear();
}

void THubFitF::CalculateHubFit() {
  in_.Mirror = CheckBox1->isChecked();
  long double v;
  // An empty or non-numeric design edit becomes nullopt, which leaves the fit to propose a
  // bearing.
  in_.DesignHzDeg = ParseFloat(S(Edit1->text()), v) ? std::optional<long double>(v) : std::nullopt;
  in_.DesignVDeg = ParseFloat(S(Edit2->text()), v) ? std::optional<long double>(v) : std::nullopt;
  // The bolt count always comes from the loaded bolt list.
  in_.Dims.NoBolt = static_cast<int>(in_.Bolts.size());
  r_ = single_ ? ::CalculateSingleHubFit(in_) : ::CalculateHubFit(in_);
  // The warning appears on every recalculation that produces one, including those triggered by
  // focus leaving an edit.
  if (!r_.Warning.empty()) MessageDlg(r_.Warning, TMsgDlgType::mtWarning, mbOK);
  Label21->clear(), Label22->clear();
  memo_.clear();
  Memo1->clear();
  if (r_.ResultValid) {
    // A proposed design bearing is written back into its edit, so later recalculations read it as
    // a given value.
    if (r_.DesignHzProposed) Edit1->setText(Q(Degrees4(r_.Bearings.DesignHzBrg)));
    if (r_.DesignVProposed) Edit2->setText(Q(Degrees4(r_.Bearings.DesignVBrg)));
    Label21->setText(Q(Degrees4(r_.Bearings.HzAngle)));
    Label22->setText(Q(Degrees4(r_.Bearings.VAngle)));
  }
  FillCircleGrids();
  // The check runs only for a valid result; otherwise Memo1 stays empty.
  if (r_.ResultValid) CheckQuietly();
}

void THubFitF::CheckQuietly() {
  TPointsF* w = ActivePointWindow();
  // These are copies, so any number the check adjusts is not written back to the edits, unlike in
  // BitBtn1Click. With no active point window the check receives null lists.
  std::string tp = S(LabeledEdit6->text()), oe = S(LabeledEdit7->text());
  CheckHubFitInput(r_, S(LabeledEdit2->text()), S(LabeledEdit3->text()), w ? &w->PlikPTS().Points : nullptr,
                   w ? &w->PlikPTS().Flanges : nullptr, tp, oe, false, memo_, single_);
  QStringList lines;
  for (const std::string& l : memo_) lines << Q(l);
  Memo1->setPlainText(lines.join("\n"));
  Memo1->moveCursor(QTextCursor::Start);
}

void THubFitF::FillCircleGrids() {
  const char* counts[] = {"Points on circle 1: ", "Points on circle 2: "};
  for (int c = 0; c < (single_ ? 1 : 2); ++c) {
    const THubCircle& k = r_.Circle[c];
    // k refers into r_, so after this resize it sees one residual per point; for example, 6 newly
    // loaded points get 6 default entries.
    if (k.Residuals.size() != List(c).size()) r_.Circle[c].Residuals.assign(List(c).size(), {});
    QLabel** l = CircleLabels[c];
    l[0]->setText(Q(counts[c] + std::to_string(k.OnCount)));
    l[1]->setText(Q("max Plane: " + FloatToStrPrecDefl(k.Stats.MaxPlane)));
    l[2]->setText(Q("m Plane: " + FloatToStrPrecDefl(k.Stats.RmsPlane)));
    l[3]->setText(Q("max Rad: " + FloatToStrPrecDefl(k.Stats.MaxRad)));
    l[4]->setText(Q("m Rad: " + FloatToStrPrecDefl(k.Stats.RmsRad)));
    // The model re-reads every row through its callback.
    models_[c]->Reset(static_cast<int>(List(c).size()));
  }
  SetColumnWidths();
  QStringList bolts;
  for (const TPktXYZ& p : in_.Bolts) {
    std::string s;
    PointToText(p, s);
    bolts << Q(s);
  }
  Memo2->setPlainText(bolts.join("\n"));
  Label9->setText(Q("dx = " + FloatToStrPrecDefl(r_.CentreDiff.X)));
  Label10->setText(Q("dy = " + FloatToStrPrecDefl(r_.CentreDiff.Y)));
  Label11->setText(Q("dz = " + FloatToStrPrecDefl(r_.CentreDiff.Z)));
}

void THubFitF::SetColumnWidths() {
  if (!Grids[0]) return;  // not built yet
  // Eight equal columns after a 30-pixel margin: an 830-pixel view gives (830 - 30) / 8 = 100
  // each.
  const int w = static_cast<int>(std::nearbyint((Grids[0]->width() - 30) / 8.0));
  for (QTableView* grid : Grids)
    for (int col = 0; grid && col < 8 && w > 0; ++col) grid->setColumnWidth(col, w);
}

void THubFitF::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  SetColumnWidths();
}

void THubFitF::Toggle(int circle) {
  if (!Grids[circle]) return;
  TLstPkt& list = List(circle);
  const int row = Grids[circle]->currentIndex().row();
  // Nothing changes without a current row, or with a row outside the list.
  if (list.empty() || row < 0 || row >= static_cast<int>(list.size())) return;
  list[row].Selected = !list[row].Selected;
  CalculateHubFit();
  // CalculateHubFit refills the model, so the toggled row is selected again for the next ON/OFF.
  Grids[circle]->selectRow(row);
}

void THubFitF::Button1Click() {
  // One special-hub dialog is shared and kept after it closes.
  if (!InputSpecialHubF) InputSpecialHubF = new TInputSpecialHubF(parentWidget());
  TInputSpecialHubF* d = InputSpecialHubF;
  // While it is open, another click would add a second finished handler, so the click is ignored.
  if (d->isVisible()) return;
  // Modal to the main window and its tool windows; answered in SpecialDone.
  connect(d, &QDialog::finished, this, [this](int result) { SpecialDone(result == QDialog::Accepted); },
          Qt::SingleShotConnection);
  d->open();
}

void THubFitF::SpecialDone(bool accepted) {
  TInputSpecialHubF* d = InputSpecialHubF;
  if (accepted) {
    // The special dimensions replace the catalogue size until the special input is cancelled.
    ComboBox3->setEnabled(false);
    HubDimensions& h = in_.Dims;
    h.Dia = h.DiaRF = d->OverallDia, h.Thc = h.DesignThc = d->DesignThc, h.HubLength = d->HubLength;
    h.PipeDia = d->DesignPipeDia;
    h.ScriptAs.clear(), h.Valid = h.Special = true;
    // The code lists are reloaded against the new dimensions; each failure shows its own message
    // and keeps its list.
    for (int which = 0; which < 3; ++which)
      if (!single_ || which != 1) LoadPoints(which);
    CalculateHubFit();
  } else {
    // Cancelling returns to the catalogue size still selected in sizes_.
    ComboBox3->setEnabled(true);
    LoadHubDimensions();
    in_.Dims.Special = false;
  }
}

void THubFitF::BitBtn1Click() {
  TPointsF* w = ActivePointWindow();
  if (!w) return;
  // Unlike GapExit, this refuses an empty gap, so a stored hub always has a gap that was typed.
  if (Trimmed(LabeledEdit1->text()).empty()) {
    MessageDlg("Gap is empty.", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  long double gap;
  if (!ParseFloat(S(LabeledEdit1->text()), gap)) {
    MessageDlg("Gap is not a number", TMsgDlgType::mtWarning, mbOK);
    LabeledEdit1->setText("0");
    return;
  }
  in_.Gap = gap;
  if (single_) {
    long double thc;
    if (Trimmed(LabeledEdit8->text()).empty()) {
      MessageDlg("Thickness is empty.", TMsgDlgType::mtWarning, mbOK);
      return;
    }
    if (!ParseFloat(S(LabeledEdit8->text()), thc)) {
      MessageDlg("Thickness is not a number", TMsgDlgType::mtWarning, mbOK);
      LabeledEdit8->setText("0");
      return;
    }
    in_.Dims.Thc = thc;
  }
  // Refits with the final gap and thickness so the stored result matches the edits.
  CalculateHubFit();
  std::string tp = S(LabeledEdit6->text()), oe = S(LabeledEdit7->text());
  // With questions allowed, the check may change tp and oe. They are written back before ok is
  // tested, so the edits show them even when storing is refused.
  const bool ok = CheckHubFitInput(r_, S(LabeledEdit2->text()), S(LabeledEdit3->text()), &w->PlikPTS().Points,
                                   &w->PlikPTS().Flanges, tp, oe, questionsOn_, memo_, single_);
  LabeledEdit6->setText(Q(tp)), LabeledEdit7->setText(Q(oe));
  if (!ok) return;
  // The session holds the current input and result, and is completed with the numbers, the size
  // text and the both-flanges choice.
  THubStoreSession s = HubSetSession(in_, r_, single_);
  s.TPNumber = tp, s.OENumber = oe, s.Size = S(ComboBox3->currentText());
  s.FitBoth = CheckBox2->isChecked();
  StoreHubFit(w->PlikPTS(), s);
  // After storing, the form is cleared for the next hub and the point window is refreshed to show
  // the new points.
  ResetDialog();
  LabeledEdit1->clear();
  w->RefreshGrid();
  LabeledEdit2->setFocus();
}
