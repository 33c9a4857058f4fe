/*
 * Adds a point to the current point window's document in one of three ways, one per tab. The first
 * uses absolute X, Y and Z. The second uses differences from the last point added through this
 * dialog. The third uses differences from an existing point looked up by number. That lookup
 * happens when its edit gains or loses focus, on Enter, and after a point is picked through
 * MainForm; the result is shown in labels beside the previous point. Add checks the texts and asks
 * before replacing a point with the same number. It then stores the point with StoreInputPoint,
 * together with how the point was placed, and keeps it as the previous point.
 */
#include "UInputPointF.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "Dialogs.h"
#include "FormParts.h"
#include "PointEditing.h"
#include "UOgolne.h"
#include "UPointsF.h"

TInputPointF* InputPointF = nullptr;

namespace {

// The five edits of one tab. A, B and C hold X, Y, Z on the global tab and DX, DY, DZ on the two
// relative tabs.
struct TPageEdits {
  QLineEdit *No, *Code, *A, *B, *C;
};

// Five edits in one row of captions: number, code and three values.
TPageEdits AddPointRow(QGridLayout* g, int row, const char* const names[5], const char* const captions[5]) {
  QLineEdit* e[5];
  for (int i = 0; i < 5; ++i) e[i] = AddLabeledEdit(g, row, i, names[i], captions[i]);
  return {e[0], e[1], e[2], e[3], e[4]};
}

// Creates five empty labels in the given row; ShowPointIn fills them later.
void AddPointLabels(QGridLayout* g, int row, QLabel* labels[5]) {
  for (int i = 0; i < 5; ++i) {
    labels[i] = new QLabel;
    g->addWidget(labels[i], row, i);
  }
}

void ShowPointIn(QLabel* const labels[5], const TPktXYZ& p) {
  labels[0]->setText(Q("No: " + p.No));
  labels[1]->setText(Q("Code: " + p.Code));
  labels[2]->setText(Q("X: " + FloatToStrPrec(p.X)));
  labels[3]->setText(Q("Y: " + FloatToStrPrec(p.Y)));
  labels[4]->setText(Q("Z: " + FloatToStrPrec(p.Z)));
}

}  // namespace

