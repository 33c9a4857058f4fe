/*
 * On request, passes all points of the current point window to ListDuplicates and shows the lines
 * it returns in a read-only, fixed-width memo. When it returns none, a single no-duplicates line
 * is shown instead. The memo is cleared on each program-initiated show, so earlier results do not
 * stay on screen.
 */
#include "UDuplicateF.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "DuplicateNumbers.h"
#include "FormParts.h"
#include "UPointsF.h"

TDuplicateF* DuplicateF = nullptr;

TDuplicateF::TDuplicateF(QWidget* owner) : QDialog(owner) {
  SetToolWindow(this, "DuplicateF", "Find duplicate numbers", true);
  BitBtn1 = NamedButton("BitBtn1", "Find duplicate numbers");
  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(BitBtn1, 0, Qt::AlignLeft);
  top->addWidget(Memo1, 1);
  resize(475, 180);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TDuplicateF::~TDuplicateF() {
  if (DuplicateF == this) DuplicateF = nullptr;
}

void TDuplicateF::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TDuplicateF::FormShow() { Memo1->clear(); }

void TDuplicateF::BitBtn1Click() {
  TPointsF* w = CurrentPointsWindow();
  // With no current point window, the memo keeps what it showed before.
  if (!w) return;
  std::vector<std::string> lines;
  ListDuplicates(w->PlikPTS().Points, lines);
  if (lines.empty()) lines.push_back("No duplicate points.");
  Memo1->setPlainText(JoinLines(lines));
}
