#pragma once
// Reports of point numbers that occur more than once. Duplicate numbers are
// allowed in a document; these routines only list them.
#include <string>
#include <vector>

#include "UPunkty.h"

// One line for every pair (i, j), i before j in list order, of points with
// the same number (exact, case-sensitive); pairs ordered by i, then by j, so
// a number that occurs three times gives three lines. Lines is emptied first.
void ListDuplicates(const TLstPkt& Points, std::vector<std::string>& Lines);
// ListDuplicates of the points (in Points order) whose numbers are among the
// numbers of Controls.
void ListCommonDuplicates(const TLstPkt& Points, const TLstPkt& Controls, std::vector<std::string>& Lines);
// The line of one pair: differences first minus second, the codes when they differ.
std::string DuplicateLine(const TPktXYZ& A, const TPktXYZ& B);
