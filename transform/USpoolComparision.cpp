/*
 * Compares a measured spool with its design file. The result is written as one log block into the
 * measured file, and the matched point pairs are returned as deflection arrows. CompareSpool opens
 * the operation and writes the point table between BeginLogUpdate and EndLogUpdate, matching
 * points by number. It then writes one flange block for each pair of flanges with the same number.
 * WriteArrowFile stores those arrows, together with the sub-job's arrow settings, as XML at the
 * fixed path given by ArrowFilePath.
 */
#include "USpoolComparision.h"

#include <cmath>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "FileSys.h"
#include "NumText.h"
#include "UKonf.h"
#include "UOgolne.h"

namespace {

// Degrees per radian, so an angle difference of 0.01 rad becomes about 0.5730 degrees.
constexpr long double kDeg = 180.0L / 3.14159265358979323846264338327950288L;

std::string Deg(long double rad) { return FormatFixed(rad * kDeg, 4, 10); }

// Label padded to 16 characters and each value to 11, separated by three spaces, so the header row
// and the value rows form aligned columns.
std::string Row3(const std::string& label, const std::string& a, const std::string& b) {
  return PadLeft(label, 16) + PadLeft(a, 11) + "   " + PadLeft(b, 11);
}

// Angles and lengths are printed as measured minus design. A name mismatch or a Bolt Square
// mismatch only adds a note. A pair whose ShowHzVDefl differs stops after its header, because its
// deflections are not comparable.
void WriteFlangePair(TPlikPTS& doc, const TFlange& M, const TFlange& D) {
  doc.AddLogLine("");
  doc.AddLogLine(std::string(29, '-'));
  doc.AddLogLine("     Flange number: " + M.No);
  doc.AddLogLine("Design flange name: " + D.Name);
  doc.AddLogLine("       Flange name: " + M.Name);
  if (M.Name != D.Name) {
    doc.AddLogLine("");
    doc.AddLogLine("WARNING! Flange names are different!");
    doc.AddLogLine("");
  }
  if (M.ShowHzVDefl != D.ShowHzVDefl) {
    doc.AddLogLine("Flanges: " + M.No + " and " + D.No + " have different directions(Vertical and Horizontal)");
    return;
  }
  if (M.BoltSquare != D.BoltSquare) {
    doc.AddLogLine("Flanges: " + M.No + " and " + D.No + " have different Bolt Square");
    doc.AddLogLine("");
  }
  const std::string unit = Konf.LengthUnit;
  // The label reads AFF when the design flange's Dia equals its DiaRF, otherwise ARF. The
  // configured length unit is added after it.
  const std::string L = std::string(D.Dia == D.DiaRF ? "Defl. AFF " : "Defl. ARF ") + unit + " ";
  if (M.ShowHzVDefl) {
    doc.AddLogLine(Row3(" ", "Horizontal", "Vertical"));
    doc.AddLogLine(Row3("Design Brg ", Deg(M.DesignedHzBrg - D.DesignedHzBrg), Deg(M.DesignedVBrg - D.DesignedVBrg)));
    doc.AddLogLine(Row3("Defl. [\xC2\xB0] ", Deg(M.HzDefl - D.HzDefl), Deg(M.VDefl - D.VDefl)));
    doc.AddLogLine(Row3(L, FloatToStrPrecDefl(M.HzDeflDl - D.HzDeflDl), FloatToStrPrecDefl(M.VDeflDl - D.VDeflDl)));
    // The mean bearing correction is design minus measured, the reverse of the rows above, and is
    // converted to degrees. The OPCR correction is printed in the length unit.
    doc.AddLogLine("Mean Brg Corr: " + FloatToStrPrecDefl((D.MeanBHCorr - M.MeanBHCorr) * kDeg) + "\xC2\xB0  " +
                   FloatToStrPrecDefl(D.OPCRCorr - M.OPCRCorr) + " " + unit + " arc length");
    // Exact comparison: any difference in either design bearing adds the warning.
    if (M.DesignedVBrg != D.DesignedVBrg || M.DesignedHzBrg != D.DesignedHzBrg) {
      doc.AddLogLine("");
      doc.AddLogLine("WARNING! Design bearings are different!");
    }
  }
  if (M.ShowNEDefl) {
    doc.AddLogLine(Row3(" ", "North", "East"));
    doc.AddLogLine(Row3("Defl. [\xC2\xB0] ", Deg(M.NDefl - D.NDefl), Deg(M.EDefl - D.EDefl)));
    doc.AddLogLine(Row3(L, FloatToStrPrecDefl(M.NDeflDl - D.NDeflDl), FloatToStrPrecDefl(M.EDeflDl - D.EDeflDl)));
  }
}

}  // namespace

