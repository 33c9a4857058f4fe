/*
 * Creates each intersection and measurement dialog once, as a child of the main window, and maps
 * every command that names one of these dialog classes to a handler that brings that dialog
 * forward.
 */
#include "MeasureDialogs.h"

#include "MAIN.h"
#include "UAngleF.h"
#include "UDistanceF.h"
#include "UExtendLineF.h"
#include "ULineIntersectionF.h"
#include "ULinePlaneIntF.h"
#include "UPlaneIntF.h"

// Each global is overwritten on every call, so after several main windows exist the globals point
// at the dialogs of the last one.
void RegisterMeasureDialogs(TMainForm& main) {
  LineIntersectionF = new TLineIntersectionF(&main);
  DistanceF = new TDistanceF(&main);
  AngleF = new TAngleF(&main);
  ExtendLineF = new TExtendLineF(&main);
  PointToLineF = new TPointToLineF(&main);
  PlaneIntF = new TPlaneIntF(&main);
  PlaneIntTwoF = new TPlaneIntTwoF(&main);
  LinePlaneIntF = new TLinePlaneIntF(&main);
  // The keys must match the DialogClass entries of the command table exactly, or that command gets
  // no handler.
  HandleShowCommands(main, {{"TLineIntersectionF", LineIntersectionF},
                            {"TDistanceF", DistanceF},
                            {"TAngleF", AngleF},
                            {"TExtendLineF", ExtendLineF},
                            {"TPointToLineF", PointToLineF},
                            {"TPlaneIntF", PlaneIntF},
                            {"TPlaneIntTwoF", PlaneIntTwoF},
                            {"TLinePlaneIntF", LinePlaneIntF}});
}
