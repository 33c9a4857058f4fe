#pragma once
#include <functional>
#include <optional>
#include <string>

class TMainForm;

// Gives the main window's import, export, script and instrument-data commands
// their handlers, and installs the script writer that the saves offer.
void RegisterExchangeModule(TMainForm& main);

// The DXF export of the point window active in `main` when called, with the
// template and deflection-arrow files passed on to the converter; false when
// no point window is active or a file could not be written. Callers in other
// modules (the spool comparison) are given it where the program is put
// together.
using TDxfExport = std::function<bool(const std::string& Dxf, const std::string& Template, const std::string& Arrows)>;
TDxfExport ActiveWindowDxfExport(TMainForm& main);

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
