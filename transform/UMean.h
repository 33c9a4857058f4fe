#pragma once
// Mean of repeated points: groups of points measured several times (found
// automatically within a distance, or all candidates at once) are replaced
// by one mean point, one group at a time, each confirmed by the user.
#include <functional>
#include <string>
#include <vector>

#include "UPlikPTS.h"

// The groups of the automatic mean, as positions in Candidates: for each seed
// in order that is not yet used, every later unused candidate closer to the
// seed than MaxDistance (strictly), in order, then the seed itself. A seed
// without such neighbours forms no group.
std::vector<std::vector<int>> AutoMeanGroups(const TLstPkt& Candidates, double MaxDistance);

// One group as the "Mean point" dialog holds it; a point's Selected flag is
// its ON state.
class TMeanGroup {
 public:
  TLstPkt Points;
  std::vector<int> Order;  // display order over Points
  TPktXYZ Result;
  std::string NewNumber, NewCode;
  int SortMode = 0;

  void Load(const TLstPkt& Group, int SortMode);
  // Display order, first listed point as the result with the mean of the ON
  // points (0, 0, 0 when none is ON), its number and code offered as new.
  void Compute();
  // Switches the point shown in display row Row and computes again.
  void Toggle(int Row);
};

enum class TMeanChoice { Accept, Skip, Cancel, Leave };
struct TMeanAnswer {
  TMeanChoice Choice = TMeanChoice::Cancel;
  TPktXYZ Result;   // Accept: the new point; Leave: the point kept
  int Marked = -1;  // Leave: the kept point's position in the group
};

struct TMeanOptions {
  bool SelectedOnly = false;
  bool Automatic = true;
  bool DeleteMeaned = false;
  double MaxDistance = 3.0;
  int SortMode = 0;
};

// Runs the mean on the document; Ask shows one group and returns the user's
// answer, Refresh shows the document after each group.
void RunMean(TPlikPTS& Doc, const TMeanOptions& Options, const std::function<TMeanAnswer(TMeanGroup&)>& Ask,
             const std::function<void()>& Refresh);
