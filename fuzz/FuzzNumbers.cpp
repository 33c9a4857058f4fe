// Locale-free number reading and the number text of saved files: whatever
// reads as a number is written so that it reads back, and writing it again
// gives the same text; the display texts read back too.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "NumText.h"

template <typename T>
static void CheckFloat(std::string_view text) {
  T v{};
  if (!ParseFloat(text, v)) return;
  if (!std::isfinite(v)) RoundTripFault("a non-finite number was read");
  std::string once;
  AppendFileNumber(once, v);
  T back{};
  if (!ParseFloat(once, back)) RoundTripFault("saved number does not read back");
  std::string twice;
  AppendFileNumber(twice, back);
  if (twice != once) RoundTripFault("saved number text is not stable");
  // The fixed form of DKP files reads back as well.
  T fixedBack{};
  if (!ParseFloat(FormatFixedForFile(v, 8, 17), fixedBack)) RoundTripFault("fixed number does not read back");
  // So do the texts of display and settings, at the ends of the type too.
  T shownBack{};
  if (!ParseFloat(FormatGeneral15(v), shownBack)) RoundTripFault("general number does not read back");
  if (!ParseFloat(FormatFixed(v, 3), shownBack)) RoundTripFault("fixed display number does not read back");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckFloat<double>(text);
  CheckFloat<long double>(text);
  int i = 0;
  if (ParseInt(text, i)) {
    int back = 0;
    if (!ParseInt(std::to_string(i), back) || back != i) RoundTripFault("integer");
  }
  return 0;
}
