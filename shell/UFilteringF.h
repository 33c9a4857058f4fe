#pragma once
// The filtering dialog: sets the number or code filter of the current point
// window and switches it on or off.
#include <QDialog>
#include <memory>

namespace Ui {
class TFilteringF;
}

class TFilteringF : public QDialog {
  Q_OBJECT
 public:
  explicit TFilteringF(QWidget* owner = nullptr);
  ~TFilteringF() override;

  // Makes the dialog visible with the focus; Page >= 0 turns it to that page.
  void ShowOnPage(int Page);
  void BitBtn1Click();  // ON
  void BitBtn2Click();  // OFF

 private:
  std::unique_ptr<Ui::TFilteringF> ui_;
};

extern TFilteringF* FilteringF;
