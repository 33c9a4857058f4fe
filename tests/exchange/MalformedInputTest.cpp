// Readers given what is not their format: numbers past the range of a stored
// coordinate, truncated files and binary noise. A reader may refuse, but a
// refusal names the line, and no point it keeps is unusable (a coordinate
// that is not finite could never be saved).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CoreInit.h"
#include "DkpFile.h"
#include "MessageDoubles.h"
#include "ExchangeTestUtil.h"
#include "UImportGSICoordinates.h"
#include "ULeicaGSI.h"
#include "UOBSBIEGDK.h"
#include "UPointImports.h"

namespace {

class NoPlanes : public IObsPlaneFitUI {
 public:
  bool AcceptPlane(TObsPlaneFit&) override { return false; }
};

// Every reader on one text: whether it refused, its error text, and whether
// every point it kept has finite coordinates.
struct TOutcome {
  std::string reader;
  bool ok = false;
  std::string error;
  bool finite = true;
};

bool AllFinite(const TLstPkt& points) {
  return std::all_of(points.begin(), points.end(), [](const TPktXYZ& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
  });
}

std::vector<TOutcome> ReadWithEveryReader(const std::string& text) {
  std::vector<TOutcome> out;
  auto add = [&](const char* reader, const TImportResult& r, const TPlikPTS& doc) {
    out.push_back({reader, r.Ok, r.Error, AllFinite(doc.Points)});
  };
  {
    TPlikPTS doc;
    add("CRD", ImportCrdText(doc, text, "f.crd", nullptr), doc);
  }
  {
    TPlikPTS doc;
    add("DCO", ImportDcoText(doc, text, "f.dco"), doc);
  }
  {
    TPlikPTS doc;
    add("M01", ImportM01Text(doc, text, "f.m01", 1000), doc);
  }
  {
    TPlikPTS doc;
    TTxtImportOptions o;
    o.Format = 3;
    o.Delimiters = " \t,;";
    add("TXT", ImportTxtText(doc, text, "f.txt", o), doc);
  }
  {
    TPlikPTS doc;
    std::string error;
    const int r = ImportGSICoordinates.ImportText(doc, text, "f.gsi", -1, -1, error);
    out.push_back({"GSI coordinates", r == 0, error, AllFinite(doc.Points)});
  }
  {
    // A conversion that succeeds has written a file the ARAY reader reads.
    std::string aray;
    const int r = LeicaGSI.ConvertGsiText(text, aray, -1, -1);
    TPlikPTS doc;
    NoPlanes ui;
    std::string error;
    const bool readBack = r != 0 || ObsbiegDK.ReadArayText(doc, aray, "f.aray", -1, -1, "st", 0, ui, error);
    EXPECT_TRUE(readBack) << "the ARAY written does not read: " << error << "\n" << aray;
    out.push_back({"GSI raw", r == 0, r == 0 ? "" : "Line: " + LeicaGSI.LastLine, AllFinite(doc.Points)});
  }
  {
    TPlikPTS doc;
    NoPlanes ui;
    std::string error;
    const bool ok = ObsbiegDK.ReadArayText(doc, text, "f.aray", -1, -1, "st", 0, ui, error);
    out.push_back({"ARAY", ok, error, AllFinite(doc.Points)});
  }
  {
    // A conversion that succeeds has written a point file that opens.
    std::string dkp, error;
    const bool ok = ConvertOldFileText(text, "f.old", dkp, error);
    TLstPkt points;
    if (ok) {
      static const TempDir dir;
      WriteText(dir / "f.DKP", dkp);
      TLstFlange flanges;
      ScopedMessageUI msgs;
      EXPECT_TRUE(ReadPointFileDkp((dir / "f.DKP").string(), points, flanges, false))
          << "the DKP written does not open:\n" << dkp;
    }
    out.push_back({"old file", ok, error, AllFinite(points)});
  }
  return out;
}

std::string Fixture(const std::string& name) { return ReadText(std::filesystem::path(TEST_DATA_DIR) / "data" / name); }

void ExpectSound(const std::string& text, const std::string& what) {
  for (const TOutcome& o : ReadWithEveryReader(text)) {
    EXPECT_TRUE(o.finite) << o.reader << " kept a point it cannot save, " << what;
    if (!o.ok) {
      EXPECT_NE(o.error.find("Line:"), std::string::npos) << o.reader << ", " << what << ": " << o.error;
    }
  }
}

class MalformedInput : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCoreGlobals();
    UseDeliveredCodePatterns();
  }
};

}  // namespace

