#include "DuplicateNumbers.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "UOgolne.h"

std::string DuplicateLine(const TPktXYZ& A, const TPktXYZ& B) {
  auto diff = [](double a, double b) { return PadLeft(FloatToStrPrec(static_cast<long double>(a) - b), 8); };
  std::string s = PadLeft(A.No, 6) + " dx:" + diff(A.X, B.X) + " dy:" + diff(A.Y, B.Y) + " dz:" + diff(A.Z, B.Z);
  if (A.Code != B.Code) s += "  Code: " + A.Code + " <==> " + B.Code;
  return s;
}

void ListDuplicates(const TLstPkt& Points, std::vector<std::string>& Lines) {
  Lines.clear();
  // Points grouped by number in one pass; only groups of two or more give
  // lines, so a list with few duplicates costs one hash look-up per point.
  const size_t n = Points.size();
  std::unordered_map<std::string_view, int> groupOf;
  groupOf.reserve(n);
  std::vector<int> group(n);
  std::vector<int> groupSize;
  for (size_t i = 0; i < n; ++i) {
    auto [it, added] = groupOf.try_emplace(Points[i].No, static_cast<int>(groupSize.size()));
    if (added) groupSize.push_back(0);
    group[i] = it->second;
    ++groupSize[static_cast<size_t>(it->second)];
  }
  // Members of the shared groups in list order, each group contiguous. The
  // pairs are counted by group size, so the lines left out cost nothing.
  std::vector<int> start(groupSize.size(), -1);
  int total = 0;
  uint64_t pairs = 0;
  for (size_t g = 0; g < groupSize.size(); ++g)
    if (groupSize[g] > 1) {
      start[g] = total, total += groupSize[g];
      const auto k = static_cast<uint64_t>(groupSize[g]);
      pairs += k * (k - 1) / 2;
    }
  if (total == 0) return;
  std::vector<int> members(static_cast<size_t>(total));
  std::vector<int> fill(start);
  for (size_t i = 0; i < n; ++i) {
    const size_t g = static_cast<size_t>(group[i]);
    if (start[g] >= 0) members[static_cast<size_t>(fill[g]++)] = static_cast<int>(i);
  }
  const size_t listed = pairs < kDuplicateLinesListed ? static_cast<size_t>(pairs) : kDuplicateLinesListed;
  Lines.reserve(listed + 1);
  // Walking the list in order, each point pairs with the later members of its group.
  std::vector<int> next(start);
  for (size_t i = 0; i < n && Lines.size() < listed; ++i) {
    const size_t g = static_cast<size_t>(group[i]);
    if (start[g] < 0) continue;
    const int end = start[g] + groupSize[g];
    for (int k = ++next[g]; k < end && Lines.size() < listed; ++k)
      Lines.push_back(DuplicateLine(Points[i], Points[static_cast<size_t>(members[static_cast<size_t>(k)])]));
  }
  if (pairs > listed) Lines.push_back("... and " + std::to_string(pairs - listed) + " more pairs not listed");
}

void ListCommonDuplicates(const TLstPkt& Points, const TLstPkt& Controls, std::vector<std::string>& Lines) {
  std::unordered_set<std::string_view> numbers;
  for (const TPktXYZ& c : Controls) numbers.insert(c.No);
  TLstPkt common;
  for (const TPktXYZ& p : Points)
    if (numbers.count(p.No)) common.push_back(p);
  ListDuplicates(common, Lines);
}
