#pragma once
// Creates the fit tool windows of a main window and gives their commands
// the handlers that show them.
class TMainForm;
void RegisterFitsModule(TMainForm& main);
