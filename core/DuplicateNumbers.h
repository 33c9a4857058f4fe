#pragma once
// Reports of point numbers that occur more than once. Duplicate numbers are
// allowed in a document; these routines only list them.
#include <cstddef>
#include <string>
#include <vector>

#include "UPunkty.h"

// Pair lines listed at most; k points of one number make k * (k - 1) / 2 pairs.
constexpr size_t kDuplicateLinesListed = 10000;

// One line for every pair (i, j), i before j in list order, of points with
// the same number (exact, case-sensitive); pairs ordered by i, then by j, so
// a number that occurs three times gives three lines. Lines is emptied first.
// After kDuplicateLinesListed pair lines, one line says how many pairs were
// left out ("... and N more pairs not listed"), so Lines is empty exactly
// when there are no duplicates.
void ListDuplicates(const TLstPkt& Points, std::vector<std::string>& Lines);
// ListDuplicates of the points (in Points order) whose numbers are among the
// numbers of Controls.
void ListCommonDuplicates(const TLstPkt& Points, const TLstPkt& Controls, std::vector<std::string>& Lines);
// The line of one pair: differences first minus second, the codes when they differ.
std::string DuplicateLine(const TPktXYZ& A, const TPktXYZ& B);
