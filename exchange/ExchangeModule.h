#pragma once
#include <functional>
#include <optional>

class TMainForm;

// Gives the main window's import, export, script and instrument-data commands
// their handlers, and installs the script writer that the saves offer.
void RegisterExchangeModule(TMainForm& main);

// The dialogs of the last main window registered.
extern class TLeicaGSIF* LeicaGSIF;
extern class TPlaneFitObsbiegF* PlaneFitObsbiegF;
extern class TObsbiegDKF* ObsbiegDKF;
extern class TImportGSICoordinatesF* ImportGSICoordinatesF;
extern class TDXF_MRDXF* DXF_MRDXF;
extern class TImportTxtF* ImportTxtF;
extern class TExportTxtF* ExportTxtF;
extern class TScaleDlg* ScaleDlg;
extern class TExportToM01F* ExportToM01F;
extern class TExportToSC4WF* ExportToSC4WF;
extern class TConvertOldFilesF* ConvertOldFilesF;
// The "Set scale" question before an M01 import: the factor, or nothing when
// cancelled. Installed by the registration; tests answer it themselves.
extern std::function<std::optional<double>()> AskImportScale;
