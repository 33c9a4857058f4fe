// The MRDX reader on any file. What reads is saved and read again: the same
// records within the 15 digits of the file; a second save and read changes
// nothing at all. A failed append keeps the records it was given. Read in
// pieces on threads, the file gives what one parser gives.
#include <cstdint>

#include "FuzzSupport.h"
#include "MrdxFile.h"
#include "RecordCompare.h"
#include "UKonf.h"

static bool Read(const std::filesystem::path& p, TPointFileRecords& r, bool append = false) {
  TMrdxReadSplit whole;
  whole.Threads = 1;
  return ReadPointFileMrdx(p.string(), r.Points, r.Flanges, r.Planes, r.Circles, r.Cylinders, r.Lines, r.Log, append,
                           whole);
}

// Every line that opens an element may begin a piece; the input's length
// chooses how many pieces a window has, and so where they are cut.
static void SameInPieces(const std::filesystem::path& p, bool ok, const TPointFileRecords& whole) {
  TMrdxReadSplit split;
  split.WindowBytes = 1;
  split.Threads = 2 + static_cast<unsigned>(std::filesystem::file_size(p) % 7);
  TPointFileRecords r;
  if (ReadPointFileMrdx(p.string(), r.Points, r.Flanges, r.Planes, r.Circles, r.Cylinders, r.Lines, r.Log, false,
                        split) != ok)
    RoundTripFault("read in pieces, the file reads otherwise");
  const std::string d = RecordDifference(whole, r, {});
  if (!d.empty()) RoundTripFault(("read in pieces: " + d).c_str());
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
  const bool ok = Read(in, first);
  SameInPieces(in, ok, first);
  if (!ok) {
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
