/*
 * Rebuild compiles the optional wildcard filters, then walks the document once: it upper-cases
 * numbers and codes, counts selected points, and keeps the indices of the points that pass. It
 * sorts those indices and only then replaces the stored rows and counts. The other methods only
 * read that state, to map points to rows and to build the status texts.
 */
#include "PointGridIndex.h"

#include <algorithm>

#include "TextCodec.h"
#include "UOgolne.h"
#include "URegex.h"
#include "USortNR.h"

bool TPointGridIndex::Rebuild(TPlikPTS& doc, const TPointFilter& filter, int sortMode, std::string& error) {
  std::unique_ptr<TRegex> numberRe, codeRe;
  if (filter.Filtering) {
    // Compiled before anything changes, so a bad pattern leaves the grid as it was.
    if (!filter.NumberFilter.empty() && !(numberRe = TRegex::Compile(WildcardToRegex(filter.NumberFilter), error)))
      return false;
    if (!filter.CodeFilter.empty() && !(codeRe = TRegex::Compile(WildcardToRegex(filter.CodeFilter), error)))
      return false;
  }
  TLstPkt& pts = doc.Points;
  std::vector<int> rows;
  rows.reserve(pts.size());
  int selected = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    TPktXYZ& p = pts[i];
    // Only ASCII a to z are changed; all other bytes stay as they are.
    for (char& c : p.No)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (char& c : p.Code)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Counted before filtering, so the selection count covers the whole document.
    if (p.Selected) ++selected;
    if (filter.Filtering) {
      // FilterSelected has an effect only while Filtering is on.
      if (filter.FilterSelected && !p.Selected) continue;
      if (numberRe && !numberRe->Match(p.No)) continue;
      if (codeRe && !codeRe->Match(p.Code)) continue;
    }
    rows.push_back(static_cast<int>(i));
  }
  if (sortMode == 1) {
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      // Byte-wise string order, so "10" sorts before "9".
      return pts[static_cast<size_t>(a)].No < pts[static_cast<size_t>(b)].No;
    });
  } else if (sortMode == 2) {
    // Names are indexed by document index; only the shown rows are filled, and those are the only
    // indices the sorter receives.
    std::vector<std::string_view> names(pts.size());
    for (int r : rows) names[static_cast<size_t>(r)] = pts[static_cast<size_t>(r)].No;
    std::vector<size_t> index(rows.begin(), rows.end());
    StableSortIndexByNumber(index, names);
    std::copy(index.begin(), index.end(), rows.begin());
  }
  rows_ = std::move(rows);
  total_ = static_cast<int>(pts.size());
  selected_ = selected;
  return true;
}

int TPointGridIndex::RowOfPoint(int pointIndex) const {
  // A linear search over the shown rows.
  auto it = std::find(rows_.begin(), rows_.end(), pointIndex);
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::string TPointGridIndex::SelectionText() const {
  return selected_ > 0 ? "Selected points: " + std::to_string(selected_) : "";
}

std::string TPointGridIndex::CountText(bool filtering) const {
  if (filtering) return "FILTERING " + std::to_string(ShownCount()) + "/" + std::to_string(total_) + " points";
  return std::to_string(total_) + " points";
}

std::string TPointGridIndex::SortModeText(int sortMode) {
  switch (sortMode) {
    case 1: return "ABC";
    case 2: return "123";
    default: return "---";
  }
}
