/*
 * Edits the name of a new client: FormShow copies Client.FolderName into the edit, and
 * OKButtonClick checks the trimmed one-line text, fills Client from it and asks MngOb to create
 * the client. Each failure leaves the dialog open.
 */
#include "UClientConfF.h"

#include <QShowEvent>
#include <filesystem>

#include "Dialogs.h"
#include "FileSys.h"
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
  // The base show runs first; only a show requested by the program then refills the edit.
  if (!e->spontaneous()) FormShow();
}

void TClientConfF::FormShow() { ui->NameEdit->setText(Q(Client.FolderName)); }

bool CheckFolderName(const std::string& what, const std::string& name) {
  if (IsValidFolderName(name)) return true;
  ShowMessage("Invalid " + what + " name: " + name + "\r" +
              "The name becomes a folder name: it cannot contain / or \\ and cannot be . or ..");
  return false;
}

void TClientConfF::OKButtonClick() {
  // Number, folder name and path come from one trimmed text, so the folder
  // found later is the one named here.
  const std::string name = Trimmed(OneLine(ui->NameEdit));
  if (name.empty()) {
    // An empty name closes the dialog as accepted without creating anything.
    accept();
    return;
  }
  if (!CheckFolderName("client", name)) return;
  const std::string path = (std::filesystem::path(Konf.ObjectsDir) / name).string();
  // The existence test runs on ResolveNoCase of the path rather than on the path itself.
  if (FolderExists(ResolveNoCase(path))) {
    ShowMessage("Client " + name + " already exists");
    return;
  }
  Client.ClNumber = name;
  Client.FolderName = name;
  Client.Path = path;
  try {
    // A false result or an ini-file error keeps the dialog open, with Client already holding the
    // new name.
    if (!MngOb.CreateClient(Client)) return;
  } catch (const EIniFileException& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  accept();
}
