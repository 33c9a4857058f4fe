/*
 * Reads coordinate blocks from a GSI file into a point document. The file's bytes are decoded,
 * split into lines and read word by word at fixed positions. The first word's information field
 * gives the record number, and a WI 11 word gives the point number. Words 41, 81, 82 and 83 supply
 * the code and the three coordinates. Each point is added to the document and written to its log
 * between BeginLogUpdate and EndLogUpdate. A bad line ends the import with 999, keeps the line in
 * LastLine and leaves the points already added in the document.
 */
#include "UImportGSICoordinates.h"

#include <cmath>
#include <filesystem>

#include "FileSys.h"
#include "TextCodec.h"
#include "NumText.h"
#include "ULeicaGSI.h"

TImportGSICoordinates ImportGSICoordinates;

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Thrown to leave the line loop; caught there as a failed line.
struct TBadLine {};

// A coordinate word in millimetres, by its units digit as for distances; a
// value past the range of a stored coordinate could never be saved.
double Coordinate(const TGsiWord& w) {
  long double v = 0;
  if (!ParseFloat(w.Data, v)) throw TBadLine{};
  v *= w.Sign;
  // The sign is applied first. Unit 0 keeps the value, 6 divides by 10 and 8 by 100: data 12345
  // with unit 6 gives 1234.5.
  switch (w.Unit()) {
    case '0': break;
    case '6': v /= 10; break;
    case '8': v /= 100; break;
    default: throw TBadLine{};
  }
  const double c = static_cast<double>(v);
  // Narrowing to double can overflow to infinity; that line is refused.
  if (!std::isfinite(c)) throw TBadLine{};
  return c;
}

}  // namespace

int TImportGSICoordinates::Import(TPlikPTS& Doc, const std::string& FileName, int FromRec, int ToRec,
                                  std::string& Error) {
  const std::string file = Trim(FileName);
  std::string text;
  try {
    text = ReadFileBytes(file);
  } catch (const std::exception&) {
    LastLine.clear();
    // A read failure has no line, so the message ends after "Line: " and LastLine is cleared.
    Error = "Error reading " + file + "\rLine: ";
    return 999;
  }
  return ImportText(Doc, text, file, FromRec, ToRec, Error);
}

int TImportGSICoordinates::ImportText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName,
                                      int FromRec, int ToRec, std::string& Error) {
  // -1 reads every record.
  if (FromRec == -1) FromRec = 0, ToRec = 999999999;
  Doc.BeginLogUpdate();
  Doc.AddLogLine("");
  Doc.AddLogLine("COORDINATES IMPORTED FROM .GSI: " + std::filesystem::path(FileName).filename().string());
  Doc.AddLogLine("");
  Doc.AddLogLine("IMPORTED POINTS:");
  Doc.AddLogLine("");
  int count = 0;
  std::string row;
  for (const std::string& line : TextLines(DecodeLegacyText(Text))) {
    if (Trim(line).empty()) continue;
    try {
      // Each line sets its own word width, so 8- and 16-wide lines may mix.
      DataWidth = GsiDataWidth(line);
      TGsiWord w1, w;
      ReadGsiWord(line, 1, DataWidth, w1);
      int rec = 0;
      // A first word whose information field is not a number fails the import even when the record
      // would be out of range.
      if (!ParseInt(w1.Info, rec)) throw TBadLine{};
      if (rec < FromRec || rec > ToRec || w1.WI != 11) continue;
      TPktXYZ p;
      p.No = GsiPointNumber(w1.Data);
      bool hasX = false, hasY = false, hasZ = false;
      for (int n = 2; ReadGsiWord(line, n, DataWidth, w); ++n) {
        switch (w.WI) {
          case 41: p.Code = StripLeadingZeros(w.Data); break;
          case 81: p.X = Coordinate(w), hasX = true; break;
          case 82: p.Y = Coordinate(w), hasY = true; break;
          case 83: p.Z = Coordinate(w), hasZ = true; break;
          default: break;
        }
      }
      // A block missing any of the three coordinates is skipped without a message.
      if (!(hasX && hasY && hasZ)) continue;
      Doc.AddPoint(p);
      // The log row is made from the point as stored in the document.
      PointToText(Doc.Points.back(), row);
      Doc.AddLogLine(row);
      ++count;
    } catch (const TBadLine&) {
      LastLine = line;
      Error = "Error reading " + FileName + "\rLine: " + LineForMessage(line);
      // The log update is closed on the failure path too, so every Begin keeps its End.
      Doc.EndLogUpdate();
      return 999;
    }
  }
  Doc.AddLogLine("");
  Doc.AddLogLine("Imported " + std::to_string(count) + " points");
  Doc.EndLogUpdate();
  LastLine.clear();
  return 0;
}
