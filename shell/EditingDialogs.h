#pragma once
// Creates the point-editing, input-point, renumbering, duplicate, comment and
// object-list dialogs of the main window and gives their commands (and the
// two point-listing commands) their handlers.
class TMainForm;
void RegisterEditingDialogs(TMainForm& main);
