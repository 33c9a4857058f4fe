#include "WorkArea.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Before the window manager has framed a window its frame is not known: a
// common title bar and border stand in for it.
const QMargins kAssumedFrame(4, 32, 4, 4);

QMargins FrameOf(const QWidget& w) {
  const QRect inner = w.geometry(), outer = w.frameGeometry();
  const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
  if (m.isNull() && !(w.windowFlags() & Qt::FramelessWindowHint)) return kAssumedFrame;
  return m;
}

}  // namespace

QRect FrameOnScreen(const QWidget& window) { return window.geometry().marginsAdded(FrameOf(window)); }

namespace {

// The one position in [low, high] nearest to `at`; `low` when there is no room.
int Clamp(int at, int low, int high) { return std::max(low, std::min(at, high)); }

void Fit(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect work = screen->availableGeometry();
  const QMargins m = FrameOf(window);
  const QSize room(work.width() - m.left() - m.right(), work.height() - m.top() - m.bottom());
  const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
  QRect now = window.geometry();
  // A window nobody has placed yet opens centred on the window it belongs to
  // (or on the work area), not in the corner the clamp below would pin it to.
  if (!window.testAttribute(Qt::WA_Moved)) {
    const QWidget* over = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    now = QRect(QPoint(), size);
    now.moveCenter(over && over->isVisible() ? over->geometry().center() : work.center());
  }
  const int left = Clamp(now.left(), work.left() + m.left(), work.right() - m.right() - size.width() + 1);
  const int top = Clamp(now.top(), work.top() + m.top(), work.bottom() - m.bottom() - size.height() + 1);
  const QRect fitted(left, top, size.width(), size.height());
  if (fitted != window.geometry()) window.setGeometry(fitted);
}

class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(QObject* owner) : QObject(owner) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      const Qt::WindowType type = w->windowType();
      if (w->isWindow() && (type == Qt::Dialog || type == Qt::Tool || type == Qt::Window) && !w->isMaximized() &&
          !w->isFullScreen())
        Fit(*w);
    }
    return false;
  }
};

}  // namespace

void FitToWorkArea(QWidget& window) { Fit(window); }

void FitWindowsOnShow(QObject* owner) { qApp->installEventFilter(new ShowWatcher(owner)); }
