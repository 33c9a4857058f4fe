#pragma once
// Storing a fitted hub in a document as one undoable operation: older
// results under its numbers removed, codes taken off the points left out,
// the TP and OE points and the hub's flange record added (and, for a
// mirrored hub, the hub on the measured side), and the "HUB SET FIT" or
// "SINGLE HUB FIT" report in the calculation log.
#include <string>
#include <vector>

#include "UHubFit.h"
#include "UPlikPTS.h"
#include "UTransFlange.h"

// The mirror transformers of the two hub dialogs.
extern TMirrorFlange HubMirrorFlange;
extern TMirrorFlange HubSingleMirrorFlange;

// Everything of a hub dialog that the store reads.
struct THubStoreSession {
  bool Single = false;
  THubFitInput In;
  THubFitResult Fit;
  std::string TPNumber, OENumber;  // as taken by the checks
  std::string Size;                // text of the size list
  bool FitBoth = false;            // "Fit both flanges" (counts only with In.Mirror)
};

TFlange BuildHubRecord(const THubStoreSession& S);

struct THubStoreResult {
  TFlange Flange;
  bool PartnerStored = false;
  TFlange Partner;
};

// Stores the hub into Doc. A point left out that is no longer in the
// document unchanged is told ("ERROR - point ...") and skipped.
THubStoreResult StoreHubFit(TPlikPTS& Doc, const THubStoreSession& S);

// The report lines after the operation header, without the lines of the
// points whose code was removed.
std::vector<std::string> HubFitReport(const THubStoreSession& S, const TFlange& Stored, const TFlange* Partner);
