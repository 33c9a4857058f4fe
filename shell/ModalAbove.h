#pragma once
// A modal window holds the keyboard of the whole program: it must never open
// or fall under another window of the program, least of all under a tool
// window that stays on top, or the program looks frozen.
class QObject;
class QWidget;

// For as long as `owner` lives, every modal window opens above the window
// that asks for it (AskingWindow, StdDialogs.h) and stays above every window
// of the program until it closes:
// - asked for by a modal window or by a window that stays on top, it belongs
//   to that window, which the desktop then never raises over it;
// - asked for by any other window while a window stays on top, it belongs to
//   the whole program and holds all of it (the desktop keeps it over each of
//   its windows);
// - while any other window stays on top, it stays on top too;
// - a click that brings another window of the program forward while it is
//   open (the desktop raises and activates that window, whose input the modal
//   window blocks) raises and activates the modal window again.
void KeepModalWindowsAbove(QObject* owner);

// Shows a window that works beside the asking window without blocking it, so
// that it opens and stays above it: it belongs to the asking window and stays
// on top when that one does. A window already shown is only brought forward.
void ShowAboveAskingWindow(QWidget& window, QWidget& asking);
