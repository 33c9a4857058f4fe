// The absolute orientation on any control points file (DKP or MRDX), in 2D,
// 2D+H and 3D, with flanges turned and control coordinates taken over: a
// document it orients keeps finite values and saves and reopens unchanged.
#include <cstdint>

#include "FuzzOrientation.h"
#include "UAbsrotReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  TPlikPTS controls;
  if (!LoadPointFileInput(data, size, "controls", controls)) return 0;
  TAbsrotApplyOptions options;
  options.ControlFileName = "controls";
  options.RotateFlanges = options.ImportCoordinates = options.ParameterBlock = true;
  for (int type : {atr2D, atr2DH, atr3D}) {
    TPlikPTS doc;
    MeasuredCopy(controls, doc);
    TAbsrotPairs pairs;
    pairs.Type = type;
    BuildPairs(doc.Points, controls.Points, type == atr2DH, "1", pairs.Points);
    if (ApplyAbsrot(doc, pairs, options).Status == TSolveStatus::Solved) CheckDocument(doc);
  }
  return 0;
}
