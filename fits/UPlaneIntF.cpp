/*
 * Holds the two windows that intersect fitted planes, three planes to one point or two planes to
 * two points, over a shared base dialog. The base keeps one plane list and one list view per index
 * k, in the order AddPlaneList registers them. It runs the window's own computation through the
 * compute_ and clearResults_ functions that SetComputation installs. Each list edit triggers
 * Refit: compute, show the intersection, then refill the grids with their statistics. Storing
 * writes the result through Calc.Store, refreshes the points window and then resets every list and
 * edit through ResetAfterStore.
 */
#include "UPlaneIntF.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "UOgolne.h"
#include "UPointsF.h"

TPlaneIntF* PlaneIntF = nullptr;
TPlaneIntTwoF* PlaneIntTwoF = nullptr;

TPlaneIntDialog::TPlaneIntDialog(QWidget* owner, const char* caption) : TFitDialogBase(owner, caption) {
  setSizeGripEnabled(false);
}

void TPlaneIntDialog::AddPlaneList(QVBoxLayout* Layout, TPlaneList& List, const char* Heading,
                                   const TFitListNames& Names) {
  // k is the index the new list gets. planes_ and views_ share this index, so lists must be added
  // in order from 0.
  const int k = static_cast<int>(planes_.size());
  planes_.push_back(&List);
  auto* heading = new QLabel(Heading, this);
  Layout->addWidget(heading);
  // The first deviation component of entry e is shown as dz. List is captured by reference, so it
  // must outlive the view.
  auto dz = [&List](int e, int) { return FloatToStrPrecDefl(List.Dev[static_cast<size_t>(e)][0]); };
  TFitListView& v = views_[static_cast<size_t>(k)];
  v = MakeList(Layout, List, Names, "Code:", {"dz"}, dz);
  WireList(v, [this] { Refit(); });
  // k is captured by value, so each list's buttons act on their own list only.
  connect(v.Clear, &QPushButton::clicked, this, [this, k] { ClearList(k); });
  connect(v.AddCode, &QPushButton::clicked, this, [this, k] { AddWithCode(k); });
  OnEnter(v.CodeEdit, TEnterWhen::Always, [this, k] { AddWithCode(k); });
}

// Both constructors call this before any list can change. Refit, ClearList and FormShow call these
// functions, and calling an empty std::function throws bad_function_call.
void TPlaneIntDialog::SetComputation(std::function<std::string()> Compute, std::function<void()> Clear) {
  compute_ = std::move(Compute);
  clearResults_ = std::move(Clear);
}

void TPlaneIntDialog::Compute() {
  // An empty string means there is nothing to warn about.
  const std::string warning = compute_();
  if (!warning.empty()) MessageDlg(warning, TMsgDlgType::mtWarning, mbOK);
}

void TPlaneIntDialog::Refit() {
  // The computation runs first because ShowIntersection and FillGrids read the results and
  // statistics it sets.
  Compute();
  ShowIntersection();
  FillGrids();
}

void TPlaneIntDialog::FillGrids() {
  for (size_t k = 0; k < planes_.size(); ++k)
    ShowList(views_[k], {{"max dz: ", planes_[k]->MaxDz}, {"mdz: ", planes_[k]->Mdz}});
}

void TPlaneIntDialog::ClearList(int k) {
  TPlaneList& l = *planes_[static_cast<size_t>(k)];
  l.Clear();
  // The statistics are zeroed here, and the intersection results are cleared because they depend
  // on every list.
  l.MaxDz = l.Mdz = 0;
  clearResults_();
  ShowIntersection();
  FillGrids();
}

void TPlaneIntDialog::AddWithCode(int k) {
  // Clearing list k first makes the coded points replace its contents. Focus moves on only when
  // points were added and a next widget is set for k.
  ClearList(k);
  if (AddByCode(views_[static_cast<size_t>(k)], [this] { Refit(); }) && next_[static_cast<size_t>(k)])
    next_[static_cast<size_t>(k)]->setFocus();
}

void TPlaneIntDialog::FormShow() {
  // Every list, its statistics and the results are reset, so each show starts empty.
  clearResults_();
  for (TPlaneList* l : planes_) {
    l->Clear();
    l->MaxDz = l->Mdz = 0;
  }
  ShowIntersection();
  FillGrids();
}

void TPlaneIntDialog::showEvent(QShowEvent* e) {
  TFitDialogBase::showEvent(e);
  if (e->spontaneous()) return;
  setFixedSize(size());  // not resizable: the grids keep the widths set here
  FormShow();
}

void TPlaneIntDialog::ResetAfterStore(std::initializer_list<QLineEdit*> Edits) {
  for (QLineEdit* e : Edits) e->clear();
  FormShow();
  // Focus returns to the code edit of the first list.
  views_[0].CodeEdit->setFocus();
}

