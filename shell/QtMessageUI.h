#pragma once
// Qt implementation of the platform's messages and questions, and the start
// of every Qt service of the shell.
#include <QMessageBox>
#include <memory>
#include <string>

#include "Dialogs.h"

// The text as shown: a "\r" (with or without a following "\n") is a line break.
QString MessageDisplayText(const std::string& text);

// The box of a question: caption and icon by its type ("Warning", "Error",
// "Information", "Confirmation"), the given buttons, OK or Yes as default,
// Esc and the close box giving the most cautious button.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                             QWidget* parent = nullptr);
// The plain notice of ShowMessage: the application's title, no icon, OK.
std::unique_ptr<QMessageBox> BuildNoticeBox(const std::string& text, QWidget* parent = nullptr);
// The result of a question for the button pressed (nullptr: closed without
// a choice).
int MessageResultOf(const QMessageBox& box, const QAbstractButton* clicked, TMsgDlgButtons buttons);

class TQtMessageUI : public IMessageUI {
 public:
  void ShowMessage(const std::string& text) override;
  int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
};

// Installs the Qt messages, progress, desktop open and standard dialogs (start-up).
void InstallQtServices();
