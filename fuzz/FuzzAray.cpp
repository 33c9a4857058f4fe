// The ARAY reader on any file, in each of its three angle units (DDD.MMSS,
// decimal degrees, gon): it returns, and what it computes is finite and
// saves and reopens unchanged.
#include <cstdint>

#include "FuzzArayReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  const std::string text = BytesText(data, size);
  for (int unit = 0; unit < 3; ++unit) {
    TPlikPTS doc;
    std::string error;
    if (ReadArayInto(doc, text, unit, error)) CheckDocument(doc);
  }
  return 0;
}
