/*
 * Imports text coordinate lists into a point document and converts old coordinate files into DKP
 * point lines. Each format has a ...Lines function that writes its log heading and hands
 * ReadPointLines a per-line parser. ReadPointLines reads the lines one by one, skips blank ones
 * and appends each parsed point through TPointSink together with its log line. It stops at the
 * first line it cannot read. The ...Text functions wrap a file's bytes for these readers.
 * ImportFile opens the file itself and picks the reader from the request, loading a CRD's
 * companion log first when the request asks for it.
 */
#include "UPointImports.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "DkpFile.h"
#include "FileSys.h"
#include "LegacyTextLines.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "ULeicaGSI.h"
#include "UOgolne.h"

namespace {

// Without leading and trailing blanks and other characters below the blank.
std::string Trim(const std::string& s) {
  // a and b close in from both ends; a string of blanks only ends with a == b and gives an empty
  // result.
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

std::string NameOf(const std::string& file) { return std::filesystem::path(file).filename().string(); }

// An empty line text still gives the "Line: " part, which is how a file that could not be read at
// all is reported.
std::string ReadError(const std::string& file, const std::string& line) {
  return "Error reading " + file + "\rLine: " + LineForMessage(line);
}

// Fields are trimmed first, so padded columns such as " 12.500" still parse.
bool Number(const std::string& text, long double& v) { return ParseFloat(Trim(text), v); }

// Appends the points and their log lines; the log mirroring is suspended
// around the whole list.
class TPointSink {
 public:
  // Keeps references to the document and the result, so a sink must not outlive either; row_ is a
  // reused text buffer.
  TPointSink(TPlikPTS& doc, TImportResult& r) : doc_(doc), r_(r) {}
  void Add(TPktXYZ p) {
    doc_.AddPoint(p);
    // The log line is made from the point the document now holds (its last one), not from the
    // argument.
    PointToText(doc_.Points.back(), row_);
    doc_.AddLogLine(row_);
    // Count covers only appended points, so after a bad line it tells how many came before it.
    ++r_.Count;
  }

 private:
  TPlikPTS& doc_;
  TImportResult& r_;
  std::string row_;
};

void ImportedPointsHeading(TPlikPTS& doc) {
  doc.AddLogLine("");
  doc.AddLogLine("IMPORTED POINTS:");
  doc.AddLogLine("");
}

// False also for a value past the range of a stored coordinate: such a point
// could never be saved.
bool ReadXYZ(const std::string& x, const std::string& y, const std::string& z, TPktXYZ& p, long double scale = 1) {
  long double vx = 0, vy = 0, vz = 0;
  if (!Number(x, vx) || !Number(y, vy) || !Number(z, vz)) return false;
  // Scaling is done in long double and then narrowed to double; a product too large for double
  // becomes infinite and fails the check below (1e300 scaled by 1e10 gives infinity, so the line
  // is bad).
  p.X = static_cast<double>(vx * scale), p.Y = static_cast<double>(vy * scale), p.Z = static_cast<double>(vz * scale);
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

}  // namespace

std::string ImportScaleText(long double Scale) {
  // Zero and magnitudes below 1000 take the plain fixed form; everything else takes the exponent
  // form built below.
  if (Scale == 0 || std::fabs(Scale) < 1000) return FormatFixed(Scale, 4, 3);
  // Short exponent form: 3 significant digits, a four-digit exponent.
  const std::string sci = FormatFixed(Scale, 0, 3);  // mantissa "E" exponent
  const size_t e = sci.find('E');
  // With no exponent marker the formatter's text is returned unchanged.
  if (e == std::string::npos) return sci;
  int exp = 0;
  // If the exponent does not parse, exp stays 0.
  ParseInt(sci.substr(e + 1), exp);
  std::string digits = std::to_string(std::abs(exp));
  // The digits are zero-padded to four and the sign goes in front of them: exponent 3 gives
  // "1E0003", and -3 gives "E-0003".
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return sci.substr(0, e) + "E" + (exp < 0 ? "-" : "") + digits;
}

namespace {

// Point appends the point, Skip ignores the line, Stop ends the block with Ok still true, and Bad
// ends it with an error.
enum class TLineKind { Point, Skip, Stop, Bad };
using TLineParser = std::function<TLineKind(const std::string& line, TPktXYZ& p)>;

// The "IMPORTED POINTS:" block: every non-blank line through Parse, each
// point appended with its log line; the first bad line ends the import.
void ReadPointLines(TPlikPTS& Doc, TLegacyTextLines& Text, const std::string& FileName, const TLineParser& Parse,
                    TImportResult& r) {
  // Log updates are suspended for the whole block; every exit from the loop is a break, so
  // EndLogUpdate is always reached.
  Doc.BeginLogUpdate();
  ImportedPointsHeading(Doc);
  TPointSink sink(Doc, r);
  // Ok is set before reading, so a file with no point lines gives Ok with Count 0; only a read
  // failure or a bad line clears it.
  r.Ok = true;
  std::string line;
  std::string_view text;
  for (;;) {
    try {
      if (!Text.Next(text)) break;
    } catch (const FileError&) {
      // The file could not be read to its end.
      r.Ok = false;
      r.Error = ReadError(FileName, "");
      break;
    }
    line.assign(text);
    // Blank lines never reach Parse, so the TXT reader's "first line" is the first non-blank one.
    if (Trim(line).empty()) continue;
    TPktXYZ p;
    const TLineKind kind = Parse(line, p);
    if (kind == TLineKind::Skip) continue;
    if (kind == TLineKind::Stop) break;
    if (kind == TLineKind::Bad) {
      r.Ok = false;
      r.Error = ReadError(FileName, line);
      break;
    }
    sink.Add(p);
  }
  Doc.EndLogUpdate();
}

// A new document's log: header and the file's name.
void ImportedFrom(TPlikPTS& Doc, const char* kind, const std::string& FileName) {
  // Used by CRD, DCO and M01; the TXT reader writes its own heading without the calculation log
  // header.
  Doc.WriteCalcLogHeader();
  Doc.AddLogLine("");
  Doc.AddLogLine(std::string("FILE IMPORTED FROM .") + kind + ": " + NameOf(FileName));
  Doc.AddLogLine("");
}

TLineKind Coordinates(bool ok) { return ok ? TLineKind::Point : TLineKind::Bad; }

TImportResult ImportTxtLines(TPlikPTS& Doc, TLegacyTextLines& Text, const std::string& FileName,
                             const TTxtImportOptions& O) {
  TImportResult r;
  // The TXT heading carries the scale line, formatted by ImportScaleText.
  Doc.AddLogLine("");
  Doc.AddLogLine("FILE IMPORTED FROM .TXT: " + NameOf(FileName));
  Doc.AddLogLine("");
  Doc.AddLogLine("");
  Doc.AddLogLine("SCALE: " + ImportScaleText(O.Scale));
  // first is shared with the parser lambda by reference and is cleared by the first line it sees.
  bool first = true;
  // Numbers with the chosen decimal sign only: with a comma "1.5" is no number.
  auto num = [&](std::string f) {
    if (O.DecimalComma) {
      // "x" is there only to fail parsing: with DecimalComma, "1,5" becomes "1.5", while "1.5"
      // makes the line bad.
      if (f.find('.') != std::string::npos) return std::string("x");
      for (char& c : f)
        if (c == ',') c = '.';
    }
    return f;
  };
  ReadPointLines(Doc, Text, FileName, [&](const std::string& line, TPktXYZ& p) {
    if (first) {
      first = false;
      if (O.SkipFirstLine) return TLineKind::Skip;
    }
    // f(n) is the nth field split on the chosen delimiters; a comma delimiter splits before num
    // sees the field.
    auto f = [&](int n) { return ExtractField(line, n, O.Delimiters); };
    std::string x, y, z;
    // Format 3 leaves Code empty; the default branch handles format 0 and any other value.
    switch (O.Format) {
      case 1: p.No = f(1), p.Code = f(2), x = f(3), y = f(4), z = f(5); break;
      case 2: p.No = f(4), p.Code = f(5), x = f(1), y = f(2), z = f(3); break;
      case 3: p.No = f(1), x = f(2), y = f(3), z = f(4); break;
      default: p.No = f(1), p.Code = f(5), x = f(2), y = f(3), z = f(4); break;
    }
    return Coordinates(ReadXYZ(num(x), num(y), num(z), p, O.Scale));
  }, r);
  // The closing count is logged only for an import that ended without error.
  if (r.Ok) {
    Doc.AddLogLine("");
    Doc.AddLogLine("Imported " + std::to_string(r.Count) + " points");
  }
  return r;
}

TImportResult ImportCrdLines(TPlikPTS& Doc, TLegacyTextLines& Text, const std::string& FileName,
                             const std::string* CompanionLog) {
  TImportResult r;
  ImportedFrom(Doc, "CRD", FileName);
  // A null pointer means the log was not requested; when it is given, its text is decoded and
  // added line by line between two rules of 67 underscores.
  if (CompanionLog) {
    const std::string rule(67, '_');
    Doc.BeginLogUpdate();
    Doc.AddLogLine(rule);
    Doc.AddLogLine("START OF ORIGINAL LOG FILE");
    Doc.AddLogLine("");
    Doc.AddLogLines(TextLines(DecodeLegacyText(*CompanionLog)));
    Doc.AddLogLine("");
    Doc.AddLogLine("END OF ORIGINAL LOG FILE");
    Doc.AddLogLine(rule);
    Doc.EndLogUpdate();
  } else {
    Doc.AddLogLine("");
    Doc.AddLogLine("ORYGINAL LOG FILE NOT LOADED");
    Doc.AddLogLine("");
  }
  ReadPointLines(Doc, Text, FileName, [](const std::string& line, TPktXYZ& p) {
    // This marker ends the point block normally, so the flange data after it is not parsed as
    // points.
    if (Trim(line) == "******* Flange data follows") return TLineKind::Stop;
    // Fixed columns: a 7-character head from position 1 holds number and code split by blanks, and
    // the coordinates start at position 10, where commas also separate them.
    const std::string_view head = Utf8Mid(line, 1, 7), coords = Utf8Mid(line, 10);
    p.No = ExtractField(head, 1, " \t");
    p.Code = ExtractField(head, 2, " \t");
    return Coordinates(ReadXYZ(ExtractField(coords, 1, " \t,"), ExtractField(coords, 2, " \t,"),
                               ExtractField(coords, 3, " \t,"), p));
  }, r);
  return r;
}

TImportResult ImportDcoLines(TPlikPTS& Doc, TLegacyTextLines& Text, const std::string& FileName) {
  TImportResult r;
  ImportedFrom(Doc, "DCO", FileName);
  ReadPointLines(Doc, Text, FileName, [](const std::string& line, TPktXYZ& p) {
    // The number is taken with '-' as an extra delimiter, while the coordinates are split without
    // it, so their minus signs stay on the values. DCO lines give no code.
    p.No = ExtractField(line, 3, " ,-\t");
    return Coordinates(
        ReadXYZ(ExtractField(line, 2, " ,\t"), ExtractField(line, 3, " ,\t"), ExtractField(line, 4, " ,\t"), p));
  }, r);
  return r;
}

TImportResult ImportM01Lines(TPlikPTS& Doc, TLegacyTextLines& Text, const std::string& FileName, long double Scale) {
  TImportResult r;
  ImportedFrom(Doc, "M01", FileName);
  ReadPointLines(Doc, Text, FileName, [Scale](const std::string& line, TPktXYZ& p) {
    // The first comma field joins number and code with '+' or '.': "12+F" and "12.F" both give
    // number "12" and code "F".
    const std::string head = ExtractField(line, 1, ",");
    p.No = Trim(ExtractField(head, 1, "+."));
    p.Code = Trim(ExtractField(head, 2, "+."));
    return Coordinates(
        ReadXYZ(ExtractField(line, 2, ","), ExtractField(line, 3, ","), ExtractField(line, 4, ","), p, Scale));
  }, r);
  return r;
}

}  // namespace

TImportResult ImportTxtText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName,
                            const TTxtImportOptions& O) {
  // All four ...Text functions read the bytes through the same line reader as a file import.
  TLegacyTextLines lines(Text);
  return ImportTxtLines(Doc, lines, FileName, O);
}

TImportResult ImportCrdText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName,
                            const std::string* CompanionLog) {
  TLegacyTextLines lines(Text);
  return ImportCrdLines(Doc, lines, FileName, CompanionLog);
}

