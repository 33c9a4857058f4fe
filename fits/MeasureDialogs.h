#pragma once
// Creates the intersection and measurement dialogs of a main window and gives
// their commands the handlers that show them.
class TMainForm;
void RegisterMeasureDialogs(TMainForm& main);
