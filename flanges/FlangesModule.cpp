/*
 * Creates the flange and hub windows as children of the main window and gives the main window's
 * commands their handlers. A command from the command table gets a handler only when its
 * DialogClass equals one of five tool window names, and that handler brings the window to the
 * front. Two further commands act on the active points child window and do nothing when there is
 * none.
 */
#include "FlangesModule.h"

#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UAddDesignFlangeF.h"
#include "UFlangeEditorF.h"
#include "UFlangeF.h"
#include "UFlangeFitF.h"
#include "UFlangeFitRecalculate.h"
#include "UHubFitF.h"
#include "UPointsF.h"
#include "UInputSpecialFlangeF.h"
#include "UInputSpecialHubF.h"

void RegisterFlangesModule(TMainForm& main) {
  FlangeEditorF = new TFlangeEditorF(&main);
  InputSpecialFlangeF = new TInputSpecialFlangeF(&main);
  InputSpecialHubF = new TInputSpecialHubF(&main);
  FlangeFitF = new TFlangeFitF(&main);
  FlangeF = new TFlangeF(&main);
  AddDesignFlangeF = new TAddDesignFlangeF(&main);
  HubFitF = new THubFitF(&main);
  HubSingleFitF = new THubSingleFitF(&main);
  // The windows belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  const std::pair<const char*, QWidget*> tools[] = {{"TFlangeEditorF", FlangeEditorF}, {"TFlangeFitF", FlangeFitF},
                                                    {"TAddDesignFlangeF", AddDesignFlangeF},
                                                    {"THubFitF", HubFitF},
                                                    {"THubSingleFitF", HubSingleFitF}};
  // A command whose DialogClass matches none of the five names gets no handler in this loop.
  for (const TCommandDef& def : CommandTable())
    for (auto [dialog, window] : tools)
      if (std::string(def.DialogClass) == dialog)
        main.Handle(def.Name, [window] {
          window->show();  // runs the form's show handler when it was hidden
          window->raise();
          window->activateWindow();
        });
  TMainForm* m = &main;
  TFlangeF* list = FlangeF;
  main.Handle("AFlanges", [m, list] {
    if (TPointsF* w = m->FindActiveChild()) list->ShowFor(w);
  });
  main.Handle("AFlangeFitRecalculate", [m] {
    if (TPointsF* w = m->FindActiveChild()) RecalculateAllFlanges(*w);
  });
}
