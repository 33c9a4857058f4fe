/*
 * Tests the company setup's code patterns: the defaults with no setup file, values and customised
 * text read from a file, how a pattern parses into a mask and a run of number digits, how
 * malformed patterns are reported, how point codes are classified, and how codes are built from a
 * pattern and a number. The Patterns fixture writes an optional setup file, resets the globals,
 * loads the setup, sets the patterns up, and resets the globals again on destruction.
 */
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "Dialogs.h"
#include "TestSupport.h"
#include "UCompanySetup.h"
#include "UKody.h"

namespace {

// Company setup read from the given file text (none: no file) and the
// patterns set up from it, as start-up does.
struct Patterns : TempProgramFolder {
  // The file must exist before the setup is loaded, and the patterns are set up only after loading
  // because they are built from the loaded setup.
  explicit Patterns(const char* ini = nullptr) {
    if (ini) WriteText(path() / "CONFIGURATION" / "CompanySetup.ini", ini);
    InitCoreGlobals();
    CompanySetup.Load();
    InitCodePatterns();
  }
  // Resetting here keeps one test's patterns out of the next test.
  ~Patterns() { InitCoreGlobals(); }
};

}  // namespace

TEST(CompanySetup, MissingFileGivesTheDefaultPatterns) {
  Patterns p;
  EXPECT_EQ(CompanySetup.CodeFace1, "^21");
  EXPECT_EQ(CompanySetup.CodeBlt, "^24");
  EXPECT_EQ(CompanySetup.CodeBltPlane, "^24CRC");
  EXPECT_EQ(CompanySetup.CodeCr, "^20");
  EXPECT_EQ(CompanySetup.CodeCtrl, "CTR");
  EXPECT_EQ(CompanySetup.CodeSetUp, "STN");
  EXPECT_EQ(CompanySetup.CodePlane, "^25");
  EXPECT_FALSE(CompanySetup.AddLogoToScript);
  EXPECT_EQ(CompanySetup.GetCustomizedText(), "");
}

TEST(CompanySetup, ValuesAndCustomizedText) {
  Patterns p(
      "[General]\nCompanyName=Acme Survey\nVersion=2.1\nRawFileExe=conv\nLogoForStart=logo.bmp\n"
      "AddLogoToScript=5\n[CodePattern]\nCodeBlt=P^3\n");
  EXPECT_EQ(CompanySetup.GetCustomizedText(), " Customized for Acme Survey 2.1");
  EXPECT_EQ(CompanySetup.RawFileExe, "conv");
  EXPECT_EQ(CompanySetup.LogoForStart, "logo.bmp");
  EXPECT_TRUE(CompanySetup.AddLogoToScript);
  // The bolt-plane default follows the customised bolt pattern.
  EXPECT_EQ(CompanySetup.CodeBltPlane, "P^3CRC");
  // Each '^n' becomes n 'X' characters that mark the number. 'P^3CRC' gives 'PXXXCRC', with the
  // number at positions 1 to 3.
  EXPECT_EQ(CodeMasks[cpBoltPlane], "PXXXCRC");
  EXPECT_EQ(CodeNumberStart[cpBoltPlane], 1);
  EXPECT_EQ(CodeNumberEnd[cpBoltPlane], 3);

  CompanySetup.Version.clear();
  EXPECT_EQ(CompanySetup.GetCustomizedText(), "");
}

TEST(CodePatterns, ParsingGivesMaskAndRun) {
  ScopedMessageUI msg;
  struct Case {
    const char* pattern;
    const char* mask;
    int start, end;
  } cases[] = {{"^21", "XX1", 0, 1}, {"^24CRC", "XX4CRC", 0, 1}, {"STN", "STN", -1, -1},
               {"^0A", "A", 0, -1},  {"P^3", "PXXX", 1, 3},        {"F^21", "FXX1", 1, 2},
               {"", "", -1, -1}};
  for (const auto& c : cases) {
    std::string mask;
    // Start and end are preset to 7, so each case proves the parser writes both, including -1 for
    // a pattern with no wildcard.
    int s = 7, e = 7;
    ParseCodePattern(c.pattern, mask, s, e);
    EXPECT_EQ(mask, c.mask) << c.pattern;
    EXPECT_EQ(s, c.start) << c.pattern;
    EXPECT_EQ(e, c.end) << c.pattern;
  }
  EXPECT_TRUE(msg.ui.shown.empty());
}

