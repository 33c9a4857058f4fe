/*
 * Tests reading and writing point files in the XML MRDX format and the fixed DKP format. Each
 * fixture is read, written into a temporary folder and read again, and RecordDifference must
 * return an empty string. Further tests check that extreme floating values survive a save, that a
 * value that is not finite fails the save and leaves the earlier file unchanged, that an integer
 * out of range fails the read, that one Undo takes back a failed append, and that a large file
 * reads correctly across chunk boundaries. ScopedMessageUI records every message shown and
 * supplies queued answers to questions.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "CoreInit.h"
#include "Dialogs.h"
#include "DkpFile.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "RecordCompare.h"
#include "TestSupport.h"
#include "UKonf.h"
#include "UPlikPTS.h"

namespace {

// TEST_DATA_DIR comes from the build; fixtures sit under core/data/mrdx and core/data/dkp.
const fs::path kData = fs::path(TEST_DATA_DIR) / "core" / "data";

class PointFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    // Backups are off for every save these tests make.
    Konf.BackupFile = false;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // With append false the lists are filled from this file alone.
  bool ReadMrdx(const fs::path& p, TPointFileRecords& r, bool append = false) {
    return ReadPointFileMrdx(p.string(), r.Points, r.Flanges, r.Planes, r.Circles, r.Cylinders, r.Lines, r.Log,
                             append);
  }
  bool WriteMrdx(const fs::path& p, const TPointFileRecords& r) {
    return WritePointFileMrdx(p.string(), r.Points, r.Flanges, r.Planes, r.Circles, r.Cylinders, r.Lines, r.Log,
                              false, false);
  }
  // DKP holds only points and flanges, so only those lists take part.
  bool ReadDkp(const fs::path& p, TPointFileRecords& r) {
    return ReadPointFileDkp(p.string(), r.Points, r.Flanges, false);
  }
  bool WriteDkp(const fs::path& p, const TPointFileRecords& r) {
    // Queues a Yes before each DKP write for the question the writer asks.
    msgs.ui.answers = {mrYes};
    return WritePointFileDkp(p.string(), r.Points, r.Flanges, false, false);
  }
  TempProgramFolder prog;
  TempDir dir;
  ScopedMessageUI msgs;
};

// The document's whole state that one Undo must give back.
struct DocumentState {
  // The log is kept as one text, so the comparison checks it byte for byte.
  TPointFileRecords records;
  // LastId is compared too, so an Undo must also give back the step number.
  int lastId;
  explicit DocumentState(const TPlikPTS& d)
      : records{d.Points, d.Flanges, d.Planes, d.Circles, d.Cylinders, d.Lines, d.LogText()}, lastId(d.LastId) {}
};

// Adds one record of each of the six kinds, then one step named FIRST, so LastId becomes 0 and one
// undo step is stored.
void FillDocument(TPlikPTS& doc) {
  TPktXYZ p;
  p.No = "1", p.X = 1, p.Y = 2, p.Z = 3, p.Code = "21";
  doc.AddPoint(p);
  TFlange f;
  // Cleared first so the flange's other fields hold defined values before the names are set.
  ClearFlange(f);
  f.Name = f.No = "F0";
  f.TP.No = "F0TP", f.BP.No = "F0BP", f.SrFace.No = "F0SF";
  doc.AddFlange(f);
  TPlane pl;
  pl.Name = "P0";
  doc.AddPlane(pl);
  TCircle c;
  c.Name = "C0";
  doc.AddCircle(c);
  TCylinder cy;
  cy.Name = "CY0";
  doc.AddCylinder(cy);
  TLine l;
  l.Name = "L0";
  doc.AddLine(l);
  doc.StartOperation("FIRST");
  doc.AddLogLine("a line");
}

}  // namespace

// Every fixture that opens is saved and opened again with the same records;
// the values of older files (Windows-1252 bytes, other encodings) arrive as
// the program's text.
TEST_F(PointFileRoundTrip, MrdxFixturesReadSaveAndReadTheSameRecords) {
  struct Case {
    const char* file;
    size_t points;
    const char* firstNo;
    const char* firstCode;
  };
  // Each case names the expected point count and the first point's number and code as they must
  // arrive after reading.
  const Case cases[] = {
      {"full.MRDX", 3, "1", "21"},
      {"old-flange.MRDX", 3, "1", "21"},
      {"cp1252-values.MRDX", 1, "STRA\xC3\x9F" "E1", "\xE2\x82\xAC caf\xC3\xA9"},
      {"latin1.MRDX", 1, "\xC3\x84" "5", "\xC3\xA9"},
      {"windows-1252.MRDX", 1, "P\xE2\x82\xAC", "\xE2\x80\x9Cq\xE2\x80\x9D"},
      {"utf16.MRDX", 1, "\xC3\x84" "7", ""},
      {"limits.MRDX", 1, "MAX", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TPointFileRecords first, second;
    ASSERT_TRUE(ReadMrdx(kData / "mrdx" / c.file, first));
    ASSERT_EQ(first.Points.size(), c.points);
    EXPECT_EQ(first.Points[0].No, c.firstNo);
    EXPECT_EQ(first.Points[0].Code, c.firstCode);
    ASSERT_TRUE(WriteMrdx(dir / "out.MRDX", first));
    ASSERT_TRUE(ReadMrdx(dir / "out.MRDX", second));
    EXPECT_EQ(RecordDifference(first, second, {}), "");
  }
  // The warning must be seen once across all fixtures, counting three unrecognised elements.
  EXPECT_TRUE(msgs.ui.Saw("Warning! 3 elements was not recognized.")) << "comment, unknown element, text";
}

TEST_F(PointFileRoundTrip, NumbersAtTheLimitsAreSavedSoThatTheyReadBack) {
  TPointFileRecords r;
  ASSERT_TRUE(ReadMrdx(kData / "mrdx" / "limits.MRDX", r));
  // DBL_MAX and the smallest denormal double must both read exactly.
  EXPECT_EQ(r.Points[0].X, DBL_MAX);
  EXPECT_EQ(r.Points[0].Z, std::numeric_limits<double>::denorm_min());
  // A long double field holds 1e400, beyond the range of double.
  EXPECT_EQ(r.Flanges[0].Dia, 1e400L) << "an extended field keeps its own range";
  // Values the program can hold, however they came about.
  r.Flanges[0].DiaRF = LDBL_MAX;
  // Both ends of the long double range, plus its smallest denormal and another tiny value, are set
  // after reading.
  r.Flanges[0].Thc = -LDBL_MAX;
  r.Flanges[0].PCD = std::numeric_limits<long double>::denorm_min();
  r.Flanges[0].Gap = 1e-4940L;
  r.Points[0].Y = -DBL_MAX;
  ASSERT_TRUE(WriteMrdx(dir / "limits.MRDX", r));
  const std::string xml = ReadText(dir / "limits.MRDX");
  // DBL_MAX is written with 17 significant digits.
  EXPECT_NE(xml.find("X=\"1.7976931348623157E308\""), std::string::npos) << "shortest text that reads back";
  EXPECT_NE(xml.find("Dia=\"1E400\""), std::string::npos);
  EXPECT_EQ(xml.find("INF"), std::string::npos);
  TPointFileRecords back;
  ASSERT_TRUE(ReadMrdx(dir / "limits.MRDX", back));
  // LDBL_MAX is compared as a ratio within 1e-14, since its text need not read back exactly.
  EXPECT_NEAR(static_cast<double>(back.Flanges[0].DiaRF / LDBL_MAX), 1.0, 1e-14);
  EXPECT_EQ(back.Flanges[0].PCD, std::numeric_limits<long double>::denorm_min());
  EXPECT_EQ(RecordDifference(r, back, {1e-14L, 0}), "");

  // The DKP fixed form: the same values come back.
  TPointFileRecords dkp;
  // The DKP fixture's Dia reads as LDBL_MAX.
  ASSERT_TRUE(ReadDkp(kData / "dkp" / "limits.DKP", dkp));
  EXPECT_EQ(dkp.Flanges[0].Dia, LDBL_MAX);
  dkp.Flanges[0].Thc = -LDBL_MAX;
  dkp.Points[0].Z = -DBL_MAX;
  ASSERT_TRUE(WriteDkp(dir / "limits.DKP", dkp));
  TPointFileRecords dkpBack;
  ASSERT_TRUE(ReadDkp(dir / "limits.DKP", dkpBack));
  EXPECT_EQ(RecordDifference(dkp, dkpBack, {1e-15L, 1e-8L}), "");
  EXPECT_EQ(dkpBack.Flanges[0].Dia, LDBL_MAX);
  EXPECT_EQ(dkpBack.Points[0].X, DBL_MAX);
}

// A number that is not finite is never written: the save fails, says so, and
// leaves the previous file whole.
TEST_F(PointFileRoundTrip, ANumberThatIsNotFiniteFailsTheSave) {
  // Both formats are saved once first, so there is a file to keep whole.
  TPlikPTS doc;
  FillDocument(doc);
  ASSERT_TRUE(doc.SaveToFile(Path("d.MRDX"), false, false));
  msgs.ui.answers = {mrYes, mrYes, mrYes};
  ASSERT_TRUE(doc.SaveToFile(Path("d.DKP"), false, true));
  const std::string mrdxBefore = ReadText(dir / "d.MRDX"), dkpBefore = ReadText(dir / "d.DKP");
  // NaN and infinity both fail each save, the MRDX save shows its error, and both files stay
  // byte-identical.
  for (long double bad : {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity()}) {
    doc.Flanges[0].Dia = bad;
    EXPECT_FALSE(doc.SaveToFile(Path("d.MRDX"), false, false));
    EXPECT_TRUE(msgs.ui.Saw("ERROR saving a file " + Path("d.MRDX")));
    msgs.ui.answers = {mrYes, mrYes, mrYes};
    EXPECT_FALSE(doc.SaveToFile(Path("d.DKP"), false, true));
    EXPECT_EQ(ReadText(dir / "d.MRDX"), mrdxBefore);
    EXPECT_EQ(ReadText(dir / "d.DKP"), dkpBefore);
  }
  doc.Flanges[0].Dia = 0;
  doc.Points[0].X = -std::numeric_limits<double>::infinity();
  // The writer refuses -infinity in a point and creates no file.
  EXPECT_FALSE(WritePointFileMrdx(Path("p.MRDX"), doc.Points, {}, {}, {}, {}, {}, "", false, false));
  EXPECT_FALSE(FileExists(dir / "p.MRDX"));
}

// The most negative integer, negated, does not fit: such a NoBolt is a read
// error in both formats.
TEST_F(PointFileRoundTrip, AnIntegerOutOfRangeIsAReadError) {
  // Both the MRDX and the DKP fixture hold such a NoBolt, and each read must fail.
  TPointFileRecords r;
  EXPECT_FALSE(ReadMrdx(kData / "mrdx" / "nobolt-min.MRDX", r));
  EXPECT_TRUE(msgs.ui.Saw("ERROR reading a file " + (kData / "mrdx" / "nobolt-min.MRDX").string()));
  EXPECT_FALSE(ReadDkp(kData / "dkp" / "nobolt-min.DKP", r));
  TPktXYZ face;
  face.No = "SF", face.X = 7, face.Y = 8, face.Z = 9;
  // The DKP error quotes the line where it stopped, as DkpPointLine writes point SF at (7, 8, 9).
  EXPECT_TRUE(msgs.ui.Saw("ERROR reading from file " + (kData / "dkp" / "nobolt-min.DKP").string() +
                          "  LINE: " + DkpPointLine(face)));
}

TEST_F(PointFileRoundTrip, DkpFixturesReadSaveAndReadTheSameRecords) {
  for (const char* file : {"full.DKP", "old-blocks.DKP", "cp1252.DKP"}) {
    SCOPED_TRACE(file);
    TPointFileRecords first, second;
    ASSERT_TRUE(ReadDkp(kData / "dkp" / file, first));
    ASSERT_TRUE(WriteDkp(dir / "out.DKP", first));
    ASSERT_TRUE(ReadDkp(dir / "out.DKP", second));
    EXPECT_EQ(RecordDifference(first, second, {1e-15L, 1e-8L}), "");
  }
}

// A failed append keeps the records read before the failure in the document;
// one Undo gives back exactly the document before it, and the failure is
// reported once.
TEST_F(PointFileRoundTrip, OneUndoTakesBackAFailedAppend) {
  const fs::path truncated = kData / "mrdx" / "truncated.MRDX", badDkp = kData / "dkp" / "bad-number.DKP";
  const std::pair<fs::path, std::string> cases[] = {
      {truncated, "ERROR reading a file " + truncated.string()},
      {badDkp, "ERROR reading from file " + badDkp.string() + "  LINE: 5 6 x 8 C"},
  };
  for (const auto& [file, message] : cases) {
    SCOPED_TRACE(file.filename().string());
    TPlikPTS doc;
    FillDocument(doc);
    const DocumentState before(doc);
    // Clears earlier messages so only this append's messages are counted.
    msgs.ui.Clear();
    EXPECT_FALSE(doc.AppendFile(file.string()));
    ASSERT_EQ(msgs.ui.shown.size(), 1u);
    EXPECT_EQ(msgs.ui.shown[0].text, message);
    // The points read before the failure stay, so the Undo below has something to take back.
    EXPECT_GT(doc.Points.size(), before.records.Points.size()) << "records read before the failure stay";
    // One Undo must give back every list, the log text and LastId.
    doc.Undo();
    const DocumentState after(doc);
    EXPECT_EQ(RecordDifference(before.records, after.records, {}), "");
    EXPECT_EQ(after.lastId, before.lastId);
  }
}

// The reader takes the file in chunks: characters cut by a chunk's end, and
// Windows-1252 bytes anywhere, arrive whole.
TEST_F(PointFileRoundTrip, LargeFilesReadAcrossChunkBoundaries) {
  std::string xml = std::string("<Meridex_Data MeridexFileID=\"") + kMrdxFileId + "\" FileVersion=\"1.02\">\n";
  // 15000 points push the file well past one chunk.
  const int n = 15000;
  for (int i = 0; i < n; ++i)
    xml += "<Point No=\"\xC3\x84\xE2\x82\xAC" + std::to_string(i) + "\" X=\"" + std::to_string(i) +
           ".5\" Y=\"0\" Z=\"0\" Code=\"" + (i % 1000 == 0 ? "\xE9t\xE9" : "\xF0\x9F\x93\x90") + "\"/>\n";
  xml += "<Log LogText=\"end\"/></Meridex_Data>\n";
  // 3 × 2^18 is 786,432 bytes.
  ASSERT_GT(xml.size(), 3u * (1u << 18)) << "several chunks";
  WriteText(dir / "big.MRDX", xml);
  TPointFileRecords r;
  ASSERT_TRUE(ReadMrdx(dir / "big.MRDX", r));
  ASSERT_EQ(r.Points.size(), static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(r.Points[static_cast<size_t>(i)].No, "\xC3\x84\xE2\x82\xAC" + std::to_string(i));
    ASSERT_EQ(r.Points[static_cast<size_t>(i)].Code, i % 1000 == 0 ? "\xC3\xA9t\xC3\xA9" : "\xF0\x9F\x93\x90");
    // X was written as i followed by ".5", so point 7 must read 7.5.
    ASSERT_EQ(r.Points[static_cast<size_t>(i)].X, i + 0.5);
  }
  EXPECT_EQ(r.Log, "end");
}
