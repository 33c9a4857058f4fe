#pragma once
// Every window of the program opens inside the screen's work area (the
// screen less the desktop's panels), so that its title bar and its buttons
// can be reached on a small laptop screen.
#include <QRect>

class QObject;
class QWidget;

// The window's frame on the screen: as the window manager reports it, or,
// before the window has been framed, with a common title bar and border.
QRect FrameOnScreen(const QWidget& window);

// Shrinks a window that is larger than the work area of its screen (as far
// as its layout allows) and moves it so that its frame lies inside it.
void FitToWorkArea(QWidget& window);

// Fits every window to the work area each time it is shown, for as long as
// `owner` lives.
void FitWindowsOnShow(QObject* owner);
