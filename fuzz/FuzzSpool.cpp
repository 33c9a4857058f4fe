// The spool transformation and the spool comparison on any design file: a
// measured spool they orient or compare keeps finite values and saves and
// reopens unchanged, and the deflection arrows are finite and written.
#include <cstdint>

#include "FuzzOrientation.h"
#include "UAbsrotReport.h"
#include "USpoolComparision.h"
#include "USpoolTransformation.h"

static void CheckArrows(const TStrzalki& arrows) {
  for (const TStrzalka& a : arrows)
    for (double v : {a.x1, a.y1, a.z1, a.x2, a.y2, a.z2})
      if (!std::isfinite(v)) ReaderFault("a deflection arrow that is not finite");
  if (!WriteArrowFile(ScratchFile("TempArrow.xml").string(), MngOb.CurrentSubJob, arrows))
    ReaderFault("the arrow file could not be written");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  TPlikPTS design;
  if (!LoadPointFileInput(data, size, "design", design)) return 0;
  {
    TPlikPTS spool;
    MeasuredCopy(design, spool);
    CheckArrows(CompareSpool(spool, design));
    CheckDocument(spool);
  }
  // The transformation takes MRDX design files only.
  if (size == 0 || data[0] != '<') return 0;
  TPlikPTS spool;
  MeasuredCopy(design, spool);
  TSpoolPairs pairs;
  pairs.Build(spool.Points, spool.Flanges, design.Points, design.Flanges, false, "");
  if (pairs.Solve().Status != TSolveStatus::Solved) return 0;
  TAbsrotApplyOptions options;
  options.ControlFileName = "design.MRDX";
  options.ImportCoordinates = options.ListOffPairs = options.ParameterBlock = true;
  if (ApplyAbsrot(spool, pairs, options).Status == TSolveStatus::Solved) CheckDocument(spool);
  return 0;
}
