#pragma once
// The start window and the About box.
#include <QDialog>
#include <memory>

namespace Ui {
class TStartF;
class TAboutBox;
}

class TStartF : public QDialog {
  Q_OBJECT
 public:
  explicit TStartF(QWidget* parent = nullptr);
  ~TStartF() override;
  bool HasLogo = false;
  // Reads the company setup and shows its start logo, if any.
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TStartF> ui_;
};

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;
  void FormShow();
  void Label8Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TAboutBox> ui_;
};

extern TStartF* StartF;
extern TAboutBox* AboutBox;
