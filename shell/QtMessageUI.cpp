/*
 * Turns a message's text, type and button flags into a QMessageBox, maps the clicked button back
 * to a result code, and installs the Qt-based service objects at start-up. MessageDlg and
 * ShowMessage both build their box over AskingWindow(), run it modally, and discard it afterwards.
 */
#include "QtMessageUI.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>

#include "QtDesktop.h"
#include "QtProgressUI.h"
#include "FileDialogs.h"
#include "StdDialogs.h"

namespace {

// One row per button: its flag in the request, the Qt button, and the result code it returns.
struct ButtonMap {
  TMsgDlgBtn flag;
  QMessageBox::StandardButton button;
  int result;
};

// In the order the buttons are added.
const ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},          {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},             {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore}, {mbAll, QMessageBox::YesToAll, mrAll},
};

QString Title() {
  QString t = QGuiApplication::applicationDisplayName();
  // Falls back to a fixed title when no display name is set.
  return t.isEmpty() ? QStringLiteral("MERIDEX") : t;
}

}  // namespace

QString MessageDisplayText(const std::string& text) {
  QString s = QString::fromStdString(text);
  // "\r\n" is replaced first, otherwise it would become two line breaks. For example, "A\r\nB\rC"
  // becomes "A\nB\nC".
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                             QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  // Plain text, so any markup in a message is shown literally.
  box->setTextFormat(Qt::PlainText);
  box->setText(MessageDisplayText(text));
  switch (type) {
    case TMsgDlgType::mtWarning:
      box->setWindowTitle("Warning");
      box->setIcon(QMessageBox::Warning);
      break;
    case TMsgDlgType::mtError:
      box->setWindowTitle("Error");
      box->setIcon(QMessageBox::Critical);
      break;
    case TMsgDlgType::mtInformation:
      box->setWindowTitle("Information");
      box->setIcon(QMessageBox::Information);
      break;
    case TMsgDlgType::mtConfirmation:
      box->setWindowTitle("Confirmation");
      box->setIcon(QMessageBox::Question);
      break;
    case TMsgDlgType::mtCustom:
      box->setWindowTitle(Title());
      box->setIcon(QMessageBox::NoIcon);
      break;
  }
  // An empty flag set still gets an OK button, so the box can always be answered.
  if (!buttons) buttons = mbOK;
  for (const auto& b : kButtons)
    if (buttons & b.flag) {
      QAbstractButton* added = box->addButton(b.button);
      // The YesToAll button is relabelled "&All".
      if (b.flag == mbAll) added->setText("&All");
    }
  // OK takes precedence over Yes as the default button.
  if (buttons & mbOK)
    box->setDefaultButton(QMessageBox::Ok);
  else if (buttons & mbYes)
    box->setDefaultButton(QMessageBox::Yes);
  int cautious = CautiousAnswer(buttons);
  // Escape is bound to the button whose result is CautiousAnswer(buttons), but only when that
  // button is present.
  for (const auto& b : kButtons)
    if (b.result == cautious && (buttons & b.flag)) box->setEscapeButton(b.button);
  return box;
}

std::unique_ptr<QMessageBox> BuildNoticeBox(const std::string& text, QWidget* parent) {
  auto box = BuildMessageBox(text, TMsgDlgType::mtCustom, mbOK, parent);
  return box;
}

int MessageResultOf(const QMessageBox& box, const QAbstractButton* clicked, TMsgDlgButtons buttons) {
  // A box closed without a click, or a button missing from the table, returns
  // CautiousAnswer(buttons).
  if (!clicked) return CautiousAnswer(buttons);
  QMessageBox::StandardButton sb = box.standardButton(const_cast<QAbstractButton*>(clicked));
  for (const auto& b : kButtons)
    if (b.button == sb) return b.result;
  return CautiousAnswer(buttons);
}

void TQtMessageUI::ShowMessage(const std::string& text) {
  auto box = BuildNoticeBox(text, AskingWindow());
  box->exec();
}

int TQtMessageUI::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  auto box = BuildMessageBox(text, type, buttons, AskingWindow());
  box->exec();
  return MessageResultOf(*box, box->clickedButton(), buttons);
}

void InstallQtServices() {
  // Static objects, so the installed pointers stay valid for the rest of the program.
  static TQtMessageUI messages;
  static TQtDesktop desktop;
  static TQtProgressUI progress;
  SetMessageUI(&messages);
  SetProgressUI(&progress);
  SetDesktop(&desktop);
  SetColorDialog(nullptr);
  SetFileDialogs(nullptr);
}
