/*
 * Builds the line and plane intersection window around the TLinePlaneIntersection in Calc: a plane
 * list with a dz column, a line list with dx, dy, dz and dxyz, three intersection labels, the
 * accuracy options and the store controls. Each list change calls Refit. The accuracy controls run
 * Compute, FillGrids and ShowIntersection. Compute passes AccuracyFactor to Calc.Compute and shows
 * any warning it returns. BitBtn1Click checks point counts, accuracy text, validity and number,
 * then stores through Calc.Store and resets the window through FormShow. A show that is not
 * spontaneous resets both lists, and activation recomputes quietly.
 */
#include "ULinePlaneIntF.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "NumText.h"
#include "UOgolne.h"
#include "UPointsF.h"

TLinePlaneIntF* LinePlaneIntF = nullptr;

TLinePlaneIntF::TLinePlaneIntF(QWidget* owner) : TFitDialogBase(owner, "Line and plane intersection") {
  setObjectName("TLinePlaneIntF");
  resize(760, 588);
  setFixedHeight(588);  // only the width changes; the grids grow with it
  auto* outer = new QVBoxLayout(this);
  auto refit = [this] { Refit(); };

  outer->addWidget(new QLabel("PLANE:", this));
  // The plane has only one residual column, so the column index is ignored and column 0 is read.
  auto dz = [this](int e, int) { return FloatToStrPrecDefl(Calc.Plane.Dev[static_cast<size_t>(e)][0]); };
  plane_ = MakeList(outer, Calc.Plane,
                    {"LabeledEdit1", "BB11", "BB12", "BB13", "BB14", "BB15", "StringGrid1", "Label1",
                     {"Label3", "Label4"}},
                    "Code:", {"dz"}, dz);
  LabeledEdit1 = plane_.CodeEdit;
  WireList(plane_, refit);
  connect(plane_.Clear, &QPushButton::clicked, this, [this] { ClearPlaneList(); });
  connect(plane_.AddCode, &QPushButton::clicked, this, [this] { AddPlaneWithCode(false); });
  // Enter always adds, even with an empty code (AlsoEmpty = true); the button passes false, so
  // with an empty code it does nothing.
  OnEnter(LabeledEdit1, TEnterWhen::Always, [this] { AddPlaneWithCode(true); });

  outer->addWidget(new QLabel("LINE:", this));
  auto dev = [this](int e, int k) { return FloatToStrPrecDefl(Calc.Line.Dev[static_cast<size_t>(e)][static_cast<size_t>(k)]); };
  line_ = MakeList(outer, Calc.Line,
                   {"LabeledEdit3", "BitBtn5", "BitBtn2", "BitBtn3", "BitBtn7", "BitBtn4", "StringGrid2", "Label5",
                    {"Label6", "Label7"}},
                   "Code:", {"dx", "dy", "dz", "dxyz"}, dev);
  LabeledEdit3 = line_.CodeEdit;
  WireList(line_, refit);
  connect(line_.Clear, &QPushButton::clicked, this, [this] { ClearLineList(); });
  connect(line_.AddCode, &QPushButton::clicked, this, [this] { AddLineWithCode(); });
  // Enter adds only when the trimmed code is not empty; AddLineWithCode repeats that check for the
  // button.
  OnEnter(LabeledEdit3, TEnterWhen::TrimmedNotEmpty, [this] { AddLineWithCode(); });

  auto* bottom = new QHBoxLayout;
  auto* point = new QVBoxLayout;
  point->addWidget(new QLabel("Intersection point:", this));
  for (int i = 0; i < 3; ++i) {
    Labels_[i] = new QLabel(this);
    // Object names Label11, Label12 and Label13 follow the loop index.
    Labels_[i]->setObjectName(QString("Label1%1").arg(i + 1));
    point->addWidget(Labels_[i]);
  }
  bottom->addLayout(point, 1);
  auto* options = new QGridLayout;
  RadioButton1 = new QRadioButton("Automatically estimate accuracy of measured points ", this);
  RadioButton1->setObjectName("RadioButton1");
  // Automatic accuracy is the starting choice; RadioButton2 has no text of its own, and the
  // accuracy edit beside it serves as its label.
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(this);
  RadioButton2->setObjectName("RadioButton2");
  options->addWidget(RadioButton1, 0, 0, 1, 3);
  options->addWidget(RadioButton2, 1, 0);
  LabeledEdit2 = AddEdit(options, 1, 1, "LabeledEdit2", "A'priori accuracy of measured points");
  LabeledEdit4 = AddEdit(options, 2, 1, "LabeledEdit4", "No:");
  LabeledEdit5 = AddEdit(options, 3, 1, "LabeledEdit5", "Code:");
  BitBtn1 = AddButton("BitBtn1", "Add intersection point");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  options->addWidget(BitBtn1, 4, 2);
  bottom->addLayout(options);
  outer->addLayout(bottom);

  auto recompute = [this] {
    Compute();
    FillGrids();
    ShowIntersection();
  };
  connect(RadioButton1, &QRadioButton::clicked, this, recompute);
  connect(RadioButton2, &QRadioButton::clicked, this, recompute);
  connect(LabeledEdit2, &QLineEdit::editingFinished, this, recompute);
  // Typing an accuracy chooses the a-priori option; checking it counts as its click.
  connect(LabeledEdit2, &QLineEdit::textChanged, this, [this] {
    // Once the a-priori option is checked, further typing does not re-emit; editingFinished
    // recomputes when the edit is left.
    if (RadioButton2->isChecked()) return;
    RadioButton2->setChecked(true);
    // setChecked does not emit clicked, so the signal is raised by hand to run the same recompute
    // as a real click.
    emit RadioButton2->clicked(true);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TLinePlaneIntF::~TLinePlaneIntF() {
  // The global is cleared only while it still points at this window.
  if (LinePlaneIntF == this) LinePlaneIntF = nullptr;
}

long double TLinePlaneIntF::AccuracyFactor() const {
  long double f = 1;
  // A text that does not parse gives 1, the same as the automatic option, whatever f holds.
  if (RadioButton2->isChecked() && ParseFloat(TrimLow(Text(LabeledEdit2)), f)) return f;
  return 1;
}

void TLinePlaneIntF::Compute(bool Quiet) {
  const std::string warning = Calc.Compute(AccuracyFactor());
  // An empty string means no warning; Quiet suppresses the message box only, and the computed
  // state is the same.
  if (!warning.empty() && !Quiet) MessageDlg(warning, TMsgDlgType::mtWarning, mbOK);
}

void TLinePlaneIntF::Refit() {
  // Intersection labels are painted before the grids, both from the state Compute left.
  Compute();
  ShowIntersection();
  FillGrids();
}

void TLinePlaneIntF::ShowIntersection() {
  const char* axes[3] = {"X: ", "Y: ", "Z: "};
  const char* sigmas[3] = {"  mx: ", "  my: ", "  mz: "};
  for (int i = 0; i < 3; ++i)
    Labels_[i]->setText(Calc.Valid ? QString::fromStdString(axes[i] + FloatToStrPrec(Calc.I[i]) + sigmas[i] +
                                                            FloatToStrPrec(Calc.M[i]))
                                   : QString());
}

void TLinePlaneIntF::FillGrids() {
  ShowList(plane_, {{"max dz: ", Calc.Plane.MaxDz}, {"mdz: ", Calc.Plane.Mdz}});
  ShowList(line_, {{"max dxyz: ", Calc.Line.MaxDxyz}, {"m dxyz: ", Calc.Line.Mdxyz}});
}

void TLinePlaneIntF::ClearPlaneList() {
  Calc.Plane.Clear();
  // Clearing the plane also zeroes its statistics and marks the intersection invalid before the
  // grids are redrawn.
  Calc.Plane.MaxDz = Calc.Plane.Mdz = 0;
  Calc.Valid = false;
  FillGrids();
}

void TLinePlaneIntF::ClearLineList() {
  Calc.Line.Clear();
  // Only the line statistics are zeroed here; the next Compute clears the intersection.
  Calc.Line.MaxDxyz = Calc.Line.Mdxyz = 0;
  FillGrids();
}

void TLinePlaneIntF::AddPlaneWithCode(bool AlsoEmpty) {
  if (!AlsoEmpty && TrimLow(Text(LabeledEdit1)).empty()) return;
  // The plane list is replaced, not extended; after a successful add, focus moves to the line code
  // edit, and after a line add, to the number edit.
  ClearPlaneList();
  if (AddByCode(plane_, [this] { Refit(); })) LabeledEdit3->setFocus();
}

void TLinePlaneIntF::AddLineWithCode() {
  if (TrimLow(Text(LabeledEdit3)).empty()) return;
  ClearLineList();
  if (AddByCode(line_, [this] { Refit(); })) LabeledEdit4->setFocus();
}

void TLinePlaneIntF::FormShow() {
  Calc.Valid = false;
  Calc.Plane.Clear();
  Calc.Line.Clear();
  // ClearResults also zeroes the plane statistics and deviations, and the line statistics are
  // zeroed explicitly.
  Calc.ClearResults();
  Calc.Line.MaxDxyz = Calc.Line.Mdxyz = 0;
  ShowIntersection();
  FillGrids();
}

void TLinePlaneIntF::FormActivate() {
  // Quiet, because a message box would activate the window again and start another pass.
  Compute(true);
  ShowIntersection();
}

void TLinePlaneIntF::showEvent(QShowEvent* e) {
  TFitDialogBase::showEvent(e);
  // Spontaneous shows from the window system keep the lists; only a show made by the application
  // resets them.
  if (!e->spontaneous()) FormShow();
}

void TLinePlaneIntF::changeEvent(QEvent* e) {
  TFitDialogBase::changeEvent(e);
  // ActivationChange also fires on deactivation; isActiveWindow restricts the recompute to gaining
  // focus.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TLinePlaneIntF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  // The refusals are void expressions, so each check returns with the message in one statement.
  auto refuse = [](const char* text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
  // The checks run in order (plane count, line count, accuracy text, validity, number), and the
  // first failure is the only message shown.
  if (Calc.Plane.Used < 3) return refuse("At least 3 points needed for plane fitting");
  if (Calc.Line.Used < 2) return refuse("At least 2 points needed for line fitting");
  long double accuracy = 0;
  // The accuracy text must parse only under the a-priori option; the parsed value itself is not
  // used here.
  if (RadioButton2->isChecked() && !ParseFloat(TrimLow(Text(LabeledEdit2)), accuracy))
    return refuse("Accuracy of measured point is not a number.");
  Compute();
  if (!Calc.Valid) return refuse("Intersection not possible");
  if (TrimLow(Text(LabeledEdit4)).empty()) return refuse("Enter intersection point number first.");
  const std::string no = UpperEdit(TrimLow(Text(LabeledEdit4)));
  // The edit is shown upper-edited but untrimmed, while the stored number is trimmed as well.
  SetText(LabeledEdit4, UpperEdit(Text(LabeledEdit4)));
  if (!ConfirmReplacePoints(w->PlikPTS().Points, {no})) return;
  // Replace is true only when the number already exists and the user has agreed to replace it.
  const bool replace = IndexOfPoint(w->PlikPTS().Points, no) >= 0;
  Calc.Store(w->PlikPTS(), no, UpperEdit(TrimLow(Text(LabeledEdit5))), replace);
  w->RefreshGrid();
  // Emptying an accuracy that held text is a change of it (and chooses the
  // a-priori option), as typing would be.
  for (QLineEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5})
    if (!e->text().isEmpty()) e->clear();
  // FormShow runs after the edits are cleared, so it replaces whatever the signals from clearing
  // recomputed with an empty state.
  FormShow();
  LabeledEdit1->setFocus();
}
