#pragma once
// The program's entry sequence.

// Writes the probe file "~AccessTest" into the program folder and removes it
// again. When writing fails the user is told and false is returned (the
// program then ends).
bool RunAccessTest();

// Without XDG_RUNTIME_DIR, points it at a private folder of this user so the
// windowing library finds one (it would complain at every start otherwise).
void ProvideRuntimeFolder();

// The icon theme of the tool bars: the desktop's, else a common default.
void UseIconTheme();

class QWidget;
// Creates every dialog of the program once, in the fixed order, owned by the
// main window (the modules above the shell create their own dialogs).
void CreateProgramWindows(QWidget* main);

// Everything from the application object to the end of the message loop.
int RunMeridex(int argc, char** argv);
