/*
 * Carries out the point-editing tools on a TPlikPTS document. Each public function starts one
 * named operation with StartOperation, changes Points, Circles or Planes, and appends record lines
 * to the log. Where a change would lose the old values, their record lines are built first. The
 * operation is always started before the lists change. Circle and plane removal goes through the
 * document's DeleteCircle and DeletePlane. Long runs of log lines are bracketed by BeginLogUpdate
 * and EndLogUpdate.
 */
#include "PointEditing.h"

#include <algorithm>

#include "NumText.h"
#include "PointSelection.h"
#include "TextCodec.h"
#include "UOgolne.h"

namespace {

// Returns s without leading and trailing spaces, tabs and line breaks; text made only of those
// gives an empty string. For "  A1 \t", b is 2 and e is 3, giving "A1".
std::string Trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// Record line of a code change: the padded number and coordinates, then the code the point still
// has and the new one.
std::string CodeChangeLine(const TPktXYZ& p, const std::string& NewCode) {
  return PadLeft(p.No, 10) + "  " + FloatToStrPrecPad(p.X) + "  " + FloatToStrPrecPad(p.Y) + "  " +
         FloatToStrPrecPad(p.Z) + " Old: " + p.Code + " New: " + NewCode;
}

// Collects the matching points and their record lines while the old codes are still in place, then
// starts the operation and sets the codes. An operation is started even when no point matches,
// with no lines after it. Returns the number of points changed.
template <class Pred>
int ChangeCode(TPlikPTS& Doc, const std::string& NewCode, Pred which) {
  std::vector<std::string> lines;
  std::vector<size_t> changed;
  for (size_t i = 0; i < Doc.Points.size(); ++i)
    if (which(Doc.Points[i])) {
      lines.push_back(CodeChangeLine(Doc.Points[i], NewCode));
      changed.push_back(i);
    }
  Doc.StartOperation("CHANGE CODE");
  for (size_t i : changed) Doc.Points[i].Code = NewCode;
  Doc.AddLogLines(lines);
  return static_cast<int>(changed.size());
}

// Coordinates of the unpadded log lines of the input-point tool.
std::string Coords(const TPktXYZ& p) {
  return FloatToStrPrec(p.X) + "  " + FloatToStrPrec(p.Y) + "  " + FloatToStrPrec(p.Z);
}

}  // namespace

int ChangeCodeOfSelected(TPlikPTS& Doc, const std::string& NewCode) {
  return ChangeCode(Doc, NewCode, [](const TPktXYZ& p) { return p.Selected; });
}

int ChangeCodeByCode(TPlikPTS& Doc, const std::string& OldCode, const std::string& NewCode) {
  // OldCode is trimmed and upper-cased, but each point's code is only trimmed. So with OldCode
  // "ab", a point coded "AB" matches and one coded "ab" does not.
  const std::string oldCode = UpperAscii(Trim(OldCode));
  return ChangeCode(Doc, UpperAscii(Trim(NewCode)), [&](const TPktXYZ& p) { return Trim(p.Code) == oldCode; });
}

int DeleteSelectedPoints(TPlikPTS& Doc) {
  std::vector<std::string> lines;
  for (const TPktXYZ& p : Doc.Points) {
    if (!p.Selected) continue;
    // Record lines are made before the erase, which removes the points they describe.
    std::string& l = lines.emplace_back();
    // 64 covers the fixed part when no field runs past its width: 9 for "Deleted: ", 10 for the
    // number, 3 × 13 for the coordinates and 2 before the code make 60.
    l.reserve(64 + p.No.size() + p.Code.size());
    l = "Deleted: ";
    AppendPadLeft(l, p.No, 10);
    for (double v : {p.X, p.Y, p.Z}) {
      l += ' ';
      AppendPadLeft(l, FloatToStrPrec(v), 12);
    }
    l += "  ";
    l += p.Code;
  }
  Doc.StartOperation("POINTS DELETE");
  // One pass over the list: deleting point by point would move the rest of
  // the list once per deleted point.
  auto& pts = Doc.Points;
  pts.erase(std::remove_if(pts.begin(), pts.end(), [](const TPktXYZ& p) { return p.Selected; }), pts.end());
  // A window shows a long run of lines faster as one new text than line by line.
  const int count = static_cast<int>(lines.size());
  // More than 1000 lines (for example 1001 deleted points) are bracketed by BeginLogUpdate and
  // EndLogUpdate; 1000 or fewer are added without the bracket.
  const bool longRun = count > 1000;
  if (longRun) Doc.BeginLogUpdate();
  Doc.AddLogLines(std::move(lines));
  if (longRun) Doc.EndLogUpdate();
  return count;
}

