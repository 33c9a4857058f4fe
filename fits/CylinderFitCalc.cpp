/*
 * Computes three kinds of cylinder from point lists and stores the axis end points with a report.
 * Each Fit clears Valid, takes the entries in use and runs the shared CylinderFit solver. It then
 * copies the radius and axis (TakeAxis), writes radial deviations back to the selected entries
 * (TakeDeviations) and projects the used points on the axis to get Ends. Store checks the counts,
 * and StoreAxis then checks Valid and the two centre numbers, replaces those points in the
 * document and writes the report through a callback. The combined fit solves the two rings first
 * and uses their axis as the start point and direction of the final fit.
 */
#include "CylinderFitCalc.h"

#include "Dialogs.h"
#include "SurveyMath.h"
#include "UCylinderFit.h"
#include "UOgolne.h"

// Reads whatever the last solve left in CylinderFit, so it belongs right after a fit call that
// returned true.
void TCylinderCalcBase::TakeAxis() {
  Radius = CylinderFit.Radius;
  AxisPoint = {CylinderFit.AxisPoint[0], CylinderFit.AxisPoint[1], CylinderFit.AxisPoint[2]};
  AxisDir = {CylinderFit.AxisDir[0], CylinderFit.AxisDir[1], CylinderFit.AxisDir[2]};
}

// Dev holds one value per selected entry, in list order. k advances only on selected entries, so
// with Selected = on, off, on and Dev = {0.2, -0.1}, entry 0 gets 0.2, entry 2 gets -0.1 and entry
// 1 keeps its old row. The k bound stops a shorter Dev from being over-read.
void TCylinderCalcBase::TakeDeviations(TFitList& L, const std::vector<double>& Dev, TFitStats& Stats) {
  size_t k = 0;
  for (size_t i = 0; i < L.Points.size() && k < Dev.size(); ++i)
    if (L.Points[i].Selected) L.Dev[i][0] = Dev[k++];
  Stats = Statistics(Dev);
}

bool TCylinderCalcBase::FitRings(TFitList& L1, TFitList& L2, TFitStats& S1, TFitStats& S2, const TLstPkt& Used1,
                                 const TLstPkt& Used2) {
  // Each ring needs at least 3 points for a circle, and capacity is checked on both rings together
  // (factor 1 here, 4 in the point fit). Short-circuiting keeps the solver from running when a
  // count fails.
  if (L1.Used < 3 || L2.Used < 3 || !WithinSolverCapacity(L1.Used + L2.Used, 1) ||
      !CylinderFit.FitToTwoCircles(Used1, Used2))
    return false;
  TakeDeviations(L1, CylinderFit.Deviations1, S1);
  TakeDeviations(L2, CylinderFit.Deviations2, S2);
  return true;
}

bool TCylinderCalcBase::CheckFinalCount(int Used) {
  // Below 5 the store is refused outright, from 5 to 7 it needs a Yes, and 8 or more pass
  // silently. For example, Used = 6 asks, and No returns false.
  if (Used < 5) {
    MessageDlg("At least 5 points needed.\rAt least 8 points suggested", TMsgDlgType::mtWarning, mbOK);
    return false;
  }
  return Used >= 8 ||
         MessageDlg("At least 8 points suggested.\rContinue?", TMsgDlgType::mtWarning, mbYesNo) == mrYes;
}

