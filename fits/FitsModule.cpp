#include "FitsModule.h"

#include <map>
#include <string>

#include "CommandTable.h"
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
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  const std::map<std::string, TFitDialogBase*> dialogs = {
      {"TCircleFitF", CircleFitF},
      {"TPlaneFitF", PlaneFitF},
      {"TLineFitF", LineFitF},
      {"TCylinderFitF", CylinderFitF},
      {"TCylinderFit2CirclesF", CylinderFit2CirclesF},
      {"TCylinderFitCombinedF", CylinderFitCombinedF},
  };
  for (const TCommandDef& def : CommandTable()) {
    const auto it = dialogs.find(def.DialogClass);
    if (it == dialogs.end()) continue;
    TFitDialogBase* d = it->second;
    main.Handle(def.Name, [d] { d->ShowTool(); });
  }
}
