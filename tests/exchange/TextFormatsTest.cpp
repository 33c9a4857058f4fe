/*
 * Tests that point lists are written to and read back from the text exchange formats: K, recap,
 * CSV, TXT, CRD, DCO, M01, SC4W, the flange report and the old-file-to-DKP conversion. Most cases
 * go through the text-level functions, so each case is a string in and a string or document out.
 * The file-level tests write into temporary folders and check that ImportFile, WriteExport and
 * ConvertOldFile agree with the text path. Before each test the fixture resets the core globals
 * and code patterns and sets the current sub-job precision to 3. Every fixed-decimal expectation
 * below depends on that precision.
 */
#include <gtest/gtest.h>

#include "CoreInit.h"
#include "ExchangeTestUtil.h"
#include "FileSys.h"
#include "ProgressDoubles.h"
#include "TestSupport.h"
#include "UCompanySetup.h"
#include "UKody.h"
#include "UObiekty.h"
#include "UPointExports.h"
#include "UPointImports.h"
#include "UOgolne.h"
#include "UPunkty.h"

namespace {

class TextFormats : public ::testing::Test {
 protected:
  // Each test starts from fresh globals, so a test that changes the sub-job, such as FlangeInfo
  // setting precision 2, does not leak into the next one.
  void SetUp() override {
    InitCoreGlobals();
    UseDeliveredCodePatterns();
    MngOb.CurrentSubJob.Precision = 3;
  }
  // Matches a whole log line exactly, not a substring, so the expected texts must include every
  // blank and sign as logged.
  bool Logged(const TPlikPTS& doc, const std::string& line) const {
    return std::find(doc.Log.begin(), doc.Log.end(), line) != doc.Log.end();
  }
};

// Right-aligns s by adding blanks on the left up to width w; a longer string is returned whole,
// never cut.
std::string Pad(const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

}  // namespace

TEST_F(TextFormats, KCsvAndRecapLines) {
  // The second point has an 11-character number and tiny Z, and the third has blanks around its
  // number, to probe the column width, rounding and trimming of each format.
  TLstPkt pts = {Pt("1", 1234.5678, 20000, 0), Pt("ABCDEFGHIJK", -1, 123456789.123, 0.0005), Pt(" 7 ", 1, 2, 3)};
  // Only this point is selected, so the only-selected CSV below yields one line.
  pts[1].Selected = true;
  // The seven leading lines checked below are header lines; the point lines follow at indexes 7 to
  // 9.
  const auto k = CrLfLines(PointListText(TPointListKind::K, pts, false));
  ASSERT_EQ(k.size(), 10u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(k[static_cast<size_t>(i)], "HEADER");
  // K writes values divided by 1000 at the precision 3 set in SetUp: 1234.5678 becomes 1.235 and
  // 20000 becomes 20.000. The number is left-aligned in 10 columns.
  EXPECT_EQ(k[7], "1         \t7\t1.235\t20.000\t0.000");
  // An 11-character number is not cut to the 10-column field; -1 / 1000 rounds to -0.001.
  EXPECT_EQ(k[8], "ABCDEFGHIJK\t7\t-0.001\t123456.790\t0.000");
  // The blanks around " 7 " are kept and padded, unlike the CSV line below, which trims them.
  EXPECT_EQ(k[9], " 7        \t7\t0.001\t0.002\t0.003");
  const auto recap = CrLfLines(PointListText(TPointListKind::RecapTXT, pts, false));
  // Recap is the K line without the fixed middle column.
  EXPECT_EQ(recap[7], "1         \t1.235\t20.000\t0.000");
  const auto csv = CrLfLines(PointListText(TPointListKind::CSV, pts, false));
  ASSERT_EQ(csv.size(), 3u);
  // CSV keeps the values unscaled at 3 decimals, separated by commas, and writes no header.
  EXPECT_EQ(csv[0], "1,1234.568,20000.000,0.000");
  EXPECT_EQ(csv[2], "7,1.000,2.000,3.000");
  // With only-selected, just pts[1] is written.
  EXPECT_EQ(CrLfLines(PointListText(TPointListKind::CSV, pts, true)).size(), 1u);
  EXPECT_EQ(PointListText(TPointListKind::CSV, {}, false), "");
  // An empty list still gives the seven header lines in K, while empty CSV gives an empty string.
  EXPECT_EQ(CrLfLines(PointListText(TPointListKind::K, {}, false)).size(), 7u);
}

TEST_F(TextFormats, TxtExportLayouts) {
  TLstPkt pts = {Pt("1", 100, 200, 300, "A"), Pt("2", 1.5, -2.25, 0, "")};
  TTxtExportOptions o;
  // Default options: every field right-aligned in 16 columns, joined by single blanks, in the
  // order number, X, Y, Z, code.
  auto lines = CrLfLines(TxtExportText(pts, o));
  EXPECT_EQ(lines[0], Pad("1", 16) + " " + Pad("100.000", 16) + " " + Pad("200.000", 16) + " " + Pad("300.000", 16) +
                          " " + Pad("A", 16));
  EXPECT_EQ(lines[1].size(), 16u * 5 + 4);  // an empty code is 16 blanks

  struct Case {
    int format;
    std::string sep;
    bool comma;
    int decimals;
    long double scale;
    std::string line2;
  };
  // Each case sets all five options before exporting, so no case depends on the one before. Format
  // 1 orders number, code, X, Y, Z and writes an empty code as "_". Format 0 orders number, X, Y,
  // Z, code. Format 2 puts X, Y, Z first. Worked scaling: 1.5 × 0.001 = 0.0015 gives "0.002", and
  // 1.5 × 1000 at 8 decimals gives "1500.00000000".
  const std::vector<Case> cases = {
      {1, "\t", false, 3, 1, "2\t_\t1.500\t-2.250\t0.000"},
      {0, ";", false, 3, 1, "2;1.500;-2.250;0.000;"},
      {2, "--", false, 2, 1, "1.50---2.25--0.00--2--"},
      {0, ",", true, 3, 1, "2,1,500,-2,250,0,000,"},
      {0, ";", false, 0, 1, "2;2;-2;0;"},
      {0, ";", false, 3, 0.001L, "2;0.002;-0.002;0.000;"},
      {0, ";", false, 8, 1000, "2;1500.00000000;-2250.00000000;0.00000000;"},
  };
  for (const Case& c : cases) {
    o.Format = c.format, o.Separator = c.sep, o.DecimalComma = c.comma, o.Decimals = c.decimals, o.Scale = c.scale;
    EXPECT_EQ(CrLfLines(TxtExportText(pts, o))[1], c.line2) << c.format << c.sep;
  }
  // Neither point is selected, so only-selected export writes nothing at all.
  o.OnlySelected = true;
  EXPECT_EQ(TxtExportText(pts, o), "");
}

TEST_F(TextFormats, TxtImportLayoutsSeparatorsAndDecimalSigns) {
  struct Case {
    int format;
    std::string delimiters;
    bool comma;
    std::string line;
    bool ok;
    std::string no, code;
    double x, y, z;
  };
  // Runs of delimiters count as one separator, and a leading delimiter ("|9|...") gives no empty
  // field. Numbers are upper-cased ("p2" becomes "P2"). Format 3 has no code column and ignores
  // trailing words. Exponents such as 1e3 are read. A decimal sign that does not match
  // DecimalComma, or a line with too few fields, fails.
  const std::vector<Case> cases = {
      {0, "\t ", false, "1  100.0   200.0 300.0 A", true, "1", "A", 100, 200, 300},
      {0, "\t ", false, "1\t100.0\t200.0\t300.0\tA", true, "1", "A", 100, 200, 300},
      {1, "\t ", false, "p2 B 1 2 3", true, "P2", "B", 1, 2, 3},
      {2, "\t ", false, "1 2 3 p3 C", true, "P3", "C", 1, 2, 3},
      {3, "\t ", false, "4 1 2 3 extra", true, "4", "", 1, 2, 3},
      {0, ";", true, "1;1,5;2,5;3,5", true, "1", "", 1.5, 2.5, 3.5},
      {0, ";", false, "1;1,5;2,5;3,5", false, "", "", 0, 0, 0},
      {0, ";", true, "1;1.5;2.5;3.5", false, "", "", 0, 0, 0},
      {0, "\t ", false, "1 2 3", false, "", "", 0, 0, 0},
      {0, "|", false, "|9|1e3|-2|0|K", true, "9", "K", 1000, -2, 0},
  };
  for (const Case& c : cases) {
    TPlikPTS doc;
    TTxtImportOptions o;
    o.Format = c.format, o.Delimiters = c.delimiters, o.DecimalComma = c.comma;
    // The CR LF ending mimics a line from a file. The path is used only in the error text.
    const TImportResult r = ImportTxtText(doc, c.line + "\r\n", "/d/pts.txt", o);
    EXPECT_EQ(r.Ok, c.ok) << c.line;
    if (!c.ok) {
      // On failure the message names the path, then a CR, then the offending line exactly as read.
      EXPECT_EQ(r.Error, "Error reading /d/pts.txt\rLine: " + c.line);
      continue;
    }
    ASSERT_EQ(doc.Points.size(), 1u) << c.line;
    const TPktXYZ& p = doc.Points[0];
    EXPECT_EQ(p.No, c.no) << c.line;
    EXPECT_EQ(p.Code, c.code) << c.line;
    EXPECT_DOUBLE_EQ(p.X, c.x) << c.line;
    EXPECT_DOUBLE_EQ(p.Y, c.y) << c.line;
    EXPECT_DOUBLE_EQ(p.Z, c.z) << c.line;
  }
}

TEST_F(TextFormats, TxtImportSkipsHeaderAndScales) {
  TPlikPTS doc;
  TTxtImportOptions o;
  o.SkipFirstLine = true;
  o.Scale = 1000;
  // Blank and whitespace-only lines are passed over, so SkipFirstLine drops "No X Y Z Code", the
  // first line with text. Scale 1000 multiplies every coordinate: Z 6 is stored as 6000.
  const TImportResult r = ImportTxtText(doc, "\r\n  \r\nNo X Y Z Code\r\n1 1 2 3 A\r\n\r\n2 4 5 6\r\n", "p.txt", o);
  ASSERT_TRUE(r.Ok) << r.Error;
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[1].Z, 6000);
  EXPECT_TRUE(Logged(doc, "FILE IMPORTED FROM .TXT: p.txt"));
  EXPECT_TRUE(Logged(doc, "SCALE: 1E0003"));
  EXPECT_TRUE(Logged(doc, "Imported 2 points"));
  // Small scales print with four decimals, while 2500 and 1000 switch to a mantissa with a
  // four-digit exponent, and 1000 drops the ".0".
  for (const auto& [scale, text] : std::vector<std::pair<long double, std::string>>{
           {1, "1.0000"}, {0.001L, "0.0010"}, {25.4L, "25.4000"}, {2500, "2.5E0003"}, {1000, "1E0003"}})
    EXPECT_EQ(ImportScaleText(scale), text);
}

TEST_F(TextFormats, CrdImport) {
  TPlikPTS doc;
  // Numbers come from columns 2 to 8 and coordinates from column 11 onward, split at commas,
  // blanks or tabs, with extra words ignored. The blank line is skipped. The "*******" line ends
  // the reading, so point 99 is never imported.
  const std::string crd =
      " 12 A     1000.5,2000.25,300\r\n"
      " 1234567890 1 2 3\r\n"
      "\r\n"
      " 13      \t4\t5,6 extra\r\n"
      "  ******* Flange data follows \r\n"
      " 99 X     1 2 3\r\n";
  // Given a log text, its lines are copied into the document log after a start marker.
  const std::string log = "old line 1\r\nold line 2\r\n";
  TImportResult r = ImportCrdText(doc, crd, "/d/site.crd", &log);
  ASSERT_TRUE(r.Ok) << r.Error;
  ASSERT_EQ(doc.Points.size(), 3u);
  EXPECT_EQ(doc.Points[0].No, "12");
  EXPECT_EQ(doc.Points[0].Code, "A");
  EXPECT_DOUBLE_EQ(doc.Points[0].Y, 2000.25);
  // Number cut to columns 2 to 8; columns 9 and 10 are not read.
  EXPECT_EQ(doc.Points[1].No, "1234567");
  // Column 11 holds the "0" of "1234567890", so the coordinates read "0 1 2 3": X 0, Y 1, Z 2, and
  // the 3 is dropped.
  EXPECT_DOUBLE_EQ(doc.Points[1].X, 0);
  EXPECT_DOUBLE_EQ(doc.Points[1].Z, 2);
  EXPECT_EQ(doc.Points[2].Code, "");
  EXPECT_DOUBLE_EQ(doc.Points[2].Z, 6);
  EXPECT_TRUE(Logged(doc, "START OF ORIGINAL LOG FILE"));
  EXPECT_TRUE(Logged(doc, "old line 2"));

  TPlikPTS bad;
  // A failing line stops the import, but points read before it stay in the document; with a null
  // log the not-loaded note is logged instead.
  r = ImportCrdText(bad, " 1 A      1 2 3\r\n short\r\n", "site.crd", nullptr);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error, "Error reading site.crd\rLine:  short");
  EXPECT_EQ(bad.Points.size(), 1u);
  EXPECT_TRUE(Logged(bad, "ORYGINAL LOG FILE NOT LOADED"));
}

