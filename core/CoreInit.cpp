#include "CoreInit.h"

#include "UKonf.h"
#include "UObiekty.h"

void InitCoreGlobals() {
  Konf = TKonf();
  Konf.Load();
  ArayAngleUnit = 0;
  MngOb = TMngOb();
  SurveyDir.clear();
}
