#pragma once
// The AutoCAD command script of a point document: every point as a block with
// its number, every flange as reference markers, a body (named block, solids
// or wireframe), a data box with coordinates and deflections, and the
// bolt-correction and deflection symbols.
#include <string>

#include "UPlikPTS.h"

// What the script takes from the sub-job, the program and the company setup.
struct TScriptSettings {
  bool SolidInScript = true;
  long double minNEHzVdefl = 0;
  long double minBoltCorr = 0;
  std::string LengthUnit = "mm";
  bool AddLogoToScript = false;
};
// The current sub-job's, the program's and the company's values.
TScriptSettings ScriptSettingsFromGlobals();

struct TScriptResult {
  bool Ok = false;
  std::string Error;  // why the file could not be written
};

class TACADScript {
 public:
  // The whole script; every line ends with CR LF.
  std::string ScriptText(const TPlikPTS& Doc, const TScriptSettings& S) const;
  // Writes the script to FileName in one piece: a failure leaves an existing
  // file as it was.
  TScriptResult WriteScript(const std::string& FileName, const TPlikPTS& Doc, const TScriptSettings& S) const;

  // Number formats of the script.
  static std::string Fixed8(long double v);
  static std::string Fixed1(long double v);
  static std::string Fixed0(long double v);
  static std::string Angle2(long double v);
  static std::string Offset2(long double v);
  // The block of a point by its code; empty when the point is left out.
  static std::string PointBlockName(const std::string& Code);
  // A block name the drawing program accepts in a script: not blank, no
  // control characters, blanks or characters that end or split a prompt.
  static bool IsValidBlockName(const std::string& Name);
  // Text from the document with every control character replaced by a
  // blank, so that no text can end a script line early.
  static std::string CleanText(const std::string& Text);
};

extern TACADScript ACADScript;
