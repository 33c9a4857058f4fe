/*
 * Hands DXF conversion to external programs through XML parameter files. WriteParameterFile writes
 * one Data element whose attributes keep the order of the given list, saved as UTF-8 and written
 * atomically; it throws on failure. For export, Parameters gathers paths and the current sub-job,
 * program and company values. Export then writes DXFPar.tmp, writes the document as Temp.mrdx (the
 * path named in the Path attribute) and starts MRDX_DXF.exe. StartDxfImport writes MRDXPar.tmp and
 * starts DXF_MRDX.exe. Both paths write their files before starting the converter, so a failed
 * write never starts it.
 */
#include "UExportDXF.h"

#include <pugixml.hpp>
#include <sstream>

#include "Dialogs.h"
#include "FileSys.h"
#include "MrdxFile.h"
#include "NumText.h"
#include "TextCodec.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "UOgolne.h"

TExportDXF ExportDXF;

namespace {
// Written as the words true and false.
const char* Bool(bool b) { return b ? "true" : "false"; }

// Strips blanks and tabs at both ends; an all-blank text gives an empty one.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
}  // namespace

void WriteParameterFile(const std::string& FileName, const TXmlAttributes& Attributes) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node data = doc.append_child("Data");
  for (const auto& [name, value] : Attributes) data.append_attribute(name.c_str()) = value.c_str();
  std::ostringstream out;
  // Saved to memory with two-space indentation first, so the file is written in a single atomic
  // step and an exception reaches the caller.
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  WriteFileAtomic(FileName, out.str());
}

TXmlAttributes TExportDXF::Parameters(const std::string& PathDXF, const std::string& PathTemplate,
                                      const std::string& PathDeflections) const {
  const TSubJob& sj = MngOb.CurrentSubJob;
  const fs::path logo = ConfigurationFolder() / CompanySetup.LogoForDXF;
  // LogoFile is empty when no logo is configured or the file is not there at export time.
  const bool hasLogo = !CompanySetup.LogoForDXF.empty() && FileExists(logo);
  // Path names the Temp.mrdx that Export writes next, so the converter finds the document there.
  return {{"Path", (ProgramFolder() / "Temp.mrdx").string()},
          {"PathDXF", PathDXF},
          {"PathTemplate", PathTemplate},
          {"PathDeflections", PathDeflections},
          {"Unit", Konf.LengthUnit},
          {"minNEHzVdefl", FormatConverterNumber(sj.minNEHzVdefl)},
          {"minBoltCorr", FormatConverterNumber(sj.minBoltCorr)},
          {"AlwaysShowDeflection", Bool(sj.AlwaysShowDeflection)},
          {"SymbolForPoints", std::to_string(sj.SymbolForPoints)},
          {"DXFACIColorTPDATA", sj.DXFACIColorTPDATA},
          {"DXFShowCircleDesc", Bool(sj.DXFShowCircleDesc)},
          {"DXFShowPlaneDesc", Bool(sj.DXFShowPlaneDesc)},
          {"MarkAlert", Bool(sj.MarkAlert)},
          {"LogoFile", hasLogo ? logo.string() : std::string()}};
}

bool TExportDXF::Export(const TPlikPTS& Doc, const std::string& PathDXF, const std::string& PathTemplate,
                        const std::string& PathDeflections) const {
  // Fixed names in the program folder, overwritten by each export.
  const fs::path par = ProgramFolder() / "DXFPar.tmp";
  try {
    WriteParameterFile(par.string(), Parameters(PathDXF, PathTemplate, PathDeflections));
  } catch (const std::exception&) {
    ShowMessage("ERROR saving a file " + par.string());
    return false;
  }
  const fs::path temp = ProgramFolder() / "Temp.mrdx";
  // The MRDX writer reports its own failure ("ERROR saving a file " + path).
  if (!WritePointFileMrdx(temp.string(), Doc.Points, Doc.Flanges, Doc.Planes, Doc.Circles, Doc.Cylinders, Doc.Lines,
                          "", false, true))
    return false;
  // The converter's result is not checked; starting it counts as success.
  RunConverter((ProgramFolder() / "MRDX_DXF.exe").string(), "DXFPar.tmp");
  return true;
}

bool StartDxfImport(const std::string& PathMRDX, const std::string& PathDXF, const std::string& Layer) {
  // "  survey " becomes "SURVEY"; a blank layer falls back to "SURVEY".
  std::string layer = UpperAscii(Trim(Layer));
  if (layer.empty()) layer = "SURVEY";
  const fs::path par = ProgramFolder() / "MRDXPar.tmp";
  try {
    // The paths are trimmed as well before they go into the file.
    WriteParameterFile(par.string(), {{"PathMRDX", Trim(PathMRDX)}, {"PathDXF", Trim(PathDXF)}, {"LayerPoints", layer}});
  } catch (const std::exception&) {
    ShowMessage("ERROR saving a file " + par.string());
    return false;
  }
  RunConverter((ProgramFolder() / "DXF_MRDX.exe").string(), "MRDXPar.tmp");
  return true;
}
