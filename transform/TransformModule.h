#pragma once
// Gives the main window's transformation, orientation, datum and spool
// commands their handlers and creates their dialogs.
class TMainForm;
void RegisterTransformModule(TMainForm& main);
