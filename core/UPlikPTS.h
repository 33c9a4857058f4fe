#pragma once
// The open point-file document: six record lists, the calculation log with
// numbered operations, the undo ring and the modified flag.
#include <optional>
#include <string>
#include <vector>

#include "UPunkty.h"

// The window's view of the log; the document tells it of every log write.
// The view shows the document's own lines: it is told only where they
// changed, so that a write costs what it adds, never the whole log.
class ILogView {
 public:
  virtual ~ILogView() = default;
  // The view's lines before First are still those of Log; from First on it
  // takes Log anew (lines added, a last line continued, a log cut short).
  // First 0 takes the whole log.
  virtual void ShowLinesFrom(const std::vector<std::string>& Log, size_t First) = 0;
  virtual void MoveCaretToEnd() = 0;
};

// 0 for ".DKP", 1 for ".MRDX" (any letter case), -1 otherwise.
int GetPointFileFormat(const std::string& FileName);
// Replaces Points by the points of a DKP or MRDX file.
bool ReadPointsFromFile(const std::string& FileName, TLstPkt& Points);

// The highest operation number. Numbering stops there rather than wrap, and
// opening a file counts a log line "#ID: " + number as an operation header
// only for numbers 0 to this one, so every header written reads back.
constexpr int kLastOperationId = 2147483646;

class TPlikPTS {
 public:
  TPlikPTS();
  ~TPlikPTS();
  TPlikPTS(const TPlikPTS&) = delete;
  TPlikPTS& operator=(const TPlikPTS&) = delete;

  ILogView* LogMemo = nullptr;  // not owned; null for documents without a window
  bool Modified = false;
  std::string FileName;
  TLstPkt Points;
  TLstFlange Flanges;
  TLstCircle Circles;
  TLstPlane Planes;
  TLstCylinder Cylinders;
  TLstLine Lines;
  std::vector<std::string> Log;
  int LastId = -1;
  std::vector<std::string> UndoList;  // newest first
  int UndoCapacity = 0;
  bool LogSuspended = false;
  bool LineClosed = true;

  void Reset();

  void AddLogLine(const std::string& S);
  void AddLogText(const std::string& S);
  void AddLogLines(const std::vector<std::string>& Lines);
  void AddLogLines(std::vector<std::string>&& Lines);  // takes the lines over
  void BeginLogUpdate();
  void EndLogUpdate();
  void WriteCalcLogHeader();
  // The log's whole text, each line followed by CR LF.
  std::string LogText() const;
  // Replaces the log by a text split into lines at CR LF, CR or LF. Stored
  // undo steps still give back the log they were taken with.
  void SetLogText(const std::string& text);

  void StartOperation(const std::string& Caption);
  void Undo();

  // List operations: they change one list and nothing else (no log line, no
  // modified flag, no undo step).
  void AddPoint(const TPktXYZ& P);
  void DeletePoint(int Index);
  void AddFlange(const TFlange& F);
  void DeleteFlange(int Index);
  void AddCircle(const TCircle& C);
  void DeleteCircle(int Index);
  void AddPlane(const TPlane& P);
  void DeletePlane(int Index);
  void AddCylinder(const TCylinder& C);
  void AddLine(const TLine& L);
  int FindPoint(const std::string& No, TPktXYZ& P) const;

  // Point files. Each reports its failures itself and returns false.
  bool LoadFromFile(const std::string& FileName);
  bool AppendFile(const std::string& FileName);
  bool SaveToFile(const std::string& FileName, bool OnlySelected, bool WithObjects);
  bool AppendToFile(const std::string& FileName, bool OnlySelected, bool WithObjects);

  // Undo capacity the settings give, kept within 1..1000.
  static int ClampUndoCapacity(int n);

 private:
  // The state before one operation. Between steps the log only grows (lines
  // are added, an open last line is continued), so a step keeps the log by
  // its number of lines and the text of its last line; only a log replaced
  // while steps are stored makes them keep whole copies (WholeLog).
  struct Slot : TRecordLists {
    size_t LogLines = 0;
    std::string LastLogLine;
    std::optional<std::vector<std::string>> WholeLog;
  };
  void WriteLog(const std::string& S);
  void KeepStepLogsWhole();
  size_t SuspendedAt = 0;      // log lines when BeginLogUpdate suspended the view
  std::vector<int> UndoOrder;  // slot of the newest step first, next slot to reuse last
  std::vector<Slot> Slots;
};
