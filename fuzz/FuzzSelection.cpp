// Point selection by a typed pattern over a fixed point list: any pattern
// either selects (and the same pattern deselects exactly what it selected)
// or is refused with its message, changing nothing.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "PointSelection.h"

static TLstPkt FixedPoints() {
  TLstPkt pts;
  const char* numbers[] = {"1",   "2",    "10",   "101",  "A1",  "a1",   "STN1", "12M", "",       "1.5",
                           "1*2", "(x)", "ÄÖ7",  "x\xff", "   ", "99999", "-3",   "$1",  "0x10",   "[a]"};
  const char* codes[] = {"21", "22", "", "STN", "24B1", "C1", "ÅB", "\t", "a|b", "FL12"};
  for (size_t i = 0; i < sizeof numbers / sizeof *numbers; ++i) {
    TPktXYZ p;
    p.No = numbers[i];
    p.Code = codes[i % (sizeof codes / sizeof *codes)];
    pts.push_back(p);
  }
  return pts;
}

static void Check(void (*select)(TLstPkt&, const std::string&, bool), const std::string& mask) {
  static const TLstPkt base = FixedPoints();
  TLstPkt pts = base;
  select(pts, mask, true);
  select(pts, mask, false);
  for (const auto& p : pts)
    if (p.Selected) RoundTripFault("a pattern deselected less than it selected");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)ScratchFile("");  // installs the quiet message box
  const std::string mask(reinterpret_cast<const char*>(data), size);
  Check(&SelectPointsByNumber, mask);
  Check(&SelectPointsByCode, mask);
  return 0;
}
