/*
 * Tests the TSortNR ordering of point names. A name with a leading number of up to 17 digits sorts
 * by that number, with leading zeros ignored, and then by its rest. The empty name and names
 * without a leading number come after all of these, in text order. SplitName returns the leading
 * number, or -1, together with the rest. Both stable sorts keep equal names in their input order.
 */
#include <gtest/gtest.h>

#include "USortNR.h"

// 10A, 10B and 10a show that the rest after the number compares by character code, upper case
// before lower case.
TEST(SortNR, OrderOfPointNumbers) {
  // Each name sorts strictly after the one before it.
  const std::vector<std::string> inOrder = {"9",  "10", "10A", "10B", "10a", "11", "999",
                                            "12345678901234567", "", "A1", "B", "STN1", "TP",
                                            "123456789012345678X"};  // sorts by its rest "X"
  for (size_t i = 1; i < inOrder.size(); ++i) {
    EXPECT_TRUE(SortNR.Greater(inOrder[i], inOrder[i - 1])) << inOrder[i] << " after " << inOrder[i - 1];
    EXPECT_FALSE(SortNR.Greater(inOrder[i - 1], inOrder[i])) << inOrder[i - 1] << " not after " << inOrder[i];
  }
}

TEST(SortNR, EqualNamesAndSplitting) {
  // 007 and 7 have the same number and an empty rest, so neither is greater than the other.
  EXPECT_FALSE(SortNR.Greater("007", "7"));
  EXPECT_FALSE(SortNR.Greater("7", "007"));
  // Eighteen digits are no number: only what follows them counts.
  EXPECT_FALSE(SortNR.Greater("111111111111111111X", "999999999999999999X"));
  int64_t n;
  std::string rest;
  TSortNR::SplitName("12AB", n, rest);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(rest, "AB");
  TSortNR::SplitName("AB12", n, rest);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(rest, "AB12");
  TSortNR::SplitName("123456789012345678X", n, rest);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(rest, "X");
  TSortNR::SplitName("", n, rest);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(rest, "");
}

TEST(SortNR, StableSortKeepsTheOrderOfEqualNames) {
  struct P {
    std::string no;
    int tag;
  };
  // 7, 007 and 7 are equal names, so tags 1, 3 and 5 must stay in that order between 2 (tag 4) and
  // 10 (tag 0).
  std::vector<P> pts = {{"10", 0}, {"7", 1}, {"B", 2}, {"007", 3}, {"2", 4}, {"7", 5}};
  SortNR.StableSortBy(pts, [](const P& p) -> const std::string& { return p.no; });
  std::vector<int> tags;
  for (const auto& p : pts) tags.push_back(p.tag);
  EXPECT_EQ(tags, (std::vector<int>{4, 1, 3, 5, 0, 2}));

  std::vector<std::string> names = {"10", "7", "B", "007"};
  std::vector<std::string_view> views(names.begin(), names.end());
  std::vector<size_t> index = {0, 1, 2, 3};
  // Only the index vector is reordered; views keeps its order and the result lists positions into
  // it.
  StableSortIndexByNumber(index, views);
  EXPECT_EQ(index, (std::vector<size_t>{1, 3, 0, 2}));
}
