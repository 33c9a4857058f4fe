/*
 * Applies a solved absolute orientation to a document and writes its report as one "ABSROT"
 * operation. ApplyAbsrot solves again, then checks that every point to be moved stays finite
 * before any change. It then logs the pair residuals, draws a sketch through the global SzkicLog
 * and optionally the 3D parameters. Finally it moves the points, and optionally rotates flanges
 * and overwrites control points with control-file coordinates. WriteParameters reads the global
 * TrXYZ, so it is only meaningful right after this call's 3D solve.
 */
#include "UAbsrotReport.h"

#include <cmath>

#include <filesystem>

#include "Dialogs.h"
#include "NumText.h"
#include "DuplicateNumbers.h"
#include "UKonf.h"
#include "UOgolne.h"
#include "USzkicLog.h"
#include "UTrXYZ_RKv2.h"

namespace {

std::string NameOnly(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// OFF takes precedence over FIX; every mark is five characters wide so the columns stay aligned.
const char* Mark(const TAbsrotResidual& r, int c) {
  if (!r.Use(c)) return " OFF ";
  if (r.Fix(c)) return " FIX ";
  return "     ";
}

// Converts radians to degrees with four decimals in width 15; pi/2 gives 90.0000.
std::string Deg(long double rad) { return FormatFixed(rad * 180.0L / 3.14159265358979323846264338327950288L, 4, 15); }

std::string MovedLine(const TPktXYZ& p) {
  return PadLeft(p.No, 10) + "  " + PadLeft(FloatToStrPrecPad(p.X), 12) + "  " + PadLeft(FloatToStrPrecPad(p.Y), 12) +
         "  " + PadLeft(FloatToStrPrecPad(p.Z), 12) + "  " + p.Code;
}

void WriteFlange(TPlikPTS& doc, const TFlange& f) {
  const std::string unit = Konf.LengthUnit;
  // The label reads AFF when Dia equals DiaRF, ARF otherwise.
  const std::string L = std::string(f.Dia == f.DiaRF ? "Defl. AFF " : "Defl. ARF ") + unit + " ";
  auto row = [](const std::string& label, const std::string& a, const std::string& b) {
    return PadLeft(label, 16) + PadLeft(a, 11) + "   " + PadLeft(b, 11);
  };
  std::string s;
  doc.AddLogLine(std::string(35, '-'));
  doc.AddLogLine("ROTATED FLANGE: " + f.Name);
  doc.AddLogLine("Flange number: " + f.No);
  PointToText(f.TP, s);
  doc.AddLogLine("TP: " + s);
  PointToText(f.BP, s);
  doc.AddLogLine("OE: " + s);
  doc.AddLogLine("");
  if (f.ShowNEDefl) {
    doc.AddLogLine(row(" ", "North", "East"));
    doc.AddLogLine(row("Defl. [\xC2\xB0] ", Deg(f.NDefl), Deg(f.EDefl)));
    doc.AddLogLine(row(L, FloatToStrPrecDefl(f.NDeflDl), FloatToStrPrecDefl(f.EDeflDl)));
  } else {
    doc.AddLogLine(row(" ", "Horizontal", "Vertical"));
    doc.AddLogLine(row("Design Brg ", Deg(f.DesignedHzBrg), Deg(f.DesignedVBrg)));
    doc.AddLogLine(row("Defl. [\xC2\xB0] ", Deg(f.HzDefl), Deg(f.VDefl)));
    doc.AddLogLine(row(L, FloatToStrPrecDefl(f.HzDeflDl), FloatToStrPrecDefl(f.VDeflDl)));
  }
  doc.AddLogLine("");
  doc.AddLogLine("Mean Brg Corr: " + FloatToStrPrecDefl(f.MeanBHCorr * 180.0L / 3.14159265358979323846264338327950288L) +
                 "\xC2\xB0  " + FloatToStrPrecDefl(f.OPCRCorr) + " " + unit + " arc length");
}

void WriteParameters(TPlikPTS& doc) {
  auto F = [](long double v) { return FormatGeneral15(v); };
  const auto& e = TrXYZ;
  doc.AddLogLine("");
  doc.AddLogLine("Transformation parameters:");
  doc.AddLogLine("");
  doc.AddLogLine("Weighted  centers of gravity:");
  doc.AddLogLine("Source: x1s=" + F(e.SourceCentroid[0]) + "  y1s=" + F(e.SourceCentroid[1]) + "  z1s=" + F(e.SourceCentroid[2]));
  doc.AddLogLine("Target: x2s=" + F(e.TargetCentroid[0]) + "  y2s=" + F(e.TargetCentroid[1]) + "  z2s=" + F(e.TargetCentroid[2]));
  doc.AddLogLine("");
  doc.AddLogLine("Rotation matrix:");
  for (int r = 0; r < 3; ++r) {
    const std::string n = std::to_string(r + 1);
    doc.AddLogLine("r" + n + "1=" + F(e.Matrix[r][0]) + "  r" + n + "2=" + F(e.Matrix[r][1]) + "  r" + n + "3=" +
                   F(e.Matrix[r][2]));
  }
  doc.AddLogLine("");
  doc.AddLogLine("Residual translation:");
  doc.AddLogLine("Source: ddx=" + F(e.ResidualShift[0]) + "  ddy=" + F(e.ResidualShift[1]) + "  ddz=" + F(e.ResidualShift[2]));
}

}  // namespace

std::string AbsrotPairHeader(int Type) {
  return PadLeft("Nr1", 10) + PadLeft("Nr2", 11) + PadLeft("dx", 9) + PadLeft("dy", 13) + PadLeft("dz", 13) +
         PadLeft(Type == atr3D ? "dr_xyz" : "dr_xy", 13);
}

// In atr2D the dz column is "---" padded to 8 plus five spaces, the same 13 characters as a value
// with its mark.
std::string AbsrotPairLine(const TPktXYZ& Source, const TPktXYZ& Control, const TAbsrotResidual& r, int Type) {
  std::string s = PadLeft(Source.No, 10) + " " + PadLeft(Control.No, 10) + " " +
                  PadLeft(FloatToStrPrecDefl(r.dX) + Mark(r, 0), 13) + PadLeft(FloatToStrPrecDefl(r.dY) + Mark(r, 1), 13);
  if (Type == atr2D)
    s += PadLeft("---", 8) + "     ";
  else
    s += PadLeft(FloatToStrPrecDefl(r.dZ) + Mark(r, 2), 13);
  return s + PadLeft(FloatToStrPrecDefl(r.dR), 8);
}

// Only mrYes continues; No and Cancel both return false. The message uses \r as line breaks.
bool ConfirmDuplicates(const TLstPkt& Points, const std::string& FileName) {
  std::vector<std::string> lines;
  ListDuplicates(Points, lines);
  if (lines.empty()) return true;
  return MessageDlg("There are duplicate numbers in " + NameOnly(FileName) + "\rControl points may be not reliable\rContinue?",
                    TMsgDlgType::mtWarning, mbYesNoCancel) == mrYes;
}

TSolveResult ApplyAbsrot(TPlikPTS& Doc, TAbsrotPairs& o, const TAbsrotApplyOptions& opt) {
  TSolveResult solved = o.Solve();
  if (solved.Status != TSolveStatus::Solved) return solved;
  // A solution that carries a point past the range of a stored coordinate
  // would leave a document that cannot be saved: refused like a failed
  // adjustment, before anything changes.
  for (const TPktXYZ& p : Doc.Points) {
    if (opt.SelectedOnly && !p.Selected) continue;
    TPktXYZ moved;
    o.TransformPoint(p, moved);
    if (!std::isfinite(moved.X) || !std::isfinite(moved.Y) || !std::isfinite(moved.Z))
      return {TSolveStatus::Failed, "Error - absrot"};
  }
  const int type = o.Type;
  Doc.StartOperation("ABSROT");
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine("Control points file: " + NameOnly(opt.ControlFileName));
  Doc.AddLogLine(type == atr2D ? "2D (height held)" : type == atr2DH ? "2D (best fit heights)" : "3D");
  Doc.AddLogLine("Control points: " + std::to_string(o.UsedCount));
  Doc.AddLogLine(AbsrotPairHeader(type));
  const TPairList& pairs = o.Points;
  // ListOffPairs also lists excluded pairs with the residuals Solve derived for them.
  for (int i = 0; i < pairs.Count(); ++i)
    if (opt.ListOffPairs || pairs.On(i))
      Doc.AddLogLine(AbsrotPairLine(pairs.Source[i], pairs.Control[i], pairs.Residuals[i], type));
  Doc.AddLogLine("");
  Doc.AddLogLine("max dr: " + FloatToStrPrecDefl(o.MaxDr) + "  mdr: " + FloatToStrPrecDefl(o.Mdr));

  {
    // The sketch shows every point pair's source, ON or OFF, plus document points coded "STN", all
    // drawn selected.
    TLstPkt stations;
    CopyPointsWithCode(Doc.Points, stations, "STN");
    SzkicLog.Points = pairs.Source;
    AppendPoints(SzkicLog.Points, stations);
  }
  for (auto& p : SzkicLog.Points) p.Selected = true;
  SzkicLog.DrawSketch(&Doc, 20);

  if (opt.ParameterBlock && type == atr3D) WriteParameters(Doc);

  Doc.AddLogLine("");
  Doc.AddLogLine("Absrot points:");
  int moved = 0;
  for (auto& p : Doc.Points) {
    if (opt.SelectedOnly && !p.Selected) continue;
    // Transforms in place, which relies on TransformPoint reading P before writing R.
    o.TransformPoint(p, p);
    Doc.AddLogLine(MovedLine(p));
    ++moved;
  }
  Doc.AddLogLine("Absrot " + std::to_string(moved) + " points");

  if (opt.RotateFlanges && !Doc.Flanges.empty()) {
    Doc.AddLogLine("");
    for (auto& f : Doc.Flanges) {
      // A failed flange rotation only shows a message; the flange is still written back and
      // reported.
      if (!RotateFlange(o, f)) ShowMessage("Error during flange rotation");
      WriteFlange(Doc, f);
    }
  }

  if (opt.ImportCoordinates) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Coordinates of control points imported from file:");
    // The index is built after the move, and lookup is by the pair's source number; a number no
    // longer in the document is skipped. ON pairs with any coordinate in use get all three
    // coordinates replaced, even those not in use.
    const TPointIndex index(Doc.Points);
    std::string from, to;
    for (int i = 0; i < pairs.Count(); ++i) {
      if (!pairs.On(i) || !pairs.Residuals[i].AnyUse()) continue;
      const int k = index.Find(pairs.Source[i].No);
      if (k < 0) continue;
      TPktXYZ& p = Doc.Points[k];
      PointToText(p, from);
      PointToText(pairs.Control[i], to);
      Doc.AddLogLine("");
      Doc.AddLogLine("From: " + from);
      Doc.AddLogLine("  To: " + to);
      p.X = pairs.Control[i].X, p.Y = pairs.Control[i].Y, p.Z = pairs.Control[i].Z;
    }
  }
  Doc.EndLogUpdate();
  return solved;
}