TInputPointF::TInputPointF(QWidget* owner) : TToolForm(owner) {
  setObjectName("InputPointF");
  setWindowTitle("Input point");
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  PageControl1 = new QTabWidget;
  PageControl1->setObjectName("PageControl1");

  auto* page0 = new QWidget;
  auto* g0 = new QGridLayout(page0);
  static const char* const n0[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4", "LabeledEdit5"};
  static const char* const c0[] = {"No", "Code", "X", "Y", "Z"};
  TPageEdits p0 = AddPointRow(g0, 0, n0, c0);
  LabeledEdit1 = p0.No, LabeledEdit2 = p0.Code, LabeledEdit3 = p0.A, LabeledEdit4 = p0.B, LabeledEdit5 = p0.C;
  PageControl1->addTab(page0, "&Global");

  static const char* const cRel[] = {"Nr", "Code", "DX", "DY", "DZ"};
  auto* page1 = new QWidget;
  auto* g1 = new QGridLayout(page1);
  g1->addWidget(NamedLabel("Label11", "Previous point:"), 0, 0);
  AddPointLabels(g1, 1, PreviousLabels);
  static const char* const n1[] = {"LabeledEdit12", "LabeledEdit13", "LabeledEdit14", "LabeledEdit15", "LabeledEdit16"};
  TPageEdits p1 = AddPointRow(g1, 2, n1, cRel);
  LabeledEdit12 = p1.No, LabeledEdit13 = p1.Code, LabeledEdit14 = p1.A, LabeledEdit15 = p1.B, LabeledEdit16 = p1.C;
  PageControl1->addTab(page1, "Rel to &prev");

  auto* page2 = new QWidget;
  auto* g2 = new QGridLayout(page2);
  LabeledEdit11 = AddLabeledEdit(g2, 0, 0, "LabeledEdit11", "Existing point:");
  BitBtn2 = NamedButton("BitBtn2", "->");
  g2->addWidget(BitBtn2, 1, 1);
  AddPointLabels(g2, 2, ExistingLabels);
  static const char* const n2[] = {"LabeledEdit6", "LabeledEdit7", "LabeledEdit8", "LabeledEdit9", "LabeledEdit10"};
  TPageEdits p2 = AddPointRow(g2, 3, n2, cRel);
  LabeledEdit6 = p2.No, LabeledEdit7 = p2.Code, LabeledEdit8 = p2.A, LabeledEdit9 = p2.B, LabeledEdit10 = p2.C;
  PageControl1->addTab(page2, "Rel to &Existing pnt");

  BitBtn1 = NamedButton("BitBtn1", "Add");
  BitBtn1->setDefault(true);
  auto* top = new QVBoxLayout(this);
  top->addWidget(PageControl1);
  top->addWidget(BitBtn1, 0, Qt::AlignRight);
  resize(442, 181);

  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  LabeledEdit11->installEventFilter(this);
  // Both reference points start cleared. An empty No makes BitBtn1Click treat a reference as
  // absent.
  ClearPoint(ExistingPoint);
  ClearPoint(PreviousPoint);
}

TInputPointF::~TInputPointF() {
  if (InputPointF == this) InputPointF = nullptr;
}

void TInputPointF::ShowOnPage(int Page) {
  show();
  raise();
  // The page is set after show, then PageControl1Change is called directly. This moves the focus
  // even when the page is unchanged and currentChanged does not fire.
  if (Page >= 0) PageControl1->setCurrentIndex(Page);
  activateWindow();
  PageControl1Change();
}

void TInputPointF::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  TToolForm::showEvent(event);
}

void TInputPointF::FormShow() {
  ClearPoint(ExistingPoint);
  // PreviousPoint is cleared as well, so a point relative to the previous one cannot be added
  // until a point has been added after this show.
  ClearPoint(PreviousPoint);
  // The global and existing-point pages start empty; the page relative to
  // the previous point keeps its differences for the next run of points.
  for (QLineEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5, LabeledEdit6,
                       LabeledEdit7, LabeledEdit8, LabeledEdit9, LabeledEdit10, LabeledEdit11})
    e->clear();
  ShowPoints();
}

void TInputPointF::ShowPoints() {
  ShowPointIn(ExistingLabels, ExistingPoint);
  ShowPointIn(PreviousLabels, PreviousPoint);
}

void TInputPointF::PageControl1Change() {
  QLineEdit* first[] = {LabeledEdit1, LabeledEdit12, LabeledEdit11};
  const int page = PageControl1->currentIndex();
  // The focus goes to the number edit on the global and previous-point tabs, and to the
  // existing-point number on the third tab.
  if (page >= 0 && page < 3) first[page]->setFocus(Qt::OtherFocusReason);
}

void TInputPointF::LookUpExisting() {
  TPointsF* w = CurrentPointsWindow();
  if (!w) return;
  // As typed: the comparison is exact.
  w->PlikPTS().FindPoint(S(LabeledEdit11->text()), ExistingPoint);
  ShowPoints();
}

bool TInputPointF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabeledEdit11) {
    const auto t = event->type();
    // Looking the point up on both focus changes keeps the labels in step whether the user enters
    // the edit or leaves it.
    if (t == QEvent::FocusIn || t == QEvent::FocusOut) LookUpExisting();
    if (t == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        LookUpExisting();
        return true;  // Enter looks the point up; it does not press "Add"
      }
    }
  }
  return TToolForm::eventFilter(watched, event);
}

void TInputPointF::BitBtn2Click() {
  PointEdit1 = nullptr;
  PointEdit2 = LabeledEdit11;
  if (MainForm) MainForm->BeginPickPoint(this);
}

