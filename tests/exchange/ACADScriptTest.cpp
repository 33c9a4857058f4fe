/*
 * Tests TACADScript, which turns a TPlikPTS's points and flanges into drawing-script text under
 * TScriptSettings, one command or answer per line, with lines joined by CR LF. Every script starts
 * with kHeader and ends with kFooter. Each point becomes a block insert and a number text. Each
 * flange is drawn as solids or wireframe, with a data box, deflection symbols and a
 * bolt-correction symbol shown only when their values reach the limits in the settings. Texts are
 * stripped of control characters and block names are checked before use. Two golden files pin the
 * whole output, and WriteScript puts the same text into a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ExchangeTestUtil.h"
#include "FileSys.h"
#include "SurveyMath.h"
#include "TestSupport.h"
#include "UACADScript.h"

namespace {

// The header saves osmode in a, turns snapping off, switches to the world coordinate system and
// sets layer SURVEY. The footer restores osmode from a as its last line.
const std::vector<std::string> kHeader = {"(setq a (getvar \"osmode\"))", "-OSNAP", "OFF", "UCS", "W",
                                          "-LAYER", "Set", "SURVEY", ""};
const std::vector<std::string> kFooter = {"LAYER", "LO", "Survey", "", "UCS", "W", "ZOOM",
                                          "E", "-LAYER", "Set", "0", "", "(setvar \"osmode\" a)"};

// Both limits are 1, so the tests can place values below, at and above them; values equal to a
// limit are shown.
TScriptSettings Settings(bool solids = true) {
  TScriptSettings s;
  s.SolidInScript = solids;
  s.minNEHzVdefl = 1;
  s.minBoltCorr = 1;
  s.LengthUnit = "mm";
  s.AddLogoToScript = true;
  return s;
}

// Splits the script on CR LF so tests can search it line by line with FindLines.
std::vector<std::string> Script(const TPlikPTS& doc, const TScriptSettings& s = Settings()) {
  return CrLfLines(ACADScript.ScriptText(doc, s));
}

// A flange reported with horizontal and vertical deflections whose axis
// points west, with raised face, neck and a bolt correction.
TFlange WestFlange() {
  TFlange f;
  f.Name = "FL-12 INLET";
  f.No = "12";
  f.TP = Pt("F12", 1000, 2000, 300);
  f.BP = Pt("B12", 900, 2000, 300);
  f.SrFace = Pt("S12", 1000, 2000, 300, "1");
  f.Dia = 200, f.DiaRF = 120, f.Thc = 30, f.ThcRF = 2, f.ThcLAP = 80;
  f.ShowHzVDefl = true;
  f.HzDefl = 0.01, f.HzDeflDl = 1.25;
  f.VDefl = -0.002, f.VDeflDl = -1.35;
  // MeanBHCorr -0.0123 rad is about -0.705 degrees, which the bolt text prints as -0.70.
  f.DesignedHzBrg = 3 * kPi / 2;
  f.MeanBHCorr = -0.0123, f.OPCRCorr = -2.35, f.BoltSquare = 2;
  return f;
}

// A flange drawn by its own block, reported with north and east deflections,
// its body below its face.
TFlange BlockFlange() {
  TFlange f;
  f.Name = "FL-7";
  f.No = "7";
  f.TP = Pt("F7", -152.7, 40, 500.4);
  f.BP = Pt("B7", -152.7, 40, 400);
  f.SrFace = Pt("S7", -152.7, 40, 500, "2");
  f.Dia = 150, f.DiaRF = 100, f.Thc = 20, f.ThcRF = 1.5, f.ThcLAP = 60;
  f.ScriptAs = "WN150";
  f.ShowNEDefl = true;
  f.NDefl = 0.004, f.NDeflDl = 1.0;
  f.EDefl = 0.01, f.EDeflDl = 1.5;
  f.DesignedHzBrg = 0.5;
  f.MeanBHCorr = 0.006, f.OPCRCorr = 1.2, f.BoltSquare = 1;
  return f;
}

// A flat-faced flange without neck at the origin, nothing to report.
TFlange FlatFlange() {
  TFlange f;
  f.Name = "FL-3";
  f.No = "3";
  f.TP = Pt("F3", 0, 0, 0);
  f.BP = Pt("B3", 0, 100, 0);
  f.SrFace = Pt("S3", 0, 0, 0, "1");
  f.Dia = 200, f.Thc = 25, f.ThcRF = 0, f.ThcLAP = 25;
  f.ScriptAs = "  ";
  f.ShowHzVDefl = true;
  f.BoltSquare = 2;
  return f;
}

// Points 1 and 2 carry codes 121 and 124 under flange 12, so the golden scripts also hold their
// lines to that flange's face centre.
void FillGoldenDocument(TPlikPTS& doc) {
  doc.Points = {Pt("1", 1050, 2000, 300, "121"), Pt("2", 1000, 2050, 300, "124"), Pt("3", 10, 20, 30, "122"),
                Pt("4", 12.56, -0.04, 7, "7"), Pt("5", 1, 2, 3, "012P"), Pt("6", -152.7, 90, 500, "72")};
  doc.Flanges = {WestFlange(), BlockFlange(), FlatFlange()};
}

// Comparing line by line first makes a failure name the first differing line, and the ASSERT stops
// there. The count and the exact text then catch extra lines and line-ending differences.
void ExpectGolden(const std::string& fixture, const std::string& text) {
  const std::string expected = ReadText(std::filesystem::path(TEST_DATA_DIR) / "data" / fixture);
  const auto want = CrLfLines(expected), got = CrLfLines(text);
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
    ASSERT_EQ(got[i], want[i]) << fixture << " line " << i + 1;
  EXPECT_EQ(got.size(), want.size()) << fixture;
  EXPECT_EQ(text, expected) << fixture;
}

}  // namespace

TEST(ACADScript, EmptyDocumentIsHeaderAndFooter) {
  TPlikPTS doc;
  std::vector<std::string> expected = kHeader;
  expected.insert(expected.end(), kFooter.begin(), kFooter.end());
  EXPECT_EQ(Script(doc), expected);
  // The first header line has 26 characters, so 28 characters cover it and its CR LF.
  EXPECT_EQ(ACADScript.ScriptText(doc, Settings()).substr(0, 28), "(setq a (getvar \"osmode\"))\r\n");
}

TEST(ACADScript, NumberFormatsRoundHalvesAwayFromZero) {
  // 1.25 is exact in binary and rounds up to 1.3; -2.35 becomes -2.4. -0.04 prints as 0.0 without
  // a minus sign.
  EXPECT_EQ(TACADScript::Fixed1(1.25), "1.3");
  EXPECT_EQ(TACADScript::Fixed1(-2.35), "-2.4");
  EXPECT_EQ(TACADScript::Fixed1(-0.04), "0.0");
  EXPECT_EQ(TACADScript::Fixed0(12.5), "13");
  EXPECT_EQ(TACADScript::Fixed0(-0.4), "0");
  EXPECT_EQ(TACADScript::Angle2(0.256), "0.26");
  EXPECT_EQ(TACADScript::Fixed8(123456.123456789), "123456.12345700");
  EXPECT_EQ(TACADScript::Offset2(-530.31), "-530.31");
  EXPECT_EQ(TACADScript::Offset2(0), "0.00");
}

TEST(ACADScript, PointBlocksByLastCodeCharacter) {
  // A last character of 1 to 4 names its own block, 0 and 5 give block 6, and others or an empty
  // code give block 5. 012P and -12P give no block name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"101", "1"}, {"AB1", "1"}, {"7", "5"},  {"20", "6"},   {"125", "6"},  {"X5", "6"},  {"", "5"},
      {"2", "2"},   {"3", "3"},   {"14", "4"}, {"012P", ""},  {"-12P", ""},  {"P", "5"},   {"12P", "5"},
      {"A12P", "5"}, {"1234P", "5"}};
  for (const auto& [code, block] : cases) EXPECT_EQ(TACADScript::PointBlockName(code), block) << code;
}

TEST(ACADScript, PointSectionInsertsBlockAndNumber) {
  TPlikPTS doc;
  doc.Points = {Pt("P 1", 12.56, -0.04, 7, "101"), Pt("X", 1, 1, 1, "012P"), Pt("Q2", 1, 2, 3, "")};
  const auto lines = Script(doc);
  // Points P 1 and Q2 take 13 lines each: six for the insert and seven for the text. Point X, with
  // code 012P, adds none, which makes 26 in all.
  ASSERT_EQ(lines.size(), kHeader.size() + 26 + kFooter.size());
  // Coordinates are printed with one decimal: 12.56 becomes 12.6 and -0.04 becomes 0.0.
  const std::vector<std::string> first = {"-INSERT", "1", "12.6,0.0,7.0", "", "", "", "-TEXT", "JUSTIFY",
                                          "Middle", "12.6,0.0,7.0", "6", "0", "P 1"};
  EXPECT_EQ(FindLines(lines, first), static_cast<int>(kHeader.size()));
  EXPECT_EQ(lines[kHeader.size() + 13], "-INSERT");
  EXPECT_EQ(lines[kHeader.size() + 14], "5");
  EXPECT_EQ(lines[kHeader.size() + 25], "Q2");
}

TEST(ACADScript, TextsNeverCarryControlCharacters) {
  TPlikPTS doc;
  doc.Points = {Pt("A\r\nERASE\tALL", 0, 0, 0, "1")};
  TFlange f = FlatFlange();
  f.Name = "N\nAME";
  f.ScriptAs = "WN\r150";
  doc.Flanges = {f};
  const std::string text = ACADScript.ScriptText(doc, Settings());
  const auto lines = CrLfLines(text);
  // CR and LF each turn into a space, as does the tab, so "A\r\nERASE\tALL" is written as "A
  // ERASE ALL".
  EXPECT_NE(FindLines(lines, {"A  ERASE ALL"}), -1);
  EXPECT_NE(FindLines(lines, {"N AME"}), -1);
  for (char c : text) EXPECT_TRUE(c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  // A block name that fails the check draws the body instead.
  EXPECT_EQ(FindLines(lines, {"UCS", "Y", "90"}), -1);
  // The body is a cylinder at the origin with radius 100, half of Dia 200, and height 25, the Thc.
  EXPECT_NE(FindLines(lines, {"CYLINDER", "0,0,0.00000000", "100.00000000", "25.00000000"}), -1);
}

// The face-centre marker is the block "C" + face code: a code the block name
// cannot carry (a hand-edited file) leaves the marker out instead of running
// the rest of the code as commands.
TEST(ACADScript, FaceCentreBlockNameIsChecked) {
  // SrFace is at the origin, printed with eight decimals.
  const std::string centre = "0.00000000,0.00000000,0.00000000";
  struct Case {
    const char* code;
    bool inserted;
  };
  for (const Case& c : {Case{"2", true}, Case{"3 ERASE ALL  QUIT", false}, Case{"3;", false}, Case{"3\n", false}}) {
    SCOPED_TRACE(c.code);
    TPlikPTS doc;
    TFlange f = FlatFlange();
    f.SrFace.Code = c.code;
    doc.Flanges = {f};
    const auto lines = Script(doc);
    bool marker = false;
    // Any insert whose name starts with C and the code's first character counts, so even a marker
    // written with a shortened name would be caught.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
      marker |= lines[i - 1] == "-INSERT" && lines[i].rfind("C" + std::string(1, c.code[0]), 0) == 0;
    EXPECT_EQ(marker, c.inserted);
    EXPECT_EQ(FindLines(lines, {"-INSERT", "C" + std::string(c.code), centre}) != -1, c.inserted);
    EXPECT_NE(FindLines(lines, {"-INSERT", "C5"}), -1) << "the other markers stay";
  }
}

TEST(ACADScript, BlockNameCheck) {
  // Letters, digits, -, _, $ and . pass; an empty name, space, ;, comma, quote, tab, / and * are
  // refused.
  for (const char* ok : {"WN150", "SO-6_$", "ABC.1"}) EXPECT_TRUE(TACADScript::IsValidBlockName(ok)) << ok;
  for (const char* bad : {"", "WN 150", "A;B", "A,B", "A\"B", "A\tB", "A/B", "A*B"})
    EXPECT_FALSE(TACADScript::IsValidBlockName(bad)) << bad;
}

TEST(ACADScript, GoldenFlangesAsSolids) {
  TPlikPTS doc;
  FillGoldenDocument(doc);
  ExpectGolden("flanges_solids.scr", ACADScript.ScriptText(doc, Settings(true)));
}

TEST(ACADScript, GoldenFlangesAsWireframe) {
  TPlikPTS doc;
  FillGoldenDocument(doc);
  ExpectGolden("flanges_wireframe.scr", ACADScript.ScriptText(doc, Settings(false)));
}

TEST(ACADScript, LinesToFaceCentreFromTheFlangesMeasuredPoints) {
  TPlikPTS doc;
  TFlange f = FlatFlange();
  f.No = "12";
  f.SrFace = Pt("S", 0, 0, 0, "1");
  doc.Flanges = {f};
  doc.Points = {Pt("a", 1, 0, 0, "121"), Pt("b", 2, 0, 0, "124"), Pt("c", 3, 0, 0, "122"),
                Pt("d", 4, 0, 0, "12"),  Pt("e", 5, 0, 0, "1214"), Pt("f", 6, 0, 0, "112")};
  const auto lines = Script(doc);
  int n = 0;
  // Counts LINE commands whose end point is the face centre at the origin. Only a (121) and b
  // (124) of flange 12 may start them; 122, 12, 1214 and 112 draw none.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == "LINE" && lines[i + 2] == "0.00000000,0.00000000,0.00000000") {
      ++n;
      EXPECT_TRUE(lines[i + 1] == "1.00000000,0.00000000,0.00000000" || lines[i + 1] == "2.00000000,0.00000000,0.00000000")
          << lines[i + 1];
    }
  EXPECT_EQ(n, 2);
}

TEST(ACADScript, DataBoxTextsAndLimits) {
  TPlikPTS doc;
  TFlange f = WestFlange();
  f.TP = Pt("F", 152.7, 0, -0.4);
  // TP and BP share X, so the axis points north and the box is not shifted: no "UCS p" follows.
  f.BP = Pt("B", 152.7, 100, -0.4);  // north: no box shift
  f.HzDeflDl = 1.25;
  f.DesignedHzBrg = kPi / 2;
  f.VDeflDl = 0.999;  // below the limit
  doc.Flanges = {f};
  auto lines = Script(doc);
  EXPECT_NE(FindLines(lines, {"TEXT", "J", "TR", "509.31,726.25,0", "15", "", "0"}), -1);
  EXPECT_NE(FindLines(lines, {"TEXT", "J", "TR", "509.31,763.75,0", "15", "", "+0"}), -1);
  EXPECT_NE(FindLines(lines, {"TEXT", "J", "TR", "509.31,801.25,0", "15", "", "+153"}), -1);
  // HzDefl 0.01 rad is 0.57 degrees, and HzDeflDl 1.25 rounds to 1.3 mm. The vertical text at
  // 650.5 is missing because 0.999 is below the limit of 1.
  EXPECT_NE(FindLines(lines, {"6.75,688,0", "15", "", "Horizontal defl. 0.57%%D (1.3mm) ARF"}), -1);
  EXPECT_EQ(FindLines(lines, {"6.75,650.5,0"}), -1);
  EXPECT_EQ(FindLines(lines, {"UCS", "p"}), -1);

  // About 0.0005 degrees off north keeps the suffix; the same off east does not.
  f.DesignedHzBrg = 8.7e-6L;
  f.VDeflDl = 1.0;  // equal to the limit: shown
  doc.Flanges = {f};
  lines = Script(doc);
  EXPECT_NE(FindLines(lines, {"Horizontal defl. 0.57%%D (1.3mm) ARF from design brg. 0.00%%D"}), -1);
  // VDefl -0.002 rad prints as -0.11 degrees.
  EXPECT_NE(FindLines(lines, {"6.75,650.5,0", "15", "", "Vertical  defl. -0.11%%D (1.0mm) ARF"}), -1);
  f.DesignedHzBrg = kPi / 2 + 8.7e-6L;
  doc.Flanges = {f};
  EXPECT_NE(FindLines(Script(doc), {"Horizontal defl. 0.57%%D (1.3mm) ARF"}), -1);

  // Only the second text shown: it keeps its own point.
  f.HzDeflDl = 0.5;
  doc.Flanges = {f};
  lines = Script(doc);
  EXPECT_EQ(FindLines(lines, {"6.75,688,0"}), -1);
  EXPECT_NE(FindLines(lines, {"6.75,650.5,0"}), -1);
}

TEST(ACADScript, BoxShiftsForWestAxisAndNorthEastLayout) {
  TPlikPTS doc;
  TFlange f = WestFlange();
  f.ShowNEDefl = true;
  doc.Flanges = {f};
  const auto lines = Script(doc);
  // With the west axis and the north/east layout, the origin moves by 700,-700 and then by
  // -530.31,0 before TPBOX2 is inserted. The two "UCS p" lines found later undo both moves.
  const int shift = FindLines(lines, {"UCS", "o", "700,-700,0", "UCS", "o", "-530.31,0.00,0", "-INSERT", "TPBOX2"});
  ASSERT_NE(shift, -1);
  const int undo = FindLines(lines, {"UCS", "p", "UCS", "p"});
  EXPECT_GT(undo, shift);
}

TEST(ACADScript, ArrowWithoutHorizontalDirectionIsVertical) {
  TPlikPTS doc;
  TFlange f = WestFlange();
  f.BP = Pt("B", 1000, 2000, 100);  // straight below TP
  doc.Flanges = {f};
  const std::string text = ACADScript.ScriptText(doc, Settings());
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("NAN"), std::string::npos);
  const auto lines = CrLfLines(text);
  // P0 = TP + (0, 0, 700 * 2/3), pointing down, head spread along X.
  EXPECT_NE(FindLines(lines, {"LINE", "1000.00000000,2000.00000000,766.66666667",
                              "1000.00000000,2000.00000000,676.06666667", "1000.00000000,2000.00000000,676.06666667"}),
            -1);
  EXPECT_NE(FindLines(lines, {"LINE", "1000.00000000,2000.00000000,676.06666667",
                              "1017.06000000,2000.00000000,676.06666667", "1000.00000000,2000.00000000,611.70666667"}),
            -1);
}

// WestFlange's OPCRCorr of -2.35 is beyond the limit of 1, so BHEN and its text appear; BoltSquare
// 2 adds no "ONE BOLT SQUARE" text.
TEST(ACADScript, BoltCorrectionSymbol) {
  TPlikPTS doc;
  TFlange f = WestFlange();
  doc.Flanges = {f};
  auto lines = Script(doc);
  EXPECT_NE(FindLines(lines, {"-INSERT", "BHEN", "0,0,0"}), -1);
  EXPECT_NE(FindLines(lines, {"F12 -0.70%%D (-2.4mm)"}), -1);
  EXPECT_EQ(FindLines(lines, {"ONE BOLT SQUARE"}), -1);

  // A correction of 0.5 is below the limit, so neither the view text nor its line is drawn.
  f.OPCRCorr = 0.5;
  doc.Flanges = {f};
  lines = Script(doc);
  EXPECT_EQ(FindLines(lines, {"View on TP Arrow"}), -1);
  EXPECT_EQ(FindLines(lines, {"LINE", "0.00,700.00,0"}), -1);

  f.OPCRCorr = 1.0, f.BoltSquare = 1;  // equal to the limit: shown
  doc.Flanges = {f};
  lines = Script(doc);
  EXPECT_NE(FindLines(lines, {"-INSERT", "BHEPO", "0,0,0"}), -1);
  EXPECT_NE(FindLines(lines, {"TEXT", "J", "MC", "0,200,0", "15", "", "ONE BOLT SQUARE"}), -1);

  // BoltSquare 0 with a negative correction gives BHENO and no bolt-square text.
  f.BoltSquare = 0, f.OPCRCorr = -1.5;
  doc.Flanges = {f};
  lines = Script(doc);
  EXPECT_NE(FindLines(lines, {"-INSERT", "BHENO", "0,0,0"}), -1);
  EXPECT_EQ(FindLines(lines, {"ONE BOLT SQUARE"}), -1);
}

TEST(ACADScript, DeflectionSymbols) {
  TPlikPTS doc;
  TScriptSettings s = Settings();
  // A limit of 0 shows even zero deflections.
  s.minNEHzVdefl = 0;
  TFlange f = FlatFlange();
  f.DiaRF = 120;
  doc.Flanges = {f};
  auto lines = Script(doc, s);
  // A zero horizontal deflection, shown with a limit of 0, turns by 90.
  EXPECT_NE(FindLines(lines, {"UCS", "Z", "180", "UCS", "X", "90", "-INSERT", "HSet", "0,0,-60.0"}), -1);
  EXPECT_NE(FindLines(lines, {"UCS", "0.0,0.0,0.0", "0.0,100.0,0.0", ""}), -1);

  f.ShowHzVDefl = false;
  // EDefl 0.01 rad is 0.57 degrees, which turns the symbol by -90.57 about Y.
  f.EDefl = 0.01;
  doc.Flanges = {f};
  lines = Script(doc, s);
  EXPECT_NE(FindLines(lines, {"UCS", "Y", "-90.57", "UCS", "X", "180", "-INSERT", "HSet"}), -1);

  s.minNEHzVdefl = 1;
  // Back at a limit of 1, the deflection symbol is left out.
  EXPECT_EQ(FindLines(Script(doc, s), {"-INSERT", "HSet"}), -1);
}

TEST(ACADScript, WriteScriptReplacesAndReportsFailure) {
  TempDir dir;
  TPlikPTS doc;
  const auto file = dir / "a.scr";
  // A 100000-byte file must be fully replaced, so no tail of the old content may remain after the
  // shorter script.
  WriteText(file, std::string(100000, 'x'));
  EXPECT_TRUE(ACADScript.WriteScript(file.string(), doc, Settings()).Ok);
  EXPECT_EQ(ReadText(file), ACADScript.ScriptText(doc, Settings()));

  // A folder that does not exist makes the write fail with Ok false and a non-empty Error.
  const TScriptResult r = ACADScript.WriteScript((dir / "missing" / "a.scr").string(), doc, Settings());
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Error.empty());
}
