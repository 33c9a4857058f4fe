/*
 * Lists and creates the job folder tree under Konf.ObjectsDir: each client folder directly below
 * it that holds CnfClient.ini, and below that each sub-job folder that holds CnfSubJob.ini.
 * ReadJobs rebuilds Clients and SubJobs from disk, and each sub-job's ClientIndex is the position
 * of its client in Clients. SelectSubJob and SetCurrentSubJob search those lists, so ReadJobs must
 * run first; they copy the chosen entries into CurrentSubJob, CurrentClient and SurveyDir.
 * CreateClient and CreateSubJob first check their target with IsJobFolderPath, then make the
 * folder and write its INI file.
 */
#include "UObiekty.h"

#include <algorithm>
#include <system_error>

#include "Dialogs.h"
#include "FileSys.h"
#include "IniFile.h"
#include "UKonf.h"
#include "UOgolne.h"

// The shared instance; other code reads the current sub-job's formats from MngOb.CurrentSubJob.
TMngOb MngOb;
// Set only by SetCurrentSubJob.
std::string SurveyDir;

namespace {

// INI section names: G holds job data and display settings, D the DXF export settings.
const std::string G = "General";
const std::string D = "DXFSPOOLCOMP";

// Folder names directly in `dir`, in name order; links are not followed.
// Throws FileError when the folder cannot be listed.
std::vector<std::string> SubFolders(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  // The loop stops at the first iteration error and ec keeps it, so the throw below reports it.
  for (; !ec && it != end; it.increment(ec)) {
    // An entry whose status cannot be read counts as not a folder and is skipped, so the scan
    // still goes on.
    std::error_code sec;
    // symlink_status reports a link as a link, so a link that points to a folder is not listed.
    if (fs::is_directory(it->symlink_status(sec))) names.push_back(it->path().filename().string());
  }
  if (ec) throw FileError("Cannot list " + dir.string());
  std::sort(names.begin(), names.end());
  return names;
}

// True also when the folder already exists, since create_directories reports no error for an
// existing folder.
bool MakeFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  return !ec && FolderExists(p);
}

}  // namespace