TEST_F(TextFormats, DcoImport) {
  TPlikPTS doc;
  // The number is the text after the last hyphen of the first word, followed by X, Y and Z.
  const TImportResult r = ImportDcoText(doc, "A-G1-101 1000.5 -20.25 3\r\nX 1 2 3\r\n", "s.dco");
  ASSERT_TRUE(r.Ok) << r.Error;
  ASSERT_EQ(doc.Points.size(), 2u);
  EXPECT_EQ(doc.Points[0].No, "101");
  EXPECT_DOUBLE_EQ(doc.Points[0].Y, -20.25);
  EXPECT_EQ(doc.Points[1].No, "2");  // no hyphen: the third word of the line
  TPlikPTS bad;
  EXPECT_EQ(ImportDcoText(bad, "A 1 x 3\r\n", "s.dco").Error, "Error reading s.dco\rLine: A 1 x 3");
}

TEST_F(TextFormats, M01ExportAndImportRoundTrip) {
  // Codes decide the joining sign: an all-digit code joins with "+", other codes with ".", and a
  // blank code adds nothing.
  TLstPkt pts = {Pt("1001", 1234.5, 0, -10, "121"), Pt("1002", 1, 2, 3, "X9"), Pt("1003", 1, 2, 3, " ")};
  const auto lines = CrLfLines(M01ExportText(pts, 1));
  EXPECT_EQ(lines[0], "1001+121,1234.500000000000,0.000000000000,-10.000000000000");
  EXPECT_EQ(lines[1], "1002.X9,1.000000000000,2.000000000000,3.000000000000");
  EXPECT_EQ(lines[2], "1003,1.000000000000,2.000000000000,3.000000000000");
  // The scale multiplies each coordinate before writing: 1234.5 × 0.001 = 1.2345 and -10 × 0.001 =
  // -0.01.
  EXPECT_EQ(CrLfLines(M01ExportText(pts, 0.001L))[0], "1001+121,1.234500000000,0.000000000000,-0.010000000000");
  // 18 significant digits: seven integer digits leave eleven decimals of the value.
  EXPECT_EQ(CrLfLines(M01ExportText({Pt("7", 1234567.891, -2345678.9, 0)}, 1))[0],
            "7,1234567.891000000060,-2345678.899999999910,0.000000000000");

  TPlikPTS doc;
  // Reading back splits the number and code at the sign and applies the import scale 0.001 to the
  // exported values, so X 1234.5 comes back as 1.2345.
  const TImportResult r = ImportM01Text(doc, M01ExportText(pts, 1), "x.m01", 0.001L);
  ASSERT_TRUE(r.Ok) << r.Error;
  ASSERT_EQ(doc.Points.size(), 3u);
  EXPECT_EQ(doc.Points[0].Code, "121");
  EXPECT_EQ(doc.Points[1].Code, "X9");
  EXPECT_EQ(doc.Points[2].Code, "");
  EXPECT_DOUBLE_EQ(doc.Points[0].X, 1.2345);
  TPlikPTS bad;
  // A line with only three comma fields lacks a coordinate and is reported as a read error.
  EXPECT_EQ(ImportM01Text(bad, "1,2,3\r\n", "x.m01", 1).Error, "Error reading x.m01\rLine: 1,2,3");
}

