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

// Scans the job folder tree under Konf.ObjectsDir, creates client and
// sub-job folders, reads and writes their INI files and holds the current
// client and sub-job.
class TMngOb {
 public:
  std::vector<TSubJob> SubJobs;
  std::vector<TClient> Clients;
  // Copies, independent of the lists: all zero and empty until a sub-job is
  // made current (coordinates are then written without decimals).
  TClient CurrentClient;
  TSubJob CurrentSubJob;

  // Rebuilds Clients and SubJobs from the folder tree. A scan error ends the
  // scan with "ERROR reading job list"; what was read so far stays.
  void ReadJobs();
  // Creates Client.Path (one folder directly under the objects folder) and
  // writes its CnfClient.ini. False after "ERROR - cannot create directory ...".
  bool CreateClient(const TClient& Client);
  // Creates SubJob.Path (client folder / sub-job folder under the objects
  // folder), its CnfSubJob.ini, SURVEY/RAYS, SURVEY/ARAYS and the template
  // folders. False when the folder itself could not be made.
  bool CreateSubJob(const TSubJob& SubJob);
  // Makes current the first sub-job with these exact folder names; otherwise
  // "ERROR - job list" and nothing changes.
  void SelectSubJob(const std::string& ClientFolder, const std::string& SubJobFolder);
  // An index outside SubJobs changes nothing.
  void SetCurrentSubJob(int Index);

  // The reader fills every field with an INI key (absent keys give their
  // defaults, some taken from Konf now); ClientIndex, Path and FolderName are
  // left as they were. Writers throw EIniFileException when the file cannot
  // be written.
  void ReadSubJobIni(const std::string& FileName, TSubJob& SubJob);
  void WriteSubJobIni(const std::string& FileName, const TSubJob& SubJob);
  void ReadClientIni(const std::string& FileName, TClient& Client);
  void WriteClientIni(const std::string& FileName, const TClient& Client);
};

// A job or client name a user typed may become exactly one folder name: not
// empty, not "." or "..", without "/", "\" and control characters.
bool IsValidFolderName(const std::string& Name);
// Path is Depth valid folder names below the objects folder (1: a client
// folder, 2: a sub-job folder), so that it cannot reach outside the job tree.
bool IsJobFolderPath(const std::string& Path, int Depth);

extern TMngOb MngOb;
// Survey folder of the current sub-job; empty until one is made current.
extern std::string SurveyDir;