TEST(CodePatterns, BadWildcardIsReportedAndKeepsThePartialMask) {
  Patterns p("[CodePattern]\nCodeCtrl=CT^\nCodeSetUp=^x1\nCodePlane=^2A^y\n");
  ScopedMessageUI msg;
  InitCodePatterns();
  EXPECT_EQ(msg.ui.Texts(), (std::vector<std::string>{"Wrong CODE definition: CT^", "Wrong CODE definition: ^x1",
                                                      "Wrong CODE definition: ^2A^y"}));
  // A bad wildcard keeps what was parsed before it: 'CT^' leaves 'CT', and '^2A^y' leaves 'XXA'
  // with run 0 to 1. Neither 'CT^' nor 'STN' then classifies.
  EXPECT_EQ(CodeMasks[cpControl], "CT");
  EXPECT_EQ(CodeNumberStart[cpStation], -1);
  EXPECT_EQ(CodeMasks[cpPlane], "XXA");
  EXPECT_EQ(CodeNumberStart[cpPlane], 0);
  EXPECT_EQ(CodeNumberEnd[cpPlane], 1);
  EXPECT_EQ(GetCodePattern("CT^"), -1);
  EXPECT_EQ(GetCodePattern("STN"), -1);
}

TEST(CodePatterns, ClassificationWithTheDefaults) {
  Patterns p;
  struct Case {
    const char* code;
    int pattern;
    const char* number;
  } cases[] = {{"121", 1, "12"},  {"152", 2, "15"},          {"073", 3, "07"}, {"154", 4, "15"},
               {"010", 5, "01"},  {"125", 8, "12"},          {"154CRC", 9, "15"}, {"CTR", 6, ""},
               {"STN", 7, ""},    {"ctr", -1, ""},           {"1210", -1, ""}, {"21", -1, ""},
               {"AB1", 1, "AB"},  {"", -1, ""},              {"\xc3\x96x1", 1, "\xc3\x96x"}, {"\xc3\x96" "1", -1, ""}};
  for (const auto& c : cases) {
    // The number is preset to "stale" so that non-matching cases prove it is emptied.
    std::string number = "stale";
    EXPECT_EQ(ClassifyPointCode(c.code, number), c.pattern) << c.code;
    EXPECT_EQ(number, c.number) << c.code;
    EXPECT_EQ(GetCodeNumber(c.code), c.number) << c.code;
  }
  EXPECT_TRUE(IsFaceCode("993"));
  EXPECT_FALSE(IsFaceCode("994"));
  EXPECT_TRUE(IsBoltCode("994"));
  EXPECT_TRUE(IsCircleCode("990"));
  EXPECT_TRUE(IsPlaneCode("995"));
  EXPECT_FALSE(IsPlaneCode("99"));
}

TEST(CodePatterns, LowerPatternWinsWhenTwoMatch) {
  Patterns p("[CodePattern]\nCodeCr=^21\nCodeCtrl=STN\n");
  std::string number;
  // '441' fits both pattern 1 and the redefined pattern 5, and 'STN' fits both 6 and 7; in each
  // case the lower number wins.
  EXPECT_EQ(ClassifyPointCode("441", number), 1);
  EXPECT_EQ(ClassifyPointCode("STN", number), 6);
}

TEST(CodePatterns, MadeCodesClassifyBack) {
  Patterns p("[CodePattern]\nCodeFace1=F^21\n");
  EXPECT_EQ(MakePointCode(1, "5"), "F051");
  std::string number;
  EXPECT_EQ(ClassifyPointCode("F051", number), 1);
  EXPECT_EQ(number, "05");
  EXPECT_EQ(MakePointCode(cpBolt, "7"), "074");
  EXPECT_EQ(MakePointCode(cpBoltPlane, "12"), "124CRC");
  // A short number is padded with leading zeros to the wildcard's width, so '5' in '^2' gives
  // '05'. A longer number goes in whole.
  EXPECT_EQ(MakePointCode(1, "123"), "F1231") << "a longer number is put in whole";
  EXPECT_EQ(MakePointCode(cpControl, "5"), "CTR") << "no wildcard: the pattern unchanged";
  // Pattern numbers 0 and 10 give an empty code.
  EXPECT_EQ(MakePointCode(0, "5"), "");
  EXPECT_EQ(MakePointCode(10, "5"), "");
}

TEST(CodePatterns, NothingMatchesBeforeSetUp) {
  TempProgramFolder prog;
  InitCoreGlobals();
  EXPECT_EQ(GetCodePattern("121"), -1);
  EXPECT_EQ(MakePointCode(1, "5"), "");
}
