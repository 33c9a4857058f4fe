#include "StdDialogs.h"

#include <QColorDialog>
#include <QDialog>

namespace {

class QtColorDialog : public IColorDialog {
 public:
  std::optional<QColor> PickColor(QWidget* parent, const QColor& initial) override {
    QColor c = QColorDialog::getColor(initial, parent);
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