TImportResult ImportDcoText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName) {
  TLegacyTextLines lines(Text);
  return ImportDcoLines(Doc, lines, FileName);
}

TImportResult ImportM01Text(TPlikPTS& Doc, const std::string& Text, const std::string& FileName, long double Scale) {
  TLegacyTextLines lines(Text);
  return ImportM01Lines(Doc, lines, FileName, Scale);
}

// "dir/job.crd" gives "dir/job.log".
std::string CrdLogName(const std::string& CrdFile) {
  std::filesystem::path p(CrdFile);
  return (p.parent_path() / (p.stem().string() + ".log")).string();
}

TImportResult ImportFile(TPlikPTS& Doc, const std::string& FileName, const TImportRequest& R) {
  // Read a line at a time: a large file is never held whole, and its
  // reading shows progress.
  std::optional<TLegacyTextLines> text;
  // Opening may throw; the result then has Ok false and the read error, and nothing has been
  // written to the document.
  try {
    text.emplace(FileName, "Importing " + NameOf(FileName));
  } catch (const std::exception&) {
    TImportResult r;
    r.Error = ReadError(FileName, "");
    return r;
  }
  switch (R.Kind) {
    case TImportKind::Txt: return ImportTxtLines(Doc, *text, FileName, R.Txt);
    case TImportKind::Dco: return ImportDcoLines(Doc, *text, FileName);
    case TImportKind::M01: return ImportM01Lines(Doc, *text, FileName, R.Scale);
    case TImportKind::Crd: {
      std::string log;
      if (R.LoadLog) {
        try {
          // The log is read before any point so that a failure stops the import.
          log = ReadFileBytes(CrdLogName(FileName));
        } catch (const std::exception&) {
          // The import has begun (header and file name logged); no points follow.
          ImportedFrom(Doc, "CRD", FileName);
          TImportResult r;
          r.Error = "Error loading log file";
          return r;
        }
      }
      // The pointer refers to the local log, which lives until the call returns.
      return ImportCrdLines(Doc, *text, FileName, R.LoadLog ? &log : nullptr);
    }
  }
  // Reached only for a kind outside the enum: Ok false with an empty error.
  return {};
}

