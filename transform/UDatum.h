#pragma once
// The datum: a bookmark of a file's coordinate system kept as three ordinary
// points "~~D1", "~~D2", "~~D3" at (0,0,0), (1,0,0), (0,1,0) of the system in
// which it was set. Restoring carries them back there by a rigid motion of the
// whole file.
#include "UPlikPTS.h"

class TDatum {
 public:
  void DefineDatum(TPlikPTS& Doc);
  void RemoveDatum(TPlikPTS& Doc);
  // False (after a message, with the document unchanged) when a datum point
  // is missing or the three no longer define a motion.
  bool RestoreDatum(TPlikPTS& Doc);
};

extern TDatum Datum;
