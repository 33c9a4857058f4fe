#pragma once
// The colour dialog and the modal showing of our own dialogs, each behind a
// replaceable seam so that tests answer them without a blocking event loop.
// (Open, save and folder dialogs: FileDialogs.h.)
#include <QColor>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

class IColorDialog {
 public:
  virtual ~IColorDialog() = default;
  // Nothing when the user cancels.
  virtual std::optional<QColor> PickColor(QWidget* parent, const QColor& initial) = 0;
};

// nullptr restores the Qt colour dialog.
void SetColorDialog(IColorDialog* dialog);
IColorDialog& ColorDialog();

// Shows one of our dialogs modally and gives its result. By default exec();
// tests install a runner that opens the dialog, drives it and returns.
using ModalRunner = std::function<int(QDialog&)>;
int ShowModal(QDialog& dialog);
// An empty runner restores exec().
void SetModalRunner(ModalRunner runner);
