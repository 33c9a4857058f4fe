/*
 * Keeps the current colour dialog and modal runner in file-local state, each falling back to its
 * Qt default: a QColorDialog wrapper, or exec(). AskingWindow tries Qt's modal, active and focus
 * windows in turn, then MainForm.
 */
#include "StdDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>

#include "MAIN.h"

namespace {

class QtColorDialog : public IColorDialog {
 public:
  std::optional<QColor> PickColor(QWidget* parent, const QColor& initial) override {
    QColor c = QColorDialog::getColor(initial, parent);
    // An invalid colour is what getColor returns when the user cancels.
    if (!c.isValid()) return std::nullopt;
    return c;
  }
};

QtColorDialog qtDialog;
IColorDialog* current = &qtDialog;
ModalRunner runner;

}  // namespace

void SetColorDialog(IColorDialog* dialog) { current = dialog ? dialog : &qtDialog; }
IColorDialog& ColorDialog() { return *current; }

int ShowModal(QDialog& dialog) { return runner ? runner(dialog) : dialog.exec(); }
void SetModalRunner(ModalRunner r) { runner = std::move(r); }

QWidget* AskingWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* focus = QApplication::focusWidget()) return focus->window();
  return MainForm;
}
