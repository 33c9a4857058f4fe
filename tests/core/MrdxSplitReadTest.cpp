// A large MRDX file is read in pieces on several threads. Whatever lies where
// a piece is cut (comments, character data, records with children, a
// document type, bad bytes, a truncated end), the reading must give what one
// parser over the whole file gives: the same outcome, records, log and messages.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "CoreInit.h"
#include "Dialogs.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "PointMaker.h"
#include "RecordCompare.h"
#include "TestSupport.h"
#include "UKonf.h"

namespace {

const fs::path kData = fs::path(TEST_DATA_DIR) / "core" / "data";

struct Reading {
  bool ok = false;
  TPointFileRecords records;
  std::vector<std::string> shown;
  size_t pieces = 0;
};

// The root's start tag on its own line.
std::string RootTag(const std::string& version = "1.02") {
  return std::string("<Meridex_Data MeridexFileID=\"") + kMrdxFileId + "\" FileVersion=\"" + version +
         "\" SoftwareName=\"MERIDEX\" SoftwareVersion=\"9.9\">\n";
}

std::string Head(const std::string& version = "1.02") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + RootTag(version);
}

std::string PointLine(const std::string& no, int i = 0) {
  return "<Point Id=\"" + std::to_string(i) + "\" No=\"" + no + "\" X=\"" + std::to_string(i) +
         ".25\" Y=\"2\" Z=\"3\" Code=\"c" + std::to_string(i % 7) + "\"/>\n";
}

std::string Points(const std::string& prefix, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += PointLine(prefix + std::to_string(i), i);
  return s;
}

const std::string kTail = "<Log LogText=\"the log\"/>\n</Meridex_Data>\n";

class MrdxSplitRead : public ::testing::Test {
 protected:
  void SetUp() override { InitCoreGlobals(); }

  Reading Read(const fs::path& file, unsigned threads, bool append, const std::deque<int>& answers, size_t window = 1) {
    Reading r;
    if (append) {
      r.records.Points.push_back(TPktXYZ{});
      r.records.Points.back().No = "BEFORE";
      r.records.Log = "kept";
    }
    msgs.ui.Clear();
    msgs.ui.answers = answers;
    TMrdxReadSplit split;
    split.WindowBytes = window;  // 1: every line that opens an element may begin a piece
    split.Threads = threads;
    split.PiecesRead = &r.pieces;
    r.ok = ReadPointFileMrdx(file.string(), r.records.Points, r.records.Flanges, r.records.Planes, r.records.Circles,
                             r.records.Cylinders, r.records.Lines, r.records.Log, append, split);
    for (const auto& s : msgs.ui.shown) r.shown.push_back(s.text);
    return r;
  }

  // Reads the file whole and in pieces (cut at many places: a piece per
  // thread and window), opening and appending; returns the most pieces read.
  size_t ExpectSameAsWhole(const fs::path& file, const std::deque<int>& answers = {}, size_t window = 1) {
    size_t most = 0;
    for (bool append : {false, true}) {
      const Reading whole = Read(file, 1, append, answers);
      EXPECT_EQ(whole.pieces, 0u);
      for (unsigned threads : {2u, 3u, 7u, 64u}) {
        SCOPED_TRACE(file.filename().string() + (append ? " appended" : " opened") + ", threads " +
                     std::to_string(threads));
        const Reading split = Read(file, threads, append, answers, window);
        EXPECT_EQ(split.ok, whole.ok);
        EXPECT_EQ(split.shown, whole.shown);
        EXPECT_EQ(RecordDifference(whole.records, split.records, {}), "");
        most = std::max(most, split.pieces);
      }
    }
    return most;
  }

  TempProgramFolder prog;
  TempDir dir;
  ScopedMessageUI msgs;
};

}  // namespace

