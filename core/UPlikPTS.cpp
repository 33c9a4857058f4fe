/*
 * Holds one open document: lists of points, flanges, circles, planes, cylinders and lines, plus a
 * text log shown in LogMemo when one is set. StartOperation is called before a change. It files a
 * snapshot of all six lists and of the log in one of UndoCapacity reusable slots, and UndoOrder
 * names the slot of each step from newest to oldest. Undo restores the newest slot and moves it to
 * the back, where the next StartOperation reuses it. A snapshot keeps only the log's length and
 * its last line, unless SetLogText replaces the log; KeepStepLogsWhole then gives each step a full
 * copy.
 */
#include "UPlikPTS.h"

#include <algorithm>

#include "TextCodec.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"

namespace {
const std::string kUnderline67(67, '_');
const std::string kHyphen67(67, '-');
}  // namespace

// 0 or less becomes 1 and 5000 becomes 1000, so there is always at least one slot.
int TPlikPTS::ClampUndoCapacity(int n) { return std::clamp(n, 1, 1000); }

TPlikPTS::TPlikPTS() {
  UndoCapacity = ClampUndoCapacity(Konf.UndoNumber);
  // Reset does not set LineClosed, so it is set here first, and the first log write starts a new
  // line.
  LineClosed = true;
  Reset();
}

TPlikPTS::~TPlikPTS() = default;

void TPlikPTS::Reset() {
  // All six lists: a reset document must not carry objects of the previous file.
  Points.clear();
  Flanges.clear();
  Circles.clear();
  Planes.clear();
  Cylinders.clear();
  Lines.clear();
  Log.clear();
  UndoList.clear();
  FileName.clear();
  LastId = -1;
  Modified = false;
  LogSuspended = false;
  // Slots and UndoOrder need UndoCapacity entries; UndoOrder starts as 0,1,...,n-1 and stays a
  // permutation through every later rotation.
  Slots.assign(static_cast<size_t>(UndoCapacity), Slot{});
  UndoOrder.resize(static_cast<size_t>(UndoCapacity));
  for (int i = 0; i < UndoCapacity; ++i) UndoOrder[static_cast<size_t>(i)] = i;
}

void TPlikPTS::WriteLog(const std::string& S) {
  Modified = true;
  // An open last line is continued: AddLogText("a: ") and then AddLogLine("5") give the one line
  // "a: 5".
  if (LineClosed || Log.empty())
    Log.push_back(S);
  else
    Log.back() += S;
  // The view is given the last line again, since it may have been continued rather than added.
  if (!LogSuspended && LogMemo) LogMemo->ShowLinesFrom(Log, Log.size() - 1);
}

void TPlikPTS::AddLogLine(const std::string& S) {
  WriteLog(S);
  LineClosed = true;
}

void TPlikPTS::AddLogText(const std::string& S) {
  WriteLog(S);
  LineClosed = false;
}

void TPlikPTS::AddLogLines(const std::vector<std::string>& NewLines) { AddLogLines(std::vector<std::string>(NewLines)); }

void TPlikPTS::AddLogLines(std::vector<std::string>&& NewLines) {
  const size_t first = Log.size();
  // Each element becomes its own line, even after an open line, and LineClosed is left as it was.
  Log.insert(Log.end(), std::make_move_iterator(NewLines.begin()), std::make_move_iterator(NewLines.end()));
  if (!LogSuspended && LogMemo) LogMemo->ShowLinesFrom(Log, first);
  Modified = true;
  if (LogMemo) LogMemo->MoveCaretToEnd();
}

void TPlikPTS::BeginLogUpdate() {
  // Nested calls keep the first SuspendedAt, so the view redraws everything written since the
  // outermost call.
  if (LogSuspended) return;  // the view still waits from the first call on
  LogSuspended = true;
  SuspendedAt = Log.size();
}