bool TCylinderCalcBase::StoreAxis(TPlikPTS& Doc, TCylinderEdits& E, const std::string& Caption,
                                  const std::function<void(TPlikPTS&)>& Report) {
  if (!Valid) {
    MessageDlg("Cylinder fit not possible.", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // The edits are upper-cased in place only after the Valid check, so the dialog sees the
  // normalized numbers from here on, even when a later check refuses.
  E.Center1 = UpperEdit(E.Center1);
  E.Center2 = UpperEdit(E.Center2);
  const std::string no1 = TrimLow(E.Center1), no2 = TrimLow(E.Center2);
  if (no1.empty() || no2.empty()) {
    MessageDlg("Type Center Points Numbers first.", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // Declining here returns before Doc has been touched.
  if (!ConfirmReplacePoints(Doc.Points, {no1, no2})) return false;
  // The operation is opened before the old points are removed and the two CYL_CNT points added, so
  // every change follows it.
  Doc.StartOperation(Caption);
  RemovePointsByNumber(Doc, {no1, no2});
  AddComputedPoint(Doc, no1, Ends.A, "CYL_CNT");
  AddComputedPoint(Doc, no2, Ends.B, "CYL_CNT");
  Doc.AddLogLine("");
  // The Report callback and the centre lines go between BeginLogUpdate and EndLogUpdate, and the
  // blank line goes before them.
  Doc.BeginLogUpdate();
  Report(Doc);
  ReportCentres(Doc, no1, no2);
  Doc.EndLogUpdate();
  return true;
}

void TCylinderCalcBase::ReportTable(TPlikPTS& Doc, const TFitList& L) const {
  Doc.AddLogLine(
      JoinPadded({{"No", 10}, {"X", 12}, {"Y", 12}, {"Z", 12}, {"Code", 10}, {"Radial", 10}, {"Radius", 10}}));
  for (size_t i = 0; i < L.Points.size(); ++i) {
    const TPktXYZ& p = L.Points[i];
    if (!p.Selected) continue;
    const double r = L.Dev[i][0];
    Doc.AddLogLine(PointTableLine(p) + " " +
                   JoinPadded({{FloatToStrPrecDefl(r), 10}, {FloatToStrPrecDefl(Radius + r), 10}}));
  }
}

void TCylinderCalcBase::ReportStats(TPlikPTS& Doc, const TFitStats& S) {
  Doc.AddLogLine(StatText("max Rad: ", 11, S.Max) + StatText("mRad:", 10, S.RMS));
}

void TCylinderCalcBase::ReportRadius(TPlikPTS& Doc) const {
  // The circumference is kTwoPi * Radius, so a radius of 1 shows about 6.283.
  Doc.AddLogLine(StatText("Radius: ", 11, Radius) + StatText("Circ:", 10, static_cast<double>(kTwoPi * Radius)));
}

void TCylinderCalcBase::ReportCentres(TPlikPTS& Doc, const std::string& No1, const std::string& No2) const {
  Doc.AddLogLine("");
  Doc.AddLogLine("Center 1:");
  Doc.AddLogLine(CenterLine(No1, Ends.A, ""));
  Doc.AddLogLine("Center 2:");
  Doc.AddLogLine(CenterLine(No2, Ends.B, ""));
}

void TCylinderFitCalc::Clear() { ClearList(List, Stats); }

bool TCylinderFitCalc::Fit() {
  // Clearing Valid first leaves the cylinder invalid on every early return.
  Valid = false;
  const TLstPkt used = List.TakeUsed();
  // The start axis is a line fit of four observations a point.
  if (List.Used < 5 || !WithinSolverCapacity(List.Used, 4) || !CylinderFit.FitToPoints(used, false)) return false;
  TakeAxis();
  TakeDeviations(List, CylinderFit.Deviations, Stats);
  // Ends are the outermost projections of the used points only, not of entries that are off.
  Ends = ExtremeProjection(used, AxisPoint, AxisDir);
  Valid = true;
  return true;
}

bool TCylinderFitCalc::Store(TPlikPTS& Doc, TCylinderEdits& E) {
  if (!CheckFinalCount(List.Used)) return false;
  return StoreAxis(
      Doc, E, "CYLINDER FIT - FLEXIBLE",
      [this](TPlikPTS& d) {
        ReportTable(d, List);
        d.AddLogLine("");
        ReportStats(d, Stats);
        ReportRadius(d);
      });
}

bool TCylinderFit2CirclesCalc::Fit() {
  Valid = false;
  const TLstPkt used1 = List1.TakeUsed(), used2 = List2.TakeUsed();
  if (!FitRings(List1, List2, Stats1, Stats2, used1, used2)) return false;
  TakeAxis();
  // Ends must span both rings, so the two used lists are joined before projecting.
  TLstPkt all = used1;
  all.insert(all.end(), used2.begin(), used2.end());
  Ends = ExtremeProjection(all, AxisPoint, AxisDir);
  Valid = true;
  return true;
}

bool TCylinderFit2CirclesCalc::Store(TPlikPTS& Doc, TCylinderEdits& E) {
  // This store has its own count rule of 3 per ring, refused with no question, instead of
  // CheckFinalCount.
  if (List1.Used < 3 || List2.Used < 3) {
    MessageDlg("At least 3 points on every circle needed.\rAt least 5 points suggested", TMsgDlgType::mtWarning,
               mbOK);
    return false;
  }
  return StoreAxis(
      Doc, E, "CYLINDER FIT - TWO CIRCLES",
      [this](TPlikPTS& d) {
        d.AddLogLine("Circle 1:");
        ReportTable(d, List1);
        d.AddLogLine("");
        ReportStats(d, Stats1);
        d.AddLogLine("Circle 2:");
        ReportTable(d, List2);
        d.AddLogLine("");
        ReportStats(d, Stats2);
        d.AddLogLine("");
        ReportRadius(d);
      });
}

bool TCylinderFitCombinedCalc::Fit() {
  Valid = false;
  // The final list is counted even when the rings give no axis, so that a
  // store names the right cause.
  const TLstPkt used1 = List1.TakeUsed(), used2 = List2.TakeUsed(), used3 = List3.TakeUsed();
  if (!FitRings(List1, List2, Stats1, Stats2, used1, used2)) return false;
  // The final list is checked only after the rings have given an axis.
  if (List3.Used < 5 || !WithinSolverCapacity(List3.Used, 1)) return false;
  // The ring axis left in CylinderFit becomes the start point and direction that the final
  // FitToPoints call uses.
  for (int k = 0; k < 3; ++k) {
    CylinderFit.StartDir[k] = CylinderFit.AxisDir[k];
    CylinderFit.StartPoint[k] = CylinderFit.AxisPoint[k];
  }
  if (!CylinderFit.FitToPoints(used3, true)) return false;
  TakeAxis();
  // Only List3 gets new deviations here; Stats1 and Stats2 come from FitRings.
  TakeDeviations(List3, CylinderFit.Deviations, Stats3);
  Ends = ExtremeProjection(used3, AxisPoint, AxisDir);
  Valid = true;
  return true;
}

bool TCylinderFitCombinedCalc::Store(TPlikPTS& Doc, TCylinderEdits& E) {
  // Only the final list is counted and reported, under the same caption as the flexible fit.
  if (!CheckFinalCount(List3.Used)) return false;
  return StoreAxis(
      Doc, E, "CYLINDER FIT - FLEXIBLE",
      [this](TPlikPTS& d) {
        ReportTable(d, List3);
        d.AddLogLine("");
        ReportStats(d, Stats3);
        ReportRadius(d);
      });
}
