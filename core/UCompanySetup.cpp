/*
 * Loads the firm's settings from CompanySetup.ini in the configuration folder into the single
 * global CompanySetup, and builds a customisation text from the name and version. Load only reads,
 * with each key falling back to a built-in default. The code patterns read here are turned into
 * masks by InitCodePatterns in UKody.cpp.
 */
#include "UCompanySetup.h"

#include "FileSys.h"
#include "IniFile.h"
#include "UKonf.h"

TCompanySetup CompanySetup;

std::filesystem::path TCompanySetup::FileName() {
  return ResolveNoCase(ConfigurationFolder() / "CompanySetup.ini");
}

void TCompanySetup::Load() {
  TIniFile ini(FileName());
  const std::string G = "General", P = "CodePattern";
  CompanyName = ini.ReadString(G, "CompanyName", "");
  Version = ini.ReadString(G, "Version", "");
  RawFileExe = ini.ReadString(G, "RawFileExe", "");
  LogoForDXF = ini.ReadString(G, "LogoForDXF", "");
  LogoForStart = ini.ReadString(G, "LogoForStart", "");
  AddLogoToScript = ini.ReadBool(G, "AddLogoToScript", false);
  AboutContact = ini.ReadString(G, "AboutContact", "");
  AboutLink = ini.ReadString(G, "AboutLink", "");
  CodeFace1 = ini.ReadString(P, "CodeFace1", "^21");
  CodeFace2 = ini.ReadString(P, "CodeFace2", "^22");
  CodeFace3 = ini.ReadString(P, "CodeFace3", "^23");
  CodeBlt = ini.ReadString(P, "CodeBlt", "^24");
  // The bolt-plane default follows a customised bolt pattern.
  CodeBltPlane = ini.ReadString(P, "CodeBltPlane", CodeBlt + "CRC");
  CodeCr = ini.ReadString(P, "CodeCr", "^20");
  CodeCtrl = ini.ReadString(P, "CodeCtrl", "CTR");
  CodeSetUp = ini.ReadString(P, "CodeSetUp", "STN");
  CodePlane = ini.ReadString(P, "CodePlane", "^25");
}

std::string TCompanySetup::GetCustomizedText() const {
  // Either part missing gives no text at all rather than a half-filled line.
  if (CompanyName.empty() || Version.empty()) return "";
  return " Customized for " + CompanyName + " " + Version;
}
