/*
 * Tests the point-file layer: the MRDX (XML) and DKP (fixed-width text with a .log beside it)
 * writers and readers, and the TPlikPTS document that loads, saves and appends files and numbers
 * logged operations. Each test runs in a fresh temporary folder. Core globals are set up, backups
 * are off unless a test turns them on, and a message recorder keeps every message shown and
 * answers questions from a queued list. Round-trip tests write records and compare what reads
 * back. Failure tests refuse single file-system steps (link, copy, rename) through
 * ScopedFileStepFaults or SetFileStepCheck, then compare the folder's bytes with what the save
 * must leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CoreInit.h"
#include "Dialogs.h"
#include "DkpFile.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "PointMaker.h"
#include "TestSupport.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UPlikPTS.h"

namespace {

// Builds a flange whose values probe each format's limits: markup characters and a quote in texts,
// a lower-case point number, a bearing with 13 decimals, a BoltSquare of 1 and two bolts. The MRDX
// test expects all of these back. The DKP test expects the point number upper-cased, the bearing
// cut to 8 decimals, BoltSquare 2 and no bolts.
TFlange SampleFlange(const std::string& no) {
  TFlange f;
  // Clearing first gives known values to the fields not set below, such as ShowHzVDefl, which the
  // MRDX test expects to come back false.
  ClearFlange(f);
  f.Name = "Flange & <one>";
  f.No = no;
  f.TP = Pt("tp1", 1.5, 2.25, -3, "21");
  f.BP = Pt("BP1", 4, 5, 6, "22");
  f.SrFace = Pt("SF", 7, 8, 9, "");
  f.Dia = 0.1L;
  f.DiaRF = 123.456L;
  f.NoBolt = 8;
  f.ScriptAs = "BLOCK1";
  f.HzDefl = -0.00001L;
  f.ShowNEDefl = true;
  f.DesignedHzBrg = 1.2345678901234L;
  f.DesignedVBrg = -0.5L;
  f.MeanBHCorr = 0.001L;
  f.OPCRCorr = 0.25L;
  f.FlType = "WN";
  f.FlSize = "6\"";
  f.Mirrored = true;
  f.Gap = 3;
  f.RadialOffset = 0.5L;
  f.PlaneOffset = -0.5L;
  f.PCDcalc = 241.3L;
  f.BoltSquare = 1;
  // Only MRDX keeps the bolt list; a DKP round trip returns it empty.
  f.Bolts = {Pt("B1", 1, 1, 1, "24"), Pt("B2", 2, 2, 2, "24")};
  return f;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // A subfolder maps to the marker "<folder>", so a folder standing where a file belongs still
  // shows in comparisons. The map is ordered by name, so two snapshots are equal only when the
  // names and bytes of all entries match.
  for (const auto& e : fs::directory_iterator(folder))
    files[e.path().filename().string()] = e.is_directory() ? "<folder>" : ReadText(e.path());
  return files;
}

// Each test gets its own temporary folder and program folder and a message recorder. Tests read
// msgs.ui.shown for the messages and fill msgs.ui.answers with the replies that the next questions
// receive.
class PointFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    // Backups are switched off here, so only tests that set Konf.BackupFile to true see .bak and
    // .bakL files.
    Konf.BackupFile = false;
  }
  // Full path of a name inside the test's temporary folder, as a string, the form that the file
  // functions take and that the expected messages quote.
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  TempProgramFolder prog;
  TempDir dir;
  ScopedMessageUI msgs;
};

}  // namespace

TEST_F(PointFiles, MrdxRoundTripKeepsEveryRecordAndTheLog) {
  // The points cover a tiny and a huge coordinate, a lower-case number and a code holding a double
  // quote.
  TLstPkt pts = {Pt("1", 1234.5, 0.00001, -2, "21"), Pt("a2", 1e20, -0.1, 0, "C\"D"), Pt("3", 0, 0, 0, "")};
  TLstFlange fl = {SampleFlange("F7")};
  TLstPlane pl(1);
  pl[0].Name = "pl";
  pl[0].vZ = 1, pl[0].Limit = 12.5L;
  TLstCircle ci(2);
  ci[1].Name = "C2", ci[1].R = 0.3L;
  TLstCylinder cy(1);
  cy[0].Name = "CY", cy[0].Z2 = 10;
  TLstLine li(1);
  li[0].Name = "L", li[0].X1 = -1;
  // The log mixes CRLF, a lone CR, a blank line, a tab and markup characters; the reader must
  // return it byte for byte.
  const std::string log = "line 1\r\n\r\nCIRCLE: 1\rRadius: 2\r\n\ttab & <x>\r\n";
  ASSERT_TRUE(WritePointFileMrdx(Path("a.MRDX"), pts, fl, pl, ci, cy, li, log, false, false));
  const std::string xml = ReadText(dir / "a.MRDX");
  // Numbers are written in their shortest form, exponent notation where it is shorter: 0.00001
  // appears as "1E-5" and 1e20 as "1E20", while 1234.5 stays plain.
  EXPECT_NE(xml.find("X=\"1234.5\" Y=\"1E-5\""), std::string::npos);
  EXPECT_NE(xml.find("X=\"1E20\""), std::string::npos);

  TLstPkt p2;
  TLstFlange f2;
  TLstPlane pl2;
  TLstCircle c2;
  TLstCylinder cy2;
  TLstLine l2;
  std::string log2;
  ASSERT_TRUE(ReadPointFileMrdx(Path("a.MRDX"), p2, f2, pl2, c2, cy2, l2, log2, false));
  EXPECT_TRUE(msgs.ui.shown.empty());
  ASSERT_EQ(p2.size(), 3u);
  // Point numbers are upper-cased on reading ("a2" becomes "A2"), and the quote inside the code
  // survives XML escaping.
  EXPECT_EQ(p2[1].No, "A2");
  EXPECT_EQ(p2[1].Code, "C\"D");
  EXPECT_EQ(p2[0].Y, 0.00001);
  EXPECT_EQ(p2[1].X, 1e20);
  EXPECT_EQ(log2, log);
  ASSERT_EQ(f2.size(), 1u);
  const TFlange& f = f2[0];
  EXPECT_EQ(f.Name, "Flange & <one>");
  EXPECT_EQ(f.TP.No, "tp1") << "flange point numbers keep their case";
  EXPECT_EQ(f.FlSize, "6\"");
  // The 1e-15 tolerance shows MRDX keeps all 13 decimals of the bearing, unlike DKP's 8.
  EXPECT_NEAR(static_cast<double>(f.DesignedHzBrg), 1.2345678901234, 1e-15);
  EXPECT_EQ(f.BoltSquare, 1);
  // ShowHzVDefl was never set, so false must survive next to the two true flags.
  EXPECT_TRUE(f.Mirrored && f.ShowNEDefl && !f.ShowHzVDefl);
  ASSERT_EQ(f.Bolts.size(), 2u);
  EXPECT_EQ(f.Bolts[1].No, "B2");
  EXPECT_EQ(f.Bolts[1].Z, 2);
  EXPECT_EQ(pl2[0].Name, "pl");
  EXPECT_EQ(pl2[0].Limit, 12.5L);
  // Two circles come back, so the first circle, left with default values, is still written.
  EXPECT_EQ(c2.size(), 2u);
  EXPECT_EQ(cy2[0].Z2, 10);
  EXPECT_EQ(l2[0].X1, -1);

  // Appending adds the records and keeps the log it was given.
  std::string keep = "mine";
  // The lists are not cleared first: p2 already holds the 3 points from the first read, so 3 more
  // make 6.
  ASSERT_TRUE(ReadPointFileMrdx(Path("a.MRDX"), p2, f2, pl2, c2, cy2, l2, keep, true));
  EXPECT_EQ(p2.size(), 6u);
  EXPECT_EQ(keep, "mine");
}

TEST_F(PointFiles, MrdxSelectedPointsKeepTheirIds) {
  // The sixth Pt argument is set on points 0 and 2 only, which are the ones the selection flag
  // keeps.
  TLstPkt pts = {Pt("0", 0, 0, 0, "", true), Pt("1", 0, 0, 0, ""), Pt("2", 0, 0, 0, "", true)};
  TLstFlange fl = {SampleFlange("1")};
  // With the selection flag, only the selected points are written, each keeping its index in the
  // full list as Id (so no Id 1), and flanges are left out although one is given.
  ASSERT_TRUE(WritePointFileMrdx(Path("s.MRDX"), pts, fl, {}, {}, {}, {}, "", true, false));
  const std::string xml = ReadText(dir / "s.MRDX");
  EXPECT_NE(xml.find("<Point Id=\"0\""), std::string::npos);
  EXPECT_NE(xml.find("<Point Id=\"2\""), std::string::npos);
  EXPECT_EQ(xml.find("<Point Id=\"1\""), std::string::npos);
  EXPECT_EQ(xml.find("<FLANGE"), std::string::npos);
}

TEST_F(PointFiles, MrdxReaderErrorsVersionQuestionAndUnknownElements) {
  TLstPkt p;
  TLstFlange f;
  TLstPlane pl;
  TLstCircle c;
  TLstCylinder cy;
  TLstLine l;
  std::string log;
  // Every read refills the same lists and log, with append off.
  auto read = [&](const std::string& name) { return ReadPointFileMrdx(Path(name), p, f, pl, c, cy, l, log, false); };
  // Every valid file starts with this root element carrying kMrdxFileId; each case appends a
  // version number and the rest.
  const std::string head = std::string("<Meridex_Data MeridexFileID=\"") + kMrdxFileId + "\" FileVersion=\"";
  // A flange element with the attributes of the older layout and no Gap, BoltSquare, PCDcalc or
  // Bolts; the cases close it with or without Gap.
  const std::string oldFlange =
      "<FLANGE Name=\"n\" No=\"1\" TP.No=\"1\" TP.X=\"0\" TP.Y=\"0\" TP.Z=\"0\" TP.Code=\"\" BP.No=\"2\" BP.X=\"0\" "
      "BP.Y=\"0\" BP.Z=\"0\" BP.Code=\"\" SrFace.No=\"3\" SrFace.X=\"0\" SrFace.Y=\"0\" SrFace.Z=\"0\" "
      "SrFace.Code=\"\" Dia=\"1\" DiaRF=\"1\" Thc=\"1\" ThcRF=\"1\" ThcLAP=\"1\" DiaBolt=\"1\" PCD=\"1\" "
      "NoBolt=\"4\" ScriptAs=\"\" HzDeflDl=\"0\" VDeflDl=\"0\" NDeflDl=\"0\" EDeflDl=\"0\" HzDefl=\"0\" VDefl=\"0\" "
      "NDefl=\"0\" EDefl=\"0\" ShowHzVDefl=\"TRUE\" ShowNEDefl=\"0\" DesignedHzBrg=\"0\" DesignedVBrg=\"0\" "
      "MeanBHCorr=\"0\" OPCRCorr=\"0\" FlType=\"\" FlClass=\"\" FlFace=\"\" FlEnd=\"\" FlSize=\"\" Mirrored=\"false\"";

  // Version 1.01 with Gap: the comment node and the unknown Extra element make the two
  // unrecognized elements, and the read still succeeds. Fields the element lacks take defaults:
  // BoltSquare 2, PCDcalc 0, no bolts. "TRUE" reads as true and "p" as "P".
  WriteText(dir / "old.MRDX", head + "1.01\" SoftwareName=\"MERIDEX\" SoftwareVersion=\"1.5\">" + oldFlange +
                                   " Gap=\"2\"/><!-- note --><Extra/><Point No=\"p\" X=\"1\" Y=\"2\" Z=\"3\" "
                                   "Code=\"\"/><Log LogText=\"x\"/></Meridex_Data>");
  ASSERT_TRUE(read("old.MRDX"));
  EXPECT_TRUE(msgs.ui.Saw("Warning! 2 elements was not recognized."));
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].BoltSquare, 2);
  EXPECT_EQ(f[0].PCDcalc, 0);
  EXPECT_TRUE(f[0].Bolts.empty());
  EXPECT_TRUE(f[0].ShowHzVDefl);
  EXPECT_EQ(p[0].No, "P");

  // A character-data section among the records is one node, also with text in it.
  msgs.ui.Clear();
  // In version 1.02 the CDATA section counts as one unrecognized element and does not stop the
  // read.
  WriteText(dir / "cdata.MRDX", head + "1.02\"><Point No=\"p\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>"
                                       "<![CDATA[some text]]><Log LogText=\"x\"/></Meridex_Data>");
  ASSERT_TRUE(read("cdata.MRDX"));
  EXPECT_TRUE(msgs.ui.Saw("Warning! 1 elements was not recognized."));
  // "latin1" is a name of ISO-8859-1 that files declare.
  WriteText(dir / "latin1.MRDX", "<?xml version=\"1.0\" encoding=\"latin1\"?>" + head +
                                     "1.02\"><Point No=\"\xC4\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\xE9\"/>"
                                     "<Log LogText=\"x\"/></Meridex_Data>");
  // Each single Latin-1 byte in the number and code reads back as a two-byte UTF-8 sequence.
  ASSERT_TRUE(read("latin1.MRDX"));
  EXPECT_EQ(p[0].No, "\xC3\x84");
  EXPECT_EQ(p[0].Code, "\xC3\xA9");

  // Under version 1.02 a flange without Gap fails the whole read with the generic read error,
  // where 1.01 accepted it.
  WriteText(dir / "nogap.MRDX", head + "1.02\">" + oldFlange + "/></Meridex_Data>");
  EXPECT_FALSE(read("nogap.MRDX"));
  EXPECT_TRUE(msgs.ui.Saw("ERROR reading a file " + Path("nogap.MRDX")));

  // A bolt count of one billion with no bolt data present fails the read rather than yielding a
  // flange.
  WriteText(dir / "bolts.MRDX", head + "1.02\">" + oldFlange + " Gap=\"0\" Bolts=\"1000000000\"/></Meridex_Data>");
  EXPECT_FALSE(read("bolts.MRDX")) << "a count beyond the data is a read error";

  // Without MeridexFileID the file is refused with its own message, not the generic read error.
  WriteText(dir / "noid.MRDX", "<Meridex_Data FileVersion=\"1.02\"><Log LogText=\"\"/></Meridex_Data>");
  EXPECT_FALSE(read("noid.MRDX"));
  EXPECT_TRUE(msgs.ui.Saw("File " + Path("noid.MRDX") + " is not a proper MRDX file"));

  // Version 1.03 is newer than the reader handles, so the user is asked whether to open it. No
  // fails the read and Yes reads it. This message quotes the bare file name and separates
  // sentences with CR.
  WriteText(dir / "new.MRDX", head + "1.03\" SoftwareName=\"MERIDEX\" SoftwareVersion=\"2.0\"><Log LogText=\"\"/>"
                                     "</Meridex_Data>");
  msgs.ui.answers = {mrNo};
  EXPECT_FALSE(read("new.MRDX"));
  EXPECT_TRUE(msgs.ui.Saw("File new.MRDX was created by version 2.0 of MERIDEX\rYour version of software may not "
                          "read this file properly. Some elements may be missed or not interpreted properly.\r"
                          "Open this file?"));
  msgs.ui.answers = {mrYes};
  EXPECT_TRUE(read("new.MRDX"));

  // Truncated, binary, empty, deeply nested or not XML at all: one message, nothing read.
  std::string nested = head + "1.02\">";
  // 100000 nested elements that are never closed, a depth the reader must reject without failing
  // in another way.
  for (int i = 0; i < 100000; ++i) nested += "<a>";
  // The bad inputs: a root start cut off, control bytes, an empty file, a file starting with zero
  // bytes, and bytes that are not UTF-8 text. The zero-byte literal has its length 7 given because
  // a plain C string would end at its first zero. Each must fail with exactly one message, the
  // generic read error, and leave p empty.
  for (const std::string& bad : {std::string("<Meridex_Data"), std::string("\x01\x02\x03 binary"), std::string(),
                                 std::string("\0\0\0<\0?\0", 7), nested, std::string("\xFF\xFE<\0M\0")}) {
    WriteText(dir / "bad.MRDX", bad);
    msgs.ui.Clear();
    EXPECT_FALSE(read("bad.MRDX")) << bad;
    // Exactly one message: the reader must not add a second, parser-specific one.
    ASSERT_EQ(msgs.ui.shown.size(), 1u) << bad;
    EXPECT_EQ(msgs.ui.shown[0].text, "ERROR reading a file " + Path("bad.MRDX"));
    EXPECT_TRUE(p.empty());
  }
  // A missing file gets its own message, distinct from a read error.
  EXPECT_FALSE(read("missing.MRDX"));
  EXPECT_TRUE(msgs.ui.Saw("File do not exists " + Path("missing.MRDX")));
}

TEST_F(PointFiles, DkpPointLinesAndFlangeBlocks) {
  // The number is right-aligned in 16 columns and each coordinate in 18 with 8 decimals, followed
  // by a space and the code. So "7" takes 15 leading spaces, and 1234.5 becomes "1234.50000000"
  // after 5 spaces.
  EXPECT_EQ(DkpPointLine(Pt("7", 1234.5, -0.25, 10, "21")),
            "               7     1234.50000000       -0.25000000       10.00000000 21");
  TLstPkt pts = {Pt("7", 1234.5, -0.25, 10, "21"), Pt("8", 1, 2, 3, "", true)};
  TLstFlange fl = {SampleFlange("Fx")};
  // Writing a DKP file asks a question first; the queued Yes lets it go ahead, while No stops it
  // and creates no file.
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(WritePointFileDkp(Path("a.DKP"), pts, fl, false, false));
  TLstPkt p2;
  TLstFlange f2;
  ASSERT_TRUE(ReadPointFileDkp(Path("a.DKP"), p2, f2, false));
  ASSERT_EQ(p2.size(), 2u);
  EXPECT_EQ(p2[1].Code, "");
  ASSERT_EQ(f2.size(), 1u);
  EXPECT_EQ(f2[0].Name, "Flange & <one>");
  // DKP upper-cases the flange's "tp1" and stores the bearing to 8 decimals, so only 1.23456789
  // returns within 1e-12.
  EXPECT_EQ(f2[0].TP.No, "TP1");
  EXPECT_EQ(f2[0].NoBolt, 8);
  EXPECT_NEAR(static_cast<double>(f2[0].DesignedHzBrg), 1.23456789, 1e-12);
  EXPECT_EQ(f2[0].PlaneOffset, -0.5L);
  EXPECT_EQ(f2[0].BoltSquare, 2) << "not stored in DKP";
  EXPECT_TRUE(f2[0].Bolts.empty());
  EXPECT_TRUE(f2[0].Mirrored);

  msgs.ui.answers = {mrNo};
  EXPECT_FALSE(WritePointFileDkp(Path("b.DKP"), pts, fl, false, false));
  EXPECT_FALSE(FileExists(dir / "b.DKP"));
  msgs.ui.answers = {mrYes};
  // With the selection flag only point 8 is written and no flange; its empty code still leaves the
  // space before CRLF.
  ASSERT_TRUE(WritePointFileDkp(Path("s.DKP"), pts, fl, true, false));
  EXPECT_EQ(ReadText(dir / "s.DKP"), "               8        1.00000000        2.00000000        3.00000000 \r\n");
}

// Records whose DKP lines would read back as other records (coordinates
// shifted into the number, a text split into two items) fail the save and
// leave the earlier file as it was.
TEST_F(PointFiles, DkpSaveRefusesRecordsItsLinesCannotHold) {
  msgs.ui.answers = {mrYes};
  // A good file is written first; every refused save below must leave exactly these bytes.
  ASSERT_TRUE(WritePointFileDkp(Path("a.DKP"), {Pt("1", 1, 2, 3, "21")}, {}, false, false));
  const std::string before = ReadText(dir / "a.DKP");
  TFlange brokenName = SampleFlange("F1"), blankPoint = SampleFlange("F2");
  // A line feed in the flange name and a space in the BP number would each split into extra items
  // on reading.
  brokenName.Name = "two\nlines";
  blankPoint.BP.No = "B 1";
  struct Case {
    TLstPkt points;
    TLstFlange flanges;
    std::string named;  // the record the message names
  };
  // Each case holds one record the format cannot hold: an empty number, a space or tab in the
  // number, a line feed in the code or in a flange name, or a space in a flange point's number.
  const Case cases[] = {
      {{Pt("", 1, 2, 3, "21")}, {}, "Point \"\""},
      {{Pt("A 1", 1, 2, 3, "21")}, {}, "Point \"A 1\""},
      {{Pt("A\t1", 1, 2, 3, "")}, {}, "Point \"A\t1\""},
      {{Pt("1", 1, 2, 3, "a\nb")}, {}, "Point \"1\""},
      {{}, {brokenName}, "Flange \"two\nlines\""},
      {{}, {blankPoint}, "Point \"B 1\""},
  };
  for (const auto& [points, flanges, named] : cases) {
    SCOPED_TRACE(named);
    msgs.ui.Clear();
    msgs.ui.answers = {mrYes};
    // Each write must fail, its last message must name the record, and a.DKP must keep the bytes
    // of the earlier save.
    EXPECT_FALSE(WritePointFileDkp(Path("a.DKP"), points, flanges, false, false));
    const std::string text = msgs.ui.Texts().back();
    EXPECT_EQ(text, "ERROR saving a file " + Path("a.DKP") + "\n" + named + " cannot be written to a DKP file.");
    EXPECT_EQ(ReadText(dir / "a.DKP"), before);
  }
  TPlikPTS doc;
  doc.AddPoint(Pt("A 1", 1, 2, 3, "21"));
  msgs.ui.answers = {mrYes};
  // A document save to a DKP path meets the same check and also leaves the earlier file.
  EXPECT_FALSE(doc.SaveToFile(Path("a.DKP"), false, false));
  EXPECT_EQ(ReadText(dir / "a.DKP"), before);
  // A code's later words are dropped, as the format always did, and a
  // carriage return inside a text reads back: such records are written.
  TFlange crName = SampleFlange("F3");
  crName.Name = "a\rb\r";
  msgs.ui.answers = {mrYes};
  // The point number ends in a CR and the code holds spaces; both are written. The number reads
  // back with its CR and the flange name with both of its CRs.
  ASSERT_TRUE(WritePointFileDkp(Path("c.DKP"), {Pt("7\r", 1, 2, 3, "CODE WITH SPACES")}, {crName}, false, false));
  TLstPkt p2;
  TLstFlange f2;
  ASSERT_TRUE(ReadPointFileDkp(Path("c.DKP"), p2, f2, false));
  EXPECT_EQ(p2[0].No, "7\r");
  EXPECT_EQ(f2[0].Name, "a\rb\r");
}

TEST_F(PointFiles, DkpReaderOldBlocksTabsAndErrors) {
  // Tabs separate fields, leading spaces are skipped, a line without a code reads with an empty
  // code, only the code's first word is kept and a blank line is ignored.
  const std::string pointLines = "7\t1\t2\t3\n  a9 1 2 3 CODE WITH SPACES\n\n";
  // The oldest flange block: name, number and three point lines (the last one without a code),
  // then one value per line. Words after a number, as in "1 Dia" and "8 NoBolt", are ignored, and
  // the blank line before "3" is skipped.
  const std::string v1 =
      "##FLANGE##\nname\nno\n1 0 0 0 21\n2 0 0 0 22\n3 0 0 0\n1 Dia\n2\n\n3\n4\n5\n6\n7\n8 NoBolt\nscript\n"
      "0\n0\n0\n0\n0\n0\n0\n0\ntrue\nYES\n0.5\n0.25\nT\nC\nF\nE\nS\nTRUE\n9\n";
  WriteText(dir / "v1.DKP", pointLines + v1);
  TLstPkt p;
  TLstFlange f;
  ASSERT_TRUE(ReadPointFileDkp(Path("v1.DKP"), p, f, false));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Code, "");
  EXPECT_EQ(p[1].No, "A9");
  EXPECT_EQ(p[1].Code, "CODE");
  ASSERT_EQ(f.size(), 1u);
  // The oldest layout has no designed bearings, so both take 999; RadialOffset, also absent, is 0.
  EXPECT_EQ(f[0].DesignedHzBrg, 999);
  EXPECT_EQ(f[0].DesignedVBrg, 999);
  EXPECT_EQ(f[0].DiaRF, 2) << "blank lines before values are skipped";
  // "true" and "TRUE" read as true but "YES" as false, so ShowNEDefl stays off.
  EXPECT_TRUE(f[0].ShowHzVDefl);
  EXPECT_FALSE(f[0].ShowNEDefl);
  // MeanBHCorr takes the first value after the two flag lines, and Gap the last line.
  EXPECT_EQ(f[0].MeanBHCorr, 0.5L);
  EXPECT_EQ(f[0].Gap, 9);
  EXPECT_EQ(f[0].RadialOffset, 0);

  // The "x" coordinate fails the read. The message quotes the line after two spaces and "LINE:",
  // not the valid first line.
  WriteText(dir / "bad.DKP", "1 2 3 4\n5 6 x 8 C\n");
  EXPECT_FALSE(ReadPointFileDkp(Path("bad.DKP"), p, f, false));
  EXPECT_TRUE(msgs.ui.Saw("ERROR reading from file " + Path("bad.DKP") + "  LINE: 5 6 x 8 C"));
  // A long line is quoted by its first 200 characters (not bytes).
  std::string umlauts;
  for (int i = 0; i < 1000; ++i) umlauts += "\xC3\x84";
  WriteText(dir / "long.DKP", "5 6 x 8 " + umlauts + "\n");
  msgs.ui.Clear();
  EXPECT_FALSE(ReadPointFileDkp(Path("long.DKP"), p, f, false));
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"ERROR reading from file " + Path("long.DKP") +
                                                      "  LINE: 5 6 x 8 " + umlauts.substr(0, 2 * 192) + "..."});
  WriteText(dir / "short.DKP", "##FLANGEv3##\nname\nno\n1 0 0 0\n");
  // Only the first of the three point lines follows the number, so the block ends too early.
  EXPECT_FALSE(ReadPointFileDkp(Path("short.DKP"), p, f, false)) << "a block cut short is an error";
  // An error after text items names the last point, marker or flag line.
  msgs.ui.Clear();
  WriteText(dir / "text.DKP", "##FLANGEv3##\nname\nno\n");
  EXPECT_FALSE(ReadPointFileDkp(Path("text.DKP"), p, f, false));
  // The block stops after its name and number lines; the message quotes the marker line, not those
  // text lines.
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"ERROR reading from file " + Path("text.DKP") + "  LINE: ##FLANGEv3##"});
  msgs.ui.Clear();
  WriteText(dir / "script.DKP", "##FLANGE##\nname\nno\n1 0 0 0\n2 0 0 0\n3 0 0 0\n1\n2\n3\n4\n5\n6\n7\n8\nscript\nx\n");
  EXPECT_FALSE(ReadPointFileDkp(Path("script.DKP"), p, f, false));
  // "x" stands where the first number after the script is expected. The quoted line is SrFace's "3
  // 0 0 0": neither the value lines nor the script line is quoted.
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"ERROR reading from file " + Path("script.DKP") + "  LINE: 3 0 0 0"});
}

// A file of several blocks reads as its whole text: the encoding is that of
// all its bytes (one byte that is not UTF-8 at the end makes the first line
// Windows-1252), and flange blocks and lines cut by a block's end read whole.
TEST_F(PointFiles, DkpReaderReadsLongFilesAsTheirWholeText) {
  // A block of the second layout in CRLF, with a blank line before its marker. It adds two
  // designed-bearing lines, 0.1 and 0.2, before MeanBHCorr and OPCRCorr.
  const std::string block =
      "\r\n##FLANGEv2##\r\nname\r\nno\r\n1 0 0 0 21\r\n2 0 0 0\r\n3 0 0 0\r\n1\r\n2\r\n\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"
      "8 NoBolt\r\nscript\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\ntrue\r\nYES\r\n0.1\r\n0.2\r\n0.5\r\n0.25\r\n"
      "T\r\nC\r\nF\r\nE\r\nS\r\nTRUE\r\n9\r\n";
  std::string body;
  for (int i = 0; body.size() < (5u << 20) / 2; ++i) {
    body += std::to_string(i) + " 1.5 -2 3e2 C" + std::to_string(i % 10) + "\r\n";
    if (i % 997 == 0) body += block;
  }
  struct Case {
    const char* name;
    std::string last;   // the file's last line
    std::string first;  // the first point's number as read
  };
  // In the first case the whole file is UTF-8, so the first number's two bytes form one character.
  // In the second, the last line's single byte is not UTF-8. Every byte is then decoded alone, so
  // those two bytes become two characters, five bytes in UTF-8. The last code reads back as the
  // same two bytes in both cases.
  const Case cases[] = {
      {"utf-8", "x 1 2 3 \xC3\xA9", "\xC3\x84"},
      {"windows-1252", "x 1 2 3 \xE9", "\xC3\x83\xE2\x80\x9E"},
  };
  for (const auto& [name, last, first] : cases) {
    SCOPED_TRACE(name);
    WriteText(dir / "long.DKP", "\xC3\x84 0 0 0\n" + body + last);
    // Append is on and p already holds one point, so everything read goes after "kept".
    TLstPkt p = {Pt("kept", 0, 0, 0, "")};
    TLstFlange f;
    ASSERT_TRUE(ReadPointFileDkp(Path("long.DKP"), p, f, true));
    ASSERT_GT(p.size(), 30000u);
    EXPECT_EQ(p[0].No, "kept") << "appended after what was there";
    EXPECT_EQ(p[1].No, first);
    EXPECT_EQ(p.back().Code, "\xC3\xA9");
    // p[i] holds body line i - 2, since p[0] is kept and p[1] comes from the first line; "3e2"
    // reads as Z = 300.
    for (size_t i = 2; i + 1 < p.size(); ++i) {
      ASSERT_EQ(p[i].No, std::to_string(i - 2));
      ASSERT_EQ(p[i].Code, "C" + std::to_string((i - 2) % 10));
      ASSERT_EQ(p[i].Z, 300);
    }
    // More than 30 blocks are read, and each has its last field, Gap 9, so none was cut short.
    ASSERT_GT(f.size(), 30u);
    for (const auto& fl : f) {
      ASSERT_EQ(fl.Name, "name");
      ASSERT_EQ(fl.NoBolt, 8);
      ASSERT_EQ(fl.FlSize, "S");
      ASSERT_EQ(fl.Gap, 9);
    }
  }
  // An error late in a Windows-1252 file names its line decoded.
  WriteText(dir / "long.DKP", body + "\xE9 1 x 3\n");
  msgs.ui.Clear();
  TLstPkt p;
  TLstFlange f;
  EXPECT_FALSE(ReadPointFileDkp(Path("long.DKP"), p, f, false));
  // The single byte before " 1 x 3" is quoted as its two-byte UTF-8 form, because the file was
  // decoded as Windows-1252.
  EXPECT_EQ(msgs.ui.Texts(), std::vector<std::string>{"ERROR reading from file " + Path("long.DKP") +
                                                      "  LINE: \xC3\xA9 1 x 3"});
}

TEST_F(PointFiles, OpeningMrdxContinuesTheOperationNumbers) {
  TPlikPTS doc;
  doc.AddPoint(Pt("1", 1, 2, 3, ""));
  // A log line starting "#" but not with "#ID: " is not an operation header.
  doc.AddLogLine("# a comment, not an operation");
  doc.LastId = 40;
  // From LastId 40 the operation gets 41 and its header goes into the log.
  doc.StartOperation("X");
  doc.AddLogLine("");
  ASSERT_TRUE(doc.SaveToFile(Path("d.mrdx"), false, false));
  // A successful save clears Modified.
  EXPECT_FALSE(doc.Modified);

  TPlikPTS back;
  // Loading rebuilds LastId from the last header in the log, so 41 comes back, along with the log,
  // the file name and a clear Modified.
  ASSERT_TRUE(back.LoadFromFile(Path("d.mrdx")));
  EXPECT_EQ(back.LastId, 41);
  EXPECT_EQ(back.Log, doc.Log);
  EXPECT_FALSE(back.Modified);
  EXPECT_EQ(back.FileName, Path("d.mrdx"));

  TPlikPTS none;
  none.AddLogLine("#no id here");
  ASSERT_TRUE(none.SaveToFile(Path("n.MRDX"), false, false));
  // A log without a header gives 0, even in a document that held 41 before loading.
  ASSERT_TRUE(back.LoadFromFile(Path("n.MRDX")));
  EXPECT_EQ(back.LastId, 0);
}

// Opening never fails on the log: a line beginning "#ID: " is an operation
// header only when its second word is a number from 0 to the last operation
// number; the last such header gives the numbering, 0 when there is none.
TEST_F(PointFiles, OperationNumberingComesFromTheLastHeaderWhoseNumberReads) {
  // Each entry is a log and the LastId it must give. "abc", an empty number, an 11-digit number,
  // 2147483647 (one past the last number), -1 and "#ID: x" after a lone CR do not read as numbers,
  // so the earlier 5 holds. 2147483646 is accepted. A tab after the colon or no space is not a
  // header, which gives 0.
  const std::vector<std::pair<std::string, int>> logs = {
      {"#ID: 5    X\r\n#ID: abc\r\n", 5},
      {"#ID: 5    X\r\n#ID: \r\n\r\n", 5},
      {"#ID: 5    X\r\n#ID: 99999999999 X\r\n", 5},
      {"#ID: 5    X\r\n#ID: 2147483647 X\r\n", 5},
      {"#ID: 5    X\r\n#ID: -1 X\r\n", 5},
      {"#ID: 5    X\r\nnote\r#ID: x\r\n", 5},
      {"#ID: 2147483646 X\r\n", 2147483646},
      {"#ID:\t7 X\r\n#ID:7\r\n", 0},
      {"#ID: yyyyyyyyyyy\n", 0},
      {"", 0},
  };
  for (const auto& [text, lastId] : logs) {
    SCOPED_TRACE(text);
    TPlikPTS doc;
    doc.AddPoint(Pt("1", 1, 2, 3, ""));
    doc.SetLogText(text);
    msgs.ui.answers = {mrYes};
    // Each log is saved both ways, inside the MRDX and in the .log beside the DKP, and both must
    // give the same LastId, log and point.
    ASSERT_TRUE(doc.SaveToFile(Path("h.MRDX"), false, false));
    ASSERT_TRUE(doc.SaveToFile(Path("h.DKP"), false, false));
    for (const char* file : {"h.MRDX", "h.DKP"}) {
      TPlikPTS back;
      ASSERT_TRUE(back.LoadFromFile(Path(file))) << file;
      EXPECT_EQ(back.LastId, lastId) << file;
      EXPECT_EQ(back.Log, doc.Log) << file;
      EXPECT_EQ(back.Points.size(), 1u) << file;
    }
  }
  // Only questions, the DKP save's, may appear; opening never reports a problem with the log.
  for (const auto& m : msgs.ui.shown) EXPECT_TRUE(m.question) << "no message but the DKP question: " << m.text;
}

// The numbering stops at its last number instead of wrapping, and the
// headers written there still read back.
TEST_F(PointFiles, NumberingStopsAtTheLastNumber) {
  TPlikPTS doc;
  // From one below the last number, A gets the last number and B cannot go higher, so it reuses
  // 2147483646, the value of kLastOperationId.
  doc.LastId = kLastOperationId - 1;
  doc.StartOperation("A");
  doc.StartOperation("B");
  EXPECT_EQ(doc.LastId, kLastOperationId);
  EXPECT_EQ(doc.Log.back(), "#ID: 2147483646 B");
  ASSERT_TRUE(doc.SaveToFile(Path("last.MRDX"), false, false));
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(Path("last.MRDX")));
  EXPECT_EQ(back.LastId, kLastOperationId);
  // After loading, C also reuses the last number; one Undo then leaves LastId one below it.
  back.StartOperation("C");
  EXPECT_EQ(back.Log.back(), "#ID: 2147483646 C");
  back.Undo();
  EXPECT_EQ(back.LastId, kLastOperationId - 1);
}

TEST_F(PointFiles, OpeningDkpCreatesAMissingLogOnRequest) {
  TLstPkt pts = {Pt("1", 1, 2, 3, "")};
  msgs.ui.answers = {mrYes};
  // WritePointFileDkp writes the points only, so a.log does not exist yet.
  ASSERT_TRUE(WritePointFileDkp(Path("a.DKP"), pts, {}, false, false));
  TPlikPTS doc;
  // Refusing to create the missing log fails the open, and the document keeps none of the points
  // read.
  msgs.ui.answers = {mrNo};
  EXPECT_FALSE(doc.LoadFromFile(Path("a.DKP")));
  EXPECT_TRUE(doc.Points.empty()) << "a failed open leaves no half-read document";
  msgs.ui.answers = {mrYes};
  // Yes creates a.log and opens the file with LastId 0 and Modified clear.
  ASSERT_TRUE(doc.LoadFromFile(Path("a.DKP")));
  EXPECT_TRUE(FileExists(dir / "a.log"));
  EXPECT_EQ(doc.LastId, 0);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(doc.Points.size(), 1u);

  // A line that only looks like an operation header is text of the log: the
  // file opens with it.
  WriteText(dir / "a.log", "#ID: 4    X\r\n#ID: x BAD\r\n");
  msgs.ui.Clear();
  ASSERT_TRUE(doc.LoadFromFile(Path("a.DKP")));
  EXPECT_TRUE(msgs.ui.shown.empty());
  EXPECT_EQ(doc.Log, (std::vector<std::string>{"#ID: 4    X", "#ID: x BAD"}));
  EXPECT_EQ(doc.LastId, 4);
  EXPECT_EQ(doc.Points.size(), 1u);

  WriteText(dir / "x.txt", "");
  EXPECT_FALSE(doc.LoadFromFile(Path("x.txt")));
  // rfind at 0 checks that the message begins with the read error, leaving room for detail after
  // it.
  EXPECT_TRUE(msgs.ui.shown.back().text.rfind("ERROR reading a file " + Path("x.txt"), 0) == 0);
}

TEST_F(PointFiles, SaveWithBackupsAndSafeFailure) {
  Konf.BackupFile = true;
  TPlikPTS doc;
  doc.AddPoint(Pt("1", 1, 2, 3, ""));
  doc.AddLogLine("first");
  msgs.ui.answers = {mrYes, mrYes};
  ASSERT_TRUE(doc.SaveToFile(Path("a.DKP"), false, false));
  const std::string firstPoints = ReadText(dir / "a.DKP"), firstLog = ReadText(dir / "a.log");
  // The log file holds one CRLF-ended line per log entry.
  EXPECT_EQ(firstLog, "first\r\n");

  doc.AddPoint(Pt("2", 1, 2, 3, ""));
  doc.AddLogLine("second");
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(doc.SaveToFile(Path("a.DKP"), false, false));
  // The second save rotates the backups: a.bak takes the previous point file and a.bakL the
  // previous log, while a.log holds the whole current log.
  EXPECT_EQ(ReadText(dir / "a.bak"), firstPoints);
  EXPECT_EQ(ReadText(dir / "a.bakL"), firstLog);
  EXPECT_EQ(ReadText(dir / "a.log"), "first\r\nsecond\r\n");
  const std::string secondPoints = ReadText(dir / "a.DKP");

  // A write failure (a full disk) leaves the previous file and log whole.
  doc.AddLogLine("third");
  // Modified is set by hand so the test can check that the failed save leaves it set.
  doc.Modified = true;
  msgs.ui.answers = {mrYes};
  {
    // The full disk lasts only for this scope, so only this save is hit.
    ScopedFullDisk full;
    EXPECT_FALSE(doc.SaveToFile(Path("a.DKP"), false, false));
  }
  EXPECT_TRUE(msgs.ui.Saw("ERROR saving a file " + Path("a.DKP")));
  // All files keep their bytes; a.bak still holding the first points shows no backup rotation took
  // place.
  EXPECT_EQ(ReadText(dir / "a.DKP"), secondPoints);
  EXPECT_EQ(ReadText(dir / "a.log"), "first\r\nsecond\r\n");
  EXPECT_EQ(ReadText(dir / "a.bak"), firstPoints);
  EXPECT_TRUE(doc.Modified);

  // Refusing the objects question writes nothing.
  doc.AddCircle({});
  // The added circle makes the DKP save ask a question about objects; answering No writes nothing.
  msgs.ui.answers = {mrNo};
  EXPECT_FALSE(doc.SaveToFile(Path("a.DKP"), false, false));
  EXPECT_EQ(ReadText(dir / "a.DKP"), secondPoints);
  // Exactly four entries remain: a.DKP, a.log, a.bak and a.bakL.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4) << "no temporary file left";
}

TEST_F(PointFiles, SavingASelectionKeepsTheDocumentState) {
  TPlikPTS doc;
  doc.FileName = Path("own.MRDX");
  doc.AddPoint(Pt("1", 1, 2, 3, "C", true));
  doc.AddPoint(Pt("2", 4, 5, 6, ""));
  doc.AddLogLine("doc log");
  msgs.ui.answers = {mrYes};
  // Saving a selection to another file leaves the document's Modified flag, FileName and Log as
  // they were.
  ASSERT_TRUE(doc.SaveToFile(Path("sel.DKP"), true, false));
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(doc.FileName, Path("own.MRDX"));
  EXPECT_EQ(doc.Log, (std::vector<std::string>{"doc log"}));
  const std::string log = ReadText(dir / "sel.log");
  // The selection's log names the source file by name and lists each selected point as number,
  // code, X, Y, Z.
  EXPECT_NE(log.find("Points added from own.MRDX:\r\n1 C 1 2 3\r\n"), std::string::npos);
  EXPECT_EQ(log.find("\r\n2 "), std::string::npos) << "only selected points";

  ASSERT_TRUE(doc.SaveToFile(Path("x.txt"), false, false));
  // rfind at 0 checks the file begins with the XML declaration.
  EXPECT_EQ(ReadText(dir / "x.txt").rfind("<?xml", 0), 0u) << "other extensions are written as MRDX";
}

// The selection's log is written aside: the steps before and after the save
// give back the document's log exactly, its open last line too.
TEST_F(PointFiles, SavingASelectionBetweenStepsKeepsTheirLogs) {
  TPlikPTS doc;
  doc.FileName = Path("own.MRDX");
  doc.AddPoint(Pt("1", 1, 2, 3, "C", true));
  // The trailing CR is part of the line, and the text taken next must be restored with it.
  doc.AddLogLine("doc log\r");
  const std::string beforeFirst = doc.LogText();
  doc.StartOperation("OP");
  // AddLogText leaves "open" as an unfinished last line, which the selection save must not close.
  doc.AddLogText("open");
  const std::vector<std::string> beforeSave = doc.Log;
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(doc.SaveToFile(Path("sel.DKP"), true, false));
  ASSERT_EQ(doc.Log, beforeSave);
  // The save is then logged as its own operation; one Undo must return exactly the log before the
  // save, open line included.
  doc.StartOperation("SAVED SELECTED POINTS");
  doc.AddLogLine("Points saved in sel.DKP:");
  doc.Undo();
  EXPECT_EQ(doc.Log, beforeSave);
  // A second Undo removes OP and gives back the log text before it, trailing CR included.
  doc.Undo();
  EXPECT_EQ(doc.LogText(), beforeFirst);
}

TEST_F(PointFiles, AppendFileIsOneUndoableOperation) {
  TPlikPTS other;
  other.AddPoint(Pt("9", 1, 1, 1, ""));
  TCircle c;
  c.Name = "C1";
  other.AddCircle(c);
  c.Name = "C2";
  other.AddCircle(c);
  ASSERT_TRUE(other.SaveToFile(Path("o.MRDX"), false, false));

  TPlikPTS doc;
  // The plane added before the append must survive its undo.
  doc.AddPlane({});
  ASSERT_TRUE(doc.AppendFile(Path("o.MRDX")));
  EXPECT_EQ(doc.Circles.size(), 2u);
  // The appended circles are logged after "Circles added:", with "C1" on the next line and the
  // count line four lines after the heading.
  auto at = std::find(doc.Log.begin(), doc.Log.end(), "Circles added:");
  ASSERT_NE(at, doc.Log.end());
  EXPECT_EQ(*(at + 1), "C1");
  EXPECT_EQ(*(at + 4), "2 new circles");
  // One Undo removes every appended record and keeps the plane.
  doc.Undo();
  EXPECT_TRUE(doc.Circles.empty());
  EXPECT_EQ(doc.Planes.size(), 1u);
}

TEST_F(PointFiles, AppendToFileRefusesDuplicateFlangesAndLeavesTheFile) {
  TPlikPTS other;
  other.AddPoint(Pt("9", 1, 1, 1, ""));
  ASSERT_TRUE(other.SaveToFile(Path("o.MRDX"), false, false));
  const std::string before = ReadText(dir / "o.MRDX");

  TPlikPTS doc;
  doc.FileName = Path("doc.MRDX");
  doc.AddPoint(Pt("1", 1, 1, 1, ""));
  doc.AddFlange(SampleFlange("F1"));
  doc.AddFlange(SampleFlange("F1"));
  // Two flanges with the same number F1 make the append fail with a message naming the target
  // file, and o.MRDX keeps its bytes.
  EXPECT_FALSE(doc.AppendToFile(Path("o.MRDX"), false, true));
  EXPECT_TRUE(msgs.ui.Saw("Flange F1 already exists in o.MRDX\rAppend file NOT possible."));
  EXPECT_EQ(ReadText(dir / "o.MRDX"), before);

  doc.Flanges.pop_back();
  // With one F1 left the append succeeds: the target holds both points and the flange, and its log
  // names the source by file name.
  ASSERT_TRUE(doc.AppendToFile(Path("o.MRDX"), false, true));
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(Path("o.MRDX")));
  EXPECT_EQ(back.Points.size(), 2u);
  EXPECT_EQ(back.Flanges.size(), 1u);
  EXPECT_NE(std::find(back.Log.begin(), back.Log.end(), "Source file: doc.MRDX"), back.Log.end());
}

TEST_F(PointFiles, LinkedFilesAreReadAndWrittenThrough) {
  fs::create_directories(dir / "real");
  TPlikPTS doc;
  doc.AddPoint(Pt("1", 1, 2, 3, ""));
  doc.AddLogLine("history");
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(doc.SaveToFile(Path("real/a.DKP"), false, false));
  // Group write is granted so the test can check that a save through the link keeps it.
  fs::permissions(dir / "real/a.DKP", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::group_write);
  fs::create_symlink(dir / "real/a.DKP", dir / "a.DKP");
  fs::create_symlink(dir / "real/a.log", dir / "a.log");

  TPlikPTS linked;
  // The log is found through its link, not created anew.
  ASSERT_TRUE(linked.LoadFromFile(Path("a.DKP"))) << "a linked log is found, not replaced";
  EXPECT_EQ(linked.Log, (std::vector<std::string>{"history"}));
  linked.AddPoint(Pt("2", 0, 0, 0, ""));
  msgs.ui.answers = {mrYes};
  // The save writes through the link: a.DKP stays a link, the real file gets both points and keeps
  // group write.
  ASSERT_TRUE(linked.SaveToFile(Path("a.DKP"), false, false));
  EXPECT_TRUE(fs::is_symlink(dir / "a.DKP")) << "the link stays a link";
  TPlikPTS back;
  ASSERT_TRUE(back.LoadFromFile(Path("real/a.DKP")));
  EXPECT_EQ(back.Points.size(), 2u) << "the linked file got the new points";
  EXPECT_EQ(fs::status(dir / "real/a.DKP").permissions() & fs::perms::group_write, fs::perms::group_write)
      << "a save keeps the file's permissions";
}

TEST_F(PointFiles, AFailedLogWriteKeepsTheOldDkpFile) {
  TPlikPTS doc;
  doc.AddPoint(Pt("1", 1, 2, 3, ""));
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(doc.SaveToFile(Path("a.DKP"), false, false));
  const std::string before = ReadText(dir / "a.DKP");
  fs::remove(dir / "a.log");
  fs::create_directory(dir / "a.log");  // the log cannot be put in place
  doc.AddPoint(Pt("2", 1, 2, 3, ""));
  doc.AddLogLine("second");
  msgs.ui.answers = {mrYes};
  // The log cannot replace a folder, so the save fails, a.DKP keeps its earlier bytes and Modified
  // stays set.
  EXPECT_FALSE(doc.SaveToFile(Path("a.DKP"), false, false));
  EXPECT_TRUE(msgs.ui.Saw("ERROR saving a log file " + Path("a.log")));
  EXPECT_EQ(ReadText(dir / "a.DKP"), before);
  EXPECT_TRUE(doc.Modified);
}

// Each step of a DKP save after the new files are written (backups, the old
// point file's second name, the two commits, putting the old file back,
// putting the backups in place) is refused in turn, also where the file
// system has no hard links and every backup is a copy. A failed save leaves
// the old point file and the old log whole; where even putting the old points
// back fails, they stay under their second name and the message says so. A
// save that says it did not save leaves the old backups as they were.
TEST_F(PointFiles, AFailedDkpSaveLeavesTheOldPairWhole) {
  using F = ScopedFileStepFaults::TFault;
  // A fault names a step kind, a source name and a target name. noLinks, with both names empty, is
  // the fault of the "no hard links" cases. putBack is the rename of "a.DKP.~keep" back to a.DKP.
  const F noLinks{TFileStep::Link, "", ""};
  const F logCommit{TFileStep::Rename, "", "a.log"};
  const F putBack{TFileStep::Rename, "a.DKP.~keep", "a.DKP"};
  // keptError is the message for a save whose log failed and whose old points could not be put
  // back; it names where they are kept.
  const std::string bakError = "Error during .bak copy creation. File IS NOT SAVED!",
                    saveError = "ERROR saving a file " + Path("a.DKP"),
                    logError = "ERROR saving a log file " + Path("a.log"),
                    keptError = logError + "\n" + Path("a.DKP") +
                                " holds the new points beside the previous log; the previous points are kept in " +
                                Path("a.DKP") + ".~keep.";
  // TLeft is what the folder must hold afterwards: the new points and log, the old ones, or the
  // new points beside the old log with the old points in ".~keep".
  enum TLeft { NewPair, OldPair, NewPointsOldKept };
  enum TBackups { OlderBackups, RotatedBackups };  // ".bak" and ".bakL" as before the save, or the old pair
  const std::string notRenewed = "File " + Path("a.DKP") + " IS SAVED, but its backup was not renewed: " + Path("a.bak") +
                                 " and " + Path("a.bakL") + " still hold the backup of an earlier save.";
  struct Case {
    const char* name;
    std::vector<F> faults;
    bool backups, oldPointFile;
    TLeft left;
    TBackups backupsLeft;
    std::string message;
  };
  // Each case lists the faults, whether backups are on, whether an old a.DKP exists, what must be
  // left and the one non-question message expected.
  const Case cases[] = {
      {"nothing refused", {}, true, true, NewPair, RotatedBackups, ""},
      {"no hard links", {noLinks}, true, true, NewPair, RotatedBackups, ""},
      {"no hard links, a new point file", {noLinks}, true, false, NewPair, RotatedBackups, ""},
      {"backup refused", {{TFileStep::Link, "", "a.bak"}, {TFileStep::Copy, "", "a.bak"}}, true, true, OldPair,
       OlderBackups, bakError},
      {"backup copy refused, no hard links", {noLinks, {TFileStep::Copy, "", "a.bak"}}, true, true, OldPair,
       OlderBackups, bakError},
      {"log backup copy refused, no hard links", {noLinks, {TFileStep::Copy, "", "a.bakL"}}, true, true, OldPair,
       OlderBackups, bakError},
      {"log backup copy refused, no hard links, a new point file", {noLinks, {TFileStep::Copy, "", "a.bakL"}}, true,
       false, OldPair, OlderBackups, bakError},
      {"backup not put in place", {{TFileStep::Rename, "", "a.bak"}}, true, true, NewPair, OlderBackups, notRenewed},
      {"log backup not put in place", {{TFileStep::Rename, "", "a.bakL"}}, true, true, NewPair, OlderBackups,
       notRenewed},
      {"second name refused",
       {{TFileStep::Link, "", "a.DKP.~keep"}, {TFileStep::Copy, "", "a.DKP.~keep"}}, false, true, OldPair,
       OlderBackups, saveError},
      {"second name copy refused, no hard links", {noLinks, {TFileStep::Copy, "", "a.DKP.~keep"}}, true, true,
       OldPair, OlderBackups, saveError},
      {"point file commit refused", {{TFileStep::Rename, "", "a.DKP"}}, true, true, OldPair, OlderBackups,
       saveError},
      {"log commit refused", {logCommit}, true, true, OldPair, OlderBackups, logError},
      {"log commit refused, no backups", {logCommit}, false, true, OldPair, OlderBackups, logError},
      {"log commit refused, no hard links", {noLinks, logCommit}, true, true, OldPair, OlderBackups, logError},
      {"log commit refused, a new point file", {logCommit}, true, false, OldPair, OlderBackups, logError},
      {"log commit and putting back refused", {logCommit, putBack}, true, true, NewPointsOldKept, OlderBackups,
       keptError},
      {"log commit and putting back refused, no hard links", {noLinks, logCommit, putBack}, false, true,
       NewPointsOldKept, OlderBackups, keptError},
  };
  // The old a.DKP, when the case has one, holds one point with code OLD.
  const std::string oldPoints = "               1        0.00000000        0.00000000        0.00000000 OLD\r\n",
                    oldLog = "old log\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an emptied folder with an old log and older backups; a.DKP is written
    // only when the case has one.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    if (c.oldPointFile) WriteText(dir / "a.DKP", oldPoints);
    WriteText(dir / "a.log", oldLog);
    WriteText(dir / "a.bak", "older points");
    WriteText(dir / "a.bakL", "older log");
    Konf.BackupFile = c.backups;
    TPlikPTS doc;
    doc.AddPoint(Pt("2", 1, 2, 3, "NEW"));
    doc.AddLogLine("new log");
    msgs.ui.Clear();
    msgs.ui.answers = {mrYes};
    bool saved;
    {
      ScopedFileStepFaults faults(c.faults);
      saved = doc.SaveToFile(Path("a.DKP"), false, false);
      // The fault must actually be met, or the case would pass without testing its step.
      EXPECT_TRUE(c.faults.empty() || faults.refused > 0) << "the fault was met";
    }
    // The save may report success only when the new pair is in place, and Modified must then be
    // clear.
    EXPECT_EQ(saved, c.left == NewPair);
    EXPECT_EQ(doc.Modified, !saved);
    std::vector<std::string> messages;
    for (const auto& m : msgs.ui.shown)
      if (!m.question) messages.push_back(m.text);
    // Questions are skipped; the case's message must be the only other one, or none.
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});

    const std::string newPoints = DkpPointLine(Pt("2", 1, 2, 3, "NEW")) + "\r\n", newLog = "new log\r\n";
    switch (c.left) {
      case NewPair:
        EXPECT_EQ(ReadText(dir / "a.DKP"), newPoints);
        EXPECT_EQ(ReadText(dir / "a.log"), newLog);
        break;
      case OldPair:
        if (c.oldPointFile)
          EXPECT_EQ(ReadText(dir / "a.DKP"), oldPoints);
        else
          EXPECT_FALSE(fs::exists(dir / "a.DKP"));
        EXPECT_EQ(ReadText(dir / "a.log"), oldLog);
        break;
      case NewPointsOldKept:
        EXPECT_EQ(ReadText(dir / "a.DKP"), newPoints);
        EXPECT_EQ(ReadText(dir / "a.log"), oldLog);
        EXPECT_EQ(ReadText(dir / "a.DKP.~keep"), oldPoints);
        break;
    }
    if (c.backupsLeft == RotatedBackups) {
      // Rotated backups hold the old points and the old log; with no old a.DKP, a.bak keeps "older
      // points".
      EXPECT_EQ(ReadText(dir / "a.bak"), c.oldPointFile ? oldPoints : "older points");
      EXPECT_EQ(ReadText(dir / "a.bakL"), oldLog);
    } else {
      EXPECT_EQ(ReadText(dir / "a.bak"), "older points");
      EXPECT_EQ(ReadText(dir / "a.bakL"), "older log");
    }
    // ".~keep" exists only where the message says the old points are kept there.
    EXPECT_EQ(fs::exists(dir / "a.DKP.~keep"), c.left == NewPointsOldKept);
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      // No other file, such as a temporary one, may remain.
      EXPECT_TRUE(name == "a.DKP" || name == "a.log" || name == "a.bak" || name == "a.bakL" || name == "a.DKP.~keep")
          << name << " left behind";
    }
  }
}

// The previous points that a message said are kept aside stay there, byte
// for byte, through later saves: one that fails the same way keeps its own
// old points under a name not yet taken, and one that goes through removes
// neither.
TEST_F(PointFiles, PointsKeptAsideAfterAFailedSaveOutliveLaterSaves) {
  Konf.BackupFile = true;
  const std::string oldPoints = "               1        0.00000000        0.00000000        0.00000000 OLD\r\n";
  WriteText(dir / "a.DKP", oldPoints);
  WriteText(dir / "a.log", "old log\r\n");
  TPlikPTS doc;
  doc.AddPoint(Pt("2", 1, 2, 3, "NEW"));
  doc.AddLogLine("new log");
  // Each call refuses the log's rename and the rename that would put the given keep file back, so
  // the old points stay aside under that name.
  auto saveWithLogAndPutBackRefused = [&](const std::string& keep) {
    msgs.ui.Clear();
    msgs.ui.answers = {mrYes};
    ScopedFileStepFaults faults({{TFileStep::Rename, "", "a.log"}, {TFileStep::Rename, keep, "a.DKP"}});
    EXPECT_FALSE(doc.SaveToFile(Path("a.DKP"), false, false));
    EXPECT_TRUE(msgs.ui.Saw("ERROR saving a log file " + Path("a.log") + "\n" + Path("a.DKP") +
                            " holds the new points beside the previous log; the previous points are kept in " +
                            Path(keep) + "."));
  };
  saveWithLogAndPutBackRefused("a.DKP.~keep");
  const std::string firstNewPoints = ReadText(dir / "a.DKP");
  ASSERT_NE(firstNewPoints, oldPoints);
  EXPECT_EQ(ReadText(dir / "a.DKP.~keep"), oldPoints);

  doc.AddPoint(Pt("3", 4, 5, 6, ""));
  // ".~keep" is taken, so the second failure keeps its own old points, the first failure's new
  // points, in ".~keep2".
  saveWithLogAndPutBackRefused("a.DKP.~keep2");
  EXPECT_EQ(ReadText(dir / "a.DKP.~keep"), oldPoints);
  EXPECT_EQ(ReadText(dir / "a.DKP.~keep2"), firstNewPoints);

  msgs.ui.answers = {mrYes};
  // A later good save removes neither keep file and writes the new log.
  ASSERT_TRUE(doc.SaveToFile(Path("a.DKP"), false, false));
  EXPECT_EQ(ReadText(dir / "a.DKP.~keep"), oldPoints);
  EXPECT_EQ(ReadText(dir / "a.DKP.~keep2"), firstNewPoints);
  EXPECT_EQ(ReadText(dir / "a.log"), "new log\r\n");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.DKP", "a.DKP.~keep", "a.DKP.~keep2", "a.bak", "a.bakL", "a.log"}));
}

// An MRDX save whose backup copy cannot be made (no hard links, the copy
// refused) saves nothing: the file, its log and both old backups stay byte
// for byte, and no temporary file is left.
TEST_F(PointFiles, AnMrdxSaveWhoseBackupCannotBeMadeLeavesEveryFile) {
  Konf.BackupFile = true;
  // The copy of each backup name is refused in turn, with hard links refused too.
  for (const std::string refused : {"m.bak", "m.bakL"}) {
    SCOPED_TRACE(refused);
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    const std::map<std::string, std::string> before = {
        {"m.MRDX", "<?xml version=\"1.0\"?><old/>"}, {"m.log", "old log\r\n"}, {"m.bak", "older points"},
        {"m.bakL", "older log"}};
    for (const auto& [name, text] : before) WriteText(dir / name, text);
    TPlikPTS doc;
    doc.AddPoint(Pt("1", 1, 2, 3, ""));
    msgs.ui.Clear();
    {
      ScopedFileStepFaults faults({{TFileStep::Link, "", ""}, {TFileStep::Copy, "", refused}});
      EXPECT_FALSE(doc.SaveToFile(Path("m.MRDX"), false, false));
      EXPECT_GT(faults.refused, 0);
    }
    EXPECT_TRUE(msgs.ui.Saw("Error during .bak copy creation. File IS NOT SAVED!"));
    // The failed save must leave all four files byte for byte and add none.
    EXPECT_EQ(FolderBytes(dir.path()), before);
  }
}

// The point file is a link: the backup holds the linked file's old points
// (not a second link, which would show the new ones), and a save whose log
// fails puts the old points back into the linked file and makes no backup.
TEST_F(PointFiles, ALinkedDkpFileKeepsItsBackupAndIsPutBack) {
  Konf.BackupFile = true;
  fs::create_directories(dir / "real");
  const std::string oldPoints = "               1        0.00000000        0.00000000        0.00000000 \r\n";
  for (const bool logRefused : {false, true}) {
    SCOPED_TRACE(logRefused ? "log refused" : "saved");
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    // The folder was emptied, so the real folder is made again before the link is set up.
    fs::create_directories(dir / "real");
    WriteText(dir / "real/a.DKP", oldPoints);
    fs::create_symlink(dir / "real/a.DKP", dir / "a.DKP");
    WriteText(dir / "a.log", "old log\r\n");
    TPlikPTS doc;
    doc.AddPoint(Pt("2", 1, 2, 3, ""));
    msgs.ui.answers = {mrYes};
    {
      ScopedFileStepFaults faults(logRefused ? std::vector<ScopedFileStepFaults::TFault>{{TFileStep::Rename, "", "a.log"}}
                                             : std::vector<ScopedFileStepFaults::TFault>{});
      // The save must succeed unless the log's rename is refused.
      EXPECT_EQ(doc.SaveToFile(Path("a.DKP"), false, false), !logRefused);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "a.DKP"));
    // The linked file holds the old points again only when the log failed.
    EXPECT_EQ(ReadText(dir / "a.DKP") == oldPoints, logRefused);
    if (logRefused) {
      // symlink_status is used so that even a dangling link counts as a left-over backup.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "a.bak")));
    } else {
      EXPECT_FALSE(fs::is_symlink(dir / "a.bak"));
      // The backup must be a plain file with the old points.
      EXPECT_EQ(ReadText(dir / "a.bak"), oldPoints);
    }
    // Putting the old points back leaves no keep file beside the real file.
    EXPECT_FALSE(fs::exists(dir / "real/a.DKP.~keep"));
  }
}

TEST_F(PointFiles, MrdxSaveWithBackupsMovesAnOldLogToItsBackup) {
  Konf.BackupFile = true;
  WriteText(dir / "m.log", "old log\r\n");
  TPlikPTS doc;
  doc.AddPoint(Pt("1", 1, 2, 3, ""));
  // An MRDX save asks no question, so no answer is queued.
  ASSERT_TRUE(doc.SaveToFile(Path("m.MRDX"), false, false));
  EXPECT_EQ(ReadText(dir / "m.bakL"), "old log\r\n");
  // With backups on, the old m.log moves to m.bakL and no new m.log is written.
  EXPECT_FALSE(fs::exists(dir / "m.log"));
}

// Each step of a save that the file system can refuse (every rename, link and
// copy of a DKP and an MRDX save, the MRDX with and without its additional
// log, with and without hard links) is refused once in turn. A save that says
// it did not save leaves every file byte for byte, or, where a message names
// where the previous points are kept, only that. A save that went through
// leaves what the same save leaves without a fault, except a log whose
// writing the message reports, and backups that the message says were not
// renewed, which are as before. No file is left that no message names.
TEST_F(PointFiles, EachRefusedStepOfASaveLeavesTheBackupsAsTheyWere) {
  Konf.BackupFile = true;
  struct Variant {
    const char* name;
    bool links, additionalLog;
  };
  for (const std::string file : {"a.DKP", "a.MRDX"}) {
    const bool dkp = file == "a.DKP";
    for (const Variant v : {Variant{"hard links", true, false}, Variant{"no hard links", false, false},
                            Variant{"hard links, additional log", true, true},
                            Variant{"no hard links, additional log", false, true}}) {
      // Konf.SaveAdditionalLog is a global; it is set per variant and put back to false at the
      // end.
      if (dkp && v.additionalLog) continue;  // a DKP file always has its log
      SCOPED_TRACE(file + ", " + v.name);
      Konf.SaveAdditionalLog = v.additionalLog;
      // Writes the same old file, log and older backups each time and returns their snapshot.
      auto setUp = [&] {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        WriteText(dir / file, dkp ? DkpPointLine(Pt("1", 0, 0, 0, "OLD")) + "\r\n" : "<?xml version=\"1.0\"?><old/>");
        WriteText(dir / "a.log", "old log\r\n");
        WriteText(dir / "a.bak", "older points");
        WriteText(dir / "a.bakL", "older log");
        return FolderBytes(dir.path());
      };
      // Saves with the refused'th step the file system lets through refused
      // (none: -1); the count of those steps.
      auto save = [&](int refused, bool& saved) {
        int steps = 0;
        // With hard links off every link is refused without being counted. Every other step is
        // counted, the refused one included, so a returned count above refused shows that step was
        // met.
        SetFileStepCheck([&](TFileStep step, const fs::path&, const fs::path&) {
          if (step == TFileStep::Link && !v.links) return false;
          return steps++ != refused;
        });
        TPlikPTS doc;
        doc.AddPoint(Pt("2", 1, 2, 3, "NEW"));
        doc.AddLogLine("new log");
        msgs.ui.Clear();
        msgs.ui.answers = {mrYes};
        saved = doc.SaveToFile(Path(file), false, false);
        // The check is cleared so later file operations in the test are not refused.
        SetFileStepCheck({});
        EXPECT_EQ(doc.Modified, !saved);
        return steps;
      };

      const auto before = setUp();
      bool saved = false;
      // A save with nothing refused gives the clean result and the number of steps to refuse in
      // turn.
      const int steps = save(-1, saved);
      ASSERT_TRUE(saved);
      ASSERT_TRUE(msgs.ui.shown.size() <= 1 && (dkp || msgs.ui.shown.empty())) << "only the DKP question";
      const auto clean = FolderBytes(dir.path());
      // After a clean save a.bak holds the previous point file and a.bakL the previous log.
      EXPECT_EQ(clean.at("a.bak"), before.at(file));
      EXPECT_EQ(clean.at("a.bakL"), "old log\r\n");
      // An MRDX without its additional log leaves no a.log, since the old one moved to a.bakL.
      EXPECT_EQ(clean.count("a.log"), dkp || v.additionalLog ? 1u : 0u) << "an old log moves to its backup";
      EXPECT_NE(clean.at(file), before.at(file));
      // At least four refusable steps, so the loop has cases to try.
      ASSERT_GE(steps, 4);

      for (int refused = 0; refused < steps; ++refused) {
        SCOPED_TRACE("step " + std::to_string(refused) + " refused");
        setUp();
        const int met = save(refused, saved);
        EXPECT_GT(met, refused) << "the refused step was met";
        std::vector<std::string> messages;
        for (const auto& m : msgs.ui.shown)
          if (!m.question) messages.push_back(m.text);
        // A refused link whose copy then goes through is no failure to report.
        ASSERT_LE(messages.size(), 1u);
        ASSERT_TRUE(saved || messages.size() == 1) << "a failed save is reported";
        const std::string message = messages.empty() ? "" : messages[0];
        // A save that succeeded must match the clean result and a failed one the starting folder,
        // each with the adjustments below for what the message reports.
        auto expected = saved ? clean : before;
        // When the message names ".~keep", a.DKP holds the new points and the old ones sit in the
        // keep file.
        if (!saved && message.find(".~keep") != std::string::npos) {
          expected[file] = clean.at(file);
          expected["a.DKP.~keep"] = before.at(file);
          EXPECT_NE(message.find(Path("a.DKP.~keep")), std::string::npos);
        }
        // The additional log failed but the save stands, so a.log keeps its old bytes.
        if (saved && message.rfind("ERROR saving additional log file " + Path("a.log"), 0) == 0)
          expected["a.log"] = before.at("a.log");
        // Backups reported as not renewed keep their old bytes.
        if (saved && message.find("IS SAVED, but its backup was not renewed") != std::string::npos) {
          expected["a.bak"] = before.at("a.bak");
          expected["a.bakL"] = before.at("a.bakL");
          if (!v.additionalLog && !dkp) expected["a.log"] = before.at("a.log");  // not moved to a backup it is not in
        }
        if (!saved) {
          // A failed save must say so: its message contains "NOT SAVED" or starts with "ERROR
          // saving".
          EXPECT_TRUE(message.find("NOT SAVED") != std::string::npos || message.rfind("ERROR saving", 0) == 0)
              << message;
        }
        EXPECT_EQ(FolderBytes(dir.path()), expected) << message;
      }
    }
  }
  // Put back so later tests start with the additional log off.
  Konf.SaveAdditionalLog = false;
}

// ".bakL" that cannot be replaced (a folder of that name, as a user of a
// shared folder may leave): the file is saved, the backups stay a pair as
// they were, and the user is told.
TEST_F(PointFiles, ABackupThatCannotBeReplacedStaysWhole) {
  Konf.BackupFile = true;
  WriteText(dir / "a.DKP", DkpPointLine(Pt("1", 0, 0, 0, "OLD")) + "\r\n");
  WriteText(dir / "a.log", "old log\r\n");
  WriteText(dir / "a.bak", "older points");
  // A folder named a.bakL means the log backup cannot be written.
  fs::create_directory(dir / "a.bakL");
  TPlikPTS doc;
  doc.AddPoint(Pt("2", 1, 2, 3, "NEW"));
  doc.AddLogLine("new log");
  msgs.ui.answers = {mrYes};
  // The save succeeds, but a.bak keeps "older points" even though it could be replaced, so the two
  // backups stay a matching pair.
  EXPECT_TRUE(doc.SaveToFile(Path("a.DKP"), false, false));
  EXPECT_TRUE(msgs.ui.Saw("File " + Path("a.DKP") + " IS SAVED, but its backup was not renewed: " + Path("a.bak") +
                          " and " + Path("a.bakL") + " still hold the backup of an earlier save."));
  EXPECT_EQ(FolderBytes(dir.path()),
            (std::map<std::string, std::string>{{"a.DKP", DkpPointLine(Pt("2", 1, 2, 3, "NEW")) + "\r\n"},
                                                {"a.log", "new log\r\n"},
                                                {"a.bak", "older points"},
                                                {"a.bakL", "<folder>"}}));
}

// Beside a.DKP, a.log is that file's log: saving an unrelated a.MRDX (with
// its additional log off, then on) neither moves it to a.bakL nor writes over
// it, and says why its own additional log is missing. The shared ".bak" still
// takes the previous a.MRDX.
TEST_F(PointFiles, SavingAnMrdxBesideADkpOfTheSameNameLeavesTheDkpsLog) {
  Konf.BackupFile = true;
  TPlikPTS dkp;
  dkp.AddPoint(Pt("1", 1, 2, 3, ""));
  dkp.AddLogLine("dkp first");
  msgs.ui.answers = {mrYes};
  ASSERT_TRUE(dkp.SaveToFile(Path("a.DKP"), false, false));
  dkp.AddLogLine("dkp second");
  msgs.ui.answers = {mrYes};
  // After two DKP saves, a.log holds both lines and a.bakL the first save's log, which the MRDX
  // saves must not touch.
  ASSERT_TRUE(dkp.SaveToFile(Path("a.DKP"), false, false));
  const std::string dkpLog = ReadText(dir / "a.log"), dkpLogBackup = ReadText(dir / "a.bakL");
  ASSERT_EQ(dkpLog, "dkp first\r\ndkp second\r\n");

  TPlikPTS mrdx;
  mrdx.AddPoint(Pt("9", 9, 9, 9, ""));
  mrdx.AddLogLine("mrdx log");
  for (const bool additionalLog : {false, true}) {
    SCOPED_TRACE(additionalLog ? "additional log on" : "additional log off");
    Konf.SaveAdditionalLog = additionalLog;
    msgs.ui.Clear();
    ASSERT_TRUE(mrdx.SaveToFile(Path("a.MRDX"), false, false));
    EXPECT_EQ(ReadText(dir / "a.log"), dkpLog);
    EXPECT_EQ(ReadText(dir / "a.bakL"), dkpLogBackup);
    // The message appears only when the additional log is on, since only then would a.log have
    // been written.
    EXPECT_EQ(msgs.ui.Saw("The additional log file " + Path("a.log") + " was not written: it holds the log of a.DKP."),
              additionalLog);
  }
  // Both loop saves wrote the same content, so the previous a.MRDX that a.bak took equals the
  // current file.
  EXPECT_EQ(ReadText(dir / "a.bak"), ReadText(dir / "a.MRDX")) << "the shared backup took the previous a.MRDX";

  TPlikPTS reopened;
  msgs.ui.Clear();
  // The DKP's log is still in place, so opening asks nothing.
  ASSERT_TRUE(reopened.LoadFromFile(Path("a.DKP")));
  EXPECT_TRUE(msgs.ui.shown.empty()) << "no question about a missing log";
  EXPECT_EQ(reopened.Log, (std::vector<std::string>{"dkp first", "dkp second"}));
  Konf.SaveAdditionalLog = false;
  mrdx.AddLogLine("more");
  ASSERT_TRUE(mrdx.SaveToFile(Path("a.MRDX"), false, false));
  // With the additional log off again, a later MRDX save still leaves the DKP's log and its
  // backup.
  EXPECT_EQ(ReadText(dir / "a.log"), dkpLog);
  EXPECT_EQ(ReadText(dir / "a.bakL"), dkpLogBackup);

  // Without the DKP the log is the MRDX's own again: it moves to its backup.
  fs::remove(dir / "a.DKP");
  // The DKP is gone, so this save moves a.log to a.bakL and leaves no a.log.
  ASSERT_TRUE(mrdx.SaveToFile(Path("a.MRDX"), false, false));
  EXPECT_EQ(ReadText(dir / "a.bakL"), dkpLog);
  EXPECT_FALSE(fs::exists(dir / "a.log"));
}

// The DKP beside is found in any letter case.
TEST_F(PointFiles, ADkpBesideInAnotherLetterCaseKeepsItsLog) {
  Konf.BackupFile = true;
  // Stem and extension both differ in case from the MRDX beside it.
  WriteText(dir / "A.dkp", DkpPointLine(Pt("1", 0, 0, 0, "")) + "\r\n");
  WriteText(dir / "a.log", "dkp log\r\n");
  TPlikPTS mrdx;
  mrdx.AddPoint(Pt("9", 9, 9, 9, ""));
  ASSERT_TRUE(mrdx.SaveToFile(Path("a.MRDX"), false, false));
  // The second save would move a log of the MRDX's own; a.log must keep its bytes and no a.bakL
  // may be created.
  ASSERT_TRUE(mrdx.SaveToFile(Path("a.MRDX"), false, false));
  EXPECT_EQ(ReadText(dir / "a.log"), "dkp log\r\n");
  EXPECT_FALSE(fs::exists(dir / "a.bakL"));
}
