#pragma once
// Asks for the name of the person who calculates (the log header's "Calcs by").
#include <QDialog>
#include <memory>

namespace Ui {
class TYourNameF;
}

class TYourNameF : public QDialog {
  Q_OBJECT
 public:
  explicit TYourNameF(QWidget* parent = nullptr);
  ~TYourNameF() override;

  void FormShow();
  // Stores the name and saves the settings; a failed save is shown and the
  // dialog stays open.
  void OKButtonClick();
  // Ends the program through the main window's normal close.
  void CancelButtonClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::unique_ptr<Ui::TYourNameF> ui;
};

extern TYourNameF* YourNameF;
