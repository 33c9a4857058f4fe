#include "TransformModule.h"

#include <functional>
#include <map>
#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "OrientationWidgets.h"
#include "UAbsRotF.h"
#include "USpoolComparisionF.h"
#include "USpoolTransformationF.h"

void RegisterTransformModule(TMainForm& main) {
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  ListOfDuplicateControlPointsF = new TListOfDuplicateControlPointsF(&main);
  auto* absrot = AbsrotF = new TAbsrotF(&main);
  auto* spoolT = SpoolTransformationF = new TSpoolTransformationF(&main);
  auto* spoolC = SpoolComparisionF = new TSpoolComparisionF(&main);
  std::map<std::string, std::function<void(int page)>> shows = {
      {"TAbsrotF", [absrot](int) { ShowToolWindow(absrot); }},
      {"TSpoolTransformationF", [spoolT](int) { ShowToolWindow(spoolT); }},
      {"TSpoolComparisionF", [spoolC](int) { ShowToolWindow(spoolC); }},
  };
  for (const TCommandDef& def : CommandTable()) {
    auto it = shows.find(def.DialogClass);
    if (it == shows.end()) continue;
    const int page = def.Page;
    auto show = it->second;
    main.Handle(def.Name, [show, page] { show(page); });
  }
}
