#pragma once
// Creates the select, filtering and search tool windows of the main window
// and gives their commands the handlers that show them.
class TMainForm;
void RegisterSelectionDialogs(TMainForm& main);