TEST_F(TextFormats, SC4WExport) {
  std::tm now{};
  // The tm fields count months from 0 and years from 1900, so this is day 5, month 3 of 2024, at
  // 09:07:03.
  now.tm_mday = 5, now.tm_mon = 2, now.tm_year = 124, now.tm_hour = 9, now.tm_min = 7, now.tm_sec = 3;
  const auto lines = CrLfLines(SC4WExportText({Pt("1", 1234.5, 0, -10)}, 0.001L, "01-02-2024", now));
  ASSERT_EQ(lines.size(), 2u);
  // The header holds the export time as dd/mm/yyyy and hh:mm:ss, then the given date with its
  // hyphens turned into dots.
  EXPECT_EQ(lines[0], "05/03/2024,09:07:03,,,,,01.02.2024,");
  // Each point line holds number, FIX, coordinates scaled and written to 12 decimals, then fixed
  // trailing fields.
  EXPECT_EQ(lines[1],
            "1,FIX,1.234500000000,0.000000000000,-0.010000000000,1.000000000000000000,0.000000000000000000,,False,"
            "False,ENZ,0,");
  EXPECT_EQ(CrLfLines(SC4WExportText({Pt("2", 1234567.891, 0, 0)}, 1, "01-02-2024", now))[1].substr(0, 26),
            "2,FIX,1234567.891000000060");
  // An empty date cannot be converted and throws, even with no points.
  EXPECT_THROW(SC4WExportText({}, 1, "", now), EDateError);
}