void TPlaneIntDialog::ShowPoint(QLabel* const (&Labels)[3], bool Valid, const TVec3& P, const TVec3& M) {
  const char* axes[3] = {"X: ", "Y: ", "Z: "};
  const char* sigmas[3] = {"  mx: ", "  my: ", "  mz: "};
  // An invalid result blanks all three labels. A valid one shows, for example, "X: <value>  mx:
  // <deviation>" per axis.
  for (int i = 0; i < 3; ++i)
    Labels[i]->setText(Valid ? QString::fromStdString(axes[i] + FloatToStrPrec(P[i]) + sigmas[i] + FloatToStrPrec(M[i]))
                             : QString());
}

namespace {

TFitListNames ListNames(int k) {
  // Controls of list k are BBk1 .. BBk5 beside LabeledEdit<k> and StringGrid<k>.
  static const char* const edits[3] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3"};
  static const char* const grids[3] = {"StringGrid1", "StringGrid2", "StringGrid3"};
  static const char* const names[3][5] = {{"BB11", "BB12", "BB13", "BB14", "BB15"},
                                          {"BB21", "BB22", "BB23", "BB24", "BB25"},
                                          {"BB31", "BB32", "BB33", "BB34", "BB35"}};
  static const char* const labels[3][3] = {
      {"Label1", "Label3", "Label4"}, {"Label6", "Label5", "Label2"}, {"Label7", "Label8", "Label9"}};
  // k must be 0, 1 or 2; the label triples follow no common pattern across lists. The fields are
  // listed in the order the TFitListNames initialiser expects.
  return {edits[k],    names[k][0], names[k][1], names[k][2],   names[k][3],
          names[k][4], grids[k],    labels[k][0], {labels[k][1], labels[k][2]}};
}

QLabel* ResultLabel(QWidget* owner, QLayout* layout, const char* name) {
  auto* l = new QLabel(owner);
  l->setObjectName(name);
  layout->addWidget(l);
  return l;
}

QPushButton* OkButton(TFitDialogBase* owner, QPushButton* b) {
  b->setIcon(owner->style()->standardIcon(QStyle::SP_DialogOkButton));
  return b;
}

// Trimmed and upper-cased text of a number or code edit.
std::string Field(const QLineEdit* e) { return UpperEdit(TrimLow(e->text().toStdString())); }

}  // namespace

// ---------------------------------------------------------------- three planes

TPlaneIntF::TPlaneIntF(QWidget* owner) : TPlaneIntDialog(owner, "Three planes intersection") {
  setObjectName("TPlaneIntF");
  // The computation is installed before the lists are added, so any refit after that uses this
  // window's Calc.
  SetComputation([this] { return Calc.Compute(); }, [this] { Calc.ClearResults(); });
  resize(900, 560);
  auto* outer = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  outer->addLayout(lists, 1);
  const char* headings[3] = {"FIRST PLANE:", "SECOND PLANE:", "THIRD PLANE:"};
  // This is set before the lists are built.
  ListButtonsInTwoRows = true;
  for (int k = 0; k < 3; ++k) {
    auto* column = new QVBoxLayout;
    lists->addLayout(column);
    AddPlaneList(column, Calc.Lists[k], headings[k], ListNames(k));
  }
  // The code edits were created by MakeList under these names from ListNames, so they are found by
  // object name.
  LabeledEdit1 = findChild<QLineEdit*>("LabeledEdit1");
  LabeledEdit2 = findChild<QLineEdit*>("LabeledEdit2");
  LabeledEdit3 = findChild<QLineEdit*>("LabeledEdit3");

  auto* result = new QHBoxLayout;
  auto* point = new QVBoxLayout;
  point->addWidget(new QLabel("Intersection point:", this));
  Labels_[0] = ResultLabel(this, point, "Label11");
  Labels_[1] = ResultLabel(this, point, "Label12");
  Labels_[2] = ResultLabel(this, point, "Label13");
  result->addLayout(point, 1);
  auto* store = new QGridLayout;
  LabeledEdit4 = AddEdit(store, 0, 0, "LabeledEdit4", "Point no:");
  LabeledEdit5 = AddEdit(store, 1, 0, "LabeledEdit5", "Point code:");
  BitBtn1 = OkButton(this, AddButton("BitBtn1", "Add intersection point"));
  store->addWidget(BitBtn1, 2, 1);
  result->addLayout(store);
  outer->addLayout(result);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  // After points are added by code, focus passes from each list's code edit to the next one, and
  // after the third list to the point number.
  SetFocusAfterCode(0, LabeledEdit2);
  SetFocusAfterCode(1, LabeledEdit3);
  SetFocusAfterCode(2, LabeledEdit4);
  setTabOrder(LabeledEdit1, findChild<QPushButton*>("BB11"));
  setTabOrder(findChild<QPushButton*>("BB11"), LabeledEdit2);
  setTabOrder(LabeledEdit2, findChild<QPushButton*>("BB21"));
  setTabOrder(findChild<QPushButton*>("BB21"), LabeledEdit3);
  setTabOrder(LabeledEdit3, findChild<QPushButton*>("BB31"));
  setTabOrder(findChild<QPushButton*>("BB31"), LabeledEdit4);
  setTabOrder(LabeledEdit4, LabeledEdit5);
  setTabOrder(LabeledEdit5, BitBtn1);
}

