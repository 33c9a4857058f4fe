#pragma once
// "Add Comment to LOG file": a free text written into the current point
// window's calculation log as one operation.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TCommentF : public QDialog {
  Q_OBJECT
 public:
  explicit TCommentF(QWidget* owner = nullptr);
  ~TCommentF() override;

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // Add comment

  void FormShow();
  void FormActivate();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* e) override;
};

extern TCommentF* CommentF;