TStrzalki CompareSpool(TPlikPTS& Measured, const TPlikPTS& Design) {
  TStrzalki arrows;
  Measured.StartOperation("SPOOL COMPARISION");
  Measured.BeginLogUpdate();
  Measured.AddLogLine("");
  Measured.AddLogLine("Points coordinates comparision (deflections):");
  Measured.AddLogLine("");
  auto row = [](const std::string& no, const std::string& dx, const std::string& dy, const std::string& dz,
                const std::string& code, const std::string& dcode) {
    return PadLeft(no, 10) + "  " + PadLeft(dx, 12) + "  " + PadLeft(dy, 12) + "  " + PadLeft(dz, 12) + "  " +
           PadLeft(code, 7) + "  " + PadLeft(dcode, 7);
  };
  Measured.AddLogLine(row("No", "dX", "dY", "dZ", "Code", "DsgCode"));
  // Design points by number, in document order: every matching pair in the
  // order of comparing each measured point with each design point.
  std::unordered_map<std::string_view, std::vector<int>> byNumber;
  byNumber.reserve(Design.Points.size());
  for (int j = 0; j < static_cast<int>(Design.Points.size()); ++j) byNumber[Design.Points[j].No].push_back(j);
  // Measured points without a design point of the same number are skipped. A number repeated in
  // the design file gives one row and one arrow per design copy.
  for (const TPktXYZ& m : Measured.Points) {
    auto it = byNumber.find(m.No);
    if (it == byNumber.end()) continue;
    for (int j : it->second) {
      const TPktXYZ& d = Design.Points[j];
      // Differences are taken in long double as measured minus design; for example X 10.005
      // against 10.000 prints a dX of 0.005.
      Measured.AddLogLine(row(m.No, FloatToStrPrec(static_cast<long double>(m.X) - d.X),
                              FloatToStrPrec(static_cast<long double>(m.Y) - d.Y),
                              FloatToStrPrec(static_cast<long double>(m.Z) - d.Z), m.Code, d.Code));
      // Each arrow runs from the measured point to its design point.
      arrows.push_back({m.X, m.Y, m.Z, d.X, d.Y, d.Z});
    }
  }
  if (arrows.empty()) {
    Measured.AddLogLine("");
    Measured.AddLogLine("No points with the same numbers");
  }
  Measured.EndLogUpdate();
  Measured.AddLogLine("");
  Measured.AddLogLine("Flanges deflections comparision:");
  bool anyFlange = false;
  // Every measured flange is tested against every design flange. Duplicate numbers on either side
  // therefore give one block for each matching pair.
  for (const TFlange& m : Measured.Flanges)
    for (const TFlange& d : Design.Flanges)
      if (m.No == d.No) {
        WriteFlangePair(Measured, m, d);
        anyFlange = true;
      }
  if (!anyFlange) {
    Measured.AddLogLine("");
    Measured.AddLogLine("No flanges with the same numbers");
  }
  return arrows;
}

// One fixed file in the program folder, so each export overwrites the previous arrow file.
std::string ArrowFilePath() { return (ProgramFolder() / "TempArrow.xml").string(); }

// Settings go as attributes of the root element and each arrow becomes one ARROW child. Booleans
// are written as "true" or "false", reals through FormatConverterNumber, and integers through
// std::to_string. The attribute names are written exactly as spelled here.
bool WriteArrowFile(const std::string& Path, const TSubJob& s, const TStrzalki& Arrows) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("Meridex_Data_Deflections");
  auto put = [&](pugi::xml_node n, const char* name, const std::string& value) {
    n.append_attribute(name).set_value(value.c_str());
  };
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  put(root, "ProportionalArrows", b(s.ProportionalArrows));
  put(root, "CircleRadius", FormatConverterNumber(s.CircleRadius));
  put(root, "AlarmValue", FormatConverterNumber(s.AlarmValue));
  put(root, "FontHeight", FormatConverterNumber(s.FontHeight));
  put(root, "ScaleFactor", FormatConverterNumber(s.ScaleFactor));
  put(root, "ArrowLenghtIfNotProportional", FormatConverterNumber(s.ArrowLenghtIfNotProportional));
  put(root, "ViewFrom", std::to_string(s.ViewFrom));
  put(root, "RoundTo", std::to_string(s.RoundTo));
  put(root, "AlwaysAddSign", b(s.AlwaysAddSign));
  put(root, "DescriptionParallel", b(s.DescriptionParallel));
  put(root, "DefelctionColor", s.DefelctionColor);
  put(root, "AlertColor", s.AlertColor);
  put(root, "MarkAlert", b(s.MarkAlert));
  for (const TStrzalka& a : Arrows) {
    pugi::xml_node n = root.append_child("ARROW");
    put(n, "x1", FormatConverterNumber(a.x1));
    put(n, "y1", FormatConverterNumber(a.y1));
    put(n, "z1", FormatConverterNumber(a.z1));
    put(n, "x2", FormatConverterNumber(a.x2));
    put(n, "y2", FormatConverterNumber(a.y2));
    put(n, "z2", FormatConverterNumber(a.z2));
  }
  // Saved as UTF-8 with two-space indentation; the result of save_file is returned as is.
  return doc.save_file(Path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8);
}
