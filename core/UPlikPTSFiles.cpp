// Opening, appending and saving the document's point files.
#include <optional>

#include "Dialogs.h"
#include "DkpFile.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"
#include "UPlikPTS.h"

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) {
    t += l;
    t += "\r\n";
  }
  return t;
}

std::string NameOnly(const std::string& path) { return fs::path(path).filename().string(); }

// The number of an operation header: "#ID: " and, as the line's second word,
// a number from 0 to kLastOperationId.
std::optional<int> OperationHeaderId(const std::string& line) {
  if (line.rfind("#ID: ", 0) != 0) return std::nullopt;
  int id = 0;
  if (!ParseInt(ExtractField(line, 2, " \t"), id) || id < 0 || id > kLastOperationId) return std::nullopt;
  return id;
}

// The backup of an existing file, staged beside backup until the save puts
// it in place: a second link (or, where the file system has none, a copy) of
// the file, so the file's own name is never left empty. A symbolic link is
// followed: the backup holds the file it names, which the save replaces (a
// second name for the link would show the new text).
bool MakeBackup(const std::string& file, const fs::path& backup, StagedCopy& staged) {
  return !FileExists(file) || staged.Make(file, backup);
}

// A second name for the old point file that no file has yet: a name that a
// failed save told the user holds the previous points is never reused.
std::string FreeKeepName(const fs::path& pointFile) {
  const std::string base = pointFile.string() + ".~keep";
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + std::to_string(n);
  return name;
}

// After the new log failed: the point file as it was before the save, from
// its second name keep (none: the save made the first point file). False
// when it cannot be put back; keep then stays.
bool PutBackPointFile(const fs::path& pointFile, const std::string& keep) {
  if (!keep.empty()) return RenameFile(keep, pointFile);
  std::error_code ec;
  return fs::remove(pointFile, ec);
}

// Puts the staged backups of a save in place, both or neither, so ".bak" and
// ".bakL" stay a pair: should the second be refused, the first is put back.
bool PutBackupsInPlace(StagedCopy& points, StagedCopy& log) {
  if (!points.Made()) return !log.Made() || log.Commit();
  if (!log.Made()) return points.Commit();
  const fs::path& bak = points.Target();
  std::error_code ec;
  const bool hadBak = fs::exists(fs::symlink_status(bak, ec));
  StagedCopy earlier;
  if (hadBak && !earlier.Make(bak, bak)) return false;
  if (!points.Commit()) return false;
  if (log.Commit()) return true;
  if (hadBak)
    earlier.Commit();
  else
    fs::remove(bak, ec);
  return false;
}

}  // namespace

int GetPointFileFormat(const std::string& FileName) {
  std::string name = fs::path(FileName).filename().string();
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return -1;
  std::string ext = UpperAscii(name.substr(dot));
  if (ext == ".DKP") return 0;
  if (ext == ".MRDX") return 1;
  return -1;
}

bool ReadPointsFromFile(const std::string& FileName, TLstPkt& Points) {
  switch (GetPointFileFormat(FileName)) {
    case 0: {
      TLstFlange flanges;
      return ReadPointFileDkp(FileName, Points, flanges, false);
    }
    case 1: {
      TLstFlange f;
      TLstPlane p;
      TLstCircle c;
      TLstCylinder cy;
      TLstLine l;
      std::string log;
      return ReadPointFileMrdx(FileName, Points, f, p, c, cy, l, log, false);
    }
    default:
      return false;
  }
}

