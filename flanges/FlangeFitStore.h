#pragma once
// Storing a fitted flange in a document as one undoable operation: older
// results with the same numbers removed, codes taken off the points left
// out, the axis points, hole centres and (optionally) bolt marks added, the
// flange record and, for a mirrored flange, its measured partner, and the
// "FLANGE FIT" report in the calculation log.
#include <string>
#include <vector>

#include "FlangeFit.h"
#include "UPlikPTS.h"

// Everything of the flange-fit dialog that the store reads.
struct TFlangeFitSession {
  TFlangeFitInput In;
  TFlangeFitResult Fit;
  std::vector<TLstPkt> HolePointLists;  // members of each bolt hole (empty: bolts measured as points)
  std::string Type, Class, Face, Size, End;  // texts of the catalogue lists
  bool Special = false;
  bool FitBoth = false;  // also store the measured partner of a mirrored flange
  std::string TPNumber, OENumber;
  std::vector<std::string> Memo;  // warnings of the checks
  bool ExtensionTS = false;
};

// The record stored for the fit.
TFlange BuildFlangeRecord(const TFlangeFitSession& S);
// The flange's name: "F12 2\" 150# TYPE RF Weld Neck", or "F12  SPECIAL FLANGE".
std::string FlangeName(const TFlangeFitSession& S, const std::string& TPNumber);

struct TFlangeStoreResult {
  TFlange Flange;
  bool PartnerStored = false;
  TFlange Partner;
};

// Stores the fit into Doc (steps as one operation "FLANGE FIT"). Messages of
// points that cannot be found, and of a partner that cannot be computed,
// go through the platform interface; storing goes on.
TFlangeStoreResult StoreFlangeFit(TPlikPTS& Doc, const TFlangeFitSession& S);

// The report lines (after the operation header).
std::vector<std::string> FlangeFitReport(const TFlangeFitSession& S, const TFlange& Stored, const TFlange* Partner);
