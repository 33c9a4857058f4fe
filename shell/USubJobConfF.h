#pragma once
// Edits the settings of a sub-job ("job" in the user interface): a new one
// from the job manager, or the current one from the main window.
#include <QDialog>
#include <memory>
#include <string>

#include "UObiekty.h"

namespace Ui {
class TSubJobConfF;
}
class TACADColorBox;

class TSubJobConfF : public QDialog {
  Q_OBJECT
 public:
  explicit TSubJobConfF(QWidget* parent = nullptr);
  ~TSubJobConfF() override;

  // Puts SubJob into the controls; remembers its Path as OldPath.
  void FormShow();
  // Checks and stores the controls into SubJob, creates the new sub-job or
  // renames and rewrites the existing one, and closes with SaveResult 2.
  // False when the dialog stays open.
  bool OKButtonClick();

  // Set by the caller before showing.
  std::string ClientPath;
  TSubJob SubJob;

  std::string OldPath;
  int SaveResult = 1;
  bool AutoFolderName = false;

  TACADColorBox* ColorBox() const { return colorBox; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void reject() override;

 private:
  void NameOrDescriptionEdited();
  std::string AutoName() const;
  std::unique_ptr<Ui::TSubJobConfF> ui;
  TACADColorBox* colorBox = nullptr;
};

extern TSubJobConfF* SubJobConfF;
