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

// The window that asks for a file dialog or a message: the modal dialog in
// front, else the active window, else the window holding the focus, else the
// main window. A dialog parented to it opens above it, also above a tool
// window that stays on top.
QWidget* AskingWindow();
// A dialog about to open stays on top while any other window does, so no
// tool window covers it, whichever window the desktop made active.
void StayAboveToolWindows(QWidget& dialog);

// Shows one of our dialogs modally and gives its result. By default exec();
// tests install a runner that opens the dialog, drives it and returns.
using ModalRunner = std::function<int(QDialog&)>;
int ShowModal(QDialog& dialog);
// An empty runner restores exec().
void SetModalRunner(ModalRunner runner);
