#pragma once
// DXF drawings through the external converter programs in the program
// folder: the export writes a copy of the document and a parameter file and
// starts MRDX_DXF.exe; the import writes a parameter file for DXF_MRDX.exe.
#include <string>
#include <vector>

#include "UPlikPTS.h"

// One attribute of a converter parameter file, in file order.
using TXmlAttributes = std::vector<std::pair<std::string, std::string>>;
// <Data .../> with the attributes; throws on failure.
void WriteParameterFile(const std::string& FileName, const TXmlAttributes& Attributes);

class TExportDXF {
 public:
  // The attributes of DXFPar.tmp from the current sub-job, program and company settings.
  TXmlAttributes Parameters(const std::string& PathDXF, const std::string& PathTemplate,
                            const std::string& PathDeflections) const;
  // Writes DXFPar.tmp and Temp.mrdx into the program folder and starts the
  // converter. False, after "ERROR saving a file ...", when a file could not
  // be written; a missing converter is reported and still gives true.
  bool Export(const TPlikPTS& Doc, const std::string& PathDXF, const std::string& PathTemplate,
              const std::string& PathDeflections) const;
};
extern TExportDXF ExportDXF;

// MRDXPar.tmp for the DXF import: the point file to create, the drawing and
// the layer of the points (trimmed, upper case, "SURVEY" when empty), then
// the converter is started. False after "ERROR saving a file ...".
bool StartDxfImport(const std::string& PathMRDX, const std::string& PathDXF, const std::string& Layer);