bool IsValidFolderName(const std::string& Name) {
  // Bytes from 0x80 up pass, so UTF-8 names are accepted.
  if (Name.empty() || Name == "." || Name == "..") return false;
  for (unsigned char c : Name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

bool IsJobFolderPath(const std::string& Path, int Depth) {
  // With no objects folder set there is no tree to check against.
  if (Path.empty() || Konf.ObjectsDir.empty()) return false;
  const fs::path p(Path);
  // ".." could lead anywhere; "." and repeated separators are harmless.
  for (const auto& part : p)
    if (part == "..") return false;
  fs::path base = ResolveNoCase(fs::path(Konf.ObjectsDir).lexically_normal()).lexically_normal();
  // lexically_normal keeps a trailing separator as an empty file name; dropping it lets
  // lexically_relative match "Objects/" and "Objects" alike.
  if (!base.has_filename()) base = base.parent_path();  // a trailing "/"
  // If both sides resolve to the same letter case, "/d/Objects/ACME/J1" against base "/d/Objects"
  // gives rel "ACME/J1". A path outside the base gives a rel starting with "..", and the base
  // itself gives ".", and both fail IsValidFolderName. Rel is empty only when no relative path
  // exists, such as an absolute path compared with a relative one.
  fs::path rel = ResolveNoCase(p.lexically_normal()).lexically_normal().lexically_relative(base);
  if (rel.empty()) return false;
  int count = 0;
  for (const auto& part : rel) {
    if (!IsValidFolderName(part.string())) return false;
    ++count;
  }
  // Continuing the example, "ACME/J1" has two parts, so it passes only for Depth 2.
  return count == Depth;
}

void TMngOb::ReadJobs() {
  // Both lists are emptied first, so a missing objects folder leaves them empty instead of stale.
  SubJobs.clear();
  Clients.clear();
  fs::path objects = ResolveNoCase(Konf.ObjectsDir);
  if (!FolderExists(objects)) return;  // no job tree yet: nothing to list
  try {
    for (const auto& name : SubFolders(objects)) {
      fs::path clientIni = ResolveNoCase(objects / name / "CnfClient.ini");
      // A folder without CnfClient.ini is not a client, and its sub-job folders are not read.
      if (!FileExists(clientIni)) continue;
      TClient client;
      client.Path = (objects / name).string();
      client.FolderName = name;
      ReadClientIni(clientIni.string(), client);
      Clients.push_back(client);
      // The client is pushed before its sub-jobs are read, so this index is exactly its place in
      // Clients.
      int clientIndex = static_cast<int>(Clients.size()) - 1;
      for (const auto& sub : SubFolders(objects / name)) {
        fs::path subIni = ResolveNoCase(objects / name / sub / "CnfSubJob.ini");
        if (!FileExists(subIni)) continue;
        TSubJob job;
        ReadSubJobIni(subIni.string(), job);
        job.ClientIndex = clientIndex;
        job.Path = (fs::path(client.Path) / sub).string();
        job.FolderName = sub;
        SubJobs.push_back(job);
      }
    }
  } catch (const std::exception&) {
    ShowMessage("ERROR reading job list");
  }
}

bool TMngOb::CreateClient(const TClient& Client) {
  // An objects folder written in another letter case is the same folder.
  if (!IsJobFolderPath(Client.Path, 1) || !MakeFolder(ResolveNoCase(Client.Path))) {
    ShowMessage("ERROR - cannot create directory " + Client.Path);
    return false;
  }
  // When the folder already existed, this overwrites the ClNumber in its CnfClient.ini.
  WriteClientIni(ResolveNoCase(fs::path(Client.Path) / "CnfClient.ini").string(), Client);
  return true;
}

bool TMngOb::CreateSubJob(const TSubJob& SubJob) {
  const fs::path path = ResolveNoCase(SubJob.Path);
  // Recorded before MakeFolder, so the rollback below removes only a folder that this call
  // created.
  const bool existed = FolderExists(path);
  if (!IsJobFolderPath(SubJob.Path, 2) || !MakeFolder(path)) {
    ShowMessage("ERROR - cannot create directory " + SubJob.Path);
    return false;
  }
  try {
    WriteSubJobIni(ResolveNoCase(path / "CnfSubJob.ini").string(), SubJob);
  } catch (...) {
    // A folder without its settings file would be invisible yet block the name.
    std::error_code ec;
    // fs::remove deletes only an empty folder; ec takes any failure, so the INI error is the one
    // that is rethrown.
    if (!existed) fs::remove(path, ec);
    throw;
  }
  bool failed = !MakeFolder(ResolveNoCase(path / "SURVEY" / "RAYS"));
  // MakeFolder comes before "|| failed" so it still runs after an earlier failure; the other order
  // would skip it.
  failed = !MakeFolder(ResolveNoCase(path / "SURVEY" / "ARAYS")) || failed;
  fs::path templ = ResolveNoCase(ProgramFolder() / "DefFolderStructure");
  if (FolderExists(templ)) {
    try {
      // Mode 63 copies the template's files as well as its folders.
      if (!CopyFolderTree(templ.string(), SubJob.Path, 63)) failed = true;
    } catch (const std::exception&) {
      failed = true;
    }
  }
  // The sub-job folder and its INI file exist at this point, so a missing subfolder gives only a
  // message and the result is still true.
  if (failed) ShowMessage("ERROR - cannot create subfolder");
  return true;
}

void TMngOb::SelectSubJob(const std::string& ClientFolder, const std::string& SubJobFolder) {
  for (size_t i = 0; i < SubJobs.size(); ++i) {
    const TSubJob& s = SubJobs[i];
    if (s.FolderName != SubJobFolder) continue;
    // An entry whose ClientIndex does not point into Clients is skipped instead of indexing out of
    // range.
    if (s.ClientIndex < 0 || static_cast<size_t>(s.ClientIndex) >= Clients.size()) continue;
    if (Clients[static_cast<size_t>(s.ClientIndex)].FolderName != ClientFolder) continue;
    SetCurrentSubJob(static_cast<int>(i));
    return;
  }
  ShowMessage("ERROR - job list");
}

void TMngOb::SetCurrentSubJob(int Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= SubJobs.size()) return;
  CurrentSubJob = SubJobs[static_cast<size_t>(Index)];
  int c = CurrentSubJob.ClientIndex;
  // A bad client index gives an empty TClient instead of the client of another sub-job.
  CurrentClient = (c >= 0 && static_cast<size_t>(c) < Clients.size()) ? Clients[static_cast<size_t>(c)] : TClient();
  // Created as "SURVEY"; an existing folder under another letter case is the same one.
  SurveyDir = ResolveNoCase(fs::path(CurrentSubJob.Path) / "SURVEY").string();
}

void TMngOb::ReadSubJobIni(const std::string& FileName, TSubJob& S) {
  TIniFile ini(FileName);
  S.SubJobNumber = ini.ReadString(G, "SubJobNumber", "");
  S.Client = ini.ReadString(G, "Client", "");
  S.Surveyor = ini.ReadString(G, "Surveyor", "");
  S.PlatformName = ini.ReadString(G, "PlatformName", "");
  S.JobDescription = ini.ReadString(G, "JobDescription", "");
  S.Date = ini.ReadString(G, "Date", "");
  S.InstrumentNumber = ini.ReadInteger(G, "InstrumentNumber", 0);
  // Defaults taken from Konf are read at this moment, so a later change in Konf affects only files
  // that lack the key. Others, such as minNEHzVdefl, have fixed defaults.
  S.Precision = ini.ReadInteger(G, "Precision", Konf.DefaultPrecision);
  S.PrecisionDefl = ini.ReadInteger(G, "PrecisionDefl", Konf.DefaultPrecisionDefl);
  S.FlangePrec = ini.ReadInteger(G, "FlangePrec", 0);
  S.minNEHzVdefl = ini.ReadFloat(G, "minNEHzVdefl", 1.0);
  S.minBoltCorr = ini.ReadFloat(G, "minBoltCorr", 1.0);
  S.AlwaysShowDeflection = ini.ReadBool(G, "AlwaysShowDeflection", false);
  S.OppositeRadiusDeflections = ini.ReadBool(G, "OppositeRadiusDeflections", false);
  S.ScriptCoordinatePrecision = ini.ReadInteger(G, "ScriptCoordinatePrecision", 1);
  S.ScriptAnglePrecision = ini.ReadInteger(G, "ScriptAnglePrecision", 2);
  S.SolidInScript = ini.ReadBool(G, "SolidInScript", Konf.DefaultSolidInScript);
  S.DXFACIColorTPDATA = ini.ReadString(G, "DXFACIColorTPDATA", Konf.DefaultDXFACIColorTPDATA);
  S.DXFShowCircleDesc = ini.ReadBool(G, "DXFShowCircleDesc", Konf.DefaultDXFShowCircleDesc);
  S.DXFShowPlaneDesc = ini.ReadBool(G, "DXFShowPlaneDesc", Konf.DefaultDXFShowPlaneDesc);
  S.AlwaysShowOneBoltSquareDefelction =
      ini.ReadBool(G, "AlwaysShowOneBoltSquareDefelction", Konf.DefaultAlwaysShowOneBoltSquareDefelction);
  S.SymbolForPoints = ini.ReadInteger(G, "SymbolForPoints", Konf.DefaultSymbolForPoints);
  S.DirectionPointForCircles = ini.ReadBool(G, "DirectionPointForCircles", Konf.DirectionPointForCircles);
  S.DirectionPointForCirclesDistance =
      ini.ReadFloat(G, "DirectionPointForCirclesDistance", Konf.DirectionPointForCirclesDistance);

  S.ProportionalArrows = ini.ReadBool(D, "ProportionalArrows", false);
  S.CircleRadius = ini.ReadFloat(D, "CircleRadius", 0.4);
  S.AlarmValue = ini.ReadFloat(D, "AlarmValue", 3.0);
  S.FontHeight = ini.ReadFloat(D, "FontHeight", 3.0);
  S.ScaleFactor = ini.ReadFloat(D, "ScaleFactor", 1.0);
  S.ArrowLenghtIfNotProportional = ini.ReadFloat(D, "ArrowLenghtIfNotProportional", 9.0);
  S.ViewFrom = ini.ReadInteger(D, "ViewFrom", 1);
  S.RoundTo = ini.ReadInteger(D, "RoundTo", 0);
  S.AlwaysAddSign = ini.ReadBool(D, "AlwaysAddSign", true);
  S.DescriptionParallel = ini.ReadBool(D, "DescriptionParallel", true);
  S.DefelctionColor = ini.ReadString(D, "DefelctionColor", "1");
  S.AlertColor = ini.ReadString(D, "AlertColor", "1");
  S.MarkAlert = ini.ReadBool(D, "MarkAlert", true);
}

void TMngOb::WriteSubJobIni(const std::string& FileName, const TSubJob& S) {
  TIniFile ini(FileName);
  ini.WriteString(G, "SubJobNumber", S.SubJobNumber);
  ini.WriteString(G, "Client", S.Client);
  ini.WriteString(G, "Surveyor", S.Surveyor);
  ini.WriteString(G, "PlatformName", S.PlatformName);
  ini.WriteString(G, "JobDescription", S.JobDescription);
  ini.WriteString(G, "Date", S.Date);
  ini.WriteInteger(G, "InstrumentNumber", S.InstrumentNumber);
  ini.WriteInteger(G, "Precision", S.Precision);
  ini.WriteInteger(G, "PrecisionDefl", S.PrecisionDefl);
  ini.WriteInteger(G, "FlangePrec", S.FlangePrec);
  // WriteFloat takes a double here, so long double precision beyond double is not stored.
  ini.WriteFloat(G, "minNEHzVdefl", static_cast<double>(S.minNEHzVdefl));
  ini.WriteFloat(G, "minBoltCorr", static_cast<double>(S.minBoltCorr));
  ini.WriteBool(G, "AlwaysShowDeflection", S.AlwaysShowDeflection);
  ini.WriteBool(G, "OppositeRadiusDeflections", S.OppositeRadiusDeflections);
  ini.WriteInteger(G, "ScriptCoordinatePrecision", S.ScriptCoordinatePrecision);
  ini.WriteInteger(G, "ScriptAnglePrecision", S.ScriptAnglePrecision);
  ini.WriteBool(G, "SolidInScript", S.SolidInScript);
  ini.WriteString(G, "DXFACIColorTPDATA", S.DXFACIColorTPDATA);
  ini.WriteBool(G, "DXFShowCircleDesc", S.DXFShowCircleDesc);
  ini.WriteBool(G, "DXFShowPlaneDesc", S.DXFShowPlaneDesc);
  ini.WriteBool(G, "AlwaysShowOneBoltSquareDefelction", S.AlwaysShowOneBoltSquareDefelction);
  ini.WriteInteger(G, "SymbolForPoints", S.SymbolForPoints);
  ini.WriteBool(G, "DirectionPointForCircles", S.DirectionPointForCircles);
  ini.WriteFloat(G, "DirectionPointForCirclesDistance", S.DirectionPointForCirclesDistance);

  ini.WriteBool(D, "ProportionalArrows", S.ProportionalArrows);
  ini.WriteFloat(D, "CircleRadius", S.CircleRadius);
  ini.WriteFloat(D, "AlarmValue", S.AlarmValue);
  ini.WriteFloat(D, "FontHeight", S.FontHeight);
  ini.WriteFloat(D, "ScaleFactor", S.ScaleFactor);
  ini.WriteFloat(D, "ArrowLenghtIfNotProportional", S.ArrowLenghtIfNotProportional);
  ini.WriteInteger(D, "ViewFrom", S.ViewFrom);
  ini.WriteInteger(D, "RoundTo", S.RoundTo);
  ini.WriteBool(D, "DescriptionParallel", S.DescriptionParallel);
  ini.WriteBool(D, "AlwaysAddSign", S.AlwaysAddSign);
  ini.WriteString(D, "DefelctionColor", S.DefelctionColor);
  ini.WriteString(D, "AlertColor", S.AlertColor);
  ini.WriteBool(D, "MarkAlert", S.MarkAlert);
  ini.UpdateFile();
}

void TMngOb::ReadClientIni(const std::string& FileName, TClient& Client) {
  TIniFile ini(FileName);
  Client.ClNumber = ini.ReadString(G, "ClNumber", "");
}

void TMngOb::WriteClientIni(const std::string& FileName, const TClient& Client) {
  TIniFile ini(FileName);
  ini.WriteString(G, "ClNumber", Client.ClNumber);
  ini.UpdateFile();
}
