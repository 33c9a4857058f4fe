// The MRDX reader on any file. What reads is saved and read again: the same
// records within the 15 digits of the file; a second save and read changes
// nothing at all. A failed append keeps the records it was given.
#include <cstdint>

#include "FuzzSupport.h"
#include "MrdxFile.h"
#include "RecordCompare.h"
#include "UKonf.h"

static bool Read(const std::filesystem::path& p, TPointFileRecords& r, bool append = false) {
  return ReadPointFileMrdx(p.string(), r.Points, r.Flanges, r.Planes, r.Circles, r.Cylinders, r.Lines, r.Log,
                           append);
}

static void Save(const std::filesystem::path& p, const TPointFileRecords& r) {
  if (!WritePointFileMrdx(p.string(), r.Points, r.Flanges, r.Planes, r.Circles, r.Cylinders, r.Lines, r.Log, false,
                          false))
    RoundTripFault("records that were read could not be saved");
}

static void Same(const TPointFileRecords& a, const TPointFileRecords& b, TNumberTolerance t) {
  const std::string d = RecordDifference(a, b, t);
  if (!d.empty()) RoundTripFault(d.c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto in = ScratchFile("in.MRDX"), once = ScratchFile("once.MRDX"), twice = ScratchFile("twice.MRDX");
  Konf.SaveAdditionalLog = false;
  WriteBytes(in, data, size);
  TPointFileRecords first;
  if (!Read(in, first)) {
    TPointFileRecords appended;
    appended.Points.resize(1);
    appended.Log = "kept";
    (void)Read(in, appended, true);
    if (appended.Points.empty() || appended.Log != "kept") RoundTripFault("append lost what it was given");
    return 0;
  }
  Save(once, first);
  TPointFileRecords second, third;
  if (!Read(once, second)) RoundTripFault("a saved file does not open");
  Same(first, second, {1e-14L, 0});
  Save(twice, second);
  if (!Read(twice, third)) RoundTripFault("a saved file does not open");
  Same(second, third, {});
  return 0;
}
