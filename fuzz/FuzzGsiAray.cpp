// GSI raw files to ARAY observation files. A conversion that succeeds writes
// a file that the ARAY reader reads, whose observation rows carry the record
// and point numbers of the point blocks converted, in their order; the
// points computed from it are finite and save and reopen unchanged.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzArayReading.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "ULeicaGSI.h"

using TRowKey = std::pair<std::string, std::string>;  // record number, point number

static std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The point blocks that hold a horizontal direction, a zenith angle and a
// distance, as the GSI file gives them.
static std::vector<TRowKey> PointBlocks(const std::string& gsi) {
  std::vector<TRowKey> keys;
  for (const std::string& line : TextLines(DecodeLegacyText(gsi))) {
    if (TrimBlanks(line).empty()) continue;
    const int width = GsiDataWidth(line);
    TGsiWord w1, w;
    ReadGsiWord(line, 1, width, w1);
    int rec = 0;
    // The whole file: records 0 to 999999999.
    if (w1.WI != 11 || !ParseInt(w1.Info, rec) || rec < 0 || rec > 999999999) continue;
    bool hz = false, v = false, dist = false;
    for (int n = 2; ReadGsiWord(line, n, width, w); ++n) {
      hz = hz || w.WI == 21;
      v = v || w.WI == 22;
      dist = dist || w.WI == 31;
    }
    if (hz && v && dist) keys.emplace_back(std::to_string(rec), TrimBlanks(GsiPointNumber(w1.Data)));
  }
  return keys;
}

// The observation rows of an ARAY text, split as its reader splits them.
static std::vector<TRowKey> ObservationRows(const std::string& aray) {
  std::vector<TRowKey> keys;
  for (const std::string& line : TextLines(aray)) {
    const std::string first = ExtractField(line, 1, " \t");
    if (first.empty() || first[0] == '#' || ExtractField(line, 2, " \t") == "$$$") continue;
    keys.emplace_back(first, ExtractField(line, 2, " \t"));
  }
  return keys;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  const std::string gsi = BytesText(data, size);
  std::string aray;
  if (LeicaGSI.ConvertGsiText(gsi, aray, -1, -1) != 0) return 0;
  if (ObservationRows(aray) != PointBlocks(gsi)) ReaderFault("the ARAY rows do not carry the blocks converted");
  TPlikPTS doc;
  std::string error;
  if (!ReadArayInto(doc, aray, 0, error)) ReaderFault("a converted file does not read: " + error);
  CheckDocument(doc);
  return 0;
}
