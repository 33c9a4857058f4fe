#pragma once
// Spool transformation: the 3D absolute orientation of a measured spool onto
// its design file, where every flange both files share adds pairs of
// pseudo-points ("FL" + number + "_BOLT#", "_BRG#", "_TP#").
#include <string>
#include <vector>

#include "UAbsrot.h"

// The pseudo-points of one flange in pair order (_BOLT#, _BRG#, _TP#); a point
// the flange cannot define is left out and its flag is false:
// _BRG# needs an axis (TP differs from OE), _BOLT# needs the flange frame's
// reference direction as well.
struct TFlangePseudoPoints {
  TPktXYZ Bolt, Brg, Tp;
  bool HasBolt = false, HasBrg = false;
};
TFlangePseudoPoints FlangePseudoPoints(const TFlange& F);

class TSpoolPairs : public TAbsrotPairs {
 public:
  std::vector<int> FlangeGroup;  // per flange pair: which common flange it belongs to
  int UsedFlangeCount = 0;

  TSpoolPairs() { Type = atr3D; }
  void Clear();
  // Point pairs as the absolute orientation; then for every spool flange and
  // every design flange with the same number the pseudo-point pairs that both
  // flanges define.
  void Build(const TLstPkt& Spool, const TLstFlange& SpoolFlanges, const TLstPkt& Design,
             const TLstFlange& DesignFlanges, bool UsePrefix, const std::string& Prefix);
  TSolveResult Solve();
  // The flange buttons act on all pseudo-point rows of the row's flange.
  void ToggleFlange(int Row);
  void RemoveFlange(int Row);
};