bool ConvertOldFileText(const std::string& Text, const std::string& OldName, std::string& Dkp, std::string& Error) {
  std::string point;
  for (const std::string& line : TextLines(DecodeLegacyText(Text))) {
    if (Trim(line).empty()) continue;
    const std::string head(Utf8Mid(line, 1, 7));
    // A head reading "END" in any case ends the conversion, and later lines are ignored.
    if (UpperAscii(Trim(head)) == "END") break;
    std::string coords(Utf8Mid(line, 10));
    // Commas become blanks, so coordinates may be separated either way.
    for (char& c : coords)
      if (c == ',') c = ' ';
    const std::string no = ExtractField(head, 1, " \t"), code = ExtractField(head, 2, " \t");
    long double v[3];
    bool ok = true;
    // The loop stops at the first coordinate that does not parse.
    for (int k = 0; k < 3 && ok; ++k) ok = ParseFloat(ExtractField(coords, k + 1, " \t"), v[k]);
    if (ok) {
      point = PadLeft(no, 8);
      // Each coordinate is right-aligned in 16 characters after two blanks, with the code last.
      for (long double c : v) point += "  " + PadLeft(FormatFixed(c, 8, 17), 16);
      point += "  " + code;
    }
    // Only a line that the point file reader takes back as this point is
    // written: a blank number, or a value past the range of a coordinate,
    // would leave a converted file that does not open.
    TPktXYZ back;
    // The written line is read back as a DKP point, and its number must equal the upper-cased
    // number and its code the same code.
    if (!ok || !ReadDkpPointLine(point, back) || back.No != UpperAscii(no) || back.Code != code) {
      Error = "Error reading file " + OldName + "\rLine: " + LineForMessage(line);
      return false;
    }
    // Point lines end with CR LF.
    Dkp += point + "\r\n";
  }
  return true;
}

bool ConvertOldFile(const std::string& OldFile, const std::string& NewFile, std::string& Error) {
  std::string text, dkp;
  try {
    // An unreadable old file gives an error with an empty line text, and no new file is written.
    text = ReadFileBytes(OldFile);
  } catch (const std::exception&) {
    Error = "Error reading file " + OldFile + "\rLine: ";
    return false;
  }
  const bool ok = ConvertOldFileText(text, OldFile, dkp, Error);
  // The lines converted before an error are kept, as a partial result.
  try {
    // Written even after a conversion error; when the write fails as well, the earlier line error
    // is kept.
    WriteFileAtomic(NewFile, dkp);
  } catch (const std::exception&) {
    if (ok) Error = "Error reading file " + OldFile + "\rLine: ";
    return false;
  }
  return ok;
}
