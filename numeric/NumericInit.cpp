#include "NumericInit.h"

#include "UCylinderFit.h"

void InitNumericGlobals() {
  CylinderFit = TCylinderFit();
}
