#pragma once
// Renumbering of points: new numbers from a first number and an increment for
// the selected points, or old -> new pairs from a dictionary file. Works on
// the rows a point window shows, in their order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "UPlikPTS.h"

struct TRenumberEntry {
  int Point = 0;      // document index
  std::string NewNo;  // the number the point gets when Change is set
  bool Change = false;
};

// The k-th selected point of the shown rows (k from 0) gets First + k * Increment.
std::vector<TRenumberEntry> NumberByIncrement(const TLstPkt& Points, const std::vector<int>& ShownRows, int64_t First,
                                              int64_t Increment);

using TDictionaryPairs = std::vector<std::pair<std::string, std::string>>;
struct TDictionaryRead {
  enum { Ok, ReadError, MissingNewNumber } Status = Ok;
  TDictionaryPairs Pairs;
  int BadLine = 0;  // 1-based line of MissingNewNumber
};
// Each line: old number and new number as its first two fields (blanks or
// TABs between them; further fields ignored). Blank lines are skipped; a
// line with only one field is refused, so no point can get an empty number.
TDictionaryRead ReadRenumberDictionary(const std::string& FileName);
// A shown point whose number is the old number of a pair (the first such
// pair, exact comparison) gets that pair's new number.
std::vector<TRenumberEntry> NumberByDictionary(const TLstPkt& Points, const std::vector<int>& ShownRows,
                                               const TDictionaryPairs& Pairs);

// The duplicate lines the renumbering would give: the shown points in row
// order with their new numbers, then the points the filter hides, in
// document order (they keep their numbers but can still collide).
std::vector<std::string> RenumberDuplicates(const TLstPkt& Points, const std::vector<TRenumberEntry>& Entries);

// One logged operation: the method lines, then every changed point.
// Returns the number of points renumbered.
int ApplyRenumber(TPlikPTS& Doc, const std::vector<TRenumberEntry>& Entries, const std::vector<std::string>& MethodLines);
