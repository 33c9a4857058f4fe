/*
 * Builds the line intersection window: four point finders, edits for the new number and code, a
 * Calculate button and four result labels. Compute runs on activation and as each finder's
 * callback. It clears the previous result, needs all four finders to hold a point, and then fills
 * Result, NewPoint, the labels and Valid. BitBtn1Click recomputes, stores NewPoint with its report
 * in the current points document, refreshes that document's grid and resets the dialog, which
 * proposes a fresh number.
 */
#include "ULineIntersectionF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Dialogs.h"
#include "UFitList.h"
#include "UMeasure.h"
#include "UPointsF.h"
#include "UTFindPointDKv2.h"

TLineIntersectionF* LineIntersectionF = nullptr;

TLineIntersectionF::TLineIntersectionF(QWidget* owner) : TMeasureDialog(owner, "Line intersection") {
  resize(520, 340);
  AddLabel(this, "GroupBox1", "Line 1", 16, 0);
  AddLabel(this, "GroupBox2", "Line 2", 266, 0);
  AddLabel(this, "Label1", "Point 1:", 16, 17);
  AddLabel(this, "Label2", "Point 2:", 136, 17);
  AddLabel(this, "Label3", "Point 1:", 266, 17);
  AddLabel(this, "Label4", "Point 2:", 386, 17);
  TFindPointDK** finders[4] = {&FindPointDK1, &FindPointDK2, &FindPointDK3, &FindPointDK4};
  const int lefts[4] = {16, 136, 266, 386};
  // Each finder gets Compute as its callback, and they are laid out 35 pixels from the top at the
  // four column positions.
  for (int i = 0; i < 4; ++i) *finders[i] = AddFinder(this, lefts[i], 35, [this] { Compute(); });
  LabeledEdit2 = AddEdit(this, "LabeledEdit2", "New point No:", 16, 170);
  LabeledEdit3 = AddEdit(this, "LabeledEdit3", "New point code:", 136, 170);
  QPushButton* ok = AddButton(this, "BitBtn1", "Calculate", 266, 186);
  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Labels Label5 to Label8 sit 20 pixels apart, starting at y = 230, and receive the four texts
  // from LineIntersectionLabels.
  for (int i = 0; i < 4; ++i)
    ResultLabels[i] = AddLabel(this, ("Label" + std::to_string(5 + i)).c_str(), "", 16, 230 + 20 * i);
  // Tab goes through the four finders in order and then to the new point number.
  setTabOrder(FindPointDK1->Edit, FindPointDK2->Edit);
  setTabOrder(FindPointDK2->Edit, FindPointDK3->Edit);
  setTabOrder(FindPointDK3->Edit, FindPointDK4->Edit);
  setTabOrder(FindPointDK4->Edit, LabeledEdit2);
}

TLineIntersectionF::~TLineIntersectionF() {
  // The global is cleared only while it still points at this window, so a window created later is
  // not lost.
  if (LineIntersectionF == this) LineIntersectionF = nullptr;
}

void TLineIntersectionF::FormShow() { ResetDialog(); }

void TLineIntersectionF::FormActivate() {
  // All four finders look up their points before any of them shows one, and Compute runs last on
  // what they hold.
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3, FindPointDK4}) f->LookUp();
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3, FindPointDK4}) f->ShowPoint();
  Compute();
}

void TLineIntersectionF::Compute() {
  // Each pass starts from a cleared state, so any early return leaves Valid false and the labels
  // empty.
  Valid = false;
  NewPoint = TPktXYZ();
  Result = TLineIntersection();
  for (QLabel* l : ResultLabels) SetText(l, "");
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3, FindPointDK4})
    if (f->Point.No.empty()) return;
  Result = IntersectTwoLines(FindPointDK1->Point, FindPointDK2->Point, FindPointDK3->Point, FindPointDK4->Point);
  if (!Result.Valid) return;
  // Only the coordinates come from Result; the number and code are taken from the edits on every
  // pass.
  NewPoint = Result.Point;
  NewPoint.No = UpperEdit(TrimLow(LabeledEdit2->text().toStdString()));
  NewPoint.Code = UpperEdit(TrimLow(LabeledEdit3->text().toStdString()));
  const auto texts = LineIntersectionLabels(Result);
  for (int i = 0; i < 4; ++i) SetText(ResultLabels[i], texts[static_cast<size_t>(i)]);
  Valid = true;
}

void TLineIntersectionF::ResetDialog() {
  TPointsF* w = CurrentWindow();
  // Without a points window nothing is reset, Valid included.
  if (!w) return;
  for (QLabel* l : ResultLabels) SetText(l, "");
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3, FindPointDK4}) f->Edit->clear();
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3, FindPointDK4}) f->LookUp();
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2, FindPointDK3, FindPointDK4}) f->ShowPoint();
  FindPointDK1->Edit->setFocus(Qt::OtherFocusReason);
  // The proposed number comes from the current document's points with the prefix letter 'I', and
  // the default code is "INT".
  LabeledEdit2->setText(QString::fromStdString(ProposePointNumber(w->PlikPTS().Points, 'I')));
  LabeledEdit3->setText("INT");
  Valid = false;
}

void TLineIntersectionF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  Compute();
  // Compute has cleared everything when it fails, so the message is all the user sees and nothing
  // is stored.
  if (!Valid) {
    ShowMessage("Intersection not possible");
    return;
  }
  NewPoint.No = UpperEdit(TrimLow(LabeledEdit2->text().toStdString()));
  NewPoint.Code = UpperEdit(TrimLow(LabeledEdit3->text().toStdString()));
  // Without a usable number the dialog keeps its state and stores nothing.
  if (!PointNumberGiven(NewPoint.No)) return;
  StorePointWithReport(w->PlikPTS(), "LINE INTERSECTION", NewPoint, false,
                       LineIntersectionReport(FindPointDK1->Point, FindPointDK2->Point, FindPointDK3->Point,
                                              FindPointDK4->Point, NewPoint, Result));
  w->RefreshGrid();
  // The reset after storing clears the finders and proposes a number again, which can now take the
  // new point into account.
  ResetDialog();
}
