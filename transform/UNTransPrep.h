#pragma once
// Absolute orientation of many point files: reading the listed files into
// the multi-file engine's input, the control-point naming, the checks (two
// files, duplicates, common points, colinearity, connection to the first
// file), the run, and the grid data, report and plan of common points.
#include <string>
#include <utility>
#include <vector>

#include "UNTrans.h"
#include "UPlikPTS.h"

struct TNTransFileInfo {
  int CommonCount = 0;
  std::vector<int> CommonWith;  // per file: equal-number pairs with that file
  int First = 0, Last = -1;     // positions in the combined list
  int Reach = -1;
  bool Visited = false;
};

struct TNTransPointInfo {
  bool Duplicate = false;
  int Occurrences = 1;
  int FileIndex = 0;
};

struct TNTransGridRow {
  std::string No, Code;
  double X1 = 0, Y1 = 0, Z1 = 0, X2 = 0, Y2 = 0, Z2 = 0, dx = 0, dy = 0, dz = 0, dxyz = 0;
  int NoF = 0, PointIndex = 0;
  bool Off = false;
};

// The two points of c (positions in Pts) that lie farthest apart; of equally
// distant pairs the first in list order, as comparing every pair in turn
// finds it. -1 stands for a missing point when c holds fewer than two.
std::pair<int, int> FarthestPair(const TLstPkt& Pts, const std::vector<int>& c);

enum TSimilarPoints { spKeepAll = 0, spMean = 1, spLeaveFirst = 2 };

class TNTransPrep {
 public:
  explicit TNTransPrep(TNTransDK& engine) : E(engine) {}

  // Settings of the dialog.
  std::vector<std::string> FileList;  // lines of the file list
  bool PrefixMode = false;
  std::string Prefix;
  bool NoScale = true;

  // Results of the last recomputation.
  std::vector<std::string> FileNames;
  std::vector<TNTransFileInfo> FileInfo;
  std::vector<TNTransPointInfo> PointInfo;
  std::vector<TNTransGridRow> GridData;
  std::vector<int> FileCommonCounts;
  int RunResult = -1;  // -1 not run, 0 success, >0 adjustment failed, 999 a check failed
  int EngineResult = -1;  // the engine's own code of the last run, -1 when it did not run
  bool CommonCounted = false;  // the common points of at least two files were counted
  std::vector<std::string> Messages;

  void ClearResults();
  void ReadAndRun();
  int LinkedCommonPoints(int File, bool Top);
  // The engine oriented this file: its own status is 0 and the adjustment as
  // a whole succeeded (a failed adjustment orients no file at all).
  bool FileOriented(int File) const;

  // Grid rows: 0 the heading, then per file a header row (-1) and its points.
  std::vector<int> RowMap() const;
  // Inverts the OFF mark of the point shown in grid row Row (nothing for a
  // heading row).
  void ToggleOff(int Row);

  // "ABSROT OF MANY FILES" into Doc after a recomputation that reached the
  // engine; adds the oriented points when the adjustment went through (also
  // when a check failed).
  void WriteReport(TPlikPTS& Doc, int Similar);
  // "COMMON POINTS PLAN FOR ABSROT".
  void WritePlan(TPlikPTS& Doc) const;

  TNTransDK& E;

 private:
  std::string Name(int file) const;
  bool Checks();
};
