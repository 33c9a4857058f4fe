/*
 * Holds the program configuration in the global Konf and moves it to and from Configuration.ini in
 * the CONFIGURATION folder under the program folder. Load reads the General and DXFSPOOLCOMP
 * sections, each key falling back to the default written beside it, and then sets three values the
 * file never holds. Save writes those sections back under the same key names and ends with
 * UpdateFile. Save writes the fields as they stand, so after Load any key missing from the file is
 * written with its default.
 */
#include "UKonf.h"

#include "FileSys.h"
#include "IniFile.h"

TKonf Konf;
// Kept beside Konf but outside it, so neither Load nor Save reads or writes it; it starts at 0.
int ArayAngleUnit = 0;

// Shared with TCompanySetup::FileName, so both ini files sit in one folder.
std::filesystem::path ConfigurationFolder() { return ResolveNoCase(ProgramFolder() / "CONFIGURATION"); }

std::filesystem::path TKonf::FileName() { return ResolveNoCase(ConfigurationFolder() / "Configuration.ini"); }

namespace {
// Section names; Save must use the same ones as Load for the values to be read back.
const std::string G = "General";
const std::string D = "DXFSPOOLCOMP";
}  // namespace

void TKonf::Load() {
  TIniFile ini(FileName());
  // The default folder for jobs is JOBS under the program folder, built at each Load so it follows
  // where the program runs from.
  ObjectsDir = ini.ReadString(G, "ObjectsDir", (ProgramFolder() / "JOBS").string());
  DefaultPrecision = ini.ReadInteger(G, "DefaultPrecision", 0);
  DefaultPrecisionDefl = ini.ReadInteger(G, "DefaultPrecisionDefl", 1);
  DefaultMinNEHzVdefl = ini.ReadFloat(G, "DefaultMinNEHzVdefl", 1.0);
  DefaultMinBoltCorr = ini.ReadFloat(G, "DefaultMinBoltCorr", 1.0);
  DefaultAlwaysShowDeflection = ini.ReadBool(G, "DefaultAlwaysShowDeflection", false);
  CalcsBy = ini.ReadString(G, "CalcsBy", "");
  BackupFile = ini.ReadBool(G, "BackupFile", true);
  UndoNumber = ini.ReadInteger(G, "UndoNumber", 20);
  FontSize = ini.ReadInteger(G, "FontSize", 10);
  FontSizeLog = ini.ReadInteger(G, "FontSizeLog", 10);
  // Keys such as DefalutMeanDistance and the Defelction names are read as spelled in existing
  // files, and Save writes the same spellings; changing one side only would lose the stored value.
  DefalutMeanDistance = ini.ReadFloat(G, "DefalutMeanDistance", 3.0);
  DefaultSortMethod = ini.ReadInteger(G, "DefaultSortMethod", 2);
  AdvanceMode = ini.ReadBool(G, "AdvanceMode", false);
  ExtensionTS = ini.ReadBool(G, "ExtensionTS", false);
  DefaultSolidInScript = ini.ReadBool(G, "DefaultSolidInScript", true);
  DefaultOppositeRadiusDeflections = ini.ReadBool(G, "DefaultOppositeRadiusDeflections", false);
  SaveAdditionalLog = ini.ReadBool(G, "SaveAdditionalLog", false);
  DefaultDXFShowCircleDesc = ini.ReadBool(G, "DefaultDXFShowCircleDesc", true);
  DefaultDXFShowPlaneDesc = ini.ReadBool(G, "DefaultDXFShowPlaneDesc", true);
  DefaultDXFACIColorTPDATA = ini.ReadString(G, "DefaultDXFACIColorTPDATA", "1");
  DefaultDXFFolder = ini.ReadString(G, "DefaultDXFFolder", "SURVEY");
  DefaultAlwaysShowOneBoltSquareDefelction = ini.ReadBool(G, "DefaultAlwaysShowOneBoltSquareDefelction", false);
  DefaultSymbolForPoints = ini.ReadInteger(G, "DefaultSymbolForPoints", 0);
  DirectionPointForCircles = ini.ReadBool(G, "DirectionPointForCircles", false);
  DirectionPointForCirclesDistance = ini.ReadFloat(G, "DirectionPointForCirclesDistance", 10.0);
  // LastClient, LastJob and LastSubJob start empty when the file lacks them, and Save writes back
  // whatever they hold.
  LastClient = ini.ReadString(G, "LastClient", "");
  LastJob = ini.ReadString(G, "LastJob", "");
  LastSubJob = ini.ReadString(G, "LastSubJob", "");
  OldBoltRotationMethod = ini.ReadBool(G, "OldBoltRotationMethod", false);
  CustomTextInARAYFile = ini.ReadString(G, "CustomTextInARAYFile", "");

  DefaultProportionalArrows = ini.ReadBool(D, "DefaultProportionalArrows", false);
  // This section holds the drawing defaults; circle radius, alarm value, font height, scale factor
  // and arrow length are read as floats.
  DefaultCircleRadius = ini.ReadFloat(D, "DefaultCircleRadius", 0.4);
  DefaultAlarmValue = ini.ReadFloat(D, "DefaultAlarmValue", 3.0);
  DefaultFontHeight = ini.ReadFloat(D, "DefaultFontHeight", 3.0);
  DefaultScaleFactor = ini.ReadFloat(D, "DefaultScaleFactor", 1.0);
  DefaultArrowLenghtIfNotProportional = ini.ReadFloat(D, "DefaultArrowLenghtIfNotProportional", 9.0);
  DefaultViewFrom = ini.ReadInteger(D, "DefaultViewFrom", 1);
  DefaultRoundTo = ini.ReadInteger(D, "DefaultRoundTo", 0);
  DefaultAlwaysAddSign = ini.ReadBool(D, "DefaultAlwaysAddSign", true);
  DefaultDescriptionParallel = ini.ReadBool(D, "DefaultDescriptionParallel", true);
  DefaultDefelctionColor = ini.ReadString(D, "DefaultDefelctionColor", "1");
  DefaultAlertColor = ini.ReadString(D, "DefaultAlertColor", "1");
  DefaultMarkAlert = ini.ReadBool(D, "DefaultMarkAlert", true);

  // These three are not in the file: each Load resets them to mm, 5.0 and 3.0 whatever was set
  // before, and Save never writes them.
  LengthUnit = "mm";
  DesignDiffLimit = 5.0;
  BoltCorrLimit = 3.0;
}

