#pragma once
// Storing a hub fit as a flange record ("HUB SET FIT" or "SINGLE HUB FIT"):
// older results under the numbers removed, codes taken off the points left
// out, TP and OE added with the record, optionally the hub on the other side
// of the joint, and the report.
#include <string>
#include <vector>

#include "HubFit.h"
#include "UPlikPTS.h"

struct THubStoreSession {
  bool SetFit = true;  // false: the single hub fit
  std::vector<TLstPkt> Circles;           // one (single fit) or two circles, Selected = ON
  std::vector<THubCircle> CircleResults;  // parallel to Circles
  HubDimensions Dims;
  long double DesignThc = 0;  // single fit: the catalogue thickness
  long double Gap = 0;
  int NoBolt = 0;
  TPktXYZ TPPoint, OEPoint;
  TAxisDeflections Bearings;
  long double HzDefl = 0, VDefl = 0, HzDeflDl = 0, VDeflDl = 0, NDefl = 0, EDefl = 0, NDeflDl = 0, EDeflDl = 0;
  int FaceNumber = 1;
  TVec3 CentreDiff;
  std::string TPNumber, OENumber, Size;
  bool Mirror = false, FitBoth = false;
};

// The session of a hub set fit (or, Single, of a single hub fit: its one
// circle, the typed thickness with 0 taken as 50) with its computed result.
THubStoreSession HubSetSession(const THubFitInput& In, const THubFitResult& R, bool Single = false);

TFlange BuildHubRecord(const THubStoreSession& S);

struct THubStoreResult {
  TFlange Hub;
  bool PartnerStored = false;
  TFlange Partner;
};
THubStoreResult StoreHubFit(TPlikPTS& Doc, const THubStoreSession& S);
std::vector<std::string> HubFitReport(const THubStoreSession& S, const TFlange& Hub, const TFlange* Partner);

// The checks before a hub set is stored ("Hub Fit"): refusals and, when
// Interactive, questions; the findings go into Memo. The TP and OE numbers
// are upper-cased in place. DocPoints/DocFlanges null: no point window.
// Single: the single hub fit's checks (one circle, no centre questions).
bool CheckHubFitInput(const THubFitResult& R, const std::string& Code1, const std::string& Code2,
                      const TLstPkt* DocPoints, const TLstFlange* DocFlanges, std::string& TPNumber,
                      std::string& OENumber, bool Interactive, std::vector<std::string>& Memo, bool Single = false);

// The set fit's and the single fit's own mirror transformers.
extern TMirrorFlange HubMirrorFlange;
extern TMirrorFlange HubSingleMirrorFlange;
