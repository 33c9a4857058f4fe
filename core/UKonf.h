#pragma once
// Program-wide settings, read from and written to
// <program folder>/CONFIGURATION/Configuration.ini.
#include <filesystem>
#include <string>

class TIniFile;

class TKonf {
 public:
  std::string ObjectsDir;
  int DefaultPrecision = 0;
  int DefaultPrecisionDefl = 1;
  double DefalutMeanDistance = 3.0;
  long double DefaultMinNEHzVdefl = 1.0L;
  long double DefaultMinBoltCorr = 1.0L;
  bool DefaultAlwaysShowDeflection = false;
  std::string CalcsBy;
  bool BackupFile = true;
  int UndoNumber = 20;
  int FontSize = 10;
  int FontSizeLog = 10;
  int DefaultSortMethod = 2;
  bool AdvanceMode = false;
  bool ExtensionTS = false;
  bool DefaultSolidInScript = true;
  bool DefaultOppositeRadiusDeflections = false;
  bool SaveAdditionalLog = false;
  bool DefaultDXFShowCircleDesc = true;
  bool DefaultDXFShowPlaneDesc = true;
  std::string DefaultDXFACIColorTPDATA = "1";
  std::string DefaultDXFFolder = "SURVEY";
  bool DefaultAlwaysShowOneBoltSquareDefelction = false;
  int DefaultSymbolForPoints = 0;
  bool DirectionPointForCircles = false;
  double DirectionPointForCirclesDistance = 10.0;
  std::string LengthUnit = "mm";
  double DesignDiffLimit = 5.0;
  double BoltCorrLimit = 3.0;
  std::string LastClient;
  std::string LastJob;
  std::string LastSubJob;
  bool DefaultProportionalArrows = false;
  double DefaultCircleRadius = 0.4;
  double DefaultAlarmValue = 3.0;
  double DefaultFontHeight = 3.0;
  double DefaultScaleFactor = 1.0;
  double DefaultArrowLenghtIfNotProportional = 9.0;
  int DefaultViewFrom = 1;
  int DefaultRoundTo = 0;
  bool DefaultAlwaysAddSign = true;
  bool DefaultDescriptionParallel = true;
  std::string DefaultDefelctionColor = "1";
  std::string DefaultAlertColor = "1";
  bool DefaultMarkAlert = true;
  bool OldBoltRotationMethod = false;
  std::string CustomTextInARAYFile;

  // Reads every key; a missing file, section or key gives its default.
  void Load();
  // Writes every key but "AdvanceMode" and "ExtensionTS". Throws
  // EIniFileException ("Unable to write to <path>") when the file cannot be
  // written; the fields keep their values.
  void Save();

  static std::filesystem::path FileName();  // <program folder>/CONFIGURATION/Configuration.ini
};

extern TKonf Konf;
// Angle unit preselected in the ARAY reader: 0 DD.MMSS, 1 decimal degrees, 2 grad.
extern int ArayAngleUnit;

// The folder that holds the program's configuration files (resolved without case).
std::filesystem::path ConfigurationFolder();
