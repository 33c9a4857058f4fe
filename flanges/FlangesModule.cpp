#include "FlangesModule.h"

#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UFlangeEditorF.h"
#include "UInputSpecialFlangeF.h"
#include "UInputSpecialHubF.h"
#include "UHubFitF.h"
#include "UHubSingleFitF.h"

void RegisterFlangesModule(TMainForm& main) {
  FlangeEditorF = new TFlangeEditorF(&main);
  InputSpecialFlangeF = new TInputSpecialFlangeF(&main);
  InputSpecialHubF = new TInputSpecialHubF(&main);
  // The editor belongs to this main window; the global may be taken over by
  // a later one (tests make several).
  TFlangeEditorF* editor = FlangeEditorF;
  for (const TCommandDef& def : CommandTable()) {
    if (std::string(def.DialogClass) == "TFlangeEditorF")
      main.Handle(def.Name, [editor] {
        editor->show();  // runs FormShow when it was hidden
        editor->raise();
        editor->activateWindow();
      });
  }
  // The hub fit tool windows.
  HubFitF = new THubFitF(&main);
  HubSingleFitF = new THubSingleFitF(&main);
  for (THubDialogBase* hub : {static_cast<THubDialogBase*>(HubFitF), static_cast<THubDialogBase*>(HubSingleFitF)})
    for (const TCommandDef& def : CommandTable())
      if (std::string(def.DialogClass) == hub->metaObject()->className())
        main.Handle(def.Name, [hub] { hub->ShowTool(); });
}
