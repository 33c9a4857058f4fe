#pragma once
// Applying an orientation to a document: one undo step "ABSROT" with its
// report, the moved points and, on request, moved flanges and control points
// set to the control file's coordinates.
#include <string>

#include "UAbsrot.h"
#include "UPlikPTS.h"

struct TAbsrotApplyOptions {
  std::string ControlFileName;   // full path; the report names it without folder
  bool SelectedOnly = false;     // move only the selected points
  bool RotateFlanges = false;
  bool ImportCoordinates = false;
  bool ListOffPairs = false;     // the spool transformation lists every pair
  bool ParameterBlock = false;   // the engine's parameters (3D only)
};

// Duplicate check before an orientation: true when the list has no duplicate
// numbers or the user answers Yes to the warning naming FileName.
bool ConfirmDuplicates(const TLstPkt& Points, const std::string& FileName);

// Solves again from the current pairs (the shared engines may hold another
// tool's solution by now) and, when that succeeds, writes the report and moves
// the points. Returns the solve result; nothing changes unless it is Solved.
TSolveResult ApplyAbsrot(TPlikPTS& Doc, TAbsrotPairs& Orientation, const TAbsrotApplyOptions& Options);

// The report line of one pair; the 2D layout shows "---" for dz.
std::string AbsrotPairLine(const TPktXYZ& Source, const TPktXYZ& Control, const TAbsrotResidual& R, int Type);
std::string AbsrotPairHeader(int Type);
