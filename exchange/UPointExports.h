#pragma once
// Text exports of a document's points and flanges for other survey and
// scanning software: K, CSV and Recap TXT lists, TXT in free layout, M01,
// SC4W CRD and the flange-information table. Each builds the file's text;
// WriteExport writes it in one piece.
#include <chrono>
#include <string>

#include "UPunkty.h"

enum class TPointListKind { K, CSV, RecapTXT };
std::string PointListText(TPointListKind Kind, const TLstPkt& Points, bool OnlySelected);
// "There are selected points in file." ... ; asked before K, CSV and Recap.
extern const char* const kSaveOnlySelectedQuestion;

struct TTxtExportOptions {
  int Format = 0;              // 0 No X Y Z Code, 1 No Code X Y Z, 2 X Y Z No Code
  std::string Separator = " ";
  bool Align = true;           // fixed-width columns (only with the blank separator)
  int Decimals = 3;
  long double Scale = 1;
  bool DecimalComma = false;
  bool OnlySelected = false;
};
std::string TxtExportText(const TLstPkt& Points, const TTxtExportOptions& O);

// "+" joins number and code for face and bolt codes, "." otherwise.
std::string M01ExportText(const TLstPkt& Points, long double Scale);

// JobDate as "dd-MM-yyyy"; throws EDateError when it is not one.
std::string SC4WExportText(const TLstPkt& Points, long double Scale, const std::string& JobDate,
                           const std::tm& Now);
std::string TwoDigits(unsigned Value);

std::string FlangeInfoText(const TLstFlange& Flanges, const std::string& FileName);

// Writes Text to FileName in one piece; false when it could not be written
// (an existing file is then left as it was).
bool WriteExport(const std::string& FileName, const std::string& Text);
