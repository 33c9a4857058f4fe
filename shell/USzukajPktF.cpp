/*
 * A tool window with one edit. Its button upper-cases the typed point number, writes it back to
 * the edit and asks the active point window to go to it. With no active point window it does
 * nothing.
 */
#include "USzukajPktF.h"

#include "MAIN.h"
#include "TextCodec.h"
#include "UPointsF.h"
#include "ui_TSzukajF.h"

TSzukajF* SzukajF = nullptr;

TSzukajF::TSzukajF(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TSzukajF>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TSzukajF::~TSzukajF() {
  if (SzukajF == this) SzukajF = nullptr;
}

void TSzukajF::ShowOnPage(int) {
  show();
  raise();
  activateWindow();
}

void TSzukajF::BitBtn1Click() {
  TPointsF* w = MainForm ? MainForm->FindActiveChild() : nullptr;
  if (!w) return;
  const std::string no = UpperAscii(ui_->LabeledEdit1->text().toStdString());
  ui_->LabeledEdit1->setText(QString::fromStdString(no));
  w->GoToPoint(no);
}
