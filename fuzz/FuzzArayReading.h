#pragma once
// The ARAY reader as the "Read ARAY File" dialog runs it, for the targets of
// the ARAY files and of the GSI conversion that writes them: every plane
// group offered is fitted through all its points and accepted.
#include <string>

#include "FuzzDocument.h"
#include "UOBSBIEGDK.h"

class FittingPlaneUI : public IObsPlaneFitUI {
 public:
  bool AcceptPlane(TObsPlaneFit& fit) override {
    fit.FitPlane();
    return fit.Fitted;
  }
};

inline bool ReadArayInto(TPlikPTS& doc, const std::string& text, int angleUnit, std::string& error) {
  FittingPlaneUI planes;
  return ObsbiegDK.ReadArayText(doc, text, "fuzz.aray", -1, -1, "ST1", angleUnit, planes, error);
}