// Every fixture, as it is and as the program saves it.
TEST_F(MrdxSplitRead, FixturesReadTheSameInPieces) {
  for (const auto& entry : fs::directory_iterator(kData / "mrdx")) {
    SCOPED_TRACE(entry.path().filename().string());
    ExpectSameAsWhole(entry.path(), {mrYes});
  }
  TPointFileRecords full;
  ASSERT_TRUE(ReadPointFileMrdx((kData / "mrdx" / "full.MRDX").string(), full.Points, full.Flanges, full.Planes,
                                full.Circles, full.Cylinders, full.Lines, full.Log, false));
  const fs::path saved = dir / "saved.MRDX";
  ASSERT_TRUE(WritePointFileMrdx(saved.string(), full.Points, full.Flanges, full.Planes, full.Circles, full.Cylinders,
                                 full.Lines, full.Log, false, false));
  EXPECT_GT(ExpectSameAsWhole(saved), 3u);
}

// Documents whose lines that open elements are not all records of the root.
TEST_F(MrdxSplitRead, CutsInsideMarkupReadAsTheWholeFileDoes) {
  struct Case {
    const char* name;
    std::string text;
    bool inPieces;  // no markup across lines: the file is read in pieces
  };
  const std::string head = Head();
  const Case cases[] = {
      {"comment", head + Points("A", 3) + "<!--\n" + Points("C", 4) + "-->\n" + Points("B", 3) + kTail, false},
      {"cdata", head + Points("A", 3) + "<![CDATA[\n" + Points("C", 4) + "]]>\n" + Points("B", 3) + kTail, false},
      {"instruction", head + Points("A", 3) + "<?note\n" + Points("C", 4) + "?>\n" + Points("B", 3) + kTail, false},
      {"children",
       head + Points("A", 3) + "<Point No=\"k\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\">\n" + Points("C", 3) + "</Point>\n" +
           "<Group>\n" + Points("G", 3) + "</Group>\n" + Points("B", 3) + kTail,
       true},
      {"text", head + Points("A", 3) + "loose text\n" + Points("B", 3) + "  \n" + kTail, true},
      {"two logs", head + "<Log LogText=\"first\"/>\n" + Points("A", 5) + kTail, true},
      {"crlf",
       "<?xml version=\"1.0\"?>\r\n<Meridex_Data MeridexFileID=\"" + std::string(kMrdxFileId) + "\">\r\n" +
           "<Point No=\"1\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\r\n<Point No=\"2\" X=\"1\" Y=\"2\" Z=\"3\" "
           "Code=\"a\r\nb\"/>\r\n<Point No=\"3\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\r\n" +
           kTail,
       true},
      {"byte order mark", "\xEF\xBB\xBF" + head + Points("A", 5) + kTail, true},
      {"bad utf-8",
       head +
           "<Point No=\"\xC4"
           "1\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\xE9\xE8\"/>\n" +
           Points("A", 4) + "<Point No=\"\xF0\x9F\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" + kTail,
       true},
      {"windows-1252",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + RootTag() +
           "<Point No=\"\x80\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\x93q\x94\"/>\n" + Points("A", 4) + kTail,
       true},
      {"latin1",
       "<?xml version=\"1.0\" encoding=\"latin1\"?>\n" + RootTag() +
           "<Point No=\"\xC4\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" + Points("A", 4) + kTail,
       true},
      // An instruction whose target only begins with "xml" declares nothing:
      // its "encoding" is not the file's.
      {"not a declaration",
       "<?xmlnote version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + RootTag() +
           "<Point No=\"\xC4"
           "5\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\xE9\"/>\n" +
           Points("A", 4) + kTail,
       true},
      // A document type may give attributes types (and defaults, entities): not split.
      {"document type",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE Meridex_Data [\n<!ATTLIST Point No NMTOKENS #IMPLIED>\n]>\n" + RootTag() +
           "<Point No=\"  a   b \" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" + Points("A", 4) + kTail,
       false},
      {"one line", head.substr(0, head.size() - 1) + "<Point No=\"1\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>" + kTail,
       false},
      // Not well formed, or not records: the one parser's message, once.
      {"bad number",
       head + Points("A", 4) + "<Point No=\"x\" X=\"1,5\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" + Points("B", 4) + kTail,
       false},
      {"truncated", head + Points("A", 6) + "<Point No=\"x\" X=\"1\" Y=", false},
      {"open element", head + Points("A", 3) + "<Group>\n" + Points("B", 3) + kTail, false},
      {"after the root", head + Points("A", 3) + kTail + Points("B", 3), false},
      {"empty root", head.substr(0, head.size() - 2) + "/>\n" + Points("B", 3), false},
      {"unclosed comment", head + Points("A", 3) + "<!--\n" + Points("B", 3) + kTail, false},
      {"undeclared entity", head + Points("A", 3) + "<Point No=\"&e;\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" + kTail,
       false},
      {"wrong root", "<Other>\n" + Points("A", 3) + "</Other>\n", false},
      // Our own map of "latin1" has fewer name characters than the parser's ISO-8859-1.
      {"latin1 names",
       "<?xml version=\"1.0\" encoding=\"latin1\"?>\n" + RootTag() + Points("A", 4) + "<X\xAA/>\n<\xB5/>\n" +
           Points("B", 4) + kTail,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "case.MRDX";
    WriteText(file, c.text);
    const size_t pieces = ExpectSameAsWhole(file);
    if (c.inPieces) {
      EXPECT_GT(pieces, 0u);
    }
  }
}

// The questions and messages of the root come once, also when a later piece
// sends the file back to the one parser.
TEST_F(MrdxSplitRead, TheRootIsCheckedOnce) {
  const fs::path file = dir / "newer.MRDX";
  WriteText(file, Head("1.03") + Points("A", 5) + kTail);
  EXPECT_GT(ExpectSameAsWhole(file, {mrYes}), 0u);
  ExpectSameAsWhole(file, {mrNo});
  const Reading declined = Read(file, 4, false, {mrNo});
  EXPECT_FALSE(declined.ok);
  EXPECT_EQ(declined.shown.size(), 1u);
  EXPECT_TRUE(declined.records.Points.empty());

  WriteText(file, Head("1.03") + Points("A", 5) + "<Point No=\"x\" X=\"bad\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" +
                      Points("B", 5) + kTail);
  ExpectSameAsWhole(file, {mrYes});
  const Reading failed = Read(file, 4, false, {mrYes});
  EXPECT_FALSE(failed.ok);
  ASSERT_EQ(failed.shown.size(), 2u) << "the question, then the error";
  EXPECT_EQ(failed.shown[1], "ERROR reading a file " + file.string());
  EXPECT_EQ(failed.records.Points.size(), 5u) << "the records before the bad one stay, as ever";

  WriteText(file, "<?xml version=\"1.0\"?>\n<Meridex_Data MeridexFileID=\"OTHER\">\n" + Points("A", 5) + kTail);
  ExpectSameAsWhole(file);
}

// Windows of the file follow each other: markup open across a window's end,
// and the records of many windows, in the file's order.
TEST_F(MrdxSplitRead, ManyWindowsKeepTheFileOrder) {
  std::string text = Head() + Points("A", 6000) + "<!--\n" + Points("C", 6000) + "-->\n" + Points("B", 6000) +
                     "<FLANGE broken\n" + kTail;
  ASSERT_GT(text.size(), 3u * (1u << 18)) << "more than three windows";
  const fs::path file = dir / "big.MRDX";
  WriteText(file, text);
  ExpectSameAsWhole(file);  // the broken flange at the end sends it to the one parser

  text = Head() + Points("A", 6000) + "<!--\n" + Points("C", 6000) + "-->\n" + Points("B", 6000) + kTail;
  WriteText(file, text);
  EXPECT_GT(ExpectSameAsWhole(file), 10u);
  const Reading r = Read(file, 4, false, {});
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.records.Points.size(), 12000u);
  EXPECT_EQ(r.records.Points[5999].No, "A5999");
  EXPECT_EQ(r.records.Points[6000].No, "B0");
  EXPECT_EQ(r.records.Points[11999].X, 5999.25);
  EXPECT_EQ(r.records.Log, "the log");
}

// The encoding is taken from the first bytes, as many as a whole read looks
// at, also when a window holds more.
TEST_F(MrdxSplitRead, TheEncodingComesFromTheSameBytes) {
  const std::string declaration = "<?xml version=\"1.0\"" + std::string(300000, ' ') + "encoding=\"ISO-8859-1\"?>\n";
  const fs::path file = dir / "declared.MRDX";
  WriteText(file, declaration + RootTag() + "<Point No=\"\xC3\xA9\x80\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n" +
                      Points("A", 20000) + kTail);
  EXPECT_GT(ExpectSameAsWhole(file, {}, 800000), 0u);
}

// Documents put together at random from lines that open and close markup of
// every kind, in every encoding the reader knows.
TEST_F(MrdxSplitRead, RandomDocumentsReadTheSameInPieces) {
  std::mt19937 random(12345);
  const std::vector<std::string> heads = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                          "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n",
                                          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n",
                                          "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n",
                                          "<?xml version=\"1.0\" encoding=\"latin1\"?>\n",
                                          "\xEF\xBB\xBF",
                                          ""};
  const std::vector<std::string> lines = {PointLine("a"),
                                          "<Point No=\"\xE9\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\x80\"/>\n",
                                          "<!--\n",
                                          "-->\n",
                                          "<![CDATA[\n",
                                          "]]>\n",
                                          "<?pi\n",
                                          "?>\n",
                                          "text\n",
                                          "  \r\n",
                                          "<G>\n",
                                          "</G>\n",
                                          "&amp;x\n",
                                          "&#60;\n",
                                          "<U/>\n",
                                          "<Point No=\"b\" X=\"bad\" Y=\"2\" Z=\"3\" Code=\"\"/>\n",
                                          "<Log LogText=\"L\"/>\n",
                                          "<CIRCLE No=\"c\"/>\n",
                                          "<Point No=\"a\"\nX=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n",
                                          "\r",
                                          "<Point No=\"x\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"a\r\nb\"/>",
                                          "</Meridex_Data>\n",
                                          "<Point No=\"\xF0\x9F\x98\x80\" X=\"1\" Y=\"2\" Z=\"3\" Code=\"\"/>\n",
                                          "&bad;\n",
                                          "]]>",
                                          "<X\xAA/>\n"};
  const fs::path file = dir / "random.MRDX";
  for (int i = 0; i < 300 && !HasFailure(); ++i) {
    std::string text = heads[random() % heads.size()] + RootTag();
    for (int n = 5 + static_cast<int>(random() % 60); n > 0; --n) {
      const size_t k = random() % (lines.size() * 3);
      text += k < lines.size() ? lines[k] : PointLine("p" + std::to_string(n), n);  // mostly records
    }
    if (random() % 4) text += kTail;
    SCOPED_TRACE(text);
    WriteText(file, text);
    ExpectSameAsWhole(file, {mrYes});
  }
}

