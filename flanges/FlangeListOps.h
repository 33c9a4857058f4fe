#pragma once
// Removing and listing the flanges of a document (the "Flanges" window).
#include "UPlikPTS.h"

// "REMOVE FLANGE": the flange at Index, with its TP and OE points when asked.
void RemoveFlangeOperation(TPlikPTS& Doc, int Index, bool WithPoints);
// "REMOVE ALL FLANGES": every flange, from the last to the first, in one undo step.
void RemoveAllFlangesOperation(TPlikPTS& Doc, bool WithPoints);
// "LIST FLANGE": the flange's report into the log.
void ListFlangeOperation(TPlikPTS& Doc, int Index);
