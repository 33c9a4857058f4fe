#pragma once
// Orientation of many point files: brings every file into the frame of the
// first one by one simultaneous least-squares adjustment (rotation and shift,
// optionally scale, per file), tied by the points that carry the same number
// in different files.
//
// The engine has no user interface and writes no log; it reports only
// through the result code of Run. Indices count from 0 (file 0 is the
// reference, held fixed).
#include <cstdint>
#include <string>
#include <vector>

#include "UPunkty.h"

struct TNTransFileResult {
  std::string Name;
  double Value = 0;
  int ErrorCount = 0;
};

// Result codes of TNTransDK::Run; every code but NTransOk is a failure and
// leaves the result lists with numbers, codes and zero coordinates.
enum TNTransResult : int {
  NTransOk = 0,
  NTransSingular = 2,         // normal equations singular: files not tied well enough
  NTransApproxFailed = 3,     // the rigid pre-alignment of a file failed
  NTransOverCapacity = 4,     // input beyond the engine's capacities, refused
  NTransInvalidInput = 5,     // fewer than two files, counts or flags not matching the
                              // points, a parameter count other than 6 or 7, or a
                              // coordinate that is not a finite number
};

// A short English description of a result code, for the caller's report.
const char* NTransResultText(int code);

class TNTransDK {
 public:
  // Capacities checked before a run; larger input is refused.
  static constexpr int MaxPoints = 100000;
  static constexpr int MaxFiles = 117;
  static constexpr int MaxPointsPerLaterFile = 1000;
  // Longer point numbers are cut to this many bytes before matching.
  static constexpr std::size_t MaxNameLength = 255;

  // Input.
  TLstPkt Points;                // all files, file after file
  std::vector<int> FileCounts;   // points per file; its length is the number of files
  int ParamCount = 0;            // 6: rotations and shifts; 7: plus a scale change
  std::vector<bool> OffFlags;    // per point: True = takes no part in tying the files

  // Output.
  int PointCount = 0;
  TLstPkt Transformed;           // each point carried into the first file's frame
  TLstPkt Adjusted;              // transformed plus correction
  TLstPkt Corrections;           // X, Y, Z = corrections; number and code empty
  TLstPkt Accuracies;            // X, Y, Z = standard deviations; number and code empty
  std::vector<int> Occurrences;  // points sharing its number, negated when file 0 has it
  std::vector<TNTransFileResult> FileResults;

  int UsedParamCount = 0;
  int FileCount = 0;

  // Working data of the last run, sized to its input.
  std::vector<int> WorkCounts;
  std::vector<std::string> WorkNames;   // numbers cut to MaxNameLength
  std::vector<bool> WorkOff;            // OFF points match nothing
  std::vector<long double> WorkX, WorkY, WorkZ;
  std::vector<long double> Normals;     // packed normal equations
  int WorkPointCount = 0;
  int UnknownCount = 0;
  std::vector<long double> TrX, TrY, TrZ;
  std::vector<long double> CorrX, CorrY, CorrZ;
  std::vector<long double> AccX, AccY, AccZ;
  std::vector<int> WorkOccurrences;
  std::vector<std::int64_t> FileTies;   // common-point pairs of each file with all others
  int ResultCode = 0;

  // Orients the files; see TNTransResult. The input fields are not changed.
  int Run();

  // The simultaneous adjustment over the working data (P parameters per
  // file, NF files); sets ResultCode.
  void Adjust(int P, int NF);

  // Packed normal equations on the engine's row buffer RowBuf (n
  // coefficients, then the observed value); see NTransNormals.h.
  void AddNormalRow(int n, long double* array);
  void Reduce(int n, int& failingPivot, long double* array);
  long double FunctionCofactor(int n, const long double* array);
  std::vector<long double> RowBuf;

  // Rigid fit (rotation and shift, no scale) of the source points onto the
  // target points of equal name; on success the source coordinates are
  // replaced by the fitted ones. Names are given as match keys: equal keys
  // are equal names. Returns false, leaving the source untouched, when fewer
  // than three points match, all matched points lie at their centroid, or a
  // reduction fails.
  static bool ApproxOrientation(const std::vector<int>& sourceKeys, std::vector<long double>& sx,
                                std::vector<long double>& sy, std::vector<long double>& sz,
                                const std::vector<int>& targetKeys, const std::vector<long double>& tx,
                                const std::vector<long double>& ty, const std::vector<long double>& tz);

 private:
  // Preparation shared by the approximate alignment and the passes.
  std::vector<int> FileStart;    // first point of each file; FileStart[NF] = NP
  std::vector<int> Key;          // match key per point: equal keys are common points
  std::vector<int> KeyStart;     // points of key k: KeyMembers[KeyStart[k] .. KeyStart[k+1])
  std::vector<int> KeyMembers;   // ascending point indices
  std::vector<std::int64_t> Pairs;  // NF x NF common-pair counts
  std::vector<long double> CX, CY, CZ;  // centroids per file

  void BuildKeys();
  void Census(int NF);
  void Centroids(int NF);
  // Points of file g carrying key k, as a range of KeyMembers.
  std::pair<const int*, const int*> MembersInFile(int k, int g) const;
  int FileOf(int point) const;
  int ApproximateAlignment(int NF);  // NTransOk, NTransSingular or NTransApproxFailed
  bool Pass(int P, int NF, long double& sigma0);
  void FinalCorrections(int NF, long double sigma0);
};

// The one engine of the program.
extern TNTransDK NTransDK;

// Sets the engine to its empty start state (start-up and tests).
void InitNTransGlobals();