void TPlikPTS::EndLogUpdate() {
  if (!LogSuspended) return;
  LogSuspended = false;
  if (LogMemo) {
    // The view takes the lines written since, and the line that was last
    // then: a write may have continued it.
    const size_t kept = std::min(SuspendedAt, Log.size());
    LogMemo->ShowLinesFrom(Log, kept > 0 ? kept - 1 : 0);
    LogMemo->MoveCaretToEnd();
  }
}

std::string TPlikPTS::LogText() const {
  size_t n = 0;
  // Each line gets two more bytes for its "\r\n", which also follows the last line.
  for (const auto& l : Log) n += l.size() + 2;
  std::string t;
  t.reserve(n);
  for (const auto& l : Log) {
    t += l;
    t += "\r\n";
  }
  return t;
}

void TPlikPTS::SetLogText(const std::string& text) {
  // Called while Log still holds the old lines, which the copies are taken from.
  KeepStepLogsWhole();
  Log.clear();
  size_t i = 0, start = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      Log.push_back(text.substr(start, i - start));
      // "\r\n" counts as one break, and a lone "\r" or "\n" counts as one each: "a\r\nb" gives
      // "a","b", and "a\n\nb" gives "a","","b". A final break adds no empty line.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  if (start < text.size()) Log.push_back(text.substr(start));
}

// The log is about to be replaced: the steps that count on its first lines
// take copies of them.
void TPlikPTS::KeepStepLogsWhole() {
  for (size_t k = 0; k < UndoList.size(); ++k) {
    // UndoOrder[k] is the slot of the k-th newest step, matching UndoList[k].
    Slot& slot = Slots[static_cast<size_t>(UndoOrder[k])];
    if (slot.WholeLog) continue;
    const size_t n = std::min(slot.LogLines, Log.size());
    slot.WholeLog.emplace(Log.begin(), Log.begin() + static_cast<std::ptrdiff_t>(n));
    // The stored last line is put back, since that line may have been continued after the
    // snapshot.
    if (n > 0) slot.WholeLog->back() = slot.LastLogLine;
  }
}

void TPlikPTS::WriteCalcLogHeader() {
  // With no current sub-job these fields are empty or zero.
  const TSubJob& sj = MngOb.CurrentSubJob;
  AddLogLine(kUnderline67);
  AddLogLine("");
  AddLogLine(VersionTitle() + CompanySetup.GetCustomizedText());
  AddLogLine(kUnderline67);
  AddLogLine("");
  AddLogLine("Calcs by : " + Konf.CalcsBy);
  AddLogLine("Date     : " + DateToStrDMY(Today()));
  AddLogLine(kHyphen67);
  AddLogLine(kHyphen67);
  AddLogLine("Job name    : " + sj.SubJobNumber);
  AddLogLine("Platform name     : " + sj.PlatformName);
  AddLogLine("Client            : " + sj.Client);
  AddLogLine("Surveyor          : " + sj.Surveyor);
  AddLogLine("Date              : " + sj.Date);
  AddLogLine("Instrument number : " + std::to_string(sj.InstrumentNumber));
  AddLogLine("Precision         : " + std::to_string(sj.Precision));
  AddLogLine(kUnderline67);
}

void TPlikPTS::StartOperation(const std::string& Caption) {
  // The number stops at kLastOperationId instead of growing further.
  if (LastId < kLastOperationId) ++LastId;
  std::string entry = "#ID: " + std::to_string(LastId);
  // "#ID: 7" is 6 characters, so 3 spaces bring it to 9 before " " and the caption.
  if (entry.size() < 9) entry.append(9 - entry.size(), ' ');
  entry += " " + Caption;

  // The back of UndoOrder is the slot that is free or holds the oldest step; when the list is
  // full, that step's entry is also dropped from UndoList below, so entries and slots stay paired.
  const int slotNo = UndoOrder.back();
  Slot& slot = Slots[static_cast<size_t>(slotNo)];
  UndoList.insert(UndoList.begin(), entry);
  if (static_cast<int>(UndoList.size()) > UndoCapacity) UndoList.erase(UndoList.begin() + UndoCapacity);
  std::rotate(UndoOrder.rbegin(), UndoOrder.rbegin() + 1, UndoOrder.rend());  // last element to the front

  // Assignment reuses the slot's storage from its previous step.
  slot.Points = Points;
  slot.Flanges = Flanges;
  slot.Planes = Planes;
  slot.Circles = Circles;
  slot.Cylinders = Cylinders;
  slot.Lines = Lines;
  // The underscore line below may continue an open last line: keep its text.
  slot.LogLines = Log.size();
  if (Log.empty())
    slot.LastLogLine.clear();
  else
    slot.LastLogLine = Log.back();
  // A full copy left from this slot's earlier step must not be used for the new one.
  slot.WholeLog.reset();

  AddLogLine(kUnderline67);
  AddLogLine(entry);
}

