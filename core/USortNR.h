#pragma once
// The numeric order of point numbers: names with a leading number first, by
// that number and then by the rest byte by byte; then the names without one,
// by their text (so 9 comes before 10, and 10A before 10B before 11).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSortTemp {
  int64_t Number = -1;  // -1: no usable leading number
  std::string Rest;
};

class TSortNR {
 public:
  // True when A sorts strictly after B.
  bool Greater(std::string_view A, std::string_view B) const;
  static void SplitName(std::string_view Name, int64_t& Number, std::string_view& Rest);
  static void SplitName(std::string_view Name, int64_t& Number, std::string& Rest);
  static bool CompareSplit(const TSortTemp& A, const TSortTemp& B) {
    return SplitBefore(B.Number, B.Rest, A.Number, A.Rest);
  }
  // The same order as "strictly before" on split names. std::string_view
  // compares bytes as unsigned characters, a prefix first.
  static bool SplitBefore(int64_t an, std::string_view ar, int64_t bn, std::string_view br) {
    if ((an < 0) != (bn < 0)) return bn < 0;
    if (an != bn) return an < bn;
    return ar < br;
  }

  // Stable sort of items by their point number in this order: equal numbers
  // keep the order they had. Keys are split once, not at every comparison.
  // nameOf must return a reference to the item's number.
  template <typename T, typename NameOf>
  void StableSortBy(std::vector<T>& items, NameOf nameOf) const;
};

extern TSortNR SortNR;

// Index vector form, for grids that sort a view and not the data.
void StableSortIndexByNumber(std::vector<size_t>& index, const std::vector<std::string_view>& names);

template <typename T, typename NameOf>
void TSortNR::StableSortBy(std::vector<T>& items, NameOf nameOf) const {
  // nameOf returns a reference into the item: the views stay valid until the
  // items are moved below.
  std::vector<std::string_view> names(items.size());
  std::vector<size_t> index(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    names[i] = nameOf(items[i]);
    index[i] = i;
  }
  StableSortIndexByNumber(index, names);
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (size_t i : index) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}
