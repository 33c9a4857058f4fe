#pragma once
// Edits the program settings (Konf) and saves them.
#include <QDialog>
#include <memory>

namespace Ui {
class TConfigF;
}
class TACADColorBox;

class TConfigF : public QDialog {
  Q_OBJECT
 public:
  explicit TConfigF(QWidget* parent = nullptr);
  ~TConfigF() override;

  // Fills every control from Konf.
  void FormShow();
  // Checks the typed values; when all pass, stores them, saves the settings
  // and closes. False (dialog open, nothing stored) after a failed check.
  bool OKButtonClick();
  void BrowseButtonClick();

  TACADColorBox* ColorBox() const { return colorBox; }
  bool Loading = false;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AdvanceModeToggled(bool checked);
  std::unique_ptr<Ui::TConfigF> ui;
  TACADColorBox* colorBox = nullptr;
};

extern TConfigF* ConfigF;
