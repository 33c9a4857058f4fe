#pragma once
// A point record in one call, for the tests of every folder.
#include <string>

#include "UPunkty.h"

inline TPktXYZ Pt(const std::string& no, double x = 0, double y = 0, double z = 0, const std::string& code = "",
                  bool sel = false) {
  TPktXYZ p;
  p.No = no, p.X = x, p.Y = y, p.Z = z, p.Code = code, p.Selected = sel;
  return p;
}
