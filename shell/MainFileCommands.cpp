// File and exchange commands of the main window.
#include <QAction>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <algorithm>

#include "Desktop.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "FileSys.h"
#include "MAIN.h"
#include "Process.h"
#include "TextCodec.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPointsF.h"

namespace {

// The last path element, for example "jobs/A1.MRDX" gives "A1.MRDX"; captions and messages use it.
std::string NameOnly(const std::string& path) { return fs::path(path).filename().string(); }

// The parent of SurveyDir, for example "/j/s/SURVEY" gives "/j/s"; scripts are placed below this
// folder.
std::string SubJobFolder() { return fs::path(SurveyDir).parent_path().string(); }

std::string ProposedName(TPointsF& w) {
  // Empty for a document that has no file yet; otherwise the file name without its extension,
  // offered as the default name in save dialogs.
  return w.PlikPTS().FileName.empty() ? "" : ExtractFileNameNoExt(w.PlikPTS().FileName);
}

// The overwrite question; true on Yes.
bool ConfirmOverwrite(const std::string& file) {
  // Both No and Cancel return false, so a caller abandons the save on either one.
  return MessageDlg("File " + NameOnly(file) + " already exists.\rOverwrite?", TMsgDlgType::mtWarning,
                    mbYesNoCancel) == mrYes;
}

// Filter entries come in description|pattern pairs.
const char* const kOpenFilter = "Meridex files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*";

}  // namespace

void TMainForm::BuildFileCommands() {
  Handle("AFileNew1", [this] { AFileNew1Execute(); });
  Handle("AFileOpen1", [this] { AFileOpen1Execute(); });
  Handle("AFileClose1", [this] {
    // Goes through the sub-window's normal close, which the window may refuse.
    if (QMdiSubWindow* sub = CurrentSubWindow()) sub->close();
  });
  Handle("AFileSave1", [this] { AFileSave1Execute(); });
  Handle("AFileSaveXMLAs", [this] { SaveAs("MRDX", "MRDX files (*.MRDX)|*.MRDX|All files (*.*)|*.*"); });
  Handle("AFileSaveAs1", [this] { SaveAs("DKP", "DKP files (*.DKP)|*.DKP|All files (*.*)|*.*"); });
  Handle("AAppendFile", [this] { AAppendFileExecute(); });
  Handle("ASaveSelectedXML", [this] { SaveSelectedPoints(false); });
  Handle("ASaveSelected", [this] { SaveSelectedPoints(true); });
  Handle("AUndo", [this] { AUndoExecute(); });
  Handle("AChangeXY", [this] { AChangeXYExecute(); });
  Handle("AExploreSubJob", [] {
    // The folder reaches the desktop as one argument, whatever it holds.
    Desktop().OpenFolder(MngOb.CurrentSubJob.Path);
  });
  // SurveyDir reaches the program as its single parameter.
  Handle("AGSI_OBSCust", [] { RunCustomerProgram(CompanySetup.RawFileExe, SurveyDir); });
}

TPointsF* TMainForm::AFileNew1Execute() {
  // A window still captioned "Points" never got a name of its own (an import
  // that stopped half-way): New takes it over. A file named "Points" is not
  // such a window.
  TPointsF* w = FindChildByCaption("Points");
  if (w && w->PlikPTS().FileName.empty())
    ActivateChildWindow(w);
  else
    w = OpenChildWindow();
  // The counter grows on each New, even when an old window is reused, so captions run "Points #1",
  // "Points #2" and so on, and a number is never given twice.
  w->PlikPTS().WriteCalcLogHeader();
  ++NewWindowCounter;
  w->setWindowTitle("Points #" + QString::number(NewWindowCounter));
  w->RefreshGrid();
  return w;
}

TPointsF* TMainForm::AFileOpen1Execute() {
  auto file = PromptOpenFile("Open", SurveyDir, kOpenFilter);
  // Null when the dialog is cancelled.
  if (!file) return nullptr;
  return OpenPointFile(*file);
}

TPointsF* TMainForm::OpenPointFile(const std::string& file) {
  const std::string name = NameOnly(file);
  // Any open window whose caption equals the bare file name blocks the open, so two files with the
  // same name from different folders cannot be open together this way.
  if (FindChildByCaption(name)) {
    MessageDlg("File " + name + " is already open", TMsgDlgType::mtWarning, mbYes);
    return nullptr;
  }
  TPointsF* w = OpenChildWindow();
  if (!w->PlikPTS().LoadFromFile(file)) {
    // The reader has said what went wrong; an empty window would only mislead.
    w->PlikPTS().Modified = false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    return nullptr;
  }
  w->RefreshGrid();
  return w;
}

