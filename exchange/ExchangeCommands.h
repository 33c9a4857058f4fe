#pragma once
// Pieces the exchange dialogs and commands share.
#include <filesystem>
#include <string>

#include "Dialogs.h"

class TMainForm;
class TPlikPTS;
class TPointsF;

std::string NameOnly(const std::string& path);
// "File <name> already exists.\rOverwrite?"; true on Yes.
bool AskOverwrite(const std::string& file, TMsgDlgButtons buttons = mbYesNo);
// Whether file lies directly in folder, letter case aside.
bool InFolder(const std::string& file, const std::filesystem::path& folder);
// The name a save dialog proposes: the document's file name without folder
// and extension, empty for a document without file.
std::string ProposedName(TPointsF& w);
// The current sub-job's folder: the parent of the survey folder.
std::filesystem::path SubJobFolder();
// Writes the document's script; a failure is reported with the file's name.
bool WriteScriptReported(const std::string& file, TPlikPTS& doc);
void SaveScriptFile(TMainForm& main);
