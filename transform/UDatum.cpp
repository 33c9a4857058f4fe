/*
 * Keeps a file's coordinate system as three ordinary points and can carry the whole file back to
 * it. DefineDatum replaces any existing datum points with fresh ones, and RemoveDatum deletes
 * them. RestoreDatum fits the shared TrXYZ engine from the current datum points to their nominal
 * positions and applies that motion to every point, warning when the fit is not exact.
 */
#include "UDatum.h"

#include <algorithm>

#include "Dialogs.h"
#include "NumText.h"
#include "UOgolne.h"
#include "UPointTransforms.h"
#include "UTrXYZ_RKv2.h"

TDatum Datum;

namespace {

const char* const kNames[3] = {"~~D1", "~~D2", "~~D3"};

// Index 0 is the origin, 1 has X = 1, and 2 has Y = 1.
TPktXYZ DatumPoint(int i) {
  TPktXYZ p;
  p.No = kNames[i];
  p.X = i == 1 ? 1 : 0;
  p.Y = i == 2 ? 1 : 0;
  p.Code = "Datum";
  return p;
}

}  // namespace

void TDatum::DefineDatum(TPlikPTS& Doc) {
  Doc.StartOperation("DEFINE DATUM");
  Doc.BeginLogUpdate();
  int removed = 0;
  TPktXYZ p;
  for (const char* name : kNames) {
    // FindPoint locates one point per name, so only one copy of each name is removed per call.
    const int k = Doc.FindPoint(name, p);
    if (k >= 0) Doc.DeletePoint(k), ++removed;
  }
  if (removed > 0) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Old datum removed: " + std::to_string(removed) + " points");
  }
  for (int i = 0; i < 3; ++i) Doc.AddPoint(DatumPoint(i));
  Doc.AddLogLine("");
  Doc.AddLogLine("New points:");
  std::string s;
  for (int i = 0; i < 3; ++i) {
    PointToText(DatumPoint(i), s);
    Doc.AddLogLine(s);
  }
  Doc.EndLogUpdate();
}

void TDatum::RemoveDatum(TPlikPTS& Doc) {
  Doc.StartOperation("REMOVE DATUM");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine("Removed points:");
  Doc.AddLogLine("");
  int removed = 0;
  TPktXYZ p;
  std::string s;
  for (const char* name : kNames) {
    const int k = Doc.FindPoint(name, p);
    if (k < 0) continue;
    Doc.DeletePoint(k);
    PointToText(p, s);
    Doc.AddLogLine(s);
    ++removed;
  }
  if (removed == 0) Doc.AddLogLine("No points removed. Datum not defined.");
  Doc.EndLogUpdate();
}

bool TDatum::RestoreDatum(TPlikPTS& Doc) {
  TLstPkt source, target;
  TPktXYZ p;
  for (int i = 0; i < 3; ++i) {
    if (Doc.FindPoint(kNames[i], p) < 0) {
      ShowMessage("Incomplete or not defined datum. At least one point is missing: ~~D1 ~~D2 ~~D3");
      return false;
    }
    source.push_back(p);
    target.push_back(DatumPoint(i));
  }
  // Computed before anything changes: datum points edited onto one line or
  // one spot give no motion, and then the file stays as it is.
  TrXYZ.PairCommonPoints(source, target);
  if (!TrXYZ.Compute()) {
    ShowMessage("Datum restoration not possible: the datum points do not define a coordinate system.");
    return false;
  }
  double worst = 0;
  // worst is the largest 3D residual on the datum points; a consistent datum gives about zero.
  for (const auto& r : TrXYZ.Residuals) worst = std::max(worst, static_cast<double>(r.d));
  Doc.StartOperation("RESTORE DATUM");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine("New coordinates:");
  for (auto& q : Doc.Points) {
    // Every point moves, including the datum points themselves; flanges and other objects do not.
    TrXYZ.TransformPoint(q.X, q.Y, q.Z, q.X, q.Y, q.Z);
    Doc.AddLogLine(PadLeft(q.No, 10) + "  " + PadLeft(FloatToStrPrecPad(q.X), 12) + "  " +
                   PadLeft(FloatToStrPrecPad(q.Y), 12) + "  " + PadLeft(FloatToStrPrecPad(q.Z), 12) + "  " + q.Code);
  }
  Doc.AddLogLine("Datum restored " + std::to_string(Doc.Points.size()) + " points");
  Doc.AddLogLine("");
  Doc.AddLogLine("WARNING! All flanges, circles, planes etc. stay unchanged!");
  // Any residual above 1e-8 means the three points no longer keep their original spacing.
  const bool deviates = worst > 1e-8;
  if (deviates) {
    Doc.AddLogLine("");
    Doc.AddLogLine("WARNING! Deviations on datum points are larger then zero! " + FormatFixed(worst, 11, 9));
    Doc.AddLogLine("Probable points which define datum are no longer consistent");
    Doc.AddLogLine("Datum restoration may not be appropriate!");
  }
  Doc.EndLogUpdate();
  if (deviates) ShowMessage("Datum restoration may not be appropriate!");
  return true;
}
