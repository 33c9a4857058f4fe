#pragma once
// Names a new client (a "job" folder under the objects folder).
#include <QDialog>
#include <memory>

#include "UObiekty.h"

namespace Ui {
class TClientConfF;
}

class TClientConfF : public QDialog {
  Q_OBJECT
 public:
  explicit TClientConfF(QWidget* parent = nullptr);
  ~TClientConfF() override;

  void FormShow();
  // Creates the client folder when the trimmed name is not empty, and closes.
  // A name that is not one folder name, or that an existing folder has, is
  // told and the dialog stays open with the text.
  void OKButtonClick();

  TClient Client;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<Ui::TClientConfF> ui;
};

extern TClientConfF* ClientConfF;

// A client or job name is one folder name. Otherwise "Invalid <what> name: "
// + name is told (what: "client" or "job") and false returned.
bool CheckFolderName(const std::string& what, const std::string& name);
