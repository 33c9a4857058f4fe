/*
 * Creates the six fit dialogs owned by the main form, stores each in its global pointer and
 * registers them with HandleShowCommands under their class names, so each command shows its
 * dialog. The pointers must be created before the table is built from them.
 */
#include "FitsModule.h"

#include "MAIN.h"
#include "UCircleFitF.h"
#include "UCylinderFit2CirclesF.h"
#include "UCylinderFitCombinedF.h"
#include "UCylinderFitF.h"
#include "ULineFitF.h"
#include "UPlaneFitF.h"

void RegisterFitsModule(TMainForm& main) {
  CircleFitF = new TCircleFitF(&main);
  PlaneFitF = new TPlaneFitF(&main);
  LineFitF = new TLineFitF(&main);
  CylinderFitF = new TCylinderFitF(&main);
  CylinderFit2CirclesF = new TCylinderFit2CirclesF(&main);
  CylinderFitCombinedF = new TCylinderFitCombinedF(&main);
  HandleShowCommands(main, {{"TCircleFitF", CircleFitF},
                            {"TPlaneFitF", PlaneFitF},
                            {"TLineFitF", LineFitF},
                            {"TCylinderFitF", CylinderFitF},
                            {"TCylinderFit2CirclesF", CylinderFit2CirclesF},
                            {"TCylinderFitCombinedF", CylinderFitCombinedF}});
}
