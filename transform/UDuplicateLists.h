#pragma once
// Lists of points that share a number, for the orientation dialogs' check of
// their control points. Duplicate numbers are allowed in a document; these
// routines only report them.
#include <string>
#include <vector>

#include "UPunkty.h"

// One line for every two points i < j with equal numbers (i first, then j in
// list order): the number right-aligned in 6, " dx:", " dy:", " dz:" each with
// point i minus point j right-aligned in 8, and the two codes when they differ.
void ListDuplicates(const TLstPkt& Points, std::vector<std::string>& Lines);
// ListDuplicates over the points of Points whose numbers occur in Controls.
void ListCommonDuplicates(const TLstPkt& Points, const TLstPkt& Controls, std::vector<std::string>& Lines);