// The log is one attribute, as long as the log grows; a point's code may be
// long too. Both read back exactly, the file read whole or in windows of any
// size, whatever the parser is given at a time.
TEST_F(MrdxSplitRead, LongAttributesReadBackExactly) {
  TPointFileRecords saved;
  for (int i = 0; i < 3000; ++i) saved.Points.push_back(Pt("P" + std::to_string(i), i, 2, 3, "c"));
  saved.Points[1500].Code = std::string(700000, 'k') + "&<\"\xC3\x84";
  while (saved.Log.size() < (3u << 20))
    saved.Log += "line " + std::to_string(saved.Log.size()) + " \t& <a> \"q\" \xC3\x84\xE2\x82\xAC\r\n";
  saved.Log += "end";
  const fs::path file = dir / "long.MRDX";
  ASSERT_TRUE(WritePointFileMrdx(file.string(), saved.Points, saved.Flanges, saved.Planes, saved.Circles,
                                 saved.Cylinders, saved.Lines, saved.Log, false, false));
  for (const size_t window : {size_t{0}, size_t{1}, size_t{100000}, size_t{1} << 20}) {
    for (const unsigned threads : {1u, 4u}) {
      SCOPED_TRACE("window " + std::to_string(window) + ", threads " + std::to_string(threads));
      const Reading r = Read(file, threads, false, {}, window);
      ASSERT_TRUE(r.ok);
      EXPECT_EQ(RecordDifference(saved, r.records, {}), "");
      if (threads > 1) {
        EXPECT_GT(r.pieces, 0u);
      }
    }
  }
}
