// Builds a document of N points (default 100,000) without window and
// translates all its points 20 times as the translate tool does (every point
// logged, one undo step each), then prints the resident memory after the
// document was built and after 10 and 20 translations ("open_kB",
// "after10_kB", "after20_kB") and the peak ("peak_kB"). Run by the undo
// growth benchmark, which takes the figures of this process alone.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchPoints.h"
#include "CoreInit.h"
#include "DriverPeak.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UPlikPTS.h"
#include "UPointTransforms.h"

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 100000;
  if (n <= 0) {
    std::fprintf(stderr, "usage: undo_growth [points]\n");
    return 2;
  }
  InitCoreGlobals();
  Konf.UndoNumber = 20;
  MngOb.CurrentSubJob.Precision = 3;
  TPlikPTS doc;
  FillPoints(doc.Points, static_cast<size_t>(n));
  doc.WriteCalcLogHeader();
  std::printf("open_kB %ld\n", StatusKiB("VmRSS"));

  TTranslateRequest r;
  r.Method = tmVector, r.DX = "0.125", r.DY = "-0.25", r.DZ = "0.5";
  for (int step = 1; step <= 20; ++step) {
    if (!TranslatePoints(doc, r).Done) return 1;
    if (step % 10 == 0) std::printf("after%d_kB %ld\n", step, StatusKiB("VmRSS"));
  }
  PrintPeakResident();
  return 0;
}
