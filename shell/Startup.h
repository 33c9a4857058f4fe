#pragma once
// The program's entry sequence.

// Writes the probe file "~AccessTest" into the program folder. When that
// fails the user is told and false is returned (the program then ends).
bool RunAccessTest();

// Everything from the application object to the end of the message loop.
int RunMeridex(int argc, char** argv);