namespace {
// The shown text is the coordinate rounded to the display precision: left as
// it is, it stands for the value the point holds.
bool ReadCoordinate(const std::string& Text, double Shown, double& Value) {
  // If the display rounds 1.23456 to "1.235", an untouched "1.235" gives back 1.23456; any other
  // text is parsed as typed.
  if (Text == FloatToStrPrec(Shown)) {
    Value = Shown;
    return true;
  }
  return ParseFloat(Text, Value);
}
}  // namespace

TSinglePointCheck CheckSinglePointTexts(const TPktXYZ& Shown, const TSinglePointTexts& Texts) {
  // v is scratch: this only tests that each text reads as a number. Coordinates are tested before
  // the number, so texts with both a bad coordinate and an empty number report NotNumbers.
  double v = 0;
  if (!ReadCoordinate(Texts.X, Shown.X, v) || !ReadCoordinate(Texts.Y, Shown.Y, v) ||
      !ReadCoordinate(Texts.Z, Shown.Z, v))
    return TSinglePointCheck::NotNumbers;
  if (Trim(Texts.No).empty()) return TSinglePointCheck::NoNumber;
  return TSinglePointCheck::Ok;
}

bool EditSinglePoint(TPlikPTS& Doc, int Index, const TPktXYZ& Shown, const TSinglePointTexts& Texts) {
  // The texts are checked before the index, and either failure returns false before anything
  // changes.
  if (CheckSinglePointTexts(Shown, Texts) != TSinglePointCheck::Ok) return false;
  if (Index < 0 || Index >= static_cast<int>(Doc.Points.size())) return false;
  // Starting from Shown keeps its selection flag and every field the dialog does not edit. The
  // ReadCoordinate results can be ignored because the check above passed.
  TPktXYZ p = Shown;
  p.No = UpperAscii(Trim(Texts.No));
  p.Code = UpperAscii(Trim(Texts.Code));
  ReadCoordinate(Texts.X, Shown.X, p.X);
  ReadCoordinate(Texts.Y, Shown.Y, p.Y);
  ReadCoordinate(Texts.Z, Shown.Z, p.Z);
  // The old line is built from Shown, the copy taken when the dialog opened, not from the
  // document's current point.
  const std::vector<std::string> lines = {
      "Old point: " + Shown.No + "  " + FloatToStrPrecPad(Shown.X) + "  " + FloatToStrPrecPad(Shown.Y) + "  " +
          FloatToStrPrecPad(Shown.Z) + "  " + Shown.Code,
      "New point: " + UpperAscii(Texts.No) + "  " + FloatToStrPrecPad(p.X) + "  " + FloatToStrPrecPad(p.Y) + "  " +
          FloatToStrPrecPad(p.Z) + "  " + UpperAscii(Texts.Code)};
  Doc.StartOperation("EDIT SINGLE POINT");
  Doc.Points[static_cast<size_t>(Index)] = p;
  Doc.AddLogLines(lines);
  return true;
}

void AddComment(TPlikPTS& Doc, const std::vector<std::string>& Lines) {
  Doc.StartOperation("COMMENT");
  Doc.AddLogLine("");
  for (const std::string& l : Lines) Doc.AddLogLine(l);
}

void ListPoints(TPlikPTS& Doc, bool OnlySelected, int SortMode) {
  Doc.StartOperation(OnlySelected ? "LIST SELECTED POINTS" : "LIST ALL POINTS");
  // The list is a sorted copy, so the document's own point order stays as it was.
  TLstPkt list;
  CopyPoints(Doc.Points, list, OnlySelected, false);
  SortPoints(list, SortMode);
  Doc.BeginLogUpdate();
  for (const TPktXYZ& p : list)
    Doc.AddLogLine(PadLeft(p.No, 10) + "  " + FloatToStrPrecPad(p.X) + "  " + FloatToStrPrecPad(p.Y) + "  " +
                   FloatToStrPrecPad(p.Z) + "  " + p.Code);
  Doc.EndLogUpdate();
}

