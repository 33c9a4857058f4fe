#pragma once
// The firm's own settings, edited by hand in
// <program folder>/CONFIGURATION/CompanySetup.ini: name and version text,
// logos, its raw-file converter and the nine point-code patterns.
#include <filesystem>
#include <string>

class TCompanySetup {
 public:
  std::string CompanyName;
  std::string Version;
  std::string RawFileExe;
  std::string LogoForDXF;
  std::string LogoForStart;
  bool AddLogoToScript = false;
  // Maker's contact lines ("|" between lines) and web address of the About box.
  std::string AboutContact;
  std::string AboutLink;
  std::string CodeFace1;
  std::string CodeFace2;
  std::string CodeFace3;
  std::string CodeBlt;
  std::string CodeCr;
  std::string CodeCtrl;
  std::string CodeSetUp;
  std::string CodePlane;
  std::string CodeBltPlane;

  // Reads the file; a missing file or key gives the key's default. The file
  // is never written by the program.
  void Load();
  // " Customized for <name> <version>" when both are set, otherwise empty.
  std::string GetCustomizedText() const;

  static std::filesystem::path FileName();
};

// Empty until start-up calls Load.
extern TCompanySetup CompanySetup;