TPlaneIntF::~TPlaneIntF() {
  // The global is cleared only when it still points at this window.
  if (PlaneIntF == this) PlaneIntF = nullptr;
}

void TPlaneIntF::ShowIntersection() { ShowPoint(Labels_, Calc.Valid, Calc.X, Calc.M); }

void TPlaneIntF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  if (!Calc.Valid) {
    MessageDlg("Plane Fit not possible", TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Nothing is stored when PointNumberGiven rejects the number text.
  if (!PointNumberGiven(Text(LabeledEdit4))) return;
  // The number and code are passed trimmed and upper-cased through Field.
  Calc.Store(w->PlikPTS(), Field(LabeledEdit4), Field(LabeledEdit5));
  w->RefreshGrid();
  ResetAfterStore({LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5});
}

// ------------------------------------------------------------------ two planes

TPlaneIntTwoF::TPlaneIntTwoF(QWidget* owner) : TPlaneIntDialog(owner, "Two planes intersection") {
  setObjectName("TPlaneIntTwoF");
  SetComputation([this] { return Calc.Compute(); }, [this] { Calc.ClearResults(); });
  resize(700, 560);
  auto* outer = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  outer->addLayout(lists, 1);
  const char* headings[2] = {"FIRST PLANE:", "SECOND PLANE:"};
  for (int k = 0; k < 2; ++k) {
    auto* column = new QVBoxLayout;
    lists->addLayout(column);
    AddPlaneList(column, Calc.Lists[k], headings[k], ListNames(k));
  }
  LabeledEdit1 = findChild<QLineEdit*>("LabeledEdit1");
  LabeledEdit2 = findChild<QLineEdit*>("LabeledEdit2");

  auto* result = new QGridLayout;
  result->addWidget(new QLabel("Intersection points:", this), 0, 0);
  result->addWidget(new QLabel("First:", this), 1, 0);
  result->addWidget(new QLabel("Second:", this), 1, 2);
  LabeledEdit4 = AddEdit(result, 2, 0, "LabeledEdit4", "No:");
  LabeledEdit24 = AddEdit(result, 2, 2, "LabeledEdit24", "No:");
  LabeledEdit5 = AddEdit(result, 3, 0, "LabeledEdit5", "Code:");
  LabeledEdit25 = AddEdit(result, 3, 2, "LabeledEdit25", "Code:");
  auto* first = new QVBoxLayout, *second = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    // The temporary string's c_str stays valid for the whole call, which creates labels
    // Label11..Label13 and Label21..Label23.
    First_[i] = ResultLabel(this, first, ("Label1" + std::to_string(i + 1)).c_str());
    Second_[i] = ResultLabel(this, second, ("Label2" + std::to_string(i + 1)).c_str());
  }
  result->addLayout(first, 4, 0, 1, 2);
  result->addLayout(second, 4, 2, 1, 2);
  BitBtn1 = OkButton(this, AddButton("BitBtn1", "Add intersection points"));
  result->addWidget(BitBtn1, 5, 3);
  outer->addLayout(result);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  SetFocusAfterCode(0, LabeledEdit2);
  // The second list's code moves focus straight to the add button, because there is no third list
  // here.
  SetFocusAfterCode(1, BitBtn1);
  setTabOrder(LabeledEdit1, findChild<QPushButton*>("BB11"));
  setTabOrder(findChild<QPushButton*>("BB11"), LabeledEdit2);
  setTabOrder(LabeledEdit2, findChild<QPushButton*>("BB21"));
  setTabOrder(findChild<QPushButton*>("BB21"), LabeledEdit4);
  setTabOrder(LabeledEdit4, LabeledEdit5);
  setTabOrder(LabeledEdit5, BitBtn1);
}

TPlaneIntTwoF::~TPlaneIntTwoF() {
  if (PlaneIntTwoF == this) PlaneIntTwoF = nullptr;
}

void TPlaneIntTwoF::ShowIntersection() {
  ShowPoint(First_, Calc.Valid, Calc.Q1, Calc.M1);
  ShowPoint(Second_, Calc.Valid, Calc.Q2, Calc.M2);
}

void TPlaneIntTwoF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  // The checks run in order: a valid result first, then the first number, then the second. The
  // codes may be empty.
  const char* refusal = !Calc.Valid                             ? "Plane Fit not possible"
                        : TrimLow(Text(LabeledEdit4)).empty()  ? "Enter first point number first."
                        : TrimLow(Text(LabeledEdit24)).empty() ? "Enter second point number first."
                                                               : nullptr;
  if (refusal) {
    MessageDlg(refusal, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Both intersection points go to the document in one Store call, each with its own number and
  // code.
  Calc.Store(w->PlikPTS(), Field(LabeledEdit4), Field(LabeledEdit5), Field(LabeledEdit24), Field(LabeledEdit25));
  w->RefreshGrid();
  ResetAfterStore({LabeledEdit1, LabeledEdit2, LabeledEdit4, LabeledEdit5, LabeledEdit24, LabeledEdit25});
}