void StoreInputPoint(TPlikPTS& Doc, const TPktXYZ& NewPoint, int Replace, const TInputPointPlacement& How) {
  Doc.StartOperation("INPUT POINT");
  if (Replace >= 0) {
    TPktXYZ& old = Doc.Points[static_cast<size_t>(Replace)];
    // The old point is logged before its fields are overwritten. Fields other than number, code
    // and coordinates, such as Selected, keep their values.
    Doc.AddLogLine("Point replaced :" + PadLeft(old.No, 10) + "  " + Coords(old) + "  " + old.Code);
    old.No = NewPoint.No;
    old.Code = NewPoint.Code;
    old.X = NewPoint.X, old.Y = NewPoint.Y, old.Z = NewPoint.Z;
  } else {
    Doc.AddPoint(NewPoint);
  }
  if (How.Page == 0) {
    Doc.AddLogLine("Input: global coordinates");
  } else {
    // Page 1 names the previous point; any other non-zero page is logged as relative to a chosen
    // point.
    Doc.AddLogLine((How.Page == 1 ? "Input: relative to previous point: " : "Input: relative to point: ") + How.Reference);
    Doc.AddLogLine("DX: " + FloatToStrPrec(How.DX));
    Doc.AddLogLine("DY: " + FloatToStrPrec(How.DY));
    Doc.AddLogLine("DZ: " + FloatToStrPrec(How.DZ));
  }
  Doc.AddLogLine("");
  Doc.AddLogLine("New point      :" + PadLeft(NewPoint.No, 10) + "  " + Coords(NewPoint) + "  " + NewPoint.Code);
}

namespace {
struct TObjectTexts {
  const char* Remove;
  const char* RemoveAll;
  const char* List;
};
// Any kind other than Circle gets the plane texts; NameOf and Delete choose in the same way.
const TObjectTexts& TextsOf(TObjectKind k) {
  static const TObjectTexts circle{"REMOVE CIRCLE", "REMOVE ALL CIRCLES", "LIST CIRCLE"};
  static const TObjectTexts plane{"REMOVE PLANE", "REMOVE ALL PLANES", "LIST PLANE"};
  return k == TObjectKind::Circle ? circle : plane;
}
const std::string& NameOf(const TPlikPTS& Doc, TObjectKind k, int i) {
  return k == TObjectKind::Circle ? Doc.Circles[static_cast<size_t>(i)].Name : Doc.Planes[static_cast<size_t>(i)].Name;
}
void Delete(TPlikPTS& Doc, TObjectKind k, int i) {
  if (k == TObjectKind::Circle)
    Doc.DeleteCircle(i);
  else
    Doc.DeletePlane(i);
}
bool Valid(const TPlikPTS& Doc, TObjectKind k, int i) { return i >= 0 && i < ObjectCount(Doc, k); }
}  // namespace

int ObjectCount(const TPlikPTS& Doc, TObjectKind Kind) {
  return static_cast<int>(Kind == TObjectKind::Circle ? Doc.Circles.size() : Doc.Planes.size());
}

void RemoveObject(TPlikPTS& Doc, TObjectKind Kind, int Index) {
  if (!Valid(Doc, Kind, Index)) return;
  Doc.StartOperation(TextsOf(Kind).Remove);
  Doc.AddLogLine("");
  // The name is read before Delete, while the object still exists.
  Doc.AddLogLine("Removed: " + NameOf(Doc, Kind, Index));
  Delete(Doc, Kind, Index);
}

void RemoveAllObjects(TPlikPTS& Doc, TObjectKind Kind) {
  if (ObjectCount(Doc, Kind) == 0) return;
  Doc.StartOperation(TextsOf(Kind).RemoveAll);
  Doc.AddLogLine("");
  // Going from the last index down keeps every lower index on the same object while removal goes
  // on; with three circles the order is 2, 1, 0.
  for (int i = ObjectCount(Doc, Kind) - 1; i >= 0; --i) {
    Doc.AddLogLine("Removed: " + NameOf(Doc, Kind, i));
    Delete(Doc, Kind, i);
  }
}

void ListObject(TPlikPTS& Doc, TObjectKind Kind, int Index) {
  if (!Valid(Doc, Kind, Index)) return;
  // The report is built before the operation starts and is added with a single AddLogLine call.
  std::string text;
  if (Kind == TObjectKind::Circle)
    CircleToText(Doc.Circles[static_cast<size_t>(Index)], text);
  else
    PlaneToText(Doc.Planes[static_cast<size_t>(Index)], text);
  Doc.StartOperation(TextsOf(Kind).List);
  Doc.BeginLogUpdate();
  Doc.AddLogLine(text);
  Doc.EndLogUpdate();
}
