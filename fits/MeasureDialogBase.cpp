/*
 * Builds the hand-placed widgets of the measuring dialogs at fixed pixel positions and turns Qt's
 * window events into the FormActivate and FormShow hooks that subclasses override. Each widget is
 * created with the given parent, so Qt deletes it with that parent. Each widget that takes a Name
 * gets it as its object name.
 */
#include "MeasureDialogBase.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "TextCodec.h"
#include "UTFindPointDKv2.h"

TFindPointDK* TMeasureDialog::AddFinder(QWidget* Parent, int Left, int Top, std::function<void()> OnExit) {
  auto* f = new TFindPointDK(Parent);
  f->move(Left, Top);
  f->OnExit = std::move(OnExit);
  f->show();
  return f;
}

QLabel* TMeasureDialog::AddLabel(QWidget* Parent, const char* Name, const char* Text, int Left, int Top) {
  auto* l = new QLabel(QString::fromUtf8(Text), Parent);
  l->setObjectName(Name);
  l->move(Left, Top);
  l->adjustSize();
  return l;
}

QLineEdit* TMeasureDialog::AddEdit(QWidget* Parent, const char* Name, const char* Label, int Left, int Top,
                                   int Width) {
  auto* l = new QLabel(QString::fromUtf8(Label), Parent);
  l->move(Left, Top);
  l->adjustSize();
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Name);
  // The edit sits 18 pixels below the top of its label and takes its height from its own size
  // hint.
  e->setGeometry(Left, Top + 18, Width, e->sizeHint().height());
  // With the edit as buddy, the label's mnemonic moves the focus into the edit.
  l->setBuddy(e);
  return e;
}

QPushButton* TMeasureDialog::AddButton(QWidget* Parent, const char* Name, const char* Caption, int Left, int Top,
                                       int Width) {
  auto* b = new QPushButton(QString::fromUtf8(Caption), Parent);
  b->setObjectName(Name);
  // Not auto-default, so a focused button does not become the dialog's default and Enter in an
  // edit does not press it.
  b->setAutoDefault(false);
  b->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  b->setGeometry(Left, Top, Width, 28);
  return b;
}

std::string TMeasureDialog::UpperCased(QLineEdit* Edit) {
  const std::string text = Edit->text().toStdString(), upper = UpperAscii(text);
  // Only a differing text is written back, so an edit that is already upper-case is left
  // untouched.
  if (upper != text) Edit->setText(QString::fromStdString(upper));
  return upper;
}

void TMeasureDialog::SetText(QLabel* Label, const std::string& Text) {
  Label->setText(QString::fromStdString(Text));
  Label->adjustSize();
}

bool TMeasureDialog::event(QEvent* e) {
  // Runs on every activation, including each return from another window, and the base class still
  // handles the event.
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return TToolDialog::event(e);
}

void TMeasureDialog::showEvent(QShowEvent* e) {
  TToolDialog::showEvent(e);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, so FormShow runs only for shows the program asks for.
  if (!e->spontaneous()) FormShow();
}
