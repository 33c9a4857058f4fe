#pragma once
// Whether a modal window stands above another window, as far as the program
// decides it: the offscreen platform has no desktop to stack windows, so the
// checks read what the desktop is told (the window it belongs to, staying on
// top, blocking) and what the program does after a click on the window below.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>

inline bool StaysOnTop(const QWidget& w) { return w.windowFlags() & Qt::WindowStaysOnTopHint; }

// The window the desktop keeps `w` over; nullptr: every window of the program.
inline QWindow* KeptOver(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->transientParent() : nullptr; }

// Counts the raises of a window.
class RaiseCounter : public QObject {
 public:
  explicit RaiseCounter(QWidget& w) : w_(w) { w_.installEventFilter(this); }
  ~RaiseCounter() override { w_.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ZOrderChange) ++raises;
    return false;
  }
  int raises = 0;

 private:
  QWidget& w_;
};

// A click on `below` while `modal` is open: the desktop raises `below` and
// makes it the active window. Afterwards the modal window must have been
// raised again and hold the keyboard (one that never had it fails).
inline ::testing::AssertionResult StaysAboveAfterAClickOn(QWidget& modal, QWidget& below) {
  auto isActive = [&] { return QApplication::activeWindow() == &modal; };
  if (!QTest::qWaitFor(isActive, 2000)) return ::testing::AssertionFailure() << "it has not the keyboard once shown";
  RaiseCounter counter(modal);
  // As a click does: the window asks the desktop to be activated, and the
  // desktop activates it (and raises it).
  below.windowHandle()->requestActivate();
  QCoreApplication::processEvents();
  if (!QTest::qWaitFor([&] { return isActive() && counter.raises > 0; }, 2000) && !isActive())
    return ::testing::AssertionFailure() << "after the click the active window is "
                                         << (QApplication::activeWindow()
                                                 ? QApplication::activeWindow()->windowTitle().toStdString()
                                                 : std::string("none"));
  if (counter.raises == 0) return ::testing::AssertionFailure() << "it was not raised over the clicked window";
  return ::testing::AssertionSuccess();
}

// A modal window opened from `asking`, a window that stays on top: it blocks,
// stays on top, belongs to `asking` and comes back above it after a click on it.
inline ::testing::AssertionResult OpensAndStaysAbove(QWidget& modal, QWidget& asking) {
  if (!modal.isModal()) return ::testing::AssertionFailure() << "it is not modal";
  if (!StaysOnTop(modal)) return ::testing::AssertionFailure() << "it does not stay on top";
  if (KeptOver(modal) != asking.windowHandle())
    return ::testing::AssertionFailure() << "the desktop is not told to keep it over " << asking.windowTitle().toStdString();
  return StaysAboveAfterAClickOn(modal, asking);
}
