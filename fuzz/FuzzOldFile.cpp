// Old coordinate files to DKP point files. A conversion that succeeds writes
// a file that the DKP reader reads whole, one point a line with the line's
// number; the points are finite and save and reopen unchanged.
#include <cstdint>

#include "DkpFile.h"
#include "FuzzDocument.h"
#include "SurveyMath.h"
#include "TextCodec.h"
#include "ULeicaGSI.h"
#include "UPointImports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UseFuzzSettings();
  std::string dkp, error;
  if (!ConvertOldFileText(BytesText(data, size), "fuzz.old", dkp, error)) return 0;
  const auto path = ScratchFile("converted.DKP");
  WriteBytes(path, reinterpret_cast<const uint8_t*>(dkp.data()), dkp.size());
  TPlikPTS doc;
  if (!ReadPointFileDkp(path.string(), doc.Points, doc.Flanges, false))
    ReaderFault("a converted file does not read");
  const std::vector<std::string> lines = TextLines(dkp);
  if (lines.size() != doc.Points.size()) ReaderFault("a converted line does not read as one point");
  for (size_t i = 0; i < lines.size(); ++i)
    if (UpperAscii(ExtractField(lines[i], 1, " \t")) != UpperAscii(doc.Points[i].No))
      ReaderFault("a converted point reads back with another number");
  CheckDocument(doc);
  return 0;
}
