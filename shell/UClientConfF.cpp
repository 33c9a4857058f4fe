#include "UClientConfF.h"

#include <QShowEvent>
#include <filesystem>

#include "Dialogs.h"
#include "IniFile.h"
#include "QtText.h"
#include "UKonf.h"
#include "ui_TClientConfF.h"

TClientConfF* ClientConfF = nullptr;

TClientConfF::TClientConfF(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TClientConfF>()) {
  ui->setupUi(this);
  connect(ui->OKButton, &QPushButton::clicked, this, &TClientConfF::OKButtonClick);
  connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TClientConfF::~TClientConfF() {
  if (ClientConfF == this) ClientConfF = nullptr;  // the global never outlives the window
}

void TClientConfF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TClientConfF::FormShow() { ui->NameEdit->setText(Q(Client.FolderName)); }

void TClientConfF::OKButtonClick() {
  // Number, folder name and path come from one trimmed text, so the folder
  // found later is the one named here. CreateClient refuses a name that is
  // not a single folder inside the objects folder.
  std::string name = Trimmed(ui->NameEdit->text());
  Client.ClNumber = name;
  Client.FolderName = name;
  Client.Path = (std::filesystem::path(Konf.ObjectsDir) / name).string();
  if (!name.empty()) {
    try {
      MngOb.CreateClient(Client);
    } catch (const EIniFileException& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    }
  }
  accept();
}
