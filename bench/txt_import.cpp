// Imports the TXT point file given as argument (No X Y Z Code, blanks or
// tabs between) into a new document, as the import dialog does, and prints
// the point count, the process's peak resident memory ("peak_kB N") and what
// it holds once the import is done, the document with it ("after_kB N"). 0
// when the file was imported. Run under /usr/bin/time -v, or by the import
// benchmark.
#include <malloc.h>

#include <cstdio>

#include "CoreInit.h"
#include "DriverPeak.h"
#include "UPointImports.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: txt_import <TXT file>\n");
    return 2;
  }
  InitCoreGlobals();
  TPlikPTS doc;
  const TImportResult r = ImportFile(doc, argv[1], TImportRequest{});
  if (!r.Ok) {
    std::fprintf(stderr, "%s\n", r.Error.c_str());
    return 1;
  }
  std::printf("%d points\n", r.Count);
  PrintPeakResident();
  malloc_trim(0);
  std::printf("after_kB %ld\n", StatusKiB("VmRSS"));
  return 0;
}
