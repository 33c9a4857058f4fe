/*
 * Reports pairs of points that share a number, with their coordinate differences and differing
 * codes, either within one list or restricted to numbers found in a control list.
 */
#include "UDuplicateLists.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "UOgolne.h"

void ListDuplicates(const TLstPkt& Points, std::vector<std::string>& Lines) {
  Lines.clear();
  // Group by number first so a large list without duplicates stays linear;
  // the lines come out in the order of the pairs (i, j) all the same.
  std::unordered_map<std::string_view, std::vector<int>> byNumber;
  byNumber.reserve(Points.size());
  // The keys view the strings inside Points, so Points must not change during the call.
  for (int i = 0; i < static_cast<int>(Points.size()); ++i) byNumber[Points[i].No].push_back(i);
  for (int i = 0; i < static_cast<int>(Points.size()); ++i) {
    const auto& same = byNumber[Points[i].No];
    if (same.size() < 2) continue;
    const TPktXYZ& a = Points[i];
    for (int j : same) {
      // Only j after i, so each pair is listed once and a point is never paired with itself.
      if (j <= i) continue;
      const TPktXYZ& b = Points[j];
      std::string line = PadLeft(a.No, 6) + " dx:" + PadLeft(FloatToStrPrec(static_cast<long double>(a.X) - b.X), 8) +
                         " dy:" + PadLeft(FloatToStrPrec(static_cast<long double>(a.Y) - b.Y), 8) +
                         " dz:" + PadLeft(FloatToStrPrec(static_cast<long double>(a.Z) - b.Z), 8);
      if (a.Code != b.Code) line += "  Code: " + a.Code + " <==> " + b.Code;
      Lines.push_back(std::move(line));
    }
  }
}

void ListCommonDuplicates(const TLstPkt& Points, const TLstPkt& Controls, std::vector<std::string>& Lines) {
  std::unordered_set<std::string_view> numbers;
  numbers.reserve(Controls.size());
  for (const auto& c : Controls) numbers.insert(c.No);
  TLstPkt common;
  for (const auto& p : Points)
    if (numbers.count(p.No)) common.push_back(p);
  ListDuplicates(common, Lines);
}
