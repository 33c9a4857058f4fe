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

// The window that asks for a file dialog, a message or any modal window: the
// modal dialog in front, else the active window, else the window holding the
// focus, else the main window. A modal window opens above it, also above a
// tool window that stays on top (ModalAbove.h).
QWidget* AskingWindow();

// Shows one of our dialogs modally and gives its result. By default exec();
// tests install a runner that opens the dialog, drives it and returns.
using ModalRunner = std::function<int(QDialog&)>;
int ShowModal(QDialog& dialog);
// An empty runner restores exec().
void SetModalRunner(ModalRunner runner);
