// Opens the point file given as argument into a document, as the program
// does, and prints the point count and the process's peak resident memory
// ("peak_kB N"). 0 when the file opened. Run under /usr/bin/time -v, or by
// the open benchmark.
#include <cstdio>

#include "CoreInit.h"
#include "DriverPeak.h"
#include "UPlikPTS.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mrdx_open <point file>\n");
    return 2;
  }
  InitCoreGlobals();
  TPlikPTS doc;
  if (!doc.LoadFromFile(argv[1])) return 1;
  std::printf("%zu points\n", doc.Points.size());
  PrintPeakResident();
  return 0;
}
