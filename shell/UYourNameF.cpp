/*
 * Each requested show puts Konf.CalcsBy into the edit. OK stores the edit's text there, saves the
 * settings and closes. Cancel or Esc closes the dialog and then asks the main window to close the
 * program.
 */
#include "UYourNameF.h"

#include <QKeyEvent>

#include "Dialogs.h"
#include "IniFile.h"
#include "MainWindowHost.h"
#include "QtText.h"
#include "UKonf.h"
#include "ui_TYourNameF.h"

TYourNameF* YourNameF = nullptr;

TYourNameF::TYourNameF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TYourNameF>()) {
  ui->setupUi(this);
  connect(ui->OKButton, &QPushButton::clicked, this, &TYourNameF::OKButtonClick);
  connect(ui->CancelButton, &QPushButton::clicked, this, &TYourNameF::CancelButtonClick);
}

TYourNameF::~TYourNameF() {
  if (YourNameF == this) YourNameF = nullptr;  // the global never outlives the window
}

void TYourNameF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TYourNameF::keyPressEvent(QKeyEvent* e) {
  // Esc acts as the Cancel button; the close box only closes.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    CancelButtonClick();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TYourNameF::FormShow() { ui->NameEdit->setText(Q(Konf.CalcsBy)); }

void TYourNameF::OKButtonClick() {
  // The name is stored before the save, so after a failed save it stays in memory while the dialog
  // remains open.
  Konf.CalcsBy = S(OneLine(ui->NameEdit));
  try {
    Konf.Save();
  } catch (const EIniFileException& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  accept();
}

void TYourNameF::CancelButtonClick() {
  reject();
  MainWindowHost().RequestClose();
}
