/*
 * Builds the export texts of point and flange lists. Every row ends in CR LF through Line.
 * WriteExport writes a finished text and reports failure as false. The builders share no state.
 */
#include "UPointExports.h"

#include <filesystem>
#include <vector>

#include "FileSys.h"
#include "TextCodec.h"
#include "NumText.h"
#include "UKody.h"
#include "UOgolne.h"

const char* const kSaveOnlySelectedQuestion =
    "There are selected points in file.\rSave only selected?\rYES - Only selected\rNO - All points";

namespace {

void Line(std::string& out, const std::string& s) {
  out += s;
  out += "\r\n";
}

// The number followed by blanks up to 10 characters.
std::string PadRight10(const std::string& s) {
  std::string r = s;
  const size_t n = Utf8Length(s);
  if (n < 10) r.append(10 - n, ' ');
  return r;
}

// Removes every byte up to the blank from both ends.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

std::string Fixed12(long double v) { return FormatFixed(v, 12, 18); }

}  // namespace

// K and RecapTXT write seven "HEADER" lines and metre values: stored 12345 becomes "12.345". CSV
// writes no header and the stored values with 3 decimals.
std::string PointListText(TPointListKind Kind, const TLstPkt& Points, bool OnlySelected) {
  std::string out;
  out.reserve(Points.size() * 64 + 64);
  if (Kind != TPointListKind::CSV)
    for (int i = 0; i < 7; ++i) Line(out, "HEADER");
  auto metres = [](double v) { return FormatFixed(static_cast<long double>(v) / 1000, 3, 8); };
  for (const TPktXYZ& p : Points) {
    if (OnlySelected && !p.Selected) continue;
    switch (Kind) {
      case TPointListKind::K:
        Line(out, PadRight10(p.No) + "\t7\t" + metres(p.X) + "\t" + metres(p.Y) + "\t" + metres(p.Z));
        break;
      case TPointListKind::RecapTXT:
        Line(out, PadRight10(p.No) + "\t" + metres(p.X) + "\t" + metres(p.Y) + "\t" + metres(p.Z));
        break;
      case TPointListKind::CSV:
        Line(out, Trim(p.No) + "," + FormatFixed(p.X, 3, 14) + "," + FormatFixed(p.Y, 3, 14) + "," +
                      FormatFixed(p.Z, 3, 14));
        break;
    }
  }
  return out;
}

std::string TxtExportText(const TLstPkt& Points, const TTxtExportOptions& O) {
  // Columns are aligned only for a single-blank separator: each field is padded to 16 and joined
  // by one blank.
  const bool aligned = O.Separator == " " && O.Align;
  auto num = [&](double v) {
    std::string s = FormatFixed(static_cast<long double>(v) * O.Scale, O.Decimals, 16);
    if (O.DecimalComma)
      for (char& c : s)
        if (c == '.') c = ',';
    return s;
  };
  std::string out, line;
  for (const TPktXYZ& p : Points) {
    if (O.OnlySelected && !p.Selected) continue;
    std::string code = p.Code;
    // In format 1 a blank code is written as "_", so the code column is never empty.
    if (O.Format == 1 && Trim(code).empty()) code = "_";
    std::vector<std::string> fields;
    const std::string x = num(p.X), y = num(p.Y), z = num(p.Z);
    switch (O.Format) {
      case 1: fields = {p.No, code, x, y, z}; break;
      case 2: fields = {x, y, z, p.No, code}; break;
      default: fields = {p.No, x, y, z, code}; break;
    }
    line.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) line += aligned ? " " : O.Separator;
      line += aligned ? PadLeft(fields[i], 16) : fields[i];
    }
    Line(out, line);
  }
  return out;
}

std::string M01ExportText(const TLstPkt& Points, long double Scale) {
  std::string out;
  out.reserve(Points.size() * 80);
  for (const TPktXYZ& p : Points) {
    std::string head = p.No;
    // The code follows the number after "+" for face and bolt codes and after "." for other codes.
    // No separator or code is written when the code is blank.
    if (!Trim(p.Code).empty()) head += (IsFaceCode(p.Code) || IsBoltCode(p.Code) ? "+" : ".") + p.Code;
    Line(out, head + "," + Fixed12(p.X * Scale) + "," + Fixed12(p.Y * Scale) + "," + Fixed12(p.Z * Scale));
  }
  return out;
}

// 7 gives "07"; values of two or more digits stay as they are.
std::string TwoDigits(unsigned Value) {
  std::string s = std::to_string(Value);
  return s.size() < 2 ? "0" + s : s;
}

std::string SC4WExportText(const TLstPkt& Points, long double Scale, const std::string& JobDate, const std::tm& Now) {
  // The first row holds the current date and time, five empty fields, and the job date read as
  // day-month-year. tm_mon is counted from 0 and tm_year from 1900. Every point is written,
  // whatever its selection.
  const TDate job = StrToDateDMY(JobDate);
  std::string out;
  out.reserve(Points.size() * 120 + 64);
  Line(out, TwoDigits(static_cast<unsigned>(Now.tm_mday)) + "/" + TwoDigits(static_cast<unsigned>(Now.tm_mon + 1)) +
                "/" + std::to_string(Now.tm_year + 1900) + "," + TwoDigits(static_cast<unsigned>(Now.tm_hour)) + ":" +
                TwoDigits(static_cast<unsigned>(Now.tm_min)) + ":" + TwoDigits(static_cast<unsigned>(Now.tm_sec)) +
                ",,,,," + TwoDigits(static_cast<unsigned>(job.day())) + "." +
                TwoDigits(static_cast<unsigned>(job.month())) + "." + std::to_string(static_cast<int>(job.year())) +
                ",");
  for (const TPktXYZ& p : Points)
    Line(out, p.No + ",FIX," + Fixed12(p.X * Scale) + "," + Fixed12(p.Y * Scale) + "," + Fixed12(p.Z * Scale) +
                  ",1.000000000000000000,0.000000000000000000,,False,False,ENZ,0,");
  return out;
}

std::string FlangeInfoText(const TLstFlange& Flanges, const std::string& FileName) {
  std::string out;
  Line(out, PadLeft("Size", 4) + " " + PadLeft("Nr", 4) + " " + PadLeft("TP.X", 12) + " " + PadLeft("TP.Y", 12) + " " +
                PadLeft("TP.Z", 12) + " " + PadLeft("PCD", 12) + " " + PadLeft("HzDeflDl", 12) + " " +
                PadLeft("VDeflDl", 12) + " " + PadLeft("OPCRCorr", 12));
  // Only the file name, without its folder, ends each flange row.
  const std::string name = std::filesystem::path(FileName).filename().string();
  for (const TFlange& f : Flanges) {
    std::string s = PadLeft(f.FlSize, 4) + " " + PadLeft(f.No, 4);
    for (long double v : {static_cast<long double>(f.TP.X), static_cast<long double>(f.TP.Y),
                          static_cast<long double>(f.TP.Z), f.PCDcalc, f.HzDeflDl, f.VDeflDl, f.OPCRCorr})
      s += " " + PadLeft(FloatToStrPrec(v), 12);
    Line(out, s + " " + name);
  }
  return out;
}

// Any exception becomes false, and its message is dropped.
bool WriteExport(const std::string& FileName, const std::string& Text) {
  try {
    WriteFileAtomic(FileName, Text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
