// The GSI coordinate import on any file: the points it keeps, also those of
// an import stopped by a bad line, are finite and save and reopen unchanged.
#include <cstdint>

#include "FuzzDocument.h"
#include "UImportGSICoordinates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  TPlikPTS doc;
  std::string error;
  (void)ImportGSICoordinates.ImportText(doc, BytesText(data, size), "fuzz.gsi", -1, -1, error);
  CheckDocument(doc);
  return 0;
}
