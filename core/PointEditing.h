#pragma once
// Changes of a document's points and log made by the point-editing tools:
// each is one logged operation (an undo step and an "#ID: " heading)
// followed by lines that record what was done.
#include <string>
#include <vector>

#include "UPlikPTS.h"

// Gives every selected point NewCode (as given). Returns the points changed.
int ChangeCodeOfSelected(TPlikPTS& Doc, const std::string& NewCode);
// Gives every point whose trimmed code equals OldCode the code NewCode
// (both trimmed and upper-cased first). Returns the points changed.
int ChangeCodeByCode(TPlikPTS& Doc, const std::string& OldCode, const std::string& NewCode);

// Deletes every selected point in one pass: one undo step, one record line
// per point. Returns the points deleted.
int DeleteSelectedPoints(TPlikPTS& Doc);

// The texts of the edit-single-point dialog.
struct TSinglePointTexts {
  std::string No, Code, X, Y, Z;
};
// What keeps the texts from replacing the point.
enum class TSinglePointCheck { Ok, NotNumbers, NoNumber };
TSinglePointCheck CheckSinglePointTexts(const TPktXYZ& Shown, const TSinglePointTexts& Texts);
// Replaces point Index (whose copy Shown was taken when the dialog showed)
// by the typed number, code and coordinates; its selection flag stays as in
// Shown. A coordinate whose text is still the one the dialog showed for Shown
// (FloatToStrPrec) keeps Shown's full value. False, with nothing changed,
// unless the texts pass CheckSinglePointTexts.
bool EditSinglePoint(TPlikPTS& Doc, int Index, const TPktXYZ& Shown, const TSinglePointTexts& Texts);

// A "COMMENT" operation: an empty line, then every line (empty ones too).
void AddComment(TPlikPTS& Doc, const std::vector<std::string>& Lines);

// All (or the selected) points, also those a filter hides, in the order of
// SortMode, as log lines of one operation.
void ListPoints(TPlikPTS& Doc, bool OnlySelected, int SortMode);

// How a new point of the input-point tool was placed.
struct TInputPointPlacement {
  int Page = 0;           // 0 global, 1 relative to the previous point, 2 relative to an existing point
  std::string Reference;  // number of the previous or existing point (pages 1 and 2)
  long double DX = 0, DY = 0, DZ = 0;
};
// Appends NewPoint, or, when Replace >= 0, overwrites that point's number,
// code and coordinates (its selection flag stays). One "INPUT POINT" operation.
void StoreInputPoint(TPlikPTS& Doc, const TPktXYZ& NewPoint, int Replace, const TInputPointPlacement& How);

// The circle and plane lists of a document.
enum class TObjectKind { Circle, Plane };
int ObjectCount(const TPlikPTS& Doc, TObjectKind Kind);
// Removes object Index (logged "Removed: " + name).
void RemoveObject(TPlikPTS& Doc, TObjectKind Kind, int Index);
// Removes every object, logged from the last to the first.
void RemoveAllObjects(TPlikPTS& Doc, TObjectKind Kind);
// Writes the object's report into the log.
void ListObject(TPlikPTS& Doc, TObjectKind Kind, int Index);