void TPlikPTS::Undo() {
  if (UndoList.empty()) return;
  // The front slot holds the newest step, matching UndoList's first entry.
  const int slotNo = UndoOrder.front();
  Slot& slot = Slots[static_cast<size_t>(slotNo)];
  if (slot.WholeLog) {
    Log = std::move(*slot.WholeLog);
  } else {
    Log.resize(slot.LogLines);
    if (!Log.empty()) Log.back() = std::move(slot.LastLogLine);
  }
  Points = std::move(slot.Points);
  Flanges = std::move(slot.Flanges);
  Planes = std::move(slot.Planes);
  Circles = std::move(slot.Circles);
  Cylinders = std::move(slot.Cylinders);
  Lines = std::move(slot.Lines);
  // The moved-from slot is cleared so it holds no leftover data before its reuse.
  slot = Slot{};
  UndoList.erase(UndoList.begin());
  // The freed slot goes to the back, where the next StartOperation takes it.
  std::rotate(UndoOrder.begin(), UndoOrder.begin() + 1, UndoOrder.end());  // first element to the back
  --LastId;
  // The restored state differs from the file on disk: closing must ask to save.
  Modified = true;
}

void TPlikPTS::AddPoint(const TPktXYZ& P) {
  Points.push_back(P);
  // Point numbers are stored upper-case (ASCII only).
  Points.back().No = UpperAscii(P.No);
}

// Index must lie within Points; no check is made here.
void TPlikPTS::DeletePoint(int Index) { Points.erase(Points.begin() + Index); }

void TPlikPTS::AddFlange(const TFlange& F) {
  Flanges.push_back(F);
  TFlange& f = Flanges.back();
  f.TP.No = UpperAscii(f.TP.No);
  f.BP.No = UpperAscii(f.BP.No);
  f.SrFace.No = UpperAscii(f.SrFace.No);
}

void TPlikPTS::DeleteFlange(int Index) { Flanges.erase(Flanges.begin() + Index); }

void TPlikPTS::AddCircle(const TCircle& C) {
  Circles.push_back(C);
  Circles.back().Name = UpperAscii(C.Name);
}

void TPlikPTS::DeleteCircle(int Index) { Circles.erase(Circles.begin() + Index); }

void TPlikPTS::AddPlane(const TPlane& P) {
  Planes.push_back(P);
  Planes.back().Name = UpperAscii(P.Name);
}

void TPlikPTS::DeletePlane(int Index) { Planes.erase(Planes.begin() + Index); }

void TPlikPTS::AddCylinder(const TCylinder& C) {
  Cylinders.push_back(C);
  Cylinders.back().Name = UpperAscii(C.Name);
}

void TPlikPTS::AddLine(const TLine& L) {
  Lines.push_back(L);
  Lines.back().Name = UpperAscii(L.Name);
}

int TPlikPTS::FindPoint(const std::string& No, TPktXYZ& P) const {
  int i = IndexOfPoint(Points, No);
  if (i >= 0) {
    P = Points[static_cast<size_t>(i)];
    return i;
  }
  // On a miss, P is cleared, so callers do not see the values of an earlier search.
  P.No.clear();
  P.Code.clear();
  P.X = P.Y = P.Z = 0;
  return -1;
}