void TMainForm::AFileSave1Execute() {
  TPointsF* w = FindActiveChild();
  if (!w) return;
  if (w->PlikPTS().FileName.empty()) {
    // A document without a file name is sent to Save As with the MRDX format.
    SaveAs("MRDX", "MRDX files (*.MRDX)|*.MRDX|All files (*.*)|*.*");
    return;
  }
  // The question is asked before saving, but the script is written only when the save succeeded.
  const bool script = AskForScript();
  if (w->PlikPTS().SaveToFile(w->PlikPTS().FileName, false, false) && script) WriteScriptAfterSave(*w);
}

void TMainForm::SaveAs(const std::string& ext, const std::string& filter) {
  TPointsF* w = FindActiveChild();
  if (!w) return;
  // The order is: choose a file, confirm an overwrite, ask about the script, then save. Cancelling
  // any of the first two steps leaves the document untouched.
  auto file = PromptSaveFile("Save As", SurveyDir, ProposedName(*w), ext, filter);
  if (!file) return;
  if (FileExists(*file) && !ConfirmOverwrite(*file)) return;
  const bool script = AskForScript();
  if (w->PlikPTS().SaveToFile(*file, false, false)) {
    // The caption is taken from the document's FileName after the save, not from the chosen path.
    w->setWindowTitle(QString::fromStdString(NameOnly(w->PlikPTS().FileName)));
    if (script) WriteScriptAfterSave(*w);
  } else {
    ShowMessage("ERROR saving file " + w->PlikPTS().FileName);
  }
}

