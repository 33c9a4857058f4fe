/*
 * Builds the two windows of the mean tool. TMeanF collects the options and hands RunMean three
 * things: the active document, a callback that calls TMeanPktF::Ask for each group, and a callback
 * that refreshes that window's grid. Ask binds the dialog to one TMeanGroup for the length of a
 * single answer. Turn ON/OFF lets the group recompute and redraws it; every other button writes
 * Answer and closes the dialog. The destructors clear the globals MeanF and MeanPktF when they
 * point at the dying instance, and MeanClick does nothing while MeanPktF is null.
 */
#include "UMeanF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <cmath>

#include "Dialogs.h"
#include "OrientationWidgets.h"
#include "QtText.h"
#include "StdDialogs.h"
#include "TransformDialogs.h"
#include "UKonf.h"
#include "UOgolne.h"
#include "UPointTransforms.h"
#include "UPointsF.h"

TMeanF* MeanF = nullptr;
TMeanPktF* MeanPktF = nullptr;

TMeanPktF::TMeanPktF(QWidget* parent) : QDialog(parent) {
  setObjectName("MeanPktF");
  setWindowTitle("Mean point");
  setModal(true);
  auto* lay = new QGridLayout(this);
  lay->addWidget(new QLabel("Meaned points:", this), 0, 0, 1, 4);
  Grid = new QTableWidget(this);
  Grid->setObjectName("Grid");
  Grid->setColumnCount(8);
  Grid->setHorizontalHeaderLabels({" Number", " Code", " X", " Y", " Z", " dX", " dY", " dZ"});
  Grid->verticalHeader()->hide();
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lay->addWidget(Grid, 1, 0, 1, 4);
  MeanX = new QLabel(this), MeanY = new QLabel(this), MeanZ = new QLabel(this);
  lay->addWidget(MeanX, 2, 0);
  lay->addWidget(MeanY, 2, 1);
  lay->addWidget(MeanZ, 2, 2);
  lay->addWidget(new QLabel("New number:", this), 3, 0);
  lay->addWidget(EditNumber = NamedEdit(this, "EditNumber"), 3, 1);
  lay->addWidget(new QLabel("New code:", this), 3, 2);
  lay->addWidget(EditCode = NamedEdit(this, "EditCode"), 3, 3);
  auto* accept = NamedButton(this, "AcceptButton", "Accept");
  auto* skip = NamedButton(this, "SkipButton", "&Skip");
  auto* cancel = NamedButton(this, "CancelButton", "Cancel");
  LeaveButton = NamedButton(this, "LeaveButton", "&Leave marked point");
  auto* toggle = NamedButton(this, "ToggleButton", "Turn ON/OFF");
  auto* bl = new QHBoxLayout;
  for (auto* b : {accept, skip, cancel, LeaveButton, toggle}) bl->addWidget(b);
  lay->addLayout(bl, 4, 0, 1, 4);
  resize(640, 360);
  // Skip and Cancel only set the choice; Cancel ends the dialog as rejected and every other choice
  // as accepted.
  auto close = [this](TMeanChoice c) {
    Answer.Choice = c;
    done(c == TMeanChoice::Cancel ? QDialog::Rejected : QDialog::Accepted);
  };
  connect(accept, &QPushButton::clicked, this, [this] { AcceptClick(); });
  connect(skip, &QPushButton::clicked, this, [close] { close(TMeanChoice::Skip); });
  connect(cancel, &QPushButton::clicked, this, [close] { close(TMeanChoice::Cancel); });
  connect(LeaveButton, &QPushButton::clicked, this, [this] { LeaveClick(); });
  connect(toggle, &QPushButton::clicked, this, [this] { ToggleClick(); });
}

TMeanPktF::~TMeanPktF() {
  if (MeanPktF == this) MeanPktF = nullptr;
}

TMeanAnswer TMeanPktF::Ask(TMeanGroup& G, bool LeaveEnabled) {
  Group = &G;
  // Answer is reset to its defaults, so its Choice stays Cancel unless a button sets another;
  // closing the window without a button therefore reads as Cancel.
  Answer = {};
  LeaveButton->setEnabled(LeaveEnabled);
  Fill();
  // With a Driver set, the dialog is opened non-modally, the Driver acts on it synchronously and
  // the dialog is hidden afterwards. Otherwise ShowModal blocks until a button or the window
  // closes it. Either way Group is dropped before returning.
  if (Driver) {
    open();
    Driver(*this);
    hide();
  } else {
    ShowModal(*this);
  }
  Group = nullptr;
  return Answer;
}

void TMeanPktF::Fill() {
  TMeanGroup& g = *Group;
  EditNumber->setText(Q(g.NewNumber));
  EditCode->setText(Q(g.NewCode));
  MeanX->setText(Q("X: " + FloatToStrPrec(g.Result.X)));
  MeanY->setText(Q("Y: " + FloatToStrPrec(g.Result.Y)));
  MeanZ->setText(Q("Z: " + FloatToStrPrec(g.Result.Z)));
  // Rows follow Order, so row r shows Points[Order[r]]; LeaveClick maps a row back the same way.
  Grid->setRowCount(static_cast<int>(g.Order.size()));
  for (int r = 0; r < static_cast<int>(g.Order.size()); ++r) {
    const TPktXYZ& p = g.Points[g.Order[r]];
    const double v[6] = {p.X, p.Y, p.Z, p.X - g.Result.X, p.Y - g.Result.Y, p.Z - g.Result.Z};
    Grid->setItem(r, 0, new QTableWidgetItem(Q(p.No)));
    Grid->setItem(r, 1, new QTableWidgetItem(Q(p.Code)));
    // OFF points show "---" for their coordinates and deltas. A delta is the point minus the mean,
    // e.g. X 100.02 against a mean of 100.00 gives dX 0.02.
    for (int c = 0; c < 6; ++c)
      Grid->setItem(r, c + 2, new QTableWidgetItem(p.Selected ? Q(FloatToStrPrec(v[c])) : QString("---")));
  }
  // The factors below add up to 13.5, so the columns share the grid width less 30 pixels: a
  // 570-pixel grid gives w = 40 and widths 80, 40, 80, 80, 80, 60, 60, 60.
  const int w = static_cast<int>(std::nearbyint((Grid->width() - 30) / 13.5));
  const double widths[8] = {2, 1, 2, 2, 2, 1.5, 1.5, 1.5};
  for (int c = 0; c < 8; ++c) Grid->setColumnWidth(c, static_cast<int>(std::nearbyint(widths[c] * w)));
}

