#pragma once
// Spool comparison: the differences of the points and flanges that a measured
// spool and its design file share by number, as one log block, and the
// deflection-arrow file that the DXF export hands to its converter.
#include <string>
#include <vector>

#include "UObiekty.h"
#include "UPlikPTS.h"

struct TStrzalka {
  double x1 = 0, y1 = 0, z1 = 0;  // measured point
  double x2 = 0, y2 = 0, z2 = 0;  // design point
};
using TStrzalki = std::vector<TStrzalka>;

// Opens the operation "SPOOL COMPARISION" in Measured and writes the point and
// flange comparison; returns one arrow per matched point pair, in report order.
TStrzalki CompareSpool(TPlikPTS& Measured, const TPlikPTS& Design);

// "TempArrow.xml" in the program folder.
std::string ArrowFilePath();
// Writes the arrow file with the sub-job's arrow settings; false when it
// cannot be written.
bool WriteArrowFile(const std::string& Path, const TSubJob& Settings, const TStrzalki& Arrows);
