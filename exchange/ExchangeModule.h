#pragma once
class TMainForm;

// Gives the main window's import, export, script and instrument-data commands
// their handlers, and installs the script writer that the saves offer.
void RegisterExchangeModule(TMainForm& main);

// The dialogs of the last main window registered.
extern class TLeicaGSIF* LeicaGSIF;
extern class TPlaneFitObsbiegF* PlaneFitObsbiegF;
extern class TObsbiegDKF* ObsbiegDKF;
extern class TImportGSICoordinatesF* ImportGSICoordinatesF;
