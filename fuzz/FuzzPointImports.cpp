// The TXT, CRD, DCO and M01 imports on any file, with the choices their
// dialogs offer: the points kept, also those before a line that stopped the
// import, are finite and save and reopen unchanged. The input's length
// chooses the import, so that each run saves and reopens one document.
#include <cstdint>
#include <functional>
#include <vector>

#include "FuzzDocument.h"
#include "UPointImports.h"

using TImport = std::function<void(TPlikPTS&, const std::string&)>;

static TImport Txt(int format, const char* delimiters, bool decimalComma, long double scale) {
  TTxtImportOptions o;
  o.Format = format;
  o.Delimiters = delimiters;
  o.DecimalComma = decimalComma;
  o.SkipFirstLine = format == 1;
  o.Scale = scale;
  return [o](TPlikPTS& doc, const std::string& text) { ImportTxtText(doc, text, "fuzz.txt", o); };
}

static TImport M01(long double scale) {
  return [scale](TPlikPTS& doc, const std::string& text) { ImportM01Text(doc, text, "fuzz.m01", scale); };
}

static const std::vector<TImport>& Imports() {
  static const std::vector<TImport> imports = {
      Txt(0, "\t ", false, 1), Txt(1, "\t ", false, 0.001L), Txt(2, "\t ,", false, 1000), Txt(3, "\t ", false, 1),
      // Decimal comma with semicolons, as a spreadsheet writes them.
      Txt(0, ";", true, 25.4L),
      [](TPlikPTS& doc, const std::string& text) { ImportCrdText(doc, text, "fuzz.crd", nullptr); },
      // The CRD file with itself as its companion log.
      [](TPlikPTS& doc, const std::string& text) { ImportCrdText(doc, text, "fuzz.crd", &text); },
      [](TPlikPTS& doc, const std::string& text) { ImportDcoText(doc, text, "fuzz.dco"); },
      M01(1), M01(0.001L), M01(1000)};
  return imports;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  TPlikPTS doc;
  Imports()[size % Imports().size()](doc, BytesText(data, size));
  CheckDocument(doc);
  return 0;
}
