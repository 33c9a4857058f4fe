#include "MeridexApplication.h"

#include <exception>
#include <string>

#include "Dialogs.h"

namespace {
// Shows an error that escaped a handler. While its message is open, errors
// that escape the handlers it runs (a failing repaint behind it) are not
// stacked on top of it.
void ShowEscapedError(const std::string& text) {
  static bool showing = false;
  if (showing) return;
  showing = true;
  ShowMessage(text);
  showing = false;
}
}  // namespace

bool TMeridexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowEscapedError(e.what());
  } catch (...) {
    ShowEscapedError("Unexpected error.");
  }
  return false;
}
