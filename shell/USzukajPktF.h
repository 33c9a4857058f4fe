#pragma once
// The search dialog: moves the current point window's grid to a point.
#include <QDialog>
#include <memory>

namespace Ui {
class TSzukajF;
}

class TSzukajF : public QDialog {
  Q_OBJECT
 public:
  explicit TSzukajF(QWidget* owner = nullptr);
  ~TSzukajF() override;

  void ShowOnPage(int Page);
  void BitBtn1Click();

 private:
  std::unique_ptr<Ui::TSzukajF> ui_;
};

extern TSzukajF* SzukajF;
