/*
 * Builds the Rotate tool dialog and turns its fields into a TRotateRequest for RotatePoints. The
 * X,Y,Z axis page has its own centre finder and three angle edits. The Two points page has centre
 * and second finders, five exclusive second-point radios and a Level box that is disabled while
 * Above is checked. RotateClick reads whichever page is current and runs the rotation on the
 * active points window. When Finish accepts the result, it refreshes the three finders. The global
 * RotateF is cleared when the dialog it points to is destroyed.
 */
#include "URotateF.h"

#include <QCheckBox>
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

#include "OrientationWidgets.h"
#include "QtText.h"
#include "TransformDialogs.h"
#include "UKonf.h"
#include "UPointTransforms.h"
#include "UPointsF.h"
#include "UTFindPointDKv2.h"

TRotateF* RotateF = nullptr;

namespace {
// Stacks a heading label and a point finder in lay, both owned by parent.
TFindPointDK* Finder(QWidget* parent, QLayout* lay, const char* heading) {
  lay->addWidget(new QLabel(heading, parent));
  auto* f = new TFindPointDK(parent);
  f->setMinimumSize(150, 130);
  lay->addWidget(f);
  return f;
}
}  // namespace

TRotateF::TRotateF(QWidget* parent) : QDialog(parent) {
  setObjectName("RotateF");
  setWindowTitle("Rotate");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* xyz = new QWidget;
  auto* xl = new QHBoxLayout(xyz);
  auto* xc = new QVBoxLayout;
  CentreXYZ = Finder(xyz, xc, "Center point:");
  xl->addLayout(xc);
  auto* xf = new QFormLayout;
  xf->addRow("Z angle [deg]", EditZ = NamedEdit(xyz, "EditZ", "0.00"));
  xf->addRow("X angle [deg]", EditX = NamedEdit(xyz, "EditX", "0.00"));
  xf->addRow("Y angle [deg]", EditY = NamedEdit(xyz, "EditY", "0.00"));
  xl->addLayout(xf);
  auto* two = new QWidget;
  auto* tl = new QHBoxLayout(two);
  auto* tc = new QVBoxLayout;
  Centre = Finder(two, tc, "Center point:");
  auto* ts = new QVBoxLayout;
  Second = Finder(two, ts, "Second point:");
  tl->addLayout(tc);
  tl->addLayout(ts);
  auto* onBox = new QGroupBox("Second point on:", two);
  auto* ol = new QVBoxLayout(onBox);
  const char* names[] = {"&North", "&South", "&East", "&West", "&Above"};
  // The radios are created in TSecondOn order, so index i is the value RotateClick stores.
  for (int i = 0; i < 5; ++i) {
    SecondOn[i] = NamedRadio(onBox, ("SecondOn" + std::to_string(i)).c_str(), names[i]);
    ol->addWidget(SecondOn[i]);
    // Every toggle checks the Above radio again, so Level is enabled exactly when Above is not
    // checked.
    connect(SecondOn[i], &QRadioButton::toggled, this, [this] { Level->setEnabled(!SecondOn[soAbove]->isChecked()); });
  }
  Level = new QCheckBox("&Level", two);
  Level->setObjectName("Level");
  ol->addWidget(Level);
  // North is checked only after Level exists, because the toggle this fires runs the lambda that
  // uses Level.
  SecondOn[soNorth]->setChecked(true);
  tl->addWidget(onBox);
  PageControl1->addTab(xyz, "&X,Y,Z axis");
  PageControl1->addTab(two, "&Two points");
  PointsChoice = PointsChoiceGroup(this, "Rotate:", AllPoints, SelectedPoints);
  auto* go = NamedButton(this, "RotateButton", "Rotate");
  go->setDefault(true);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(PageControl1);
  lay->addWidget(PointsChoice);
  lay->addWidget(go);
  connect(go, &QPushButton::clicked, this, [this] { RotateClick(); });
  // Changing tab moves the focus to the centre finder of the new page.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this](int page) { (page == 0 ? CentreXYZ : Centre)->Edit->setFocus(); });
}

TRotateF::~TRotateF() {
  if (RotateF == this) RotateF = nullptr;
}

void TRotateF::ShowOnPage(int Page) {
  ShowToolWindow(this);
  // The page is set after ShowToolWindow, so the Two points page chosen by showEvent cannot
  // override it; a negative Page keeps the shown page.
  if (Page >= 0) PageControl1->setCurrentIndex(Page);
}

void TRotateF::showEvent(QShowEvent* e) {
  // Only program-triggered shows reset the dialog to all points, angles of 0.00, the Two points
  // page and focus on its centre finder; a spontaneous show keeps what was entered.
  if (!e->spontaneous()) {
    AllPoints->setChecked(true);
    PointsChoice->setVisible(Konf.AdvanceMode);
    for (QLineEdit* a : {EditZ, EditY, EditX}) a->setText("0.00");
    PageControl1->setCurrentIndex(1);
    Centre->Edit->setFocus();
  }
  QDialog::showEvent(e);
}

void TRotateF::RotateClick() {
  TPointsF* w = ActiveWindow();
  if (!w) return;
  TRotateRequest r;
  r.Page = PageControl1->currentIndex();
  r.AngleZ = S(EditZ->text()), r.AngleY = S(EditY->text()), r.AngleX = S(EditX->text());
  // Each page has its own centre finder, and only the current page's point is sent.
  r.Centre = (r.Page == rpXYZ ? CentreXYZ : Centre)->Point;
  r.Second = Second->Point;
  for (int i = 0; i < 5; ++i)
    if (SecondOn[i]->isChecked()) r.SecondOn = i;
  // A Level box that is checked but disabled, left that way when Above was chosen, is not passed
  // on.
  r.Level = Level->isChecked() && Level->isEnabled();
  // Selected only counts in advance mode, where the points choice is visible.
  r.SelectedOnly = Konf.AdvanceMode && SelectedPoints->isChecked();
  // When Finish returns false nothing more happens; otherwise each finder looks up its point
  // again, since the rotation may have moved it.
  if (!Finish(w, RotatePoints(w->PlikPTS(), r))) return;
  for (TFindPointDK* f : {CentreXYZ, Centre, Second}) f->LookUp();
}
