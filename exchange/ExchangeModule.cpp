/*
 * Wires the file exchange commands into the main window. RegisterExchangeModule creates the
 * exchange tool dialogs, keeps them in globals and binds command names to handlers. The handlers
 * work on the active point window: they ask for a file, confirm overwrites and write a script, a
 * point list or flange information. Other handlers import CRD, DCO or M01 files into a new window
 * named after the file.
 */
#include "ExchangeModule.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "CommandTable.h"
#include "Dialogs.h"
#include "ExchangeCommands.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "InstrumentDialogs.h"
#include "StdDialogs.h"
#include "TextFileDialogs.h"
#include "UExportDXF.h"
#include "UPointExports.h"
#include "UPointImports.h"
#include "MAIN.h"
#include "UACADScript.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

namespace {

std::string Upper(std::string s) {
  // The byte is passed as unsigned char, so bytes above 127 are valid input to toupper; the
  // results compare paths and extensions regardless of letter case.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

// Example: "/job/survey/a.k" gives "a.k".
std::string NameOnly(const std::string& path) { return fs::path(path).filename().string(); }

bool AskOverwrite(const std::string& file, TMsgDlgButtons buttons) {
  // Only Yes gives true; No, Cancel or closing the message all count as a refusal.
  return MessageDlg("File " + NameOnly(file) + " already exists.\rOverwrite?", TMsgDlgType::mtWarning, buttons) ==
         mrYes;
}

// The comparison is purely lexical after normalizing and upper-casing, with no file system access:
// "/JOB/Scripts/a.scr" lies in "/job/SCRIPTS", while "/job/SCRIPTS/sub/a.scr" does not.
bool InFolder(const std::string& file, const fs::path& folder) {
  return Upper(fs::path(file).parent_path().lexically_normal().string()) ==
         Upper(folder.lexically_normal().string());
}

std::string ProposedName(TPointsF& w) {
  return w.PlikPTS().FileName.empty() ? "" : ExtractFileNameNoExt(w.PlikPTS().FileName);
}

fs::path SubJobFolder() { return fs::path(SurveyDir).parent_path(); }

bool WriteScriptReported(const std::string& file, TPlikPTS& doc) {
  // The script settings are read from the globals at every call.
  const TScriptResult r = ACADScript.WriteScript(file, doc, ScriptSettingsFromGlobals());
  if (!r.Ok) ShowMessage("ERROR saving a file " + file);
  return r.Ok;
}

void SaveScriptFile(TMainForm& main) {
  TPointsF* w = main.FindActiveChild();
  if (!w) return;
  // SCRIPTS, its letter case resolved, is both the dialog's start folder and the only folder
  // accepted.
  const fs::path scripts = ResolveNoCase(SubJobFolder() / "SCRIPTS");
  auto file = PromptSaveFile("Save script file", scripts.string(), ProposedName(*w), "scr",
                             "Script files (*.scr)|*.scr|All files (*.*)|*.*");
  if (!file) return;
  // A file chosen elsewhere is refused before any overwrite question.
  if (!InFolder(*file, scripts)) {
    ShowMessage("You can save SCR file only in SCRIPTS directory.");
    return;
  }
  if (FileExists(*file) && !AskOverwrite(*file)) return;
  WriteScriptReported(*file, w->PlikPTS());
}

// Each stays null until RegisterExchangeModule creates the dialog.
TLeicaGSIF* LeicaGSIF = nullptr;
TPlaneFitObsbiegF* PlaneFitObsbiegF = nullptr;
TObsbiegDKF* ObsbiegDKF = nullptr;
TImportGSICoordinatesF* ImportGSICoordinatesF = nullptr;

TDXF_MRDXF* DXF_MRDXF = nullptr;
TImportTxtF* ImportTxtF = nullptr;
TExportTxtF* ExportTxtF = nullptr;
TScaleDlg* ScaleDlg = nullptr;
TExportToM01F* ExportToM01F = nullptr;
TExportToSC4WF* ExportToSC4WF = nullptr;
TConvertOldFilesF* ConvertOldFilesF = nullptr;
// ImportM01 calls this, so it must be set by RegisterExchangeModule first; calling an empty
// std::function throws std::bad_function_call.
std::function<std::optional<double>()> AskImportScale;

namespace {

// K, CSV or Recap TXT by the chosen filter; under "All files" by the file's
// extension (K for any other).
TPointListKind PointListKindOf(int filter, const std::string& upperExt) {
  // filter counts the lines of SaveAsKFile's filter string from 1; "All files" (4) and any other
  // value fall to the extension. For example, "pts.CSV" gives CSV and "pts.xyz" gives K.
  switch (filter) {
    case 1: return TPointListKind::K;
    case 2: return TPointListKind::CSV;
    case 3: return TPointListKind::RecapTXT;
    default:
      return upperExt == ".CSV" ? TPointListKind::CSV : upperExt == ".TXT" ? TPointListKind::RecapTXT : TPointListKind::K;
  }
}

void SaveAsKFile(TMainForm& main) {
  TPointsF* w = main.FindActiveChild();
  if (!w) return;
  int filter = 0;
  auto file = PromptSaveFile("Save as K-File", SurveyDir, ProposedName(*w), "K",
                             "K files (*.K)|*.K|CSV files (*.csv)|*.csv|TXT files - Recap (*.txt)|*.txt|All files (*.*)|*.*",
                             filter);
  if (!file) return;
  const std::string ext = Upper(fs::path(*file).extension().string());
  const TPointListKind kind = PointListKindOf(filter, Upper(fs::path(*file).extension().string()));
  const TLstPkt& points = w->PlikPTS().Points;
  bool onlySelected = false;
  // The question comes only when some point is selected; Cancel or closing it writes nothing, and
  // No writes every point.
  if (std::any_of(points.begin(), points.end(), [](const TPktXYZ& p) { return p.Selected; })) {
    const int a = MessageDlg(kSaveOnlySelectedQuestion, TMsgDlgType::mtWarning, mbYesNoCancel);
    if (a != mrYes && a != mrNo) return;
    onlySelected = a == mrYes;
  }
  if (!WriteExport(*file, PointListText(kind, points, onlySelected)))
    ShowMessage(kind == TPointListKind::K     ? "Error during saving K file"
                : kind == TPointListKind::CSV ? "Error during saving CSV file"
                                              : "Error during saving TXT (Recap) file");
}

void ExportToDxf(TMainForm& main) {
  TPointsF* w = main.FindActiveChild();
  if (!w) return;
  // The callable is built and called at once; it looks up the active window again and is given
  // empty template and arrow names.
  if (auto file = PromptSaveFile("Export to DXF", SurveyDir, ProposedName(*w), "DXF",
                                 "DXF files (*.DXF)|*.DXF|All files (*.*)|*.*"))
    ActiveWindowDxfExport(main)(*file, "", "");
}

// The file to import, refused when a window of its name is open.
std::optional<std::string> ChooseImportFile(TMainForm& main, const char* filter) {
  auto chosen = PromptOpenFile("Open", SurveyDir, filter);
  if (!chosen) return std::nullopt;
  // Windows are matched by their caption, which is the file name without extension, so "a.K" being
  // open refuses "a.CRD".
  const std::string name = ExtractFileNameNoExt(*chosen);
  if (main.FindChildByCaption(name)) {
    ShowMessage("File " + name + " is already open");
    return std::nullopt;
  }
  return chosen;
}

// A new window named after the file receives its points; a line that cannot
// be read is reported and the points before it stay.
void FinishImport(TMainForm& main, const std::string& file, const TImportRequest& req) {
  // The window exists before the import, so a failed import still leaves it showing the points
  // read before the error.
  TPointsF* w = NewCaptionedWindow(main, ExtractFileNameNoExt(file));
  const TImportResult r = ImportFile(w->PlikPTS(), file, req);
  w->RefreshGrid();
  if (!r.Ok) ShowMessage(r.Error);
}

void ImportCrd(TMainForm& main) {
  auto chosen = ChooseImportFile(main, "CRD files (*.CRD)|*.CRD|All files (*.*)|*.*");
  if (!chosen) return;
  TImportRequest req;
  req.Kind = TImportKind::Crd;
  // When the log beside the file exists, the user chooses whether to load it; when it does not,
  // declining to continue returns before any window is made.
  if (FileExists(CrdLogName(*chosen))) {
    req.LoadLog = MessageDlg("Load log file?", TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
  } else if (MessageDlg("No log file. Continue?", TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
    return;
  }
  FinishImport(main, *chosen, req);
}

void ImportDco(TMainForm& main) {
  if (auto chosen = ChooseImportFile(main, "DCO files (*.DCO)|*.DCO|All files (*.*)|*.*")) {
    TImportRequest req;
    req.Kind = TImportKind::Dco;
    FinishImport(main, *chosen, req);
  }
}

void ImportM01(TMainForm& main) {
  auto chosen = ChooseImportFile(main, "M01 files (*.M01)|*.M01|All files (*.*)|*.*");
  if (!chosen) return;
  const std::optional<double> scale = AskImportScale();
  // Cancelling the scale dialog imports nothing and opens no window.
  if (!scale) return;
  TImportRequest req;
  req.Kind = TImportKind::M01;
  req.Scale = *scale;
  FinishImport(main, *chosen, req);
}

void ExportFlangeInfo(TMainForm& main) {
  TPointsF* w = main.FindActiveChild();
  if (!w) return;
  auto file = PromptSaveFile("Export flange info", SurveyDir, ProposedName(*w), "txt",
                             "TXT files (*.TXT)|*.TXT|All files (*.*)|*.*");
  // No file chosen, or an existing file whose overwrite is refused, ends the command before
  // anything is written.
  if (!file || (FileExists(*file) && !AskOverwrite(*file))) return;
  // The target file's name is passed to FlangeInfoText as well as the flanges.
  if (!WriteExport(*file, FlangeInfoText(w->PlikPTS().Flanges, *file))) ShowMessage("ERROR saving a file " + *file);
}

}  // namespace

TDxfExport ActiveWindowDxfExport(TMainForm& main) {
  // main is captured by reference and must outlive the callable; the callable returns false when
  // no point window is active.
  return [&main](const std::string& Dxf, const std::string& Template, const std::string& Arrows) {
    TPointsF* w = main.FindActiveChild();
    return w && ExportDXF.Export(w->PlikPTS(), Dxf, Template, Arrows);
  };
}

void RegisterExchangeModule(TMainForm& main) {
  // The result is dropped here; a failure is shown by WriteScriptReported's own message.
  main.WriteScript = [](const std::string& file, TPointsF& window) { WriteScriptReported(file, window.PlikPTS()); };
  TMainForm* m = &main;
  main.Handle("ASaveScriptFile", [m] { SaveScriptFile(*m); });

  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  auto* rays = LeicaGSIF = new TLeicaGSIF(main);
  // The GSI and plane-fit dialogs must exist before TObsbiegDKF, which is given both.
  auto* planeFit = PlaneFitObsbiegF = new TPlaneFitObsbiegF(&main);
  auto* aray = ObsbiegDKF = new TObsbiegDKF(main, *rays, *planeFit);
  auto* gsiCoords = ImportGSICoordinatesF = new TImportGSICoordinatesF(main);
  main.Handle("AGSI_OBS", [rays] { rays->ShowTool(); });
  main.Handle("AReadOBS", [aray] { aray->ShowTool(); });
  main.Handle("AImportGSICoord", [gsiCoords] { gsiCoords->ShowTool(); });

  auto* dxf = DXF_MRDXF = new TDXF_MRDXF(main);
  auto* importTxt = ImportTxtF = new TImportTxtF(main);
  auto* exportTxt = ExportTxtF = new TExportTxtF(main);
  auto* scale = ScaleDlg = new TScaleDlg(&main);
  auto* m01 = ExportToM01F = new TExportToM01F(main);
  auto* sc4w = ExportToSC4WF = new TExportToSC4WF(main);
  auto* old = ConvertOldFilesF = new TConvertOldFilesF(main);
  // Shows the scale dialog modally; Scale is read only after the dialog is accepted, and any other
  // result gives no scale.
  AskImportScale = [scale]() -> std::optional<double> {
    if (ShowModal(*scale) != QDialog::Accepted) return std::nullopt;
    return scale->Scale;
  };
  main.Handle("ADXF_MRDX", [dxf] { dxf->ShowTool(); });
  main.Handle("AImportTXT", [importTxt] { importTxt->ShowTool(); });
  main.Handle("AExportTXT", [exportTxt] { exportTxt->ShowTool(); });
  main.Handle("AExportM01", [m01] { m01->ShowTool(); });
  main.Handle("AExportToSC4W", [sc4w] { sc4w->ShowTool(); });
  main.Handle("AOldToDKP", [old] { old->ShowTool(); });
  // Each of these commands finds the active point window when it runs, so one handler serves every
  // window.
  main.Handle("ASaveAsKFile", [m] { SaveAsKFile(*m); });
  main.Handle("AExportDXF", [m] { ExportToDxf(*m); });
  main.Handle("AImportCRD", [m] { ImportCrd(*m); });
  main.Handle("AImportDCO", [m] { ImportDco(*m); });
  main.Handle("AImportM01", [m] { ImportM01(*m); });
  main.Handle("AExportFlangesInfo", [m] { ExportFlangeInfo(*m); });
}
