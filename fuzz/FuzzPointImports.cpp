// The TXT, CRD, DCO and M01 imports on any file, read from the file as the
// dialogs read it, with the choices they offer: the points kept, also those
// before a line that stopped the import, are finite and save and reopen
// unchanged. The input's length chooses the import, so that each run saves
// and reopens one document.
#include <cstdint>
#include <vector>

#include "FuzzDocument.h"
#include "UPointImports.h"

static TImportRequest Txt(int format, const char* delimiters, bool decimalComma, long double scale) {
  TImportRequest r;
  r.Txt.Format = format;
  r.Txt.Delimiters = delimiters;
  r.Txt.DecimalComma = decimalComma;
  r.Txt.SkipFirstLine = format == 1;
  r.Txt.Scale = scale;
  return r;
}

static TImportRequest Other(TImportKind kind, long double scale = 1, bool loadLog = false) {
  TImportRequest r;
  r.Kind = kind;
  r.Scale = scale;
  r.LoadLog = loadLog;
  return r;
}

static const std::vector<TImportRequest> kImports = {
    Txt(0, "\t ", false, 1), Txt(1, "\t ", false, 0.001L), Txt(2, "\t ,", false, 1000), Txt(3, "\t ", false, 1),
    // Decimal comma with semicolons, as a spreadsheet writes them.
    Txt(0, ";", true, 25.4L),
    // The CRD file with itself as its companion log.
    Other(TImportKind::Crd), Other(TImportKind::Crd, 1, true), Other(TImportKind::Dco), Other(TImportKind::M01),
    Other(TImportKind::M01, 0.001L), Other(TImportKind::M01, 1000)};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  const auto path = ScratchFile("import.txt");
  WriteBytes(path, data, size);
  WriteBytes(CrdLogName(path.string()), data, size);
  TPlikPTS doc;
  (void)ImportFile(doc, path.string(), kImports[size % kImports.size()]);
  CheckDocument(doc);
  return 0;
}
