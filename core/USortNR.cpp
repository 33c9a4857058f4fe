/*
 * Splits point numbers into a leading number and the rest, and orders them by those parts. Greater
 * splits both names at every call. StableSortIndexByNumber splits each name once into a key,
 * stable-sorts the keys with SplitBefore and writes their original positions back into index, so
 * equal keys keep their input order.
 */
#include "USortNR.h"

TSortNR SortNR;

void TSortNR::SplitName(std::string_view Name, int64_t& Number, std::string_view& Rest) {
  size_t n = 0;
  while (n < Name.size() && Name[n] >= '0' && Name[n] <= '9') ++n;
  // Up to 17 digits always fit a 64-bit integer; longer runs are not a number.
  if (n >= 1 && n <= 17) {
    int64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + (Name[i] - '0');
    Number = v;
  } else {
    Number = -1;
  }
  // Rest always begins after the digit run, even when the run is too long to count: "12A" gives 12
  // and "A", while "A12" gives -1 and "A12".
  Rest = Name.substr(n);
}

void TSortNR::SplitName(std::string_view Name, int64_t& Number, std::string& Rest) {
  std::string_view r;
  SplitName(Name, Number, r);
  Rest.assign(r);
}

bool TSortNR::Greater(std::string_view A, std::string_view B) const {
  TSortTemp a, b;
  SplitName(A, a.Number, a.Rest);
  SplitName(B, b.Number, b.Rest);
  return CompareSplit(a, b);
}

void StableSortIndexByNumber(std::vector<size_t>& index, const std::vector<std::string_view>& names) {
  struct Key {
    int64_t number;
    std::string_view rest;
    size_t idx;
  };
  std::vector<Key> keys;
  keys.reserve(index.size());
  for (size_t i : index) {
    Key k{0, {}, i};
    TSortNR::SplitName(names[i], k.number, k.rest);
    keys.push_back(k);
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return TSortNR::SplitBefore(a.number, a.rest, b.number, b.rest); });
  for (size_t i = 0; i < keys.size(); ++i) index[i] = keys[i].idx;
}
