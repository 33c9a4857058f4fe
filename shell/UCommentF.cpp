/*
 * Takes free text from the user and passes it to AddComment as separate lines, for the point
 * window that is current when the button is pressed. The grid is then refreshed, the memo emptied
 * and the dialog closed. The memo is also cleared on each program-initiated show, and it takes the
 * focus whenever the window is activated.
 */
#include "UCommentF.h"

#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "FormParts.h"
#include "PointEditing.h"
#include "UPointsF.h"

// Global instance pointer. The destructor resets it only while it still points at that dialog.
TCommentF* CommentF = nullptr;

TCommentF::TCommentF(QWidget* owner) : QDialog(owner) {
  SetToolWindow(this, "CommentF", "Add Comment to LOG file", true);
  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName("Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BitBtn1 = NamedButton("BitBtn1", "Add &comment");
  auto* top = new QVBoxLayout(this);
  top->addWidget(Memo1, 1);
  top->addWidget(BitBtn1, 0, Qt::AlignRight);
  resize(389, 181);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TCommentF::~TCommentF() {
  if (CommentF == this) CommentF = nullptr;
}

void TCommentF::showEvent(QShowEvent* event) {
  // Only program-initiated shows clear the memo. A spontaneous show from the window system, such
  // as a restore, keeps the typed text.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

bool TCommentF::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(e);
}

void TCommentF::FormShow() { Memo1->clear(); }
void TCommentF::FormActivate() { Memo1->setFocus(Qt::OtherFocusReason); }

void TCommentF::BitBtn1Click() {
  TPointsF* w = CurrentPointsWindow();
  // With no current point window nothing is written, and the dialog stays open with its text.
  if (!w) return;
  std::vector<std::string> lines;
  // For example, "a\nb\n" splits into "a", "b" and "", so two lines remain after the step below.
  QStringList text = Memo1->toPlainText().split('\n');
  // As in a list of lines, a final line break opens no further line.
  if (!text.isEmpty() && text.back().isEmpty()) text.removeLast();
  for (const QString& l : text) lines.push_back(S(l));
  AddComment(w->PlikPTS(), lines);
  w->RefreshGrid();
  Memo1->clear();
  close();
}