TEST_F(TextFormats, FlangeInfo) {
  // Precision 2 here sets the two decimals of every value column below.
  MngOb.CurrentSubJob.Precision = 2;
  TFlange f;
  f.FlSize = "4", f.No = "12", f.TP = Pt("F12", 1500, 250.5, -30), f.PCDcalc = 190.5;
  const auto lines = CrLfLines(FlangeInfoText({f}, "/d/FL.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Size   Nr         TP.X         TP.Y         TP.Z          PCD     HzDeflDl      VDeflDl     OPCRCorr");
  // Each value is right-aligned in 13 columns; only the file name, without its folder, ends the
  // line.
  EXPECT_EQ(lines[1], "   4   12      1500.00       250.50       -30.00       190.50         0.00         0.00         0.00 FL.txt");
  EXPECT_EQ(CrLfLines(FlangeInfoText({}, "x")).size(), 1u);
}

TEST_F(TextFormats, OldFileConversion) {
  std::string dkp, error;
  // The line "   end  " stops the conversion, so point 14 with its non-numeric coordinates is
  // never read.
  ASSERT_TRUE(ConvertOldFileText(" 12 A     1000.5,2000.25,300,\r\n 13       1 2 3\r\n   end  \r\n 14 B     x y z\r\n",
                                 "old.txt", dkp, error))
      << error;
  const auto lines = CrLfLines(dkp);
  ASSERT_EQ(lines.size(), 2u);
  // DKP lines hold the number in 8 columns and coordinates at 8 decimals in 16 columns, each
  // preceded by two blanks, and the code last.
  EXPECT_EQ(lines[0], Pad("12", 8) + "  " + Pad("1000.50000000", 16) + "  " + Pad("2000.25000000", 16) + "  " +
                          Pad("300.00000000", 16) + "  A");
  // A point without a code still ends with the two blanks that precede the code field.
  EXPECT_TRUE(lines[1].ends_with("3.00000000  "));
  dkp.clear();
  // "END" starting in column 1 is not taken as the end marker here; it fails as a bad line, and
  // the line converted before it stays in dkp.
  EXPECT_FALSE(ConvertOldFileText(" 1 A      1 2 3\r\nEND\r\n", "old.txt", dkp, error));
  EXPECT_EQ(error, "Error reading file old.txt\rLine: END");
  EXPECT_EQ(CrLfLines(dkp).size(), 1u);
}

// The number and code columns count the file's characters, whether the file
// is Windows-1252 or UTF-8.
TEST_F(TextFormats, CrdAndOldFileColumnsCountCharacters) {
  // The code field is found by counting characters, not bytes, so the two UTF-8 bytes at its start
  // take a single column and the coordinates still start in column 11.
  const std::string cp1252 = ReadText(std::filesystem::path(TEST_DATA_DIR) / "data" / "cp1252-columns.crd");
  const std::string utf8 = " P1 \xC3\x84XYZ  1000.5 2000.25 300\r\n";
  for (const std::string& text : {cp1252, utf8}) {
    TPlikPTS doc;
    const TImportResult r = ImportCrdText(doc, text, "c.crd", nullptr);
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(doc.Points.size(), 1u);
    EXPECT_EQ(doc.Points[0].No, "P1");
    EXPECT_EQ(doc.Points[0].Code, "\xC3\x84XYZ");
    EXPECT_DOUBLE_EQ(doc.Points[0].X, 1000.5);
    EXPECT_DOUBLE_EQ(doc.Points[0].Z, 300);

    std::string dkp, error;
    ASSERT_TRUE(ConvertOldFileText(text, "c.old", dkp, error)) << error;
    EXPECT_EQ(CrLfLines(dkp), std::vector<std::string>{Pad("P1", 8) + "  " + Pad("1000.50000000", 16) + "  " +
                                                       Pad("2000.25000000", 16) + "  " + Pad("300.00000000", 16) +
                                                       "  \xC3\x84XYZ"});
  }
}

TEST_F(TextFormats, FilesAreReadAndWritten) {
  TempDir dir;
  EXPECT_TRUE(WriteExport((dir / "a.k").string(), "x\r\n"));
  // Writing into a folder that does not exist returns false.
  EXPECT_FALSE(WriteExport((dir / "no" / "a.k").string(), "x"));
  WriteText(dir / "s.crd", " 1 A      1 2 3\r\n");
  TPlikPTS doc;
  TImportRequest req;
  req.Kind = TImportKind::Crd;
  // LoadLog makes a CRD import look for a .log file with the same base name next to it.
  req.LoadLog = true;
  // Without s.log the import fails after logging its import line, without the not-loaded note and
  // with no points.
  EXPECT_EQ(ImportFile(doc, (dir / "s.crd").string(), req).Error, "Error loading log file");
  EXPECT_TRUE(Logged(doc, "FILE IMPORTED FROM .CRD: s.crd"));
  EXPECT_FALSE(Logged(doc, "ORYGINAL LOG FILE NOT LOADED"));
  EXPECT_TRUE(doc.Points.empty());
  WriteText(dir / "s.log", "L1\r\n");
  EXPECT_TRUE(ImportFile(doc, (dir / "s.crd").string(), req).Ok);
  // A file that cannot be opened reports the read error with an empty line text.
  EXPECT_EQ(ImportFile(doc, (dir / "none.crd").string(), req).Error,
            "Error reading " + (dir / "none.crd").string() + "\rLine: ");
  std::string error;
  ASSERT_TRUE(ConvertOldFile((dir / "s.crd").string(), (dir / "n.DKP").string(), error));
  EXPECT_FALSE(ReadText(dir / "n.DKP").empty());
}

// A file is read a line at a time: it gives what its text gives, in either
// encoding, and its reading shows progress.
TEST_F(TextFormats, TxtImportOfAFileReadsItsTextAndShowsProgress) {
  std::string utf8;
  // Builds at least 3 MiB (3 << 20 bytes) of tab-separated lines, each ending in the same
  // non-ASCII code.
  for (int i = 0; utf8.size() < (3u << 20); ++i) utf8 += std::to_string(i) + "\t" + std::to_string(i) + ".5 2 3 \xC3\x84\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::string code;
  };
  // The BOM marks the first text as UTF-8. The single high byte added to the second makes the
  // whole text read as Windows-1252, so the code bytes come back converted rather than as written.
  const Case cases[] = {{"utf-8", "\xEF\xBB\xBF" + utf8, "\xC3\x84"},
                        // The last line's byte is no UTF-8: the whole file is Windows-1252.
                        {"windows-1252", utf8 + "9 1 2 3 \xC4", "\xC3\x83\xE2\x80\x9E"}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(dir / "pts.txt", c.text);
    // Captures the progress calls for this case only.
    ScopedProgressUI progress;
    TImportRequest req;
    TPlikPTS fromFile, fromText;
    const TImportResult r = ImportFile(fromFile, (dir / "pts.txt").string(), req);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_TRUE(ImportTxtText(fromText, c.text, (dir / "pts.txt").string(), req.Txt).Ok);
    // Reading from the file must give the same log and points as reading the same text in memory.
    EXPECT_EQ(fromFile.Log, fromText.Log);  // a line for every point
    ASSERT_EQ(fromFile.Points.size(), fromText.Points.size());
    EXPECT_EQ(fromFile.Points.front().Code, c.code);
    EXPECT_EQ(fromFile.Points.back().X, fromText.Points.back().X);

    ASSERT_EQ(progress.ui.operations.size(), 1u);
    const auto& op = progress.ui.operations[0];
    EXPECT_EQ(op.text, "Importing pts.txt");
    // Progress is reported as non-decreasing steps that finish at 100, within one operation that
    // is closed at the end.
    EXPECT_EQ(op.steps.back(), 100);
    EXPECT_TRUE(std::is_sorted(op.steps.begin(), op.steps.end()));
    EXPECT_TRUE(op.ended);
  }
}

