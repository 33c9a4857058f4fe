#pragma once
// Pieces the exchange dialogs and commands share.
#include <filesystem>
#include <string>

class TMainForm;
class TPlikPTS;

std::string NameOnly(const std::string& path);
// "File <name> already exists.\rOverwrite?"; true on Yes.
bool AskOverwrite(const std::string& file);
// The current sub-job's folder: the parent of the survey folder.
std::filesystem::path SubJobFolder();
// Writes the document's script; a failure is reported with the file's name.
bool WriteScriptReported(const std::string& file, TPlikPTS& doc);
void SaveScriptFile(TMainForm& main);
