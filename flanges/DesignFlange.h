#pragma once
// A design flange: a flange record entered from the drawing, placed at its
// typed TP and turned by its design bearings and deflections; stored with
// its TP and OE points and the "ADD DESIGN FLANGE" report.
#include <optional>
#include <string>
#include <vector>

#include "UFlangeCatalogue.h"
#include "UPlikPTS.h"

struct TDesignFlangeInput {
  TCatalogueDimensions Dims;
  bool Special = false;
  std::string Type, Class, Face, Size, End;  // texts of the catalogue lists
  std::string FlangeNo, TPNumber, OENumber;  // upper-cased and trimmed
  double X = 0, Y = 0, Z = 0;                // TP
  bool VerticalPage = false;
  bool Up = true;
  // Degrees: Hz bearing, V bearing, Hz deflection, V deflection (horizontal
  // page) or N deflection, E deflection (vertical page); BH rotation error.
  long double HzBrg = 0, VBrg = 0, HzDefl = 0, VDefl = 0, NDefl = 0, EDefl = 0, BHRotation = 0;
};

// The record; false when the flange has no length (its OE would be its TP).
bool BuildDesignFlange(const TDesignFlangeInput& In, TFlange& F);
// The report lines.
std::vector<std::string> DesignFlangeReport(const TFlange& F);
// One undo step: older TP, OE and flange of the TP number removed, the
// points and the record added, the report written.
void StoreDesignFlange(TPlikPTS& Doc, const TFlange& F);
