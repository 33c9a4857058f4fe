/*
 * Resets the three global engines by assigning each a default-constructed object.
 */
#include "NumericInit.h"

#include "UCylinderFit.h"
#include "UTrXY.h"
#include "UTrXYZ_RKv2.h"

void InitNumericGlobals() {
  CylinderFit = TCylinderFit();
  TrXY = TTrXY();
  TrXYZ = TTrXYZ();
}