TEST_F(MalformedInput, CoordinatesPastTheStoredRangeAreRefused) {
  // {reader, text}: each line reads as numbers, but one of them does not fit
  // into a stored coordinate (after the M01 scale of 1000 for M01).
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CRD", " 1 A      1 2 3\r\n 2 A      1e400 2 3\r\n"},
      {"DCO", "A-B-1 1 2 3\r\nA-B-2 1 -1e400 3\r\n"},
      {"M01", "1.A,1,2,3\r\n2.A,1,2,1e306\r\n"},
      {"TXT", "1 1 2 3\r\n2 1 2 1e400\r\n"},
      {"ARAY", "1 A 0 90 1000\r\n2 B 0 90 1e400\r\n"},
      {"ARAY", "1 A 0 90 1000\r\n2 B 1e400 90 1000\r\n"},
      // A second-face row whose direction no instrument measures.
      {"ARAY", Fixture("aray-huge-angle.aray")},
      // A target constant that, added to a distance, would overflow.
      {"ARAY", Fixture("aray-constant-overflow.aray")},
      {"GSI coordinates", Fixture("gsi-coordinate-overflow.gsi")},
      // Converters refuse a line their file could not hold rather than write
      // a file that does not read back.
      {"GSI raw", Fixture("gsi-raw-distance-overflow.gsi")},
      {"GSI raw", Fixture("gsi-raw-angle-overflow.gsi")},
      {"GSI raw", Fixture("gsi-raw-blank-number.gsi")},
      {"old file", Fixture("old-value-overflow.txt")},
      {"old file", Fixture("old-blank-number.txt")},
  };
  for (const auto& [reader, text] : cases) {
    const std::string second = TextLines(text).at(1);
    bool seen = false;
    for (const TOutcome& o : ReadWithEveryReader(text)) {
      if (o.reader != reader) continue;
      seen = true;
      EXPECT_FALSE(o.ok) << reader << ": " << text;
      EXPECT_TRUE(o.finite) << reader << ": " << text;
      EXPECT_TRUE(o.error.ends_with("Line: " + second)) << reader << ": " << o.error;
    }
    EXPECT_TRUE(seen) << reader;
  }
}

// A file of one huge line chosen by mistake: every reader that quotes the
// line quotes its first 200 characters.
TEST_F(MalformedInput, ALongLineIsQuotedShort) {
  const std::string line(1'000'000, 'x');
  for (const TOutcome& o : ReadWithEveryReader(line)) {
    if (o.reader == "GSI raw") continue;  // its dialog quotes the line
    EXPECT_FALSE(o.ok) << o.reader;
    EXPECT_TRUE(o.error.ends_with("Line: " + std::string(200, 'x') + "...")) << o.reader << ": "
                                                                              << o.error.substr(0, 300);
  }
}

TEST_F(MalformedInput, TruncatedFilesAreReadOrRefusedByLine) {
  const std::vector<std::string> files = {
      " 12 A     1000.5,2000.25,300\r\n 13        4 5 6\r\n******* Flange data follows\r\n",
      "A-B-7 1 2 3\r\nA-B-8 -1,-2,-3\r\n",
      "1001+121,1234.5,0,-10\r\n1002.X,1,2,3\r\n",
      "110001+00000017 81..00+00001000 82..00+00002000 83..00-00000345 \r\n",
      "410001+00000007 42....+00000100 \r\n110002+00000017 21.324+09000000 22.324+09000000 31..00+00001000 "
      "51....+0000+000 \r\n",
      "# comment\r\n      1     $$$ Code: 25\r\n      2 A 0.0000 90.0000 1000 0 0+0 25\r\n",
  };
  for (const std::string& file : files)
    for (size_t n = 0; n <= file.size(); ++n) ExpectSound(file.substr(0, n), "prefix " + std::to_string(n));
}

TEST_F(MalformedInput, BinaryNoiseIsReadOrRefusedByLine) {
  std::mt19937 rng(20240305);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 400);
  for (int round = 0; round < 200; ++round) {
    std::string text(static_cast<size_t>(length(rng)), '\0');
    for (char& c : text) c = static_cast<char>(byte(rng));
    ExpectSound(text, "noise round " + std::to_string(round));
  }
}
