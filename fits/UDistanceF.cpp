/*
 * Looks up two points through their finders and fills five result labels from MeasureDistance
 * whenever either finder changes or the window is activated. The Calculate button recomputes and,
 * when both points were found and a points window is open, writes DistanceReport into that
 * document's log under a DISTANCE operation.
 */
#include "UDistanceF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "UPointsF.h"
#include "UTFindPointDKv2.h"

TDistanceF* DistanceF = nullptr;

TDistanceF::TDistanceF(QWidget* owner) : TMeasureDialog(owner, "Distance") {
  resize(460, 280);
  AddLabel(this, "Label1", "Point 1:", 16, 10);
  AddLabel(this, "Label2", "Point 2:", 163, 10);
  FindPointDK1 = AddFinder(this, 16, 28, [this] { Compute(); });
  FindPointDK2 = AddFinder(this, 163, 28, [this] { Compute(); });
  setTabOrder(FindPointDK1->Edit, FindPointDK2->Edit);
  for (TFindPointDK* f : {FindPointDK1, FindPointDK2}) f->PickButton->setFocusPolicy(Qt::NoFocus);
  AddLabel(this, "Label8", "Distance:", 16, 165);
  Labels[0] = AddLabel(this, "Label3", "", 16, 185);
  Labels[1] = AddLabel(this, "Label4", "", 16, 205);
  // Labels 2 to 4 are named Label5 to Label7 and start at x 300, y 185, 205 and 225;
  // ArrangeResults moves them once their texts are known.
  for (int i = 2; i < 5; ++i) Labels[i] = AddLabel(this, ("Label" + std::to_string(3 + i)).c_str(), "", 300, 145 + 20 * i);
  ArrangeResults();
  QPushButton* ok = AddButton(this, "BitBtn1", "Calculate", 310, 28);
  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TDistanceF::~TDistanceF() {
  // Clears the global pointer only when it still names this window, so a different window stored
  // there is kept.
  if (DistanceF == this) DistanceF = nullptr;
}

void TDistanceF::FormActivate() {
  Compute();
  FindPointDK1->Edit->setFocus(Qt::OtherFocusReason);
}

void TDistanceF::Compute() {
  FindPointDK1->LookUp();
  FindPointDK2->LookUp();
  // An empty number means a finder found no point; the labels then show a default TDistance.
  if (FindPointDK1->Point.No.empty() || FindPointDK2->Point.No.empty()) {
    Valid = false;
    Result = TDistance();
  } else {
    Result = MeasureDistance(FindPointDK1->Point, FindPointDK2->Point);
    Valid = true;
  }
  const auto texts = DistanceLabels(Result);
  for (int i = 0; i < 5; ++i) SetText(Labels[i], texts[static_cast<size_t>(i)]);
  ArrangeResults();
}

// Coordinates in millimetres make long values: the plane distances start
// right of the 3D distance, and dx, dy, dz, the longest line, stands below
// both columns, so that no caption is drawn over a value. The window grows
// to show every line whole.
void TDistanceF::ArrangeResults() {
  // Example: a 3D distance label ending at x 350 puts the plane distances at x 370, while one
  // ending at 250 keeps them at 300.
  const int right = std::max(300, Labels[0]->geometry().right() + 20);
  for (int i = 2; i < 5; ++i) Labels[i]->move(right, 145 + 20 * i);
  Labels[1]->move(16, Labels[4]->geometry().bottom() + 6);
  // The window only grows: the needed sizes start at the current ones, so a shorter result never
  // shrinks it.
  int needW = width(), needH = height();
  for (const QLabel* l : Labels) {
    needW = std::max(needW, l->geometry().right() + 17);
    needH = std::max(needH, l->geometry().bottom() + 11);
  }
  if (needW > width() || needH > height()) resize(needW, needH);
}

void TDistanceF::BitBtn1Click() {
  // Recomputes first so the report matches the current finder edits, not an earlier lookup.
  Compute();
  TPointsF* w = CurrentWindow();
  if (!Valid || !w) return;
  TPlikPTS& doc = w->PlikPTS();
  doc.StartOperation("DISTANCE");
  doc.AddLogLines(DistanceReport(FindPointDK1->Point, FindPointDK2->Point, Result));
}
