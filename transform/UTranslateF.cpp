/*
 * A tool window that shifts the points of the active points window by a vector, by moving one
 * point to new coordinates, or by moving one point to 0,0,0, one tab each. TranslateClick gathers
 * the fields into a TTranslateRequest, hands it to TranslatePoints and reports the outcome through
 * Finish.
 */
#include "UTranslateF.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "OrientationWidgets.h"
#include "QtText.h"
#include "UKonf.h"
#include "UPointTransforms.h"
#include "UPointsF.h"
#include "UTFindPointDKv2.h"
#include "TransformDialogs.h"

TTranslateF* TranslateF = nullptr;

TTranslateF::TTranslateF(QWidget* owner) : TToolForm(owner) {
  setObjectName("TranslateF");
  setWindowTitle("Translate points");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* vector = new QWidget;
  auto* vf = new QFormLayout(vector);
  vf->addRow(new QLabel("Vector:"));
  vf->addRow("DX", EditDX = NamedEdit(vector, "EditDX"));
  vf->addRow("DY", EditDY = NamedEdit(vector, "EditDY"));
  vf->addRow("DZ", EditDZ = NamedEdit(vector, "EditDZ"));
  auto* newPos = new QWidget;
  auto* nl = new QHBoxLayout(newPos);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Point:"));
  left->addWidget(Finder1 = new TFindPointDK(newPos));
  Finder1->setMinimumSize(150, 130);
  nl->addLayout(left);
  auto* nf = new QFormLayout;
  nf->addRow(new QLabel("New position:"));
  nf->addRow("X", EditX = NamedEdit(newPos, "EditX"));
  nf->addRow("Y", EditY = NamedEdit(newPos, "EditY"));
  nf->addRow("Z", EditZ = NamedEdit(newPos, "EditZ"));
  nl->addLayout(nf);
  auto* to0 = new QWidget;
  auto* tl = new QVBoxLayout(to0);
  tl->addWidget(new QLabel("Point:"));
  tl->addWidget(Finder2 = new TFindPointDK(to0));
  Finder2->setMinimumSize(150, 130);
  // The tab index becomes the request's Method, so the order of these tabs decides which
  // translation runs.
  PageControl1->addTab(vector, "&Vector");
  PageControl1->addTab(newPos, "Point to &new pos");
  PageControl1->addTab(to0, "Point to &0,0,0");
  PointsChoice = PointsChoiceGroup(this, "Translate:", AllPoints, SelectedPoints);
  auto* go = NamedButton(this, "TranslateButton", "Translate");
  go->setDefault(true);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(PageControl1);
  lay->addWidget(PointsChoice);
  lay->addWidget(go);
  connect(go, &QPushButton::clicked, this, [this] { TranslateClick(); });
  // Each page change moves the focus to that page's first input.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0) EditDX->setFocus();
    else (page == 1 ? Finder1 : Finder2)->Edit->setFocus();
  });
}

TTranslateF::~TTranslateF() {
  // Clears the global only while it still points here, so it never refers to a destroyed window.
  if (TranslateF == this) TranslateF = nullptr;
}

void TTranslateF::ShowOnPage(int Page) {
  ShowToolWindow(this);
  // A negative Page keeps whatever page showing left open.
  if (Page >= 0) PageControl1->setCurrentIndex(Page);
}

void TTranslateF::showEvent(QShowEvent* e) {
  // Only a show by the program resets the window: all points, the choice hidden outside advanced
  // mode, the "0,0,0" page. A spontaneous show keeps the current settings.
  if (!e->spontaneous()) {
    AllPoints->setChecked(true);
    PointsChoice->setVisible(Konf.AdvanceMode);
    PageControl1->setCurrentIndex(2);
    Finder2->Edit->setFocus();
  }
  TToolForm::showEvent(e);
}

void TTranslateF::TranslateClick() {
  TPointsF* w = ActiveWindow();
  if (!w) return;
  TTranslateRequest r;
  r.Method = PageControl1->currentIndex();
  r.DX = S(EditDX->text()), r.DY = S(EditDY->text()), r.DZ = S(EditDZ->text());
  r.X = S(EditX->text()), r.Y = S(EditY->text()), r.Z = S(EditZ->text());
  // Only the finder on the chosen page supplies the point.
  if (r.Method == tmPointToNewPos) r.Point = Finder1->Point;
  if (r.Method == tmPointTo0) r.Point = Finder2->Point;
  // Outside advanced mode the choice is hidden, so a "selected" option still checked from before
  // is ignored.
  r.SelectedOnly = Konf.AdvanceMode && SelectedPoints->isChecked();
  if (!Finish(w, TranslatePoints(w->PlikPTS(), r))) return;
  // The finders look their points up again only after Finish reports success.
  Finder1->LookUp();
  Finder2->LookUp();
}
