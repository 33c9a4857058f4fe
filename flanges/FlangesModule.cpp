#include "FlangesModule.h"

#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UFlangeEditorF.h"
#include "UInputSpecialFlangeF.h"
#include "UInputSpecialHubF.h"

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
}
