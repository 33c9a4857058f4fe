// The DKP reader on any file. What reads is saved and read again: the same
// records within the 8 decimals and 17 digits the format keeps.
#include <cstdint>

#include "DkpFile.h"
#include "FuzzSupport.h"
#include "RecordCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto in = ScratchFile("in.DKP"), once = ScratchFile("once.DKP");
  WriteBytes(in, data, size);
  TPointFileRecords first, second;
  if (!ReadPointFileDkp(in.string(), first.Points, first.Flanges, false)) return 0;
  if (!WritePointFileDkp(once.string(), first.Points, first.Flanges, false, false))
    RoundTripFault("records that were read could not be saved");
  if (!ReadPointFileDkp(once.string(), second.Points, second.Flanges, false))
    RoundTripFault("a saved file does not open");
  const std::string d = RecordDifference(first, second, {1e-15L, 1e-8L});
  if (!d.empty()) RoundTripFault(d.c_str());
  return 0;
}
