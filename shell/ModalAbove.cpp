#include "ModalAbove.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "StdDialogs.h"

namespace {

// What a modal window was given for the time it is open, taken back when it
// closes: a long-lived dialog asked for later by the main window alone is then
// as it was built.
const char* const kAddedOnTop = "meridexAddedOnTop";
const char* const kOwnModality = "meridexOwnModality";
const char* const kOwnModalitySet = "meridexOwnModalitySet";

bool StaysOnTop(const QWidget& w) { return w.windowFlags() & Qt::WindowStaysOnTopHint; }

bool AnotherWindowStaysOnTop(const QWidget& window) {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != &window && w->isVisible() && StaysOnTop(*w)) return true;
  return false;
}

// The flags are changed while the window is being shown, before the desktop
// sees it: they go to its native window directly (setWindowFlags would hide
// it again).
void SetOnTop(QWidget& w, bool on) {
  w.overrideWindowFlags(on ? w.windowFlags() | Qt::WindowStaysOnTopHint : w.windowFlags() & ~Qt::WindowStaysOnTopHint);
  if (QWindow* handle = w.windowHandle()) handle->setFlags(w.windowFlags());
}

// The window the desktop keeps `w` over when nobody asked otherwise: that of
// its owner.
QWindow* OwnersWindow(const QWidget& w) {
  const QWidget* owner = w.parentWidget();
  return owner ? owner->window()->windowHandle() : nullptr;
}

// Called as a modal window is shown, before the desktop maps it.
void PlaceAbove(QWidget& dialog) {
  QWindow* handle = dialog.windowHandle();
  if (!handle) return;
  QWidget* asking = AskingWindow();
  if (asking == &dialog) asking = nullptr;
  const bool covered = AnotherWindowStaysOnTop(dialog);
  QWindow* over = OwnersWindow(dialog);
  if (asking && (asking->isModal() || StaysOnTop(*asking))) {
    over = asking->windowHandle();
  } else if (covered) {
    // With no owner the desktop keeps it over every window of the program;
    // that needs it to block all of them.
    over = nullptr;
    if (dialog.windowModality() != Qt::ApplicationModal) {
      dialog.setProperty(kOwnModality, static_cast<int>(dialog.windowModality()));
      dialog.setProperty(kOwnModalitySet, dialog.testAttribute(Qt::WA_SetWindowModality));
      dialog.setWindowModality(Qt::ApplicationModal);
    }
  }
  handle->setTransientParent(over);
  if (covered && !StaysOnTop(dialog)) {
    dialog.setProperty(kAddedOnTop, true);
    SetOnTop(dialog, true);
  }
}

void TakeBack(QWidget& dialog) {
  if (dialog.property(kAddedOnTop).toBool()) {
    dialog.setProperty(kAddedOnTop, QVariant());
    SetOnTop(dialog, false);
  }
  const QVariant modality = dialog.property(kOwnModality);
  if (modality.isValid()) {
    // As open() left it, so that the dialog's own reset after open() still
    // applies.
    dialog.setWindowModality(static_cast<Qt::WindowModality>(modality.toInt()));
    dialog.setAttribute(Qt::WA_SetWindowModality, dialog.property(kOwnModalitySet).toBool());
    dialog.setProperty(kOwnModality, QVariant());
    dialog.setProperty(kOwnModalitySet, QVariant());
  }
}

// Whether `w` was opened from `modal` (its window belongs to it): such a
// window is not blocked and may come forward.
bool OpenedFrom(const QWidget& w, const QWidget& modal) {
  const QWindow* target = modal.windowHandle();
  for (const QWindow* p = w.windowHandle(); p; p = p->transientParent())
    if (p == target) return true;
  return false;
}

class ModalWatcher : public QObject {
 public:
  explicit ModalWatcher(QObject* owner) : QObject(owner) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
    switch (e->type()) {
      case QEvent::Show:
        if (w->isModal() && !e->spontaneous()) PlaceAbove(*w);
        break;
      case QEvent::Hide:
        if (!e->spontaneous()) TakeBack(*w);
        break;
      case QEvent::WindowActivate:
        BringModalForward(*w);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Once the desktop is done with the click that activated `w`.
  static void BringModalForward(const QWidget& w) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == &w || OpenedFrom(w, *modal)) return;
    QTimer::singleShot(0, modal, [modal = QPointer<QWidget>(modal)] {
      if (!modal || !modal->isVisible() || QApplication::activeModalWidget() != modal) return;
      modal->raise();
      modal->activateWindow();
    });
  }
};

}  // namespace

void KeepModalWindowsAbove(QObject* owner) { qApp->installEventFilter(new ModalWatcher(owner)); }

void ShowAboveAskingWindow(QWidget& window, QWidget& asking) {
  QWidget* over = asking.window();
  if (!window.isVisible()) {
    if (StaysOnTop(*over) && !StaysOnTop(window)) window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.winId();
    window.windowHandle()->setTransientParent(over->windowHandle());
  }
  window.show();
  window.raise();
  window.activateWindow();
}
