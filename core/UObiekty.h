#pragma once
// Clients (jobs) and sub-jobs of the job folder tree, and the current sub-job
// whose settings govern number formats, reports and exports.
#include <string>
#include <vector>

struct TClient {
  std::string Path;
  std::string FolderName;
  std::string ClNumber;
};

struct TSubJob {
  int ClientIndex = 0;
  std::string Path;
  std::string FolderName;
  std::string SubJobNumber;
  std::string Client;
  std::string Surveyor;
  std::string PlatformName;
  std::string Date;
  int InstrumentNumber = 0;
  std::string JobDescription;
  int Precision = 0;
  int PrecisionDefl = 0;
  int FlangePrec = 0;
  long double minNEHzVdefl = 0;
  long double minBoltCorr = 0;
  bool AlwaysShowDeflection = false;
  bool OppositeRadiusDeflections = false;
  bool DXFShowCircleDesc = false;
  bool DXFShowPlaneDesc = false;
  std::string DXFACIColorTPDATA;
  bool AlwaysShowOneBoltSquareDefelction = false;
  int SymbolForPoints = 0;
  bool DirectionPointForCircles = false;
  double DirectionPointForCirclesDistance = 0;
  int ScriptCoordinatePrecision = 0;
  int ScriptAnglePrecision = 0;
  bool SolidInScript = false;
  bool ProportionalArrows = false;
  double CircleRadius = 0;
  double AlarmValue = 0;
  double FontHeight = 0;
  double ScaleFactor = 0;
  double ArrowLenghtIfNotProportional = 0;
  int ViewFrom = 0;
  int RoundTo = 0;
  bool AlwaysAddSign = false;
  bool DescriptionParallel = false;
  std::string DefelctionColor;
  std::string AlertColor;
  bool MarkAlert = false;
};

class TMngOb {
 public:
  std::vector<TSubJob> SubJobs;
  std::vector<TClient> Clients;
  // Copies, independent of the lists: all zero and empty until a sub-job is
  // made current (coordinates are then written without decimals).
  TClient CurrentClient;
  TSubJob CurrentSubJob;
};

extern TMngOb MngOb;
// Survey folder of the current sub-job; empty until one is made current.
extern std::string SurveyDir;
