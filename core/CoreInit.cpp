#include "CoreInit.h"

#include "UCompanySetup.h"
#include "UKody.h"
#include "UKonf.h"
#include "UObiekty.h"

void InitCoreGlobals() {
  Konf = TKonf();
  Konf.Load();
  ArayAngleUnit = 0;
  MngOb = TMngOb();
  SurveyDir.clear();
  // Read later by start-up (Load, then InitCodePatterns).
  CompanySetup = TCompanySetup();
  ResetCodePatterns();
}
