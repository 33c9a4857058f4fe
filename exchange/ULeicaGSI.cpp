/*
 * Reads Leica GSI text. The shared helpers read fixed-position words, strip and pad point numbers,
 * split lines and convert between DMS and degrees; the coordinate import uses them too.
 * ConvertGsiText turns a GSI observation file into ARAY rows: first comment and column header
 * rows, then a $$$ row for each code or constant block (WI 41), then one row per WI 11 block with
 * Hz, V and slope distance. Each row is checked to read back before it is written. Parsing stops
 * through TStop, with code 1 for an unreadable number and 2 for a unit or content the rows cannot
 * carry, and LastLine keeps the failing line. ConvertGsiFile reads the file, converts it and
 * writes whatever rows were produced.
 */
#include "ULeicaGSI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FileSys.h"
#include "TextCodec.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UKonf.h"
#include "UOBSBIEGDK.h"
#include "UOgolne.h"

TLeicaGSI LeicaGSI;

const char* const kInstrumentWarningRow = "Warning! Instrument settings seems to be wrong";
const char* const kInstrumentWarningFinal = "Warning! Instrument settings at some points seems to be wrong";

// Lines starting with '*' carry 16-character data, all others 8.
int GsiDataWidth(const std::string& Line) { return !Line.empty() && Line[0] == '*' ? 16 : 8; }

bool ReadGsiWord(const std::string& Line, int N, int Width, TGsiWord& Word) {
  Word = TGsiWord{};
  if (N < 1) return false;
  // 8-wide words take 16 characters each from position 0; 16-wide words take 24 each after the
  // '*'. Word 3 starts at 32 or 49.
  const size_t start = Width == 16 ? static_cast<size_t>(N - 1) * 24 + 1 : static_cast<size_t>(N - 1) * 16;
  // Positions count the file's characters: a letter of a file read as
  // Windows-1252 takes more than one byte in the line, and cutting by bytes
  // would shift every word after it.
  const std::string_view word = Utf8Mid(Line, start, 7 + static_cast<size_t>(Width));
  const std::string_view index = Utf8Mid(word, 0, 2);
  int wi = 0;
  // Fewer than two characters or a non-numeric index gives false; the word loops in both
  // converters stop there.
  if (Utf8Length(index) < 2 || !ParseInt(index, wi)) return false;
  Word.WI = wi;
  // Characters 2–5 are the information field, 6 the sign, and 7 onward the data.
  Word.Info = std::string(Utf8Mid(word, 2, 4));
  Word.Sign = Utf8Mid(word, 6, 1) == "-" ? -1 : 1;
  Word.Data = std::string(Utf8Mid(word, 7));
  return true;
}

std::string StripLeadingZeros(const std::string& S) {
  size_t i = S.find_first_not_of('0');
  if (i == std::string::npos) return {};
  // Blanks right after the zeros go as well: "000 12" gives "12". A text that is all zeros gives
  // an empty one.
  i = S.find_first_not_of(' ', i);
  return i == std::string::npos ? std::string() : S.substr(i);
}

std::string GsiPointNumber(const std::string& Data) {
  std::string no = StripLeadingZeros(Data);
  int n = 0;
  // Numbers shorter than four characters are padded: "0000007" gives "7", then "0007". A
  // non-numeric "A12" stays as it is.
  if (no.size() < 4 && ParseInt(no, n)) no.insert(0, 4 - no.size(), '0');
  return no;
}

std::vector<std::string> TextLines(const std::string& Bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < Bytes.size()) {
    size_t e = Bytes.find('\n', start);
    if (e == std::string::npos) e = Bytes.size();
    size_t end = e;
    // Drops one CR before each LF. A last line without LF is kept, and a final LF adds no empty
    // line.
    if (end > start && Bytes[end - 1] == '\r') --end;
    lines.emplace_back(Bytes, start, end - start);
    start = e + 1;
  }
  return lines;
}

// 12.3045 gives d = 12, minutes 30 and seconds 45, so 12 + 0.5 + 0.0125 = 12.5125. Minutes or
// seconds above 60 are clamped to 60.
long double DmsToDeg(long double x) {
  const long double d = std::trunc(x);
  const long double r = (x - d) * 100;
  long double m = std::trunc(r);
  long double s = (r - m) * 100;
  if (m > 60) m = 60;
  if (s > 60) s = 60;
  return d + m / 60 + s / 3600;
}

