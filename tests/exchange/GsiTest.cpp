/*
 * Checks the raw GSI to ARAY conversion in LeicaGSI and the GSI coordinate import against GSI text
 * built in code. Block lays words out in the 8- or 16-character GSI layout, and Survey chains such
 * blocks into a small survey. Convert runs ConvertGsiText on a text and splits the ARAY output
 * into CR LF lines, so expected rows can be built with Row and Pad and compared line by line.
 * Converter state such as InstrumentWarning and LastLine is read right after each conversion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExchangeTestUtil.h"
#include "FileSys.h"
#include "TestSupport.h"
#include "UImportGSICoordinates.h"
#include "UKonf.h"
#include "ULeicaGSI.h"

namespace {

// One GSI word: the two-character word index, the four info characters, the sign and the data
// before zero padding.
struct W {
  const char* wi;
  const char* info;  // 4 characters, the units digit last
  char sign;
  std::string data;
};

// One GSI block in the 8- or 16-character layout.
std::string Block(int width, const std::vector<W>& words) {
  // GSI-16 blocks start with '*'. Each word is index, info, sign and data left-padded with zeros
  // to the width, then a blank; for example {"11","0002",'+',"17"} at width 8 gives
  // "110002+00000017 ".
  std::string line = width == 16 ? "*" : "";
  for (const W& w : words) {
    std::string data = w.data;
    // Data longer than the width is not cut, so a test can build a word of the wrong length.
    if (data.size() < static_cast<size_t>(width)) data.insert(0, static_cast<size_t>(width) - data.size(), '0');
    line += std::string(w.wi) + w.info + w.sign + data + " ";
  }
  return line;
}

// A survey of code blocks and point blocks, with an empty line after the first point. The expected
// rows below hold a row for each code block and for the points numbered 17 and A123, but none for
// the block of record 5.
std::string Survey(int width) {
  return Block(width, {{"41", "0001", '+', "7"}, {"42", "....", '+', "100"}}) + "\r\n" +
         Block(width, {{"11", "0002", '+', "17"},
                       {"21", ".324", '+', "9000000"},
                       {"22", ".324", '+', "9000000"},
                       {"31", "..00", '+', "1000"},
                       {"51", "....", '+', "0000+000"}}) +
         "\r\n\r\n" + Block(width, {{"41", "0003", '+', "3"}}) + "\r\n" +
         Block(width, {{"11", "0004", '+', "A123"},
                       {"21", ".322", '+', "10000000"},
                       {"22", ".322", '+', "10000000"},
                       {"31", "..06", '+', "10005"},
                       {"51", "....", '+', "0020-034"}}) +
         "\r\n" + Block(width, {{"11", "0005", '+', "0"}, {"21", ".324", '+', "0"}, {"22", ".324", '+', "0"}}) +
         "\r\n" + Block(width, {{"41", "0000", '+', "99"}}) + "\r\n";
}

// Right-aligns s in width w with leading blanks; a longer string is returned unchanged.
std::string Pad(const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

// One ARAY observation row: record, number, Hz, V, distance, constant and ppm right-aligned in
// widths 7, 16, 10, 10, 12, 13 and 16, then code and warning after single blanks. With no warning
// the row ends in a blank.
std::string Row(int rec, const std::string& no, const std::string& hz, const std::string& v, const std::string& d,
                int c, const std::string& ppm, const std::string& code, const std::string& warn = "") {
  return Pad(std::to_string(rec), 7) + " " + Pad(no, 16) + " " + Pad(hz, 10) + " " + Pad(v, 10) + " " + Pad(d, 12) +
         " " + Pad(std::to_string(c), 13) + " " + Pad(ppm, 16) + " " + code + " " + warn;
}

// The five header lines written before any row when no custom text is set.
const std::vector<std::string> kArayHeader = {
    "# Columns: \"Const\", \"ppm\" and \"Code\" are only for informational purposes",
    "# and are not taken into consideration during further file processing.",
    "# If you want to change codes or constant please correct rows with $$$.", "#",
    "#   NoLn           Number Hz[degMMSS] V[degMMSS]   SlopeDist         Const             ppm Code"};

// from and to of -1 convert the whole text. The result code is passed out only when asked for.
// CrLfLines marks an unterminated last line with "<no CR LF>", so a missing line end shows up as a
// different row.
std::vector<std::string> Convert(const std::string& gsi, int from = -1, int to = -1, int* result = nullptr) {
  std::string aray;
  const int r = LeicaGSI.ConvertGsiText(gsi, aray, from, to);
  if (result) *result = r;
  return CrLfLines(aray);
}

}  // namespace

TEST(LeicaGSI, Gsi8AndGsi16GiveTheSameArayRows) {
  // Clearing the custom text keeps the header at its five lines.
  Konf.CustomTextInARAYFile.clear();
  const auto eight = Convert(Survey(8)), sixteen = Convert(Survey(16));
  EXPECT_EQ(eight, sixteen);
  std::vector<std::string> expected = kArayHeader;
  // A code block with a constant word gives a "$$$" row with Const; the following point rows carry
  // that constant, 100, in their Const column.
  expected.push_back(Pad("1", 7) + " " + Pad("$$$", 16) + " Const: 100");
  // Angles 9000000 with unit digit 4 appear as "90.0000", and distance 1000 with unit 00 stays
  // "1000".
  expected.push_back(Row(2, "0017", "90.0000", "90.0000", "1000", 100, "0.000+0.000", ""));
  expected.push_back(Pad("3", 7) + " " + Pad("$$$", 16) + " Code: CTRL");
  // 100 gon is 90 degrees; 10005 in tenths of millimetres; a target constant
  // of 100 with an instrument constant set is suspicious.
  expected.push_back(Row(4, "A123", "90.0000", "90.0000", "1001", 100, "20.000+-34.000", "CTRL",
                         "Warning! Instrument settings seems to be wrong"));
  // The last code block has data 0, which gives an empty code.
  expected.push_back(Pad("0", 7) + " " + Pad("$$$", 16) + " Code: ");
  EXPECT_EQ(eight, expected);
  // The warning flag stays set after a conversion in which any row was warned.
  EXPECT_TRUE(LeicaGSI.InstrumentWarning);
}

TEST(LeicaGSI, RangeAndCustomText) {
  Konf.CustomTextInARAYFile = "Site 7";
  // A range from 5 to 3 keeps no rows. The custom text adds "# Site 7" and "#" before the column
  // caption, so seven header lines remain.
  auto rows = Convert(Survey(8), 5, 3);
  Konf.CustomTextInARAYFile.clear();
  ASSERT_EQ(rows.size(), kArayHeader.size() + 2);
  EXPECT_EQ(rows[4], "# Site 7");
  EXPECT_EQ(rows[5], "#");
  // The range 2 to 3 keeps records 2 and 3; the first row starts with record 2 padded to 7
  // characters.
  rows = Convert(Survey(8), 2, 3);
  ASSERT_EQ(rows.size(), kArayHeader.size() + 2);
  EXPECT_EQ(rows[5].substr(0, 7), "      2");
}

TEST(LeicaGSI, UnitsOfAnglesAndDistances) {
  struct Case {
    const char* hzInfo;
    const char* distInfo;
    std::string dist;
    int result;
    std::string hz, d;
  };
  // Per the expected rows, an angle with unit digit 2 is scaled by 0.9 (90 → 81), a distance with
  // unit 06 is divided by 10 and rounded (346 → 35), and one with unit 08 is divided by 100 (34650
  // → 347). Unit digits 5 and 01 are refused with result 2.
  const std::vector<Case> cases = {{".322", "..00", "346", 0, "81.0000", "346"},
                                   {".324", "..06", "346", 0, "90.0000", "35"},
                                   {".324", "..08", "34650", 0, "90.0000", "347"},
                                   {".325", "..00", "346", 2, "", ""},
                                   {".324", "..01", "346", 2, "", ""}};
  for (const Case& c : cases) {
    const std::string line = Block(8, {{"11", "0009", '+', "12345"},
                                       {"21", c.hzInfo, '+', "9000000"},
                                       {"22", ".324", '+', "9000000"},
                                       {"31", c.distInfo, '+', c.dist}});
    // Starting at -1 makes the check fail if Convert never sets the result.
    int result = -1;
    const auto rows = Convert(line, -1, -1, &result);
    EXPECT_EQ(result, c.result) << c.hzInfo << c.distInfo;
    if (c.result != 0) {
      // On refusal, LastLine holds the refused block without a line terminator.
      EXPECT_EQ(LeicaGSI.LastLine, line);
      continue;
    }
    ASSERT_EQ(rows.size(), kArayHeader.size() + 1);
    EXPECT_EQ(rows.back(), Row(9, "12345", c.hz, "90.0000", c.d, 0, "0.000+0.000", "")) << c.hzInfo;
  }
}

TEST(LeicaGSI, TargetConstantWarnings) {
  struct Case {
    int constant;
    std::string instrument;
    bool warn;
  };
  // Warnings come for constant 100 with a nonzero instrument word and for constant 50 with a zero
  // one, but not for 105 or 0 with a nonzero one.
  for (const Case& c : std::vector<Case>{{100, "0000+000", false},
                                          {100, "0000+034", true},
                                          {105, "0000+034", false},
                                          {50, "0000+000", true},
                                          {0, "0000+034", false}}) {
    // Blocks joined by a bare LF: the converter also accepts lines without CR.
    const std::string gsi = Block(8, {{"41", "0001", '+', "7"}, {"42", "....", '+', std::to_string(c.constant)}}) +
                            "\n" +
                            Block(8, {{"11", "0002", '+', "1"},
                                      {"21", ".324", '+', "0"},
                                      {"22", ".324", '+', "9000000"},
                                      {"31", "..00", '+', "5000"},
                                      {"51", "....", '+', c.instrument}});
    const auto rows = Convert(gsi);
    EXPECT_EQ(LeicaGSI.InstrumentWarning, c.warn) << c.constant << " " << c.instrument;
    // A warned row ends with the warning text, which ends in "wrong".
    EXPECT_EQ(rows.back().ends_with("wrong"), c.warn) << rows.back();
  }
}

TEST(LeicaGSI, CodeBlocksAndBadWords) {
  int result = -1;
  // Code 007 without word 42: constant 0 and code "007".
  auto rows = Convert(Block(8, {{"41", "0001", '+', "7"}}), -1, -1, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rows.back(), Pad("1", 7) + " " + Pad("$$$", 16) + " Const: 0");
  // Code 007 followed by another word: not accepted.
  const std::string bad = Block(8, {{"41", "0001", '+', "7"}, {"43", "....", '+', "1"}});
  Convert(bad, -1, -1, &result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(LeicaGSI.LastLine, bad);
  // A record number that is not a number.
  Convert("11XX01+00000017 \n", -1, -1, &result);
  EXPECT_EQ(result, 1);
  // ppm word without sign.
  Convert(Block(8, {{"11", "0001", '+', "1"}, {"51", "....", '+', "00001234"}}), -1, -1, &result);
  EXPECT_EQ(result, 1);
  // Any other code is kept; "000" clears it.
  rows = Convert(Block(8, {{"41", "0001", '+', "11"}}) + "\n" + Block(8, {{"41", "0002", '+', "0"}}));
  EXPECT_EQ(rows[rows.size() - 2], Pad("1", 7) + " " + Pad("$$$", 16) + " Code: 011");
  EXPECT_EQ(rows.back(), Pad("2", 7) + " " + Pad("$$$", 16) + " Code: ");
}

// What an ARAY row cannot hold as one field (a point number that is empty or
// holds a blank, tab or control character, the row marker "$$$", a code with
// a blank) would read back as other fields: the block is refused.
TEST(LeicaGSI, NumbersAndCodesTheRowCannotHoldAreRefused) {
  auto point = [](const std::string& no) {
    return Block(8, {{"11", "0002", '+', no},
                     {"21", ".324", '+', "9000000"},
                     {"22", ".324", '+', "9000000"},
                     {"31", "..00", '+', "1000"}});
  };
  // Refused cases: number 0, which reads as empty, a tab, a control character, the "$$$" marker,
  // and a code block whose data holds a blank.
  const std::vector<std::string> refused = {point("00000000"), point("0012\t345"), point("0012\x01" "345"),
                                            point("00000$$$"), Block(8, {{"41", "0001", '+', "000001 2"}})};
  for (const std::string& block : refused) {
    int result = -1;
    // Each refused block follows a valid point. Conversion stops with result 2 but keeps the rows
    // written before it, so the last row is point 17.
    const auto rows = Convert(point("17") + "\r\n" + block + "\r\n", -1, -1, &result);
    EXPECT_EQ(result, 2) << block;
    EXPECT_EQ(LeicaGSI.LastLine, block);
    EXPECT_EQ(rows.back(), Row(2, "0017", "90.0000", "90.0000", "1000", 0, "0.000+0.000", "")) << block;
  }
}

TEST(LeicaGSI, WordsAndConversions) {
  TGsiWord w;
  // Reads the second word of the line at width 8; Unit is the last info character and Sign is -1
  // for '-'.
  ASSERT_TRUE(ReadGsiWord("110001+00000017 21.324-09000000", 2, 8, w));
  EXPECT_EQ(w.WI, 21);
  EXPECT_EQ(w.Info, ".324");
  EXPECT_EQ(w.Sign, -1);
  EXPECT_EQ(w.Data, "09000000");
  EXPECT_EQ(w.Unit(), '4');
  // Asking for a word past the end of the line fails and leaves WI at 0.
  EXPECT_FALSE(ReadGsiWord("110001+00000017 ", 2, 8, w));
  EXPECT_EQ(w.WI, 0);
  // Leading zeros and blanks are both stripped, and all zeros give an empty string.
  EXPECT_EQ(StripLeadingZeros("000 12"), "12");
  EXPECT_EQ(StripLeadingZeros("0000"), "");
  // Numbers come back with at least four digits ("12" → "0012"), longer ones whole, and a
  // non-digit number without its leading zeros.
  EXPECT_EQ(GsiPointNumber("00000012"), "0012");
  EXPECT_EQ(GsiPointNumber("00012345"), "12345");
  EXPECT_EQ(GsiPointNumber("00000A12"), "A12");
  EXPECT_EQ(GsiPointNumber("00000000"), "");
  // DMS values put minutes after the decimal point: 12.5 degrees is 12.3, and 10.75 reads as 10
  // degrees 75 minutes, which is 11 degrees.
  EXPECT_NEAR(static_cast<double>(DegToDms(12.5L)), 12.3, 1e-12);
  EXPECT_NEAR(static_cast<double>(DmsToDeg(12.3L)), 12.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(DmsToDeg(10.75L)), 11.0, 1e-12);
}

TEST(LeicaGSI, FileConversionWritesArayAndReportsMissingInput) {
  TempDir dir;
  WriteText(dir / "r.gsi", Survey(16));
  EXPECT_EQ(LeicaGSI.ConvertGsiFile((dir / "r.gsi").string(), (dir / "r.aray").string(), -1, -1), 0);
  // The file conversion of the GSI-16 survey writes the same CR LF lines as the text conversion of
  // the GSI-8 one.
  EXPECT_EQ(CrLfLines(ReadText(dir / "r.aray")), Convert(Survey(8)));
  // A missing input file gives result 1 and leaves LastLine empty.
  EXPECT_EQ(LeicaGSI.ConvertGsiFile((dir / "none.gsi").string(), (dir / "x.aray").string(), -1, -1), 1);
  EXPECT_EQ(LeicaGSI.LastLine, "");
}

TEST(ImportGSICoordinates, PointsCodesUnitsAndRange) {
  TPlikPTS doc;
  std::string error;
  // The first point block is GSI-8 and the second GSI-16 with a code word; the third lacks an 83
  // word; the last is a code block only. Only two points are expected from them.
  const std::string gsi =
      Block(8, {{"11", "0001", '+', "17"}, {"81", "..00", '+', "1000"}, {"82", "..00", '+', "2000"},
                {"83", "..00", '-', "345"}}) + "\n" +
      Block(16, {{"11", "0002", '+', "18"}, {"41", "....", '+', "25"}, {"81", "..06", '+', "10005"},
                 {"82", "..08", '+', "100"}, {"83", "..00", '+', "0"}}) + "\n" +
      Block(8, {{"11", "0003", '+', "19"}, {"81", "..00", '+', "1"}, {"82", "..00", '+', "2"}}) + "\n" +
      Block(8, {{"41", "0004", '+', "3"}}) + "\n";
  ASSERT_EQ(ImportGSICoordinates.ImportText(doc, gsi, "/x/c.gsi", -1, -1, error), 0) << error;
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].No, "0017");
  EXPECT_EQ(doc.Points[0].Code, "");
  EXPECT_EQ(doc.Points[0].Z, -345);
  EXPECT_EQ(doc.Points[1].Code, "25");
  // 10005 with unit 06 becomes 1000.5, and 100 with unit 08 becomes 1.0.
  EXPECT_DOUBLE_EQ(doc.Points[1].X, 1000.5);
  EXPECT_DOUBLE_EQ(doc.Points[1].Y, 1.0);
  // The log names only the file's name, taken from the path "/x/c.gsi", and ends with the count of
  // imported points.
  EXPECT_NE(std::find(doc.Log.begin(), doc.Log.end(), "COORDINATES IMPORTED FROM .GSI: c.gsi"), doc.Log.end());
  EXPECT_EQ(doc.Log.back(), "Imported 2 points");

  TPlikPTS ranged;
  // The range 2 to 3 keeps only point 0018, since the third block yields no point.
  ASSERT_EQ(ImportGSICoordinates.ImportText(ranged, gsi, "c.gsi", 2, 3, error), 0);
  ASSERT_EQ(ranged.Points.size(), 1u);
  EXPECT_EQ(ranged.Points[0].No, "0018");

  // An unknown unit digit is refused with the line.
  TPlikPTS bad;
  const std::string line = Block(8, {{"11", "0001", '+', "1"}, {"81", "..03", '+', "1"}});
  // An unknown distance unit digit makes ImportText return 999, with the file name as passed and
  // the whole line in the error.
  EXPECT_EQ(ImportGSICoordinates.ImportText(bad, line, "c.gsi", -1, -1, error), 999);
  EXPECT_EQ(error, "Error reading c.gsi\rLine: " + line);
}

TEST(ImportGSICoordinates, WordsAreCutByTheFilesCharacters) {
  // Point numbers with a Windows-1252 letter in GSI-8 and GSI-16 blocks: the
  // words after them keep their places, so the coordinates are read.
  TPlikPTS doc;
  std::string error;
  const std::string gsi = ReadText(std::filesystem::path(TEST_DATA_DIR) / "data/gsi-coordinates/cp1252-numbers.gsi");
  ASSERT_EQ(ImportGSICoordinates.ImportText(doc, gsi, "cp1252-numbers.gsi", -1, -1, error), 0) << error;
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].No, "Ä017");
  EXPECT_EQ(doc.Points[0].X, 1000);
  EXPECT_EQ(doc.Points[0].Y, 2000);
  EXPECT_EQ(doc.Points[0].Z, -345);
  EXPECT_EQ(doc.Points[1].No, "ä18");
  EXPECT_DOUBLE_EQ(doc.Points[1].Y, 2000.5);
  EXPECT_DOUBLE_EQ(doc.Points[1].Z, 300.05);
}