void TInputPointF::ReceivePoint(const TPktXYZ& Point) {
  // After the base class has handled the picked point, the number now in LabeledEdit11 is looked
  // up.
  TToolForm::ReceivePoint(Point);
  LookUpExisting();
}

void TInputPointF::BitBtn1Click() {
  TPointsF* w = CurrentPointsWindow();
  if (!w) return;
  // The number and code edits of all three tabs are upper-cased, not just those of the current
  // tab.
  for (QLineEdit* e : {LabeledEdit1, LabeledEdit2, LabeledEdit12, LabeledEdit13, LabeledEdit6, LabeledEdit7})
    UpperCaseEdit(e);
  const int page = PageControl1->currentIndex();
  const TPageEdits edits[] = {{LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5},
                              {LabeledEdit12, LabeledEdit13, LabeledEdit14, LabeledEdit15, LabeledEdit16},
                              {LabeledEdit6, LabeledEdit7, LabeledEdit8, LabeledEdit9, LabeledEdit10}};
  if (page < 0 || page > 2) return;
  const TPageEdits& e = edits[page];
  const char* const notNumbers = page == 0 ? "Coordinates are not numbers" : "DX, DY, DZ are not numbers";
  // Read as the point stores them: a value past their range is no number.
  double v[3];
  if (!ReadFloatEdit(e.A, v[0]) || !ReadFloatEdit(e.B, v[1]) || !ReadFloatEdit(e.C, v[2])) {
    MessageDlg(notNumbers, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  TPktXYZ np;
  np.No = Trimmed(e.No->text());
  np.Code = Trimmed(e.Code->text());
  // A number is required; the code may stay empty.
  if (np.No.empty()) {
    MessageDlg("There is no point number", TMsgDlgType::mtWarning, mbOK);
    return;
  }
  TInputPointPlacement how;
  how.Page = page;
  if (page == 0) {
    np.X = v[0], np.Y = v[1], np.Z = v[2];
  } else {
    const TPktXYZ& ref = page == 1 ? PreviousPoint : ExistingPoint;
    // An empty No means the reference is absent. This is true of PreviousPoint before the first
    // Add after a show, and of ExistingPoint until a lookup fills it.
    if (ref.No.empty()) {
      MessageDlg(page == 1 ? "No previous point. Input another point first" : "No existing point selected",
                 TMsgDlgType::mtWarning, mbOK);
      return;
    }
    // For example, a reference at X 100, Y 200, Z 10 with DX 1.5, DY -2, DZ 0 gives 101.5, 198,
    // 10.
    np.X = ref.X + v[0];
    np.Y = ref.Y + v[1];
    np.Z = ref.Z + v[2];
    // Two values that are each within range can sum past it; 1e308 + 1e308 is infinite, for
    // example. So the sum is checked again.
    if (!std::isfinite(np.X) || !std::isfinite(np.Y) || !std::isfinite(np.Z)) {
      MessageDlg(notNumbers, TMsgDlgType::mtWarning, mbOK);
      return;
    }
    // The reference number and the differences are passed to StoreInputPoint with the point.
    how.Reference = ref.No;
    how.DX = v[0], how.DY = v[1], how.DZ = v[2];
  }
  TPktXYZ found;
  const int existing = w->PlikPTS().FindPoint(np.No, found);
  // FindPoint returns a negative index for a new number. For an existing number, only Yes goes on;
  // No and Cancel leave the document unchanged.
  if (existing >= 0 && MessageDlg("Point " + np.No + " already exists" + "\r" + "Replace it?", TMsgDlgType::mtWarning,
                                  mbYesNoCancel) != mrYes)
    return;
  // The found index, negative when the number is new, is passed along with the point.
  StoreInputPoint(w->PlikPTS(), np, existing, how);
  // The stored point becomes the reference for the next Add on the previous-point tab, whichever
  // tab produced it.
  PreviousPoint = np;
  ShowPoints();
  w->RefreshGrid();
}
