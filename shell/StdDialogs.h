#pragma once
// The colour dialog and the modal showing of our own dialogs, each behind a
// replaceable seam so that tests answer them without a blocking event loop.
// (Open, save and folder dialogs: FileDialogs.h.)
#include <QColor>
#include <deque>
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

// Test double: records the colours offered, answers from a queue (an empty
// queue answers as a cancelled dialog).
class ScriptedColorDialog : public IColorDialog {
 public:
  std::vector<QColor> offered;
  std::deque<std::optional<QColor>> answers;
  std::optional<QColor> PickColor(QWidget*, const QColor& initial) override;
};

class ScopedColorDialog {
 public:
  ScopedColorDialog() { SetColorDialog(&dialog); }
  ~ScopedColorDialog() { SetColorDialog(nullptr); }
  ScriptedColorDialog dialog;
};

// Shows one of our dialogs modally and gives its result. By default exec();
// tests install a runner that opens the dialog, drives it and returns.
using ModalRunner = std::function<int(QDialog&)>;
int ShowModal(QDialog& dialog);
// An empty runner restores exec().
void SetModalRunner(ModalRunner runner);
