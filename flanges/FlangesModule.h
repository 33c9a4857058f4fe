#pragma once
// The flange and hub dialogs join the main window: they are created once and
// their commands get handlers.
class TMainForm;
void RegisterFlangesModule(TMainForm& main);