void TMeanPktF::AcceptClick() {
  // A blank number is refused and the dialog stays open.
  const std::string no = Trimmed(EditNumber->text());
  if (no.empty()) {
    WarningBox("Type point number");
    return;
  }
  // The new point takes the mean coordinates from Group->Result and the number and code as they
  // are typed, not the values Compute offered.
  Answer.Result = Group->Result;
  Answer.Result.No = no;
  Answer.Result.Code = Trimmed(EditCode->text());
  Answer.Result.Selected = false;
  Answer.Choice = TMeanChoice::Accept;
  done(QDialog::Accepted);
}

void TMeanPktF::ToggleClick() {
  // Toggle recomputes the mean, and Fill redraws the labels and rows from the new state.
  Group->Toggle(Grid->currentRow());
  Fill();
}

void TMeanPktF::LeaveClick() {
  const int row = Grid->currentRow();
  // With no row selected the click does nothing.
  if (row < 0 || row >= static_cast<int>(Group->Order.size())) return;
  // Marked is the position in Points, not the display row, so it does not depend on the sort
  // order.
  Answer.Marked = Group->Order[row];
  Answer.Result = Group->Points[Answer.Marked];
  Answer.Result.Selected = false;
  Answer.Choice = TMeanChoice::Leave;
  done(QDialog::Accepted);
}

TMeanF::TMeanF(QWidget* parent) : QDialog(parent) {
  setObjectName("MeanF");
  setWindowTitle("Mean");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  auto* lay = new QGridLayout(this);
  auto* which = new QGroupBox("Mean:", this);
  auto* wl = new QHBoxLayout(which);
  wl->addWidget(AllPoints = NamedRadio(which, "AllPoints", "&All points in a file"));
  wl->addWidget(SelectedPoints = NamedRadio(which, "SelectedPoints", "&Selected points in a file"));
  auto* mode = new QGroupBox("Mode:", this);
  auto* ml = new QHBoxLayout(mode);
  ml->addWidget(Auto = NamedRadio(mode, "Auto", "A&uto"));
  ml->addWidget(Manual = NamedRadio(mode, "Manual", "&Manual"));
  DeleteMeaned = new QCheckBox("&Delete meaned points", this);
  DeleteMeaned->setObjectName("DeleteMeaned");
  EditDistance = NamedEdit(this, "EditDistance");
  auto* go = NamedButton(this, "MeanButton", "Mean");
  go->setDefault(true);
  lay->addWidget(which, 0, 0, 1, 2);
  lay->addWidget(mode, 1, 0, 1, 2);
  lay->addWidget(DeleteMeaned, 2, 0, 1, 2);
  lay->addWidget(new QLabel("Ma&ximum distance:", this), 3, 0);
  lay->addWidget(EditDistance, 3, 1);
  lay->addWidget(go, 4, 0, 1, 2);
  // The distance edit follows the Auto radio and is disabled in manual mode.
  connect(Auto, &QRadioButton::toggled, EditDistance, &QLineEdit::setEnabled);
  connect(go, &QPushButton::clicked, this, [this] { MeanClick(); });
}

TMeanF::~TMeanF() {
  if (MeanF == this) MeanF = nullptr;
}

void TMeanF::showEvent(QShowEvent* e) {
  // Only a programmatic show resets the options to their defaults; a spontaneous show event keeps
  // the user's last choices.
  if (!e->spontaneous()) {
    AllPoints->setChecked(true);
    Auto->setChecked(true);
    DeleteMeaned->setChecked(false);
    EditDistance->setText(Q(FloatToStrPrec(Konf.DefalutMeanDistance)));
  }
  QDialog::showEvent(e);
}

void TMeanF::MeanClick() {
  TPointsF* w = ActiveWindow();
  // Nothing happens without an active points window or a "Mean point" dialog.
  if (!w || !MeanPktF) return;
  double distance = 0;
  // The distance is parsed in both modes, so a non-number here also stops manual mode.
  if (!ReadNumber(Trimmed(EditDistance->text()), distance)) {
    WarningBox("Maximum distance is not a number");
    return;
  }
  TMeanOptions o;
  o.SelectedOnly = SelectedPoints->isChecked();
  o.Automatic = Auto->isChecked();
  o.DeleteMeaned = DeleteMeaned->isChecked();
  o.MaxDistance = distance;
  o.SortMode = w->SortMode;
  // Leave marked point is offered only when the meaned points are to be deleted.
  const bool leave = o.DeleteMeaned;
  TMeanPktF* dlg = MeanPktF;
  // The lambda captures the dialog pointer by value, so every group is shown in the same dialog,
  // and Refresh redraws the window's grid.
  RunMean(w->PlikPTS(), o, [dlg, leave](TMeanGroup& g) { return dlg->Ask(g, leave); }, [w] { w->RefreshGrid(); });
}