bool TPlikPTS::LoadFromFile(const std::string& FileName) {
  Reset();
  // Whatever fails below leaves an empty document, never a half-read one.
  auto fail = [this]() {
    Reset();
    return false;
  };
  const int format = GetPointFileFormat(FileName);
  std::string logName;
  if (format < 0) {
    ShowMessage("ERROR reading a file " + FileName + " - unknown file type (.MRDX or .DKP expected)");
    return fail();
  }
  if (format == 0) {
    if (!ReadPointFileDkp(FileName, Points, Flanges, false)) return fail();
    logName = ResolveNoCase(CompanionLogName(FileName)).string();
    Log.clear();
    if (FileExists(logName)) {
      try {
        SetLogText(DecodeLegacyText(ReadFileBytes(logName)));
      } catch (const FileError&) {
        ShowMessage("ERROR loading log file " + logName);
        return fail();
      }
    } else {
      if (MessageDlg("Log file " + NameOnly(logName) + " do not exists.\rCreate new log file?",
                     TMsgDlgType::mtWarning, mbYesNoCancel) != mrYes)
        return fail();
      ILogView* view = LogMemo;
      LogMemo = nullptr;  // the view gets the whole log below
      WriteCalcLogHeader();
      LogMemo = view;
      try {
        WriteFileAtomic(logName, JoinLines(Log));
      } catch (const FileError&) {
        ShowMessage("ERROR - creating log file " + logName);
        return fail();
      }
    }
  } else {
    std::string logText;
    if (!ReadPointFileMrdx(FileName, Points, Flanges, Planes, Circles, Cylinders, Lines, logText, false))
      return fail();
    SetLogText(logText);
  }

  // The next operation continues the file's numbering: the last operation
  // header counts. The log never keeps a file from opening: a line that
  // begins "#ID: " without a number of the range is text of the log (a
  // comment, an imported log, a point number or a header field may hold one).
  LastId = 0;
  for (auto it = Log.rbegin(); it != Log.rend(); ++it) {
    if (std::optional<int> id = OperationHeaderId(*it)) {
      LastId = *id;
      break;
    }
  }
  if (LogMemo) {
    LogMemo->ShowLinesFrom(Log, 0);
    LogMemo->MoveCaretToEnd();
  }
  Modified = false;
  this->FileName = FileName;
  return true;
}

bool TPlikPTS::AppendFile(const std::string& FileName) {
  StartOperation("APPEND FILE");
  const size_t nPoints = Points.size(), nFlanges = Flanges.size(), nPlanes = Planes.size(),
               nCircles = Circles.size(), nCylinders = Cylinders.size(), nLines = Lines.size();
  bool ok;
  if (GetPointFileFormat(FileName) == 0) {
    ok = ReadPointFileDkp(FileName, Points, Flanges, true);
  } else {
    std::string ignoredLog;
    ok = ReadPointFileMrdx(FileName, Points, Flanges, Planes, Circles, Cylinders, Lines, ignoredLog, true);
  }
  if (!ok) return false;

  BeginLogUpdate();
  AddLogLine("");
  AddLogLine("Data taken from " + FileName);
  AddLogLine("");
  AddLogLine("Points added:");
  std::string row;
  PointTableHeader(row);
  AddLogLine(row);
  for (size_t i = nPoints; i < Points.size(); ++i) {
    PointToText(Points[i], row);
    AddLogLine(row);
  }
  AddLogLine("");
  AddLogLine(std::to_string(Points.size() - nPoints) + " new points");
  auto names = [this](const char* title, const char* countText, const auto& list, size_t from) {
    AddLogLine("");
    AddLogLine(title);
    for (size_t i = from; i < list.size(); ++i) AddLogLine(list[i].Name);
    AddLogLine("");
    AddLogLine(std::to_string(list.size() - from) + countText);
  };
  names("Flanges added:", " new flanges", Flanges, nFlanges);
  names("Planes added:", " new planes", Planes, nPlanes);
  names("Circles added:", " new circles", Circles, nCircles);
  names("Cylinders added:", " new cylinders", Cylinders, nCylinders);
  names("Lines added:", " new lines", Lines, nLines);
  EndLogUpdate();
  if (LogMemo) LogMemo->MoveCaretToEnd();
  Modified = true;
  return true;
}

