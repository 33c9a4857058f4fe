/*
 * The panel places its edit, pick button and five labels by hand and keeps the button at the right
 * edge on each resize. Entering or leaving the edit, or pressing Enter in it, looks the number up
 * in the active point window's file into Point and refreshes the labels. The pick button registers
 * the panel with the main window, which hands a point back through ReceivePoint; the destructor
 * withdraws that registration.
 */
#include "UTFindPointDKv2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "TextCodec.h"
#include "UOgolne.h"
#include "UPointsF.h"

TFindPointDK::TFindPointDK(QWidget* owner) : QFrame(owner) {
  setFrameShape(QFrame::NoFrame);
  setWindowTitle(" ");
  resize(110, 130);
  Edit = new QLineEdit(this);
  Edit->move(0, 0);
  PickButton = new QPushButton("<-", this);
  PickButton->setAutoDefault(false);
  PickButton->setToolTip("Choose point in a file");
  PickButton->resize(45, Edit->sizeHint().height() + 5);
  QLabel** labels[] = {&LabelNo, &LabelCode, &LabelX, &LabelY, &LabelZ};
  // The labels sit 20 pixels apart below the edit, at y = 30, 50, 70, 90 and 110.
  for (int i = 0; i < 5; ++i) {
    *labels[i] = new QLabel(this);
    (*labels[i])->move(0, 30 + 20 * i);
  }
  PanelResize();
  connect(PickButton, &QPushButton::clicked, this, [this] { StartPick(); });
  Edit->installEventFilter(this);
  // The panel's own exit: the focus moves from inside it to a control outside.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (OnExit && old && now && isAncestorOf(old) && !isAncestorOf(now) && now != this) OnExit();
  });
  // The panel starts with a cleared point, so the labels show only their captions before any
  // look-up.
  ClearPoint(Point);
  ShowPoint();
}

TFindPointDK::~TFindPointDK() {
  if (MainForm) MainForm->ForgetRequester(this);
}

void TFindPointDK::LookUp() {
  TPointsF* w = MainForm ? MainForm->FindActiveChild() : nullptr;
  // Without an active point window, Point and the labels stay as they were.
  if (!w) return;
  const std::string no = UpperAscii(Edit->text().toStdString());
  // The edit is rewritten only when upper-casing changed the text, so typing already in upper case
  // keeps its cursor.
  if (Edit->text().toStdString() != no) Edit->setText(QString::fromStdString(no));
  w->PlikPTS().FindPoint(no, Point);
  ShowPoint();
}

void TFindPointDK::ShowPoint() {
  auto text = [](const std::string& s) { return QString::fromStdString(s); };
  LabelNo->setText(text("No: " + Point.No));
  LabelCode->setText(text("Code: " + Point.Code));
  LabelX->setText(text("X: " + FloatToStrPrec(Point.X)));
  LabelY->setText(text("Y: " + FloatToStrPrec(Point.Y)));
  LabelZ->setText(text("Z: " + FloatToStrPrec(Point.Z)));
  for (QLabel* l : {LabelNo, LabelCode, LabelX, LabelY, LabelZ}) l->adjustSize();
}

// Upper-casing happens in the look-up, so that without a point window the
// text stays as typed.
void TFindPointDK::EditEnter() { LookUp(); }
void TFindPointDK::EditExit() { LookUp(); }

void TFindPointDK::EditKeyPress(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) LookUp();
}

void TFindPointDK::StartPick() {
  if (MainForm) MainForm->BeginPickPoint(this);
}

void TFindPointDK::ReceivePoint(const TPktXYZ& P) {
  QWidget* holder = window();
  holder->raise();
  holder->activateWindow();
  Edit->setText(QString::fromStdString(P.No));
  Edit->setFocus(Qt::OtherFocusReason);
  // The enter handler would look the point up once the window is active;
  // look it up now so the labels never show a stale point.
  LookUp();
}

void TFindPointDK::PanelResize() {
  // For example, a 110-pixel panel with the 45-pixel button gives a 60-pixel edit, then a 5-pixel
  // gap, then the button at x = 65.
  Edit->resize(width() - PickButton->width() - 5, Edit->sizeHint().height());
  PickButton->move(width() - PickButton->width(), 0);
}

void TFindPointDK::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  PanelResize();
}

bool TFindPointDK::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Edit) {
    switch (e->type()) {
      case QEvent::FocusIn: EditEnter(); break;
      case QEvent::FocusOut: EditExit(); break;
      case QEvent::KeyPress: {
        EditKeyPress(static_cast<QKeyEvent*>(e)->key());
        break;
      }
      default: break;
    }
  }
  return QFrame::eventFilter(watched, e);
}