// Every layout, column separator and decimal sign: what the export writes,
// the import reads back (a decimal comma cannot share the comma column
// separator, which the import dialog does not offer).
TEST_F(TextFormats, TxtExportAndImportAgreeForEveryLayoutSeparatorAndDecimalSign) {
  const TLstPkt pts = {Pt("A1", 1234.567, -20.5, 0.125, "121"), Pt("B2", 0, 99999.875, -3, "X")};
  // The bool turns on Align; blank is tried both aligned and unaligned, because aligned fields add
  // blank runs that the import must collapse.
  const std::vector<std::pair<std::string, bool>> separators = {{"\t", false}, {";", false}, {",", false},
                                                                {" ", true},  {" ", false}, {"|", false}};
  for (int format = 0; format < 3; ++format)
    for (const auto& [sep, align] : separators)
      for (bool comma : {false, true}) {
        // A decimal comma with the comma separator would be ambiguous, so that pair is skipped.
        if (comma && sep == ",") continue;
        TTxtExportOptions out;
        out.Format = format, out.Separator = sep, out.Align = align, out.Decimals = 3, out.DecimalComma = comma;
        TTxtImportOptions in;
        in.Format = format, in.Delimiters = sep, in.DecimalComma = comma;
        TPlikPTS doc;
        // Decimals 3 is enough here, since every test coordinate has at most three decimals and so
        // round-trips exactly.
        const TImportResult r = ImportTxtText(doc, TxtExportText(pts, out), "t.txt", in);
        const std::string what = std::to_string(format) + " [" + sep + "] " + (comma ? "comma" : "dot");
        ASSERT_TRUE(r.Ok) << what << ": " << r.Error;
        ASSERT_EQ(doc.Points.size(), pts.size()) << what;
        for (size_t i = 0; i < pts.size(); ++i) {
          EXPECT_EQ(doc.Points[i].No, pts[i].No) << what;
          EXPECT_EQ(doc.Points[i].Code, pts[i].Code) << what;
          EXPECT_DOUBLE_EQ(doc.Points[i].X, pts[i].X) << what;
          EXPECT_DOUBLE_EQ(doc.Points[i].Y, pts[i].Y) << what;
          EXPECT_DOUBLE_EQ(doc.Points[i].Z, pts[i].Z) << what;
        }
      }
}

TEST_F(TextFormats, ImportedLogLinesThatLookLikeHeadersLeaveTheSavedFileOpenable) {
  // The CRD file's original log ends with lines beginning "#ID:" that no
  // operation wrote: saved, the document opens again, and its numbering
  // continues from the last real header.
  TempProgramFolder prog;
  ScopedMessageUI msgs;
  TPlikPTS doc;
  TImportRequest r;
  r.Kind = TImportKind::Crd;
  r.LoadLog = true;
  const std::string crd = std::string(TEST_DATA_DIR) + "/data/imports/log-with-id-text.crd";
  ASSERT_TRUE(ImportFile(doc, crd, r).Ok);
  ASSERT_TRUE(Logged(doc, "#ID:D:"));
  // prog gives a program folder for this test, and the document is saved there and loaded again.
  const std::string path = (prog / "imported.MRDX").string();
  ASSERT_TRUE(doc.SaveToFile(path, false, false));
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_EQ(back.Log, doc.Log);
  ASSERT_FALSE(back.Points.empty());
  // The last point and LastId come from the data file; they show that the lines beginning "#ID:"
  // did not disturb numbering or loading.
  EXPECT_EQ(back.Points.back().No, "13");
  EXPECT_EQ(back.LastId, 7);
}