bool TPlikPTS::SaveToFile(const std::string& FileName, bool OnlySelected, bool WithObjects) {
  const int precision = MngOb.CurrentSubJob.Precision;
  const std::string logName = ResolveNoCase(CompanionLogName(FileName)).string();
  const bool dkp = GetPointFileFormat(FileName) == 0;
  // Beside a DKP file of the same name, the companion log is that file's:
  // an MRDX save neither moves it to a backup nor writes over it.
  const std::string dkpBeside = dkp ? std::string() : ResolveNoCase(SiblingName(FileName, ".DKP")).string();
  const bool dkpOwnsLog = !dkp && FileExists(dkpBeside);

  // Every question first: a refused save writes nothing at all.
  if (dkp && (!Planes.empty() || !Circles.empty() || !Cylinders.empty() || !Lines.empty())) {
    if (MessageDlg("It is not possible to save planes, circles, cylinders and lines in DKP file. Continue?",
                   TMsgDlgType::mtWarning, mbYesNoCancel) != mrYes)
      return false;
  }
  if (dkp && !ConfirmDkpDeprecated()) {
    ShowMessage("ERROR saving a file " + FileName);
    return false;
  }

  // The companion log to write, if any.
  std::optional<std::string> logText;
  bool logFailureStopsSave = false;
  if (dkp && OnlySelected) {
    // A selection gets a short log of its own; the document's log stays as it is.
    std::vector<std::string> ownLog = std::move(Log);
    ILogView* view = LogMemo;
    const bool modified = Modified, lineClosed = LineClosed;
    LogMemo = nullptr;
    Log.clear();
    LineClosed = true;
    WriteCalcLogHeader();
    AddLogLine("");
    AddLogLine("Points added from " + NameOnly(this->FileName) + ":");
    for (const auto& p : Points) {
      if (!p.Selected) continue;
      AddLogLine(p.No + " " + p.Code + " " + FormatFixed(p.X, precision) + " " + FormatFixed(p.Y, precision) + " " +
                 FormatFixed(p.Z, precision));
    }
    if (WithObjects && !Flanges.empty()) {
      AddLogLine("");
      AddLogLine("Flanges added from " + NameOnly(this->FileName) + ":");
      for (const auto& f : Flanges) AddLogLine(f.Name);
    }
    logText = JoinLines(Log);
    Log = std::move(ownLog);
    LogMemo = view;
    Modified = modified;
    LineClosed = lineClosed;
  } else if (dkp) {
    logText = JoinLines(Log);
    logFailureStopsSave = true;
  } else if (Konf.SaveAdditionalLog && !dkpOwnsLog) {
    logText = LogText() + "\r\n";
  }

  // New files go to temporary files beside the targets; the old files stay
  // whole until the new ones are complete on disk.
  std::optional<AtomicFileWriter> pointOut, logOut;
  try {
    pointOut.emplace(FileName);
    if (dkp)
      WriteDkpContent(*pointOut, Points, Flanges, OnlySelected, WithObjects);
    else
      WriteMrdxContent(*pointOut, Points, Flanges, Planes, Circles, Cylinders, Lines, LogText(), OnlySelected,
                       WithObjects);
    pointOut->Finish();
  } catch (const std::exception& e) {
    ShowMessage(SaveErrorText(FileName, e));
    return false;
  }
  if (logText) {
    try {
      logOut.emplace(logName);
      logOut->Write(*logText);
      logOut->Finish();
    } catch (const std::exception&) {
      logOut.reset();
      if (logFailureStopsSave) {
        ShowMessage("ERROR saving a log file " + logName);
        return false;
      }
    }
  }

  // The new backups are made whole under temporary names; the old ones stay
  // as they are until the point file and its log are committed, so a save
  // that says it did not save leaves ".bak" and ".bakL" as they were.
  const bool oldLog = !dkpOwnsLog && FileExists(logName);
  StagedCopy pointBackup, logBackup;
  if (Konf.BackupFile &&
      (!MakeBackup(FileName, ResolveNoCase(SiblingName(FileName, ".bak")), pointBackup) ||
       (oldLog && !MakeBackup(logName, ResolveNoCase(SiblingName(FileName, ".bakL")), logBackup)))) {
    ShowMessage("Error during .bak copy creation. File IS NOT SAVED!");
    return false;
  }

  // A DKP file and its log belong together: the old point file stays under a
  // second name until the new log is in place too, so that a failed save can
  // put the old pair back. Without that name nothing is committed.
  const fs::path pointFile = pointOut->Target();
  std::string keep;
  if (logFailureStopsSave && FileExists(pointFile)) {
    keep = FreeKeepName(pointFile);
    if (!LinkFile(pointFile, keep) && !CopyFile(pointFile, keep)) {
      ShowMessage("ERROR saving a file " + FileName);
      return false;
    }
  }
  // Only the second name made by this save is ever removed.
  auto dropKeep = [&keep] {
    std::error_code ec;
    if (!keep.empty()) fs::remove(keep, ec);
  };
  try {
    pointOut->Commit();
  } catch (const std::exception&) {
    dropKeep();
    ShowMessage("ERROR saving a file " + FileName);
    return false;
  }
  if (logText) {
    bool logSaved = false;
    if (logOut) {
      try {
        logOut->Commit();
        logSaved = true;
      } catch (const std::exception&) {
      }
    }
    if (!logSaved) {
      const std::string failed = (dkp ? "ERROR saving a log file " : "ERROR saving additional log file ") + logName;
      if (!logFailureStopsSave) {
        ShowMessage(failed);
      } else if (PutBackPointFile(pointFile, keep)) {
        ShowMessage(failed);
        return false;
      } else {
        // The old points are not lost: the user learns where they are.
        ShowMessage(failed + "\n" + FileName + " holds the new points beside the previous log" +
                    (keep.empty() ? "." : "; the previous points are kept in " + keep + "."));
        return false;
      }
    }
  }
  dropKeep();

  // The file is saved; now its backups are renewed, both or neither.
  const bool renewBak = pointBackup.Made(), renewBakL = logBackup.Made();
  if (!PutBackupsInPlace(pointBackup, logBackup)) {
    const std::string kept = renewBak && renewBakL ? pointBackup.Target().string() + " and " + logBackup.Target().string()
                             : renewBak           ? pointBackup.Target().string()
                                                  : logBackup.Target().string();
    ShowMessage("File " + FileName + " IS SAVED, but its backup was not renewed: " + kept +
                (renewBak && renewBakL ? " still hold" : " still holds") + " the backup of an earlier save.");
  } else if (!logText && renewBakL) {
    // The previous log has moved to its backup; no new one replaces it.
    std::error_code ec;
    fs::remove(logName, ec);
  }
  if (dkpOwnsLog && Konf.SaveAdditionalLog)
    ShowMessage("The additional log file " + logName + " was not written: it holds the log of " + NameOnly(dkpBeside) +
                ".");

  if (!OnlySelected) {
    Modified = false;
    this->FileName = FileName;
  }
  return true;
}

