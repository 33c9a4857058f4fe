#include "MeridexApplication.h"

#include <exception>
#include <string>

#include "Dialogs.h"

bool TMeridexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  } catch (...) {
    ShowMessage("Unexpected error.");
  }
  return false;
}
