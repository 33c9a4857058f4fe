#include "MeasureDialogs.h"

#include <functional>
#include <map>
#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "UAngleF.h"
#include "UDistanceF.h"
#include "UExtendLineF.h"
#include "ULineIntersectionF.h"
#include "ULinePlaneIntF.h"
#include "UPlaneIntF.h"

void RegisterMeasureDialogs(TMainForm& main) {
  LineIntersectionF = new TLineIntersectionF(&main);
  DistanceF = new TDistanceF(&main);
  AngleF = new TAngleF(&main);
  ExtendLineF = new TExtendLineF(&main);
  PointToLineF = new TPointToLineF(&main);
  PlaneIntF = new TPlaneIntF(&main);
  PlaneIntTwoF = new TPlaneIntTwoF(&main);
  LinePlaneIntF = new TLinePlaneIntF(&main);
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  const std::map<std::string, std::function<void()>> show = {
      {"TLineIntersectionF", [d = LineIntersectionF] { d->ShowTool(); }},
      {"TDistanceF", [d = DistanceF] { d->ShowTool(); }},
      {"TAngleF", [d = AngleF] { d->ShowTool(); }},
      {"TExtendLineF", [d = ExtendLineF] { d->ShowTool(); }},
      {"TPointToLineF", [d = PointToLineF] { d->ShowTool(); }},
      {"TPlaneIntF", [d = PlaneIntF] { d->ShowTool(); }},
      {"TPlaneIntTwoF", [d = PlaneIntTwoF] { d->ShowTool(); }},
      {"TLinePlaneIntF", [d = LinePlaneIntF] { d->ShowTool(); }},
  };
  for (const TCommandDef& def : CommandTable()) {
    auto it = show.find(def.DialogClass);
    if (it != show.end()) main.Handle(def.Name, it->second);
  }
}
