#pragma once
// "Find duplicate numbers": lists the point numbers of the current document
// that occur more than once.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TDuplicateF : public QDialog {
  Q_OBJECT
 public:
  explicit TDuplicateF(QWidget* owner = nullptr);
  ~TDuplicateF() override;
  QPushButton* BitBtn1;
  QPlainTextEdit* Memo1;
  void FormShow();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TDuplicateF* DuplicateF;
