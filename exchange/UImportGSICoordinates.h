#pragma once
// Coordinates stored by a total station in a GSI file (point number with
// easting, northing and height words) read into a point document.
#include <string>

#include "UPlikPTS.h"

class TImportGSICoordinates {
 public:
  std::string LastLine;  // the line being read when an import failed
  int DataWidth = 8;

  // Appends the points of the blocks in FromRec..ToRec (FromRec -1: the
  // whole file) to Doc and lists them in its log. 0 imported; 999 failed,
  // with the message text in Error.
  int Import(TPlikPTS& Doc, const std::string& FileName, int FromRec, int ToRec, std::string& Error);
  int ImportText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName, int FromRec, int ToRec,
                 std::string& Error);
};

extern TImportGSICoordinates ImportGSICoordinates;
