#pragma once
// The line fit of the line fit dialog: a straight line in space through the
// points in use, each entry's offset from it, and the store of the two
// outermost projections as "LF" points with the "LINE FIT" report. No Qt.
#include <string>

#include "UFitList.h"

struct TLineEdits {
  std::string FirstNo, SecondNo;
};

class TLineFitCalc {
 public:
  // Entry deviations, for every entry (in use or not): foot minus entry as
  // Dev[0..2] (dx, dy, dz) and its length Dev[3].
  TFitList List;

  bool Valid = false;
  TFitStats Stats;  // of the offset lengths of the entries in use
  TVec3 LinePoint, LineDir;  // LineDir of unit length
  TEndPoints Ends;

  // Silent but for a list beyond the solver's capacity. Returns Valid.
  bool Fit();
  // "&Fit": checks, questions, store and report. Upper-cases both numbers
  // in place before any check. True when the document was changed.
  bool Store(TPlikPTS& Doc, TLineEdits& Edits);
  void Clear();
};
