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
  // Creates the client folder (or rewrites the number of an existing one)
  // when the trimmed name is not empty; closes in every case.
  void OKButtonClick();

  TClient Client;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::unique_ptr<Ui::TClientConfF> ui;
};

extern TClientConfF* ClientConfF;
