#include "SelectionDialogs.h"

#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UFilteringF.h"
#include "USelectPointsF.h"
#include "USzukajPktF.h"

void RegisterSelectionDialogs(TMainForm& main) {
  SelectPointsF = new TSelectPointsF(&main);
  FilteringF = new TFilteringF(&main);
  SzukajF = new TSzukajF(&main);
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  TSelectPointsF* select = SelectPointsF;
  TFilteringF* filtering = FilteringF;
  TSzukajF* search = SzukajF;
  for (const TCommandDef& def : CommandTable()) {
    const std::string dialog = def.DialogClass;
    const int page = def.Page;
    if (dialog == "TSelectPointsF")
      main.Handle(def.Name, [select, page] { select->ShowOnPage(page); });
    else if (dialog == "TFilteringF")
      main.Handle(def.Name, [filtering, page] { filtering->ShowOnPage(page); });
    else if (dialog == "TSzukajF")
      main.Handle(def.Name, [search, page] { search->ShowOnPage(page); });
  }
}