// Writes the keys Load reads, in the same order and to the same file.
void TKonf::Save() {
  TIniFile ini(FileName());
  ini.WriteString(G, "ObjectsDir", ObjectsDir);
  ini.WriteInteger(G, "DefaultPrecision", DefaultPrecision);
  ini.WriteInteger(G, "DefaultPrecisionDefl", DefaultPrecisionDefl);
  ini.WriteFloat(G, "DefaultMinNEHzVdefl", static_cast<double>(DefaultMinNEHzVdefl));
  ini.WriteFloat(G, "DefaultMinBoltCorr", static_cast<double>(DefaultMinBoltCorr));
  ini.WriteBool(G, "DefaultAlwaysShowDeflection", DefaultAlwaysShowDeflection);
  ini.WriteString(G, "CalcsBy", CalcsBy);
  ini.WriteBool(G, "BackupFile", BackupFile);
  ini.WriteInteger(G, "UndoNumber", UndoNumber);
  ini.WriteInteger(G, "FontSize", FontSize);
  ini.WriteInteger(G, "FontSizeLog", FontSizeLog);
  ini.WriteFloat(G, "DefalutMeanDistance", DefalutMeanDistance);
  ini.WriteInteger(G, "DefaultSortMethod", DefaultSortMethod);
  // "AdvanceMode" and "ExtensionTS" are switched for one run only and never written.
  ini.WriteBool(G, "DefaultSolidInScript", DefaultSolidInScript);
  ini.WriteBool(G, "DefaultOppositeRadiusDeflections", DefaultOppositeRadiusDeflections);
  ini.WriteBool(G, "SaveAdditionalLog", SaveAdditionalLog);
  ini.WriteBool(G, "DefaultDXFShowCircleDesc", DefaultDXFShowCircleDesc);
  ini.WriteBool(G, "DefaultDXFShowPlaneDesc", DefaultDXFShowPlaneDesc);
  ini.WriteString(G, "DefaultDXFACIColorTPDATA", DefaultDXFACIColorTPDATA);
  ini.WriteString(G, "DefaultDXFFolder", DefaultDXFFolder);
  ini.WriteBool(G, "DefaultAlwaysShowOneBoltSquareDefelction", DefaultAlwaysShowOneBoltSquareDefelction);
  ini.WriteInteger(G, "DefaultSymbolForPoints", DefaultSymbolForPoints);
  ini.WriteBool(G, "DirectionPointForCircles", DirectionPointForCircles);
  ini.WriteFloat(G, "DirectionPointForCirclesDistance", DirectionPointForCirclesDistance);
  ini.WriteString(G, "LastClient", LastClient);
  ini.WriteString(G, "LastJob", LastJob);
  ini.WriteString(G, "LastSubJob", LastSubJob);
  ini.WriteBool(G, "OldBoltRotationMethod", OldBoltRotationMethod);
  ini.WriteString(G, "CustomTextInARAYFile", CustomTextInARAYFile);

  ini.WriteBool(D, "DefaultProportionalArrows", DefaultProportionalArrows);
  ini.WriteFloat(D, "DefaultCircleRadius", DefaultCircleRadius);
  ini.WriteFloat(D, "DefaultAlarmValue", DefaultAlarmValue);
  ini.WriteFloat(D, "DefaultFontHeight", DefaultFontHeight);
  ini.WriteFloat(D, "DefaultScaleFactor", DefaultScaleFactor);
  ini.WriteFloat(D, "DefaultArrowLenghtIfNotProportional", DefaultArrowLenghtIfNotProportional);
  ini.WriteInteger(D, "DefaultViewFrom", DefaultViewFrom);
  ini.WriteInteger(D, "DefaultRoundTo", DefaultRoundTo);
  ini.WriteBool(D, "DefaultAlwaysAddSign", DefaultAlwaysAddSign);
  ini.WriteBool(D, "DefaultDescriptionParallel", DefaultDescriptionParallel);
  ini.WriteString(D, "DefaultDefelctionColor", DefaultDefelctionColor);
  ini.WriteString(D, "DefaultAlertColor", DefaultAlertColor);
  ini.WriteBool(D, "DefaultMarkAlert", DefaultMarkAlert);
  ini.UpdateFile();
}