// The reverse step: 12.5125 gives minutes 30.75, so m = 30 and s = 45, which gives 12.3045.
long double DegToDms(long double x) {
  const long double d = std::trunc(x);
  const long double mf = (x - d) * 60;
  long double m = std::trunc(mf);
  long double s = (mf - m) * 60;
  long double deg = d;
  if (std::fabs(s - 60) < 0.0000001L) {
    m += 1;
    s -= 60;
    // 59' 60" carried into a whole degree: 81 degrees is 81.0000, not 80.6000.
    if (m >= 60) m -= 60, deg += 1;
  }
  return deg + m / 100 + s / 10000;
}

namespace {

struct TStop {
  int Code;
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

long double Number(const std::string& text) {
  long double v = 0;
  if (!ParseFloat(text, v)) throw TStop{1};
  return v;
}

int Integer(const std::string& text) {
  int v = 0;
  if (!ParseInt(text, v)) throw TStop{1};
  return v;
}

bool NeedsWarning(int constant, long double instrumentConstant) {
  // d is the distance to the nearest of 100, 120 and 150. Constant 118 (d = 2) warns only when the
  // instrument constant is non-zero, d = 5 never warns, and a constant of 0 (d = 100) does not
  // warn.
  const int d = std::min({std::abs(constant - 100), std::abs(constant - 120), std::abs(constant - 150)});
  if (d < 5) return instrumentConstant != 0;
  if (d == 5) return false;
  return constant != 0;
}

void AddRow(std::string& out, const std::string& row) {
  out += row;
  out += "\r\n";
}

// Padded like the observation rows, so the $$$ rows line up with the header columns.
std::string DollarRow(int rec, const std::string& tail) {
  return PadLeft(std::to_string(rec), 7) + " " + PadLeft("$$$", 16) + tail;
}

// Angle of a word 21 or 22 in radians.
long double GsiAngle(const TGsiWord& w) {
  // The data is divided by 100000. Unit 2 counts 200 per π, unit 3 is decimal degrees and unit 4
  // is DMS: data 9000000 with unit 3 gives 90° = π/2.
  const long double v = Number(w.Data) * w.Sign / 100000;
  switch (w.Unit()) {
    case '2': return v * kPi / 200;
    case '3': return v * kPi / 180;
    case '4': return DmsToDeg(v) * kPi / 180;
    default: throw TStop{2};
  }
}

}  // namespace

int TLeicaGSI::ConvertGsiText(const std::string& Gsi, std::string& out, int FromRec, int ToRec) {
  if (FromRec == -1) FromRec = 0, ToRec = 999999999;
  InstrumentWarning = false;
  // The header rows come first, so even a stopped conversion has them.
  AddRow(out, "# Columns: \"Const\", \"ppm\" and \"Code\" are only for informational purposes");
  AddRow(out, "# and are not taken into consideration during further file processing.");
  AddRow(out, "# If you want to change codes or constant please correct rows with $$$.");
  AddRow(out, "#");
  if (!Konf.CustomTextInARAYFile.empty()) {
    AddRow(out, "# " + Konf.CustomTextInARAYFile);
    AddRow(out, "#");
  }
  AddRow(out, "#" + PadLeft("NoLn", 7) + " " + PadLeft("Number", 16) + " " + PadLeft("Hz[degMMSS]", 10) + " " +
                  PadLeft("V[degMMSS]", 10) + " " + PadLeft("SlopeDist", 11) + " " + PadLeft("Const", 13) + " " +
                  PadLeft("ppm", 15) + " Code");

  // Code and constant carry over lines: each observation row takes the latest code and constant
  // block before it.
  std::string code;
  int constant = 0;
  for (const std::string& line : TextLines(DecodeLegacyText(Gsi))) {
    if (Trim(line).empty()) continue;
    try {
      DataWidth = GsiDataWidth(line);
      TGsiWord w1, w;
      ReadGsiWord(line, 1, DataWidth, w1);
      const int rec = Integer(w1.Info);
      if (rec < FromRec || rec > ToRec) continue;
      if (w1.WI == 41) {
        // Only the last three characters of the data choose the block kind.
        const std::string c = w1.Data.size() > 3 ? w1.Data.substr(w1.Data.size() - 3) : w1.Data;
        bool constRow = false;
        // 003 sets CTRL, 099 clears the code and 007 is a constant block; any other ending becomes
        // the code, except that "000" clears it.
        if (c == "003") {
          code = "CTRL";
        } else if (c == "099") {
          code.clear();
        } else if (c == "007") {
          constRow = true;
          ReadGsiWord(line, 2, DataWidth, w);
          if (w.WI == 42) {
            const std::string digits = StripLeadingZeros(w.Data);
            // An all-zero constant word gives 0.
            constant = digits.empty() ? 0 : Integer(digits);
          } else if (w.WI == 0) {
            constant = 0;
            code = "007";
          } else {
            throw TStop{2};
          }
        } else {
          code = c;
        }
        if (code == "000") code.clear();
        // A code with a blank in it, or a constant the reader refuses, would
        // not read back from the row.
        long double back = 0;
        // A constant block checks its constant with the ARAY reader; any other block checks that a
        // non-empty code fits one field.
        if (constRow ? !ReadArayConstant(std::to_string(constant), back) : !code.empty() && !ArayFieldHolds(code))
          throw TStop{2};
        AddRow(out, DollarRow(rec, constRow ? " Const: " + std::to_string(constant) : " Code: " + code));
        continue;
      }
      // Only WI 41 and WI 11 blocks produce rows; all other lines are skipped.
      if (w1.WI != 11) continue;

      const std::string no = GsiPointNumber(w1.Data);
      bool hasHz = false, hasV = false, hasDist = false;
      long double hz = 0, v = 0, dist = 0, ppm = 0, instrConst = 0;
      for (int n = 2; ReadGsiWord(line, n, DataWidth, w); ++n) {
        switch (w.WI) {
          case 21: hz = GsiAngle(w), hasHz = true; break;
          case 22: v = GsiAngle(w), hasV = true; break;
          case 31: {
            const long double value = Number(w.Data) * w.Sign;
            switch (w.Unit()) {
              case '0': dist = value; break;
              case '6': dist = value / 10; break;
              case '8': dist = value / 100; break;
              default: throw TStop{2};
            }
            hasDist = true;
            break;
          }
          case 51: {
            // ppm and constant are split at the first '+', or else at the first '-', and the sign
            // stays with the constant: "15+34" gives ppm 15 and constant +34.
            size_t at = w.Data.find('+');
            if (at == std::string::npos) at = w.Data.find('-');
            if (at == std::string::npos) throw TStop{1};
            ppm = Number(w.Data.substr(0, at));
            instrConst = Number(w.Data.substr(at));
            switch (w.Unit()) {
              case '.': case '0': break;
              case '6': ppm /= 10, instrConst /= 10; break;
              case '8': ppm /= 100, instrConst /= 100; break;
              default: throw TStop{2};
            }
            break;
          }
          default: break;
        }
      }
      // A block missing Hz, V or the distance is skipped without a row.
      if (!(hasHz && hasV && hasDist)) continue;
      const bool warn = NeedsWarning(constant, instrConst);
      // Once set, the warning stays on for the rest of the conversion.
      InstrumentWarning = InstrumentWarning || warn;
      const std::string ppmText = FormatFixed(ppm, 3, 8) + "+" + FormatFixed(instrConst, 3, 8);
      // Angles are written as DMS with four decimals and the distance with none, each padded to
      // its column.
      const std::string row = PadLeft(std::to_string(rec), 7) + " " + PadLeft(no, 16) + " " +
                              PadLeft(FormatFixed(DegToDms(hz * 180 / kPi), 4, 12), 10) + " " +
                              PadLeft(FormatFixed(DegToDms(v * 180 / kPi), 4, 12), 10) + " " +
                              PadLeft(FormatFixed(dist, 0, 15), 12) + " " + PadLeft(std::to_string(constant), 13) +
                              " " + PadLeft(ppmText, 16) + " " + code + " " + (warn ? kInstrumentWarningRow : "");
      // Only a row that reads back as this observation is written: a point
      // number with a blank (or none at all) would shift the fields, and an
      // angle or distance no instrument measures would be refused there.
      TArayObservation back;
      if (!ArayFieldHolds(no) || no == "$$$" || !ReadArayObservation(row, 0, back)) throw TStop{2};
      AddRow(out, row);
    } catch (const TStop& stop) {
      LastLine = line;
      return stop.Code;
    } catch (const std::exception&) {
      LastLine = line;
      return 1;
    }
  }
  LastLine.clear();
  return 0;
}

int TLeicaGSI::ConvertGsiFile(const std::string& InFile, const std::string& OutFile, int FromRec, int ToRec) {
  LastLine.clear();
  InstrumentWarning = false;
  std::string gsi;
  try {
    gsi = ReadFileBytes(InFile);
  } catch (const std::exception&) {
    // A file that cannot be read returns 1 and writes nothing.
    return 1;
  }
  std::string aray;
  const int result = ConvertGsiText(gsi, aray, FromRec, ToRec);
  // A stopped conversion still leaves the rows written before the stop.
  try {
    WriteFileAtomic(OutFile, aray);
  } catch (const std::exception&) {
    // When the write fails, a finished conversion reports 1, while a stopped one keeps its code
    // and its LastLine.
    if (result == 0) LastLine.clear();
    return result == 0 ? 1 : result;
  }
  return result;
}
