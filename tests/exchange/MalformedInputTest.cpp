// Readers given what is not their format: numbers past the range of a stored
// coordinate, truncated files and binary noise. A reader may refuse, but a
// refusal names the line, and no point it keeps is unusable (a coordinate
// that is not finite could never be saved).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CoreInit.h"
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
    std::string aray;
    const int r = LeicaGSI.ConvertGsiText(text, aray, -1, -1);
    out.push_back({"GSI raw", r == 0, r == 0 ? "" : "Line: " + LeicaGSI.LastLine, true});
  }
  {
    TPlikPTS doc;
    NoPlanes ui;
    std::string error;
    const bool ok = ObsbiegDK.ReadArayText(doc, text, "f.aray", -1, -1, "st", 0, ui, error);
    out.push_back({"ARAY", ok, error, AllFinite(doc.Points)});
  }
  {
    std::string dkp, error;
    const bool ok = ConvertOldFileText(text, "f.old", dkp, error);
    out.push_back({"old file", ok, error, true});
  }
  return out;
}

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
  };
  for (const auto& [reader, text] : cases) {
    const std::string second = TextLines(text).at(1);
    for (const TOutcome& o : ReadWithEveryReader(text)) {
      if (o.reader != reader) continue;
      EXPECT_FALSE(o.ok) << reader << ": " << text;
      EXPECT_TRUE(o.finite) << reader << ": " << text;
      EXPECT_TRUE(o.error.ends_with("Line: " + second)) << reader << ": " << o.error;
    }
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
