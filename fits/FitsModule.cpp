#include "FitsModule.h"

#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UCircleFitF.h"
#include "UPlaneFitF.h"

void RegisterFitsModule(TMainForm& main) {
  CircleFitF = new TCircleFitF(&main);
  PlaneFitF = new TPlaneFitF(&main);
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  TFitDialogBase* circle = CircleFitF;
  TFitDialogBase* plane = PlaneFitF;
  for (const TCommandDef& def : CommandTable()) {
    const std::string dialog = def.DialogClass;
    TFitDialogBase* d = dialog == "TCircleFitF" ? circle : dialog == "TPlaneFitF" ? plane : nullptr;
    if (d) main.Handle(def.Name, [d] { d->ShowTool(); });
  }
}
