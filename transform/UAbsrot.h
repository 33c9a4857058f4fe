#pragma once
// Absolute orientation of a point file onto a control points file: the
// control pairs (points with equal numbers in both files) with their per-
// coordinate use and hold flags, the solution in 2D, 2D+H or 3D on the shared
// engines TrXY and TrXYZ, the residuals and the transformation of points and
// flanges. The dialogs keep one TAbsrotPairs each.
#include <string>
#include <vector>

#include "UPunkty.h"
#include "UTransFlange.h"

struct TAbsrotResidual {
  long double dX = 0, dY = 0, dZ = 0, dR = 0;
  bool UseX = true, UseY = true, UseZ = true;
  bool FixX = false, FixY = false, FixZ = false;

  bool& Use(int c) { return c == 0 ? UseX : (c == 1 ? UseY : UseZ); }
  bool& Fix(int c) { return c == 0 ? FixX : (c == 1 ? FixY : FixZ); }
  bool Use(int c) const { return c == 0 ? UseX : (c == 1 ? UseY : UseZ); }
  bool Fix(int c) const { return c == 0 ? FixX : (c == 1 ? FixY : FixZ); }
  bool AnyUse() const { return UseX || UseY || UseZ; }
};

enum TAbsrotType { atr2D = 0, atr2DH = 1, atr3D = 2 };

// One list of pairs: a source point and a control point each, ON while the
// source copy is selected.
struct TPairList {
  TLstPkt Source;
  TLstPkt Control;
  std::vector<int> SourceIndex;  // document index of the source point (flange index for flange pairs)
  std::vector<TAbsrotResidual> Residuals;

  int Count() const { return static_cast<int>(Source.size()); }
  bool On(int i) const { return Source[i].Selected; }
  void Clear();
  void Add(const TPktXYZ& s, const TPktXYZ& c, int index);
  // Pair edits (an index out of range changes nothing).
  void TogglePair(int i);
  void ToggleUse(int i, int c);
  void ToggleFix(int i, int c);
  void Remove(int i);
  void ZeroResiduals();
};

// Every pair of a document point and a control point with equal numbers
// (exact), in document order and within it control file order. With a
// prefix, only document points whose number starts with it (compared in
// upper case) are considered. Pairs are ON with all coordinates in use.
void BuildPairs(const TLstPkt& Document, const TLstPkt& Controls, bool UsePrefix, const std::string& Prefix,
                TPairList& Pairs);

enum class TSolveStatus { Solved, TooFew, Failed };

struct TSolveResult {
  TSolveStatus Status = TSolveStatus::TooFew;
  std::string Message;  // the warning to show when not solved
};

class TAbsrotPairs {
 public:
  TPairList Points;   // the control pairs
  TPairList Flanges;  // pseudo-point pairs of common flanges (spool transformation only)
  int Type = atr3D;
  int UsedCount = 0;
  double MaxDr = 0;
  double Mdr = 0;
  double HeightShift = 0;
  bool ShowWarning = false;
  bool Solved = false;

  void Clear();
  // Solved False and every residual 0; pairs and flags stay.
  void ClearResiduals();
  // Solves the current type from the ON pairs (flange pairs join the 3D
  // adjustment but not the minimum counts) and fills the residuals. The
  // engines then hold this solution until another tool computes.
  TSolveResult Solve();
  // P's number and code with its coordinates moved by the engines' present
  // solution of this type; R's Selected flag is left as it was.
  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) const;

  static const char* MinimumMessage(int type);
};

// The flange transformer whose point operation is an orientation's.
class TAbsrotFlange : public TTransFlange {
 public:
  const TAbsrotPairs* Orientation = nullptr;
  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) override;
};

// Moves one flange record by the orientation; the record is written back in
// every case. False when the flange frame could not be moved.
bool RotateFlange(const TAbsrotPairs& Orientation, TFlange& F);

// Prefix rule of the control point types: the first characters of No, as
// many as Prefix has, equal Prefix after both are upper-cased.
bool HasPrefix(const std::string& No, const std::string& Prefix);