bool TMainForm::AskForScript() {
  // Without a script writer there is nothing to ask about.
  if (!WriteScript) return false;
  return MessageDlg("Save also script file?", TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

void TMainForm::WriteScriptAfterSave(TPointsF& w) {
  const fs::path scripts = ResolveNoCase(fs::path(SubJobFolder()) / "SCRIPTS");
  // The script is named after the document file. For example, FileName "/j/s/SURVEY/A1.MRDX" with
  // SubJobFolder "/j/s" gives "A1.scr" inside the SCRIPTS folder under "/j/s", whose spelling
  // ResolveNoCase finds.
  WriteScript((scripts / (ExtractFileNameNoExt(w.PlikPTS().FileName) + ".scr")).string(), w);
}

void TMainForm::AAppendFileExecute() {
  TPointsF* w = FindActiveChild();
  if (!w) return;
  auto file = PromptOpenFile("Append file", SurveyDir,
                             "MRDX files (*.MRDX)|*.MRDX|DKP files (*.DKP)|*.DKP|All files (*.*)|*.*", "MRDX");
  if (file && !w->PlikPTS().AppendFile(*file)) ShowMessage("Error reading a file " + *file);
  // The grid is refreshed even when the dialog was cancelled or the append failed.
  w->RefreshGrid();
}

void TMainForm::SaveSelectedPoints(bool AsDkp) {
  TPointsF* w = FindActiveChild();
  if (!w) return;
  TPlikPTS& doc = w->PlikPTS();
  // Nothing is asked or written unless at least one point is selected.
  if (std::none_of(doc.Points.begin(), doc.Points.end(), [](const TPktXYZ& p) { return p.Selected; })) {
    ShowMessage("No points selected");
    return;
  }
  auto file = AsDkp ? PromptSaveFile("Save selected points", SurveyDir, ProposedName(*w), "DKP",
                                     "DKP files (*.DKP)|*.DKP|All files (*.*)|*.*")
                    : PromptSaveFile("Save selected points", SurveyDir, ProposedName(*w), "MRDX",
                                     "MRDX files (*.MRDX)|*.MRDX|All files (*.*)|*.*");
  if (!file) return;
  bool withObjects = false;
  // The question is asked only when there are flanges; with circles or planes but no flanges,
  // withObjects stays false and they are not saved.
  if (!doc.Flanges.empty()) {
    int a = MessageDlg(AsDkp ? "Save all flanges with selected points together? (Circles and planes can not be saved in DKP)"
                             : "Save all flanges, circles and planes with selected points together?",
                       TMsgDlgType::mtConfirmation, mbYesNoCancel);
    // Cancel or a closed dialog abandons the whole save.
    if (a != mrYes && a != mrNo) return;
    withObjects = a == mrYes;
  }
  const std::string name = NameOnly(*file);
  bool appended = false;
  if (FileExists(*file)) {
    int a = MessageDlg("File " + name + " already exists.\rAppend points to existing file?\rYES - Append\rNO - Overwrite",
                       TMsgDlgType::mtWarning, mbYesNoCancel);
    // For an existing file, Yes appends, No asks once more and then overwrites, and Cancel
    // abandons. A failed write returns without adding a log entry.
    if (a == mrYes) {
      if (!doc.AppendToFile(*file, true, withObjects)) return;
      appended = true;
    } else if (a == mrNo) {
      if (MessageDlg("File " + name + " will be overwritten \rContinue?", TMsgDlgType::mtWarning, mbYesNoCancel) !=
          mrYes)
        return;
      if (!doc.SaveToFile(*file, true, withObjects)) return;
    } else {
      return;
    }
  } else if (!doc.SaveToFile(*file, true, withObjects)) {
    return;
  }
  if (!doc.FileName.empty()) w->setWindowTitle(QString::fromStdString(NameOnly(doc.FileName)));

  // The verb is kept for the object headers below, so they match the points header, for example
  // "Flanges appended into X.MRDX:".
  const std::string verb = appended ? " appended into " : " saved in ";
  doc.StartOperation("SAVED SELECTED POINTS");
  doc.AddLogLine("");
  doc.AddLogLine(std::string(appended ? "Points appended into " : "Points saved in ") + name + ":");
  std::string row;
  // Only selected points are logged, each as the text PointToText writes into the reused buffer.
  for (const auto& p : doc.Points) {
    if (!p.Selected) continue;
    PointToText(p, row);
    doc.AddLogLine(row);
  }
  if (withObjects) {
    auto list = [&](const char* what, const auto& items) {
      // An empty list writes no header. For DKP only flanges are listed, matching the question
      // asked above.
      if (items.empty()) return;
      doc.AddLogLine(what + verb + name + ":");
      for (const auto& o : items) doc.AddLogLine(o.Name);
    };
    list("Flanges", doc.Flanges);
    if (!AsDkp) {
      list("Circles", doc.Circles);
      list("Planes", doc.Planes);
    }
  }
  w->RefreshGrid();
}

void TMainForm::AUndoExecute() {
  TPointsF* w = FindActiveChild();
  if (!w) return;
  TPlikPTS& doc = w->PlikPTS();
  doc.Undo();
  w->RefreshGrid();
  if (doc.LogMemo) {
    // The restored log is the shown one cut back, its last line perhaps
    // shorter: the pane takes that line again and drops what follows.
    doc.LogMemo->ShowLinesFrom(doc.Log, doc.Log.empty() ? 0 : doc.Log.size() - 1);
    doc.LogMemo->MoveCaretToEnd();
  }
}

std::string TMainForm::AUndoHint() const {
  TPointsF* w = FindActiveChild();
  // The hint names the first entry of UndoList; with no active window or an empty list it is just
  // "Undo".
  if (w && !w->PlikPTS().UndoList.empty()) return "Undo: " + w->PlikPTS().UndoList.front();
  return "Undo";
}

void TMainForm::AChangeXYExecute() {
  TPointsF* w = FindActiveChild();
  if (!w) return;
  TPlikPTS& doc = w->PlikPTS();
  doc.StartOperation("CHANGE X<->Y");
  doc.BeginLogUpdate();
  // Every point of the document is swapped, whatever the filter or selection; the log says that
  // other objects keep their coordinates.
  for (auto& p : doc.Points) std::swap(p.X, p.Y);
  doc.AddLogLine("");
  doc.AddLogLine("Changed X and Y in " + std::to_string(doc.Points.size()) + " points.");
  doc.AddLogLine("");
  doc.AddLogLine("Only points' coordinates were modified. Flanges, circles etc remained unchanged.");
  doc.EndLogUpdate();
  w->RefreshGrid();
}

bool RunCustomerProgram(const std::string& ExeName, const std::string& Params) {
  // Only a program inside the program folder is started.
  std::error_code ec;
  // Both paths are made weakly canonical before comparing, so ".." parts and links are resolved
  // first. For example, "../x.exe" gives a relative path that starts with "..", and the program is
  // refused.
  const fs::path folder = fs::weakly_canonical(ProgramFolder(), ec);
  const fs::path path = fs::weakly_canonical(ProgramFolder() / ExeName, ec);
  const auto rel = path.lexically_relative(folder);
  // An empty ExeName, or a path on another root where lexically_relative is empty, also counts as
  // outside the folder.
  const bool inside = !ExeName.empty() && !rel.empty() && *rel.begin() != "..";
  if (!inside || !FileExists(path)) {
    ShowMessage("No .exe file!");
    return false;
  }
  std::string error;
  // Params goes as one argument, and the program's own folder is the last field of the request.
  if (!StartProcess({path, {Params}, path.parent_path()}, error)) {
    ShowMessage("ERROR - cannot start " + path.string() + ": " + error);
    return false;
  }
  return true;
}
