#include "ExchangeModule.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "CommandTable.h"
#include "Dialogs.h"
#include "ExchangeCommands.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "InstrumentDialogs.h"
#include "MAIN.h"
#include "UACADScript.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

std::string NameOnly(const std::string& path) { return fs::path(path).filename().string(); }

bool AskOverwrite(const std::string& file) {
  return MessageDlg("File " + NameOnly(file) + " already exists.\rOverwrite?", TMsgDlgType::mtWarning, mbYesNo) ==
         mrYes;
}

fs::path SubJobFolder() { return fs::path(SurveyDir).parent_path(); }

bool WriteScriptReported(const std::string& file, TPlikPTS& doc) {
  const TScriptResult r = ACADScript.WriteScript(file, doc, ScriptSettingsFromGlobals());
  if (!r.Ok) ShowMessage("ERROR saving a file " + file);
  return r.Ok;
}

void SaveScriptFile(TMainForm& main) {
  TPointsF* w = main.FindActiveChild();
  if (!w) return;
  const fs::path scripts = ResolveNoCase(SubJobFolder() / "SCRIPTS");
  const std::string proposed = w->PlikPTS().FileName.empty() ? "" : ExtractFileNameNoExt(w->PlikPTS().FileName);
  auto file = PromptSaveFile("Save script file", scripts.string(), proposed, "scr",
                             "Script files (*.scr)|*.scr|All files (*.*)|*.*");
  if (!file) return;
  const std::string folder = Upper(fs::path(*file).parent_path().lexically_normal().string());
  if (folder != Upper(scripts.lexically_normal().string())) {
    ShowMessage("You can save SCR file only in SCRIPTS directory.");
    return;
  }
  if (FileExists(*file) && !AskOverwrite(*file)) return;
  WriteScriptReported(*file, w->PlikPTS());
}

TLeicaGSIF* LeicaGSIF = nullptr;
TPlaneFitObsbiegF* PlaneFitObsbiegF = nullptr;
TObsbiegDKF* ObsbiegDKF = nullptr;
TImportGSICoordinatesF* ImportGSICoordinatesF = nullptr;

void RegisterExchangeModule(TMainForm& main) {
  main.WriteScript = [](const std::string& file, TPointsF& window) { WriteScriptReported(file, window.PlikPTS()); };
  TMainForm* m = &main;
  main.Handle("ASaveScriptFile", [m] { SaveScriptFile(*m); });

  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  auto* rays = LeicaGSIF = new TLeicaGSIF(main);
  auto* planeFit = PlaneFitObsbiegF = new TPlaneFitObsbiegF(&main);
  auto* aray = ObsbiegDKF = new TObsbiegDKF(main, *rays, *planeFit);
  auto* gsiCoords = ImportGSICoordinatesF = new TImportGSICoordinatesF(main);
  main.Handle("AGSI_OBS", [rays] { rays->ShowTool(); });
  main.Handle("AReadOBS", [aray] { aray->ShowTool(); });
  main.Handle("AImportGSICoord", [gsiCoords] { gsiCoords->ShowTool(); });
}
