#include "MeasureDialogs.h"

#include <map>
#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UAngleF.h"
#include "UDistanceF.h"
#include "UExtendLineF.h"
#include "ULineIntersectionF.h"

void RegisterMeasureDialogs(TMainForm& main) {
  LineIntersectionF = new TLineIntersectionF(&main);
  DistanceF = new TDistanceF(&main);
  AngleF = new TAngleF(&main);
  ExtendLineF = new TExtendLineF(&main);
  PointToLineF = new TPointToLineF(&main);
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  const std::map<std::string, TMeasureDialog*> dialogs = {
      {"TLineIntersectionF", LineIntersectionF}, {"TDistanceF", DistanceF}, {"TAngleF", AngleF},
      {"TExtendLineF", ExtendLineF},             {"TPointToLineF", PointToLineF},
  };
  for (const TCommandDef& def : CommandTable()) {
    auto it = dialogs.find(def.DialogClass);
    if (it == dialogs.end()) continue;
    TMeasureDialog* dialog = it->second;
    main.Handle(def.Name, [dialog] { dialog->ShowTool(); });
  }
}
