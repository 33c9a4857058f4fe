#include "QtProgressUI.h"

#include <QApplication>

#include "QtMessageUI.h"
#include "StdDialogs.h"

void TQtProgressUI::Begin(const std::string& text) {
  // Without a cancel button: an operation runs to its end.
  dialog_ = std::make_unique<QProgressDialog>(MessageDisplayText(text), QString(), 0, 100, AskingWindow());
  dialog_->setObjectName("ProgressDialog");
  dialog_->setWindowTitle(QGuiApplication::applicationDisplayName());
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  // Shown once the steps so far say the whole will take longer than this.
  dialog_->setMinimumDuration(500);
}

void TQtProgressUI::Step(int percent) {
  if (!dialog_) return;
  dialog_->setValue(percent);
  if (dialog_->isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQtProgressUI::End() { dialog_.reset(); }
