#pragma once
// The program's entry sequence.

// Writes the probe file "~AccessTest" into the program folder. When that
// fails the user is told and false is returned (the program then ends).
bool RunAccessTest();

class QWidget;
// Creates every dialog of the program once, in the fixed order, owned by the
// main window (the dialogs of later steps join as they are built).
void CreateProgramWindows(QWidget* main);

// Everything from the application object to the end of the message loop.
int RunMeridex(int argc, char** argv);
