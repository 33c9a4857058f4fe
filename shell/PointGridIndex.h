#pragma once
// What a point window shows: which points (filter), in which order (sort),
// and the status texts. Plain C++ so the grid logic is tested and measured
// without a window.
#include <string>
#include <vector>

#include "UPlikPTS.h"

struct TPointFilter {
  bool Filtering = false;
  std::string NumberFilter;  // wildcard pattern; "" = none
  std::string CodeFilter;    // wildcard pattern; "" = none
  bool FilterSelected = false;
};

class TPointGridIndex {
 public:
  // Rebuilds the shown rows: upper-cases numbers and codes in the document
  // (without marking it modified), filters and sorts (0 document order,
  // 1 byte-wise by number, 2 numeric order; stable). False with a message
  // in error when a filter pattern does not compile: the rows stay as they were.
  bool Rebuild(TPlikPTS& doc, const TPointFilter& filter, int sortMode, std::string& error);

  // Row r (from 0) shows point Rows()[r] of the document.
  const std::vector<int>& Rows() const { return rows_; }
  int ShownCount() const { return static_cast<int>(rows_.size()); }
  int TotalCount() const { return total_; }
  int SelectedCount() const { return selected_; }
  // Row showing the point at document index, or -1.
  int RowOfPoint(int pointIndex) const;

  // Status bar panels 0 to 2.
  std::string SelectionText() const;
  std::string CountText(bool filtering) const;
  static std::string SortModeText(int sortMode);

 private:
  std::vector<int> rows_;
  int total_ = 0;
  int selected_ = 0;
};