bool TPlikPTS::AppendToFile(const std::string& FileName, bool OnlySelected, bool WithObjects) {
  TPlikPTS t;
  if (!t.LoadFromFile(FileName)) {
    ShowMessage("ERROR reading a file " + FileName);
    return false;
  }
  t.StartOperation("DATA TAKEN FROM ANOTHER FILE");
  t.AddLogLine("");
  t.AddLogLine("Source file: " + NameOnly(this->FileName));
  t.AddLogLine("");
  t.AddLogLine("Points added:");
  std::string row;
  for (const auto& p : Points) {
    if (OnlySelected && !p.Selected) continue;
    t.AddPoint(p);
    PointToText(p, row);
    t.AddLogLine(row);
  }
  const std::string target = NameOnly(FileName);
  if (WithObjects && !Flanges.empty()) {
    t.AddLogLine("");
    t.AddLogLine("Flanges added:");
    for (const auto& f : Flanges) {
      for (const auto& g : t.Flanges) {
        if (g.No == f.No) {
          ShowMessage("Flange " + f.No + " already exists in " + target + "\rAppend file NOT possible.");
          return false;
        }
      }
      t.AddFlange(f);
      t.AddLogLine(f.Name);
    }
  }
  if (WithObjects && GetPointFileFormat(FileName) != 0) {
    auto add = [&](const char* title, const char* kind, const auto& mine, auto& theirs, auto addFn) {
      if (mine.empty()) return true;
      t.AddLogLine("");
      t.AddLogLine(title);
      for (const auto& o : mine) {
        for (const auto& g : theirs) {
          if (g.Name == o.Name) {
            ShowMessage(std::string(kind) + o.Name + " already exists in " + target + "\rAppend file NOT possible.");
            return false;
          }
        }
        addFn(o);
        t.AddLogLine(o.Name);
      }
      return true;
    };
    if (!add("Circles added:", "Circle ", Circles, t.Circles, [&](const TCircle& c) { t.AddCircle(c); }) ||
        !add("Planes added:", "Plane ", Planes, t.Planes, [&](const TPlane& p) { t.AddPlane(p); }) ||
        !add("Cylinders added:", "Cylinder ", Cylinders, t.Cylinders, [&](const TCylinder& c) { t.AddCylinder(c); }) ||
        !add("Lines added:", "Line ", Lines, t.Lines, [&](const TLine& l) { t.AddLine(l); }))
      return false;
  }
  if (!t.SaveToFile(FileName, false, false)) {
    ShowMessage("ERROR saving a file " + FileName);
    return false;
  }
  return true;
}
