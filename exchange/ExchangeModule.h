#pragma once
class TMainForm;

// Gives the main window's import, export, script and instrument-data commands
// their handlers, and installs the script writer that the saves offer.
void RegisterExchangeModule(TMainForm& main);
