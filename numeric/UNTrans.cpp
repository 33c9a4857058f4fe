/*
 * Runs the orientation of several files of points. Run clears all working and result lists,
 * refuses input with bad counts, flags, parameter number or coordinates, checks capacity, copies
 * names and coordinates into working arrays and calls Adjust. It then converts Adjust's long
 * double results into double result lists, one entry per input point. The three small helpers pass
 * RowBuf to the packed normal-equation routines, so RowBuf must hold the current row first.
 */
#include "UNTrans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "NTransNormals.h"

// The build fails unless long double has a 64-bit mantissa.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the orientation engine computes in 80-bit extended precision");

TNTransDK NTransDK;

void InitNTransGlobals() { NTransDK = TNTransDK(); }

const char* NTransResultText(int code) {
  switch (code) {
    case NTransOk: return "Files oriented";
    case NTransSingular: return "Adjustment failed: singular normal equations";
    case NTransApproxFailed: return "Approximate alignment of a file failed";
    case NTransOverCapacity: return "Too many files or points for the orientation engine";
    case NTransInvalidInput: return "Invalid input to the orientation of many files";
    default: return "Unknown result";
  }
}

namespace {

// First MaxNameLength characters of UTF-8 text (a character is never split).
std::string CutName(const std::string& s) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Bytes not of the form 10xxxxxx start a character, and the cut falls before the lead byte of
    // character MaxNameLength+1. With a limit of 2, "aéb" (bytes 61 C3 A9 62) becomes its first 3
    // bytes, "aé".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == TNTransDK::MaxNameLength) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}

}  // namespace

// RowBuf holds n coefficients and then the observed value; weight 1.
void TNTransDK::AddNormalRow(int n, long double* array) { PackedAddRow(n, RowBuf.data(), array); }

void TNTransDK::Reduce(int n, int& failingPivot, long double* array) {
  failingPivot = PackedReduce(n, array);
}

// Valid only after a successful Reduce; RowBuf's first n entries are the function's coefficients.
long double TNTransDK::FunctionCofactor(int n, const long double* array) {
  return PackedCofactor(n, RowBuf.data(), array);
}

int TNTransDK::Run() {
  // 1. Nothing of a previous run carries over.
  WorkCounts.clear();
  WorkNames.clear();
  WorkOff.clear();
  WorkX.clear();
  WorkY.clear();
  WorkZ.clear();
  WorkPointCount = 0;
  UnknownCount = 0;
  for (auto* v : {&TrX, &TrY, &TrZ, &CorrX, &CorrY, &CorrZ, &AccX, &AccY, &AccZ}) v->clear();
  WorkOccurrences.clear();
  FileTies.clear();
  ResultCode = 0;

  FileCount = static_cast<int>(FileCounts.size());
  UsedParamCount = ParamCount;
  const std::size_t np = Points.size();

  // Input the adjustment cannot work on is refused before anything is sized
  // from it.
  bool valid = FileCount >= 2 && OffFlags.size() >= np && (ParamCount == 6 || ParamCount == 7);
  // 64-bit so that large counts cannot overflow before the comparison with the point count.
  std::int64_t total = 0;
  for (int c : FileCounts) {
    if (c < 0) valid = false;
    total += c;
  }
  if (valid && total != static_cast<std::int64_t>(np)) valid = false;
  // A coordinate that is not a number would spread through every file tied
  // to it; such input is refused rather than adjusted.
  for (std::size_t k = 0; valid && k < np; ++k)
    if (!std::isfinite(Points[k].X) || !std::isfinite(Points[k].Y) || !std::isfinite(Points[k].Z)) valid = false;
  if (!valid) {
    ResultCode = NTransInvalidInput;
  } else {
    bool fits = np <= static_cast<std::size_t>(MaxPoints) && FileCount <= MaxFiles;
    // File 0 is exempt; each later file must stay within MaxPointsPerLaterFile.
    for (int f = 1; f < FileCount; ++f)
      if (FileCounts[f] > MaxPointsPerLaterFile) fits = false;
    if (!fits) ResultCode = NTransOverCapacity;
  }

  if (ResultCode == 0) {
    // 2. Working names and coordinates.
    WorkNames.resize(np);
    WorkOff.resize(np);
    WorkX.resize(np);
    WorkY.resize(np);
    WorkZ.resize(np);
    for (std::size_t k = 0; k < np; ++k) {
      WorkNames[k] = CutName(Points[k].No);
      WorkOff[k] = OffFlags[k];
      WorkX[k] = Points[k].X;
      WorkY[k] = Points[k].Y;
      WorkZ[k] = Points[k].Z;
    }
    // 3. Counts; 4. the adjustment.
    WorkCounts = FileCounts;
    // Adjust may set ResultCode itself; the lists below read its results only if it stays 0.
    Adjust(UsedParamCount, FileCount);
  }

  // 5, 6. Result lists.
  PointCount = static_cast<int>(np);
  Transformed.resize(np);
  Adjusted.resize(np);
  Corrections.resize(np);
  Accuracies.resize(np);
  Occurrences.assign(np, 0);
  // On failure each entry keeps the point's name and code with zero coordinates, corrections,
  // accuracies and occurrences.
  const bool ok = ResultCode == 0;
  for (std::size_t k = 0; k < np; ++k) {
    TPktXYZ& t = Transformed[k];
    TPktXYZ& a = Adjusted[k];
    t = TPktXYZ{Points[k].No, 0, 0, 0, Points[k].Code, false};
    a = t;
    Corrections[k] = TPktXYZ{};
    Accuracies[k] = TPktXYZ{};
    if (!ok) continue;
    t.X = static_cast<double>(TrX[k]);
    t.Y = static_cast<double>(TrY[k]);
    t.Z = static_cast<double>(TrZ[k]);
    a.X = static_cast<double>(TrX[k] + CorrX[k]);
    a.Y = static_cast<double>(TrY[k] + CorrY[k]);
    a.Z = static_cast<double>(TrZ[k] + CorrZ[k]);
    Corrections[k].X = static_cast<double>(CorrX[k]);
    Corrections[k].Y = static_cast<double>(CorrY[k]);
    Corrections[k].Z = static_cast<double>(CorrZ[k]);
    Accuracies[k].X = static_cast<double>(AccX[k]);
    Accuracies[k].Y = static_cast<double>(AccY[k]);
    Accuracies[k].Z = static_cast<double>(AccZ[k]);
    Occurrences[k] = WorkOccurrences[k];
  }

  // 7. One empty entry per file.
  FileResults.assign(static_cast<std::size_t>(std::max(FileCount, 0)), TNTransFileResult{});
  return ResultCode;
}
