/*
 * The Angle window with two tabs, each holding point-finder panels whose focus-exit recomputes the
 * angle of the visible tab into result labels. Compute chooses the calculation by the current tab.
 * The Calculate button recomputes and then writes the matching report into the current point
 * window's log.
 */
#include "UAngleF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "Dialogs.h"
#include "UPointsF.h"
#include "UTFindPointDKv2.h"

TAngleF* AngleF = nullptr;

// Passing false makes this an ordinary window rather than a floating tool window.
TAngleF::TAngleF(QWidget* owner) : TMeasureDialog(owner, "Angle", false) {
  resize(470, 330);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setDocumentMode(true);
  PageControl1->setGeometry(0, 0, 470, 270);
  auto* page3 = new QWidget, *page2 = new QWidget;
  PageControl1->addTab(page3, "3 points");
  PageControl1->addTab(page2, "2 points");
  // Any finder leaving focus recomputes the angle of the current tab, even for a finder on the
  // other tab.
  auto compute = [this] { Compute(); };
  AddLabel(page3, "Label1", "Left point:", 16, 10);
  AddLabel(page3, "Label2", "Central point:", 163, 10);
  AddLabel(page3, "Label6", "Right point:", 310, 10);
  FindPointDK1 = AddFinder(page3, 16, 28, compute);
  FindPointDK2 = AddFinder(page3, 163, 28, compute);
  FindPointDK3 = AddFinder(page3, 310, 28, compute);
  const char* names3[4] = {"Label3", "Label4", "Label5", "Label7"};
  // Result labels start empty and sit 20 pixels apart from Y 165.
  for (int i = 0; i < 4; ++i) Labels3[i] = AddLabel(page3, names3[i], "", 16, 165 + 20 * i);
  AddLabel(page2, "Label8", "Point 1:", 16, 10);
  AddLabel(page2, "Label9", "Point 2:", 163, 10);
  FindPointDK4 = AddFinder(page2, 16, 28, compute);
  FindPointDK5 = AddFinder(page2, 163, 28, compute);
  const char* names2[3] = {"Label11", "Label12", "Label13"};
  for (int i = 0; i < 3; ++i) Labels2[i] = AddLabel(page2, names2[i], "", 16, 165 + 20 * i);
  QPushButton* ok = AddButton(this, "BitBtn1", "Calculate", 16, 285);
  connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  PageControl1->setCurrentIndex(0);
}

TAngleF::~TAngleF() {
  // A later main window may have replaced the global, so it is cleared only if it still points
  // here.
  if (AngleF == this) AngleF = nullptr;
}

void TAngleF::Compute() {
  if (PageControl1->currentIndex() == 0)
    Compute3Points();
  else
    Compute2Points();
}

namespace {
// Every panel holds a number, and each is found after its look-up.
bool AllFound(std::initializer_list<TFindPointDK*> finders) {
  // An empty edit stops the check before any look-up is made.
  for (TFindPointDK* f : finders)
    if (f->Edit->text().isEmpty()) return false;
  // Every panel is looked up before any result is checked, so each panel shows its own outcome.
  for (TFindPointDK* f : finders) f->LookUp();
  for (TFindPointDK* f : finders)
    if (f->Point.No.empty()) return false;
  return true;
}
}  // namespace

void TAngleF::Compute3Points() {
  Valid = false;
  // The old result and labels are cleared first, so a failed attempt shows nothing stale.
  Result3 = TAngle3Points();
  for (QLabel* l : Labels3) SetText(l, "");
  if (!AllFound({FindPointDK1, FindPointDK2, FindPointDK3})) return;
  Result3 = AngleAtPoint(FindPointDK1->Point, FindPointDK2->Point, FindPointDK3->Point);
  if (!Result3.Valid) return;
  const auto texts = Angle3PointsLabels(Result3);
  for (int i = 0; i < 4; ++i) SetText(Labels3[i], texts[static_cast<size_t>(i)]);
  Valid = true;
}

void TAngleF::Compute2Points() {
  Valid = false;
  Result2 = TAngle2Points();
  for (QLabel* l : Labels2) SetText(l, "");
  if (!AllFound({FindPointDK4, FindPointDK5})) return;
  Result2 = AngleAgainstPlanes(FindPointDK4->Point, FindPointDK5->Point);
  if (!Result2.Valid) return;
  const auto texts = Angle2PointsLabels(Result2);
  for (int i = 0; i < 3; ++i) SetText(Labels2[i], texts[static_cast<size_t>(i)]);
  Valid = true;
}

void TAngleF::BitBtn1Click() {
  TPointsF* w = CurrentWindow();
  if (!w) return;
  // Recomputing here makes the report use the current panels, even if no panel has lost focus
  // since it was edited.
  Compute();
  if (!Valid) {
    ShowMessage("Calulation of angle not possible");
    return;
  }
  TPlikPTS& doc = w->PlikPTS();
  // The tab chosen here must match the one Compute used, since both read the same current index.
  const bool threePoints = PageControl1->currentIndex() == 0;
  doc.StartOperation(threePoints ? "ANGLE 3 POINTS" : "ANGLE 2 POINTS");
  doc.BeginLogUpdate();
  doc.AddLogLines(threePoints
                      ? Angle3PointsReport(FindPointDK1->Point, FindPointDK2->Point, FindPointDK3->Point, Result3)
                      : Angle2PointsReport(FindPointDK4->Point, FindPointDK5->Point, Result2));
  doc.EndLogUpdate();
  w->RefreshGrid();
}
