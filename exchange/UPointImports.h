#pragma once
// Text imports of coordinate lists into a point document: TXT in free
// layout, CRD, DCO and M01, and the conversion of old coordinate files into
// DKP point files. Each reports the line it could not read.
#include <string>

#include "UPlikPTS.h"

struct TImportResult {
  bool Ok = false;
  int Count = 0;
  // "Error reading " + file + CR + "Line: " + the line (empty line text when
  // the file itself could not be read).
  std::string Error;
};

struct TTxtImportOptions {
  int Format = 0;                 // 0 No X Y Z Code, 1 No Code X Y Z, 2 X Y Z No Code, 3 No X Y Z
  std::string Delimiters = "\t ";
  bool DecimalComma = false;
  bool SkipFirstLine = false;
  long double Scale = 1;
};
// The scale as the import's log shows it: 1.0000, 0.0010, 1E0003, 2.5E0003.
std::string ImportScaleText(long double Scale);

// Each appends the points of Text (the file's bytes) to Doc with its log
// block; FileName names the file in the log and in the error.
TImportResult ImportTxtText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName,
                            const TTxtImportOptions& O);
TImportResult ImportCrdText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName,
                            const std::string* CompanionLog);
TImportResult ImportDcoText(TPlikPTS& Doc, const std::string& Text, const std::string& FileName);
TImportResult ImportM01Text(TPlikPTS& Doc, const std::string& Text, const std::string& FileName, long double Scale);

// The same, reading the file; an unreadable file gives the error with an
// empty line text.
enum class TImportKind { Txt, Crd, Dco, M01 };
struct TImportRequest {
  TImportKind Kind = TImportKind::Txt;
  TTxtImportOptions Txt;
  long double Scale = 1;  // M01
  bool LoadLog = false;   // CRD: the companion log ("Error loading log file" when unreadable)
};
TImportResult ImportFile(TPlikPTS& Doc, const std::string& FileName, const TImportRequest& R);
// Companion log of a CRD file: same folder and name, extension ".log".
std::string CrdLogName(const std::string& CrdFile);

// Old coordinate file to DKP point lines; false with the error text
// ("Error reading file " + old name + CR + "Line: " + line).
bool ConvertOldFileText(const std::string& Text, const std::string& OldName, std::string& Dkp, std::string& Error);
bool ConvertOldFile(const std::string& OldFile, const std::string& NewFile, std::string& Error);
