#pragma once
// Leica GSI raw files (GSI-8 and GSI-16) turned into ARAY polar observation
// files, and the word splitting and DDD.MMSS conversions that the ARAY reader
// and the GSI coordinate import share.
#include <string>
#include <vector>

// One word of a GSI block.
struct TGsiWord {
  int WI = 0;
  std::string Info;  // information field, 4 characters; Info[3] is the units digit
  int Sign = 1;
  std::string Data;
  char Unit() const { return Info.size() >= 4 ? Info[3] : '\0'; }
};

// Word N (from 1) of a GSI line whose data are Width (8 or 16) characters
// long. False, with an empty word, when its index does not read as an integer
// (also beyond the end of the line).
bool ReadGsiWord(const std::string& Line, int N, int Width, TGsiWord& Word);
// Data width of a line: 16 for GSI-16 lines (first character "*"), else 8.
int GsiDataWidth(const std::string& Line);
// S without its leading "0" characters and the blanks that then lead.
std::string StripLeadingZeros(const std::string& S);
// A point number from a GSI block: leading zeros removed, then filled with
// "0" to four characters when it is an integer of fewer digits.
std::string GsiPointNumber(const std::string& Data);
// Lines of a text file, without their line ends.
std::vector<std::string> TextLines(const std::string& Bytes);

long double DmsToDeg(long double x);
long double DegToDms(long double x);

class TLeicaGSI {
 public:
  std::string LastLine;  // the line being converted when a conversion stopped
  int DataWidth = 8;
  bool InstrumentWarning = false;  // a written row carries the settings warning

  // 0 converted; 1 stopped on an error (file, number); 2 a unit or word this
  // converter does not accept. FromRec -1: the whole file.
  int ConvertGsiFile(const std::string& InFile, const std::string& OutFile, int FromRec, int ToRec);
  // The ARAY rows of GSI text, as ConvertGsiFile writes them.
  int ConvertGsiText(const std::string& Gsi, std::string& Aray, int FromRec, int ToRec);
};

extern TLeicaGSI LeicaGSI;

// Fixed texts of the ARAY file and its reader.
extern const char* const kInstrumentWarningRow;   // the row's warning text
extern const char* const kInstrumentWarningFinal;  // the message after a conversion
