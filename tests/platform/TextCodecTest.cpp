/*
 * Checks that Utf8Mid counts start and length in characters, not bytes, and that LineForMessage
 * keeps at most 200 characters, adding "..." when it cuts.
 */
#include <gtest/gtest.h>

#include "TextCodec.h"

TEST(TextCodec, Utf8MidCountsCharacters) {
  struct Case {
    std::string text;
    size_t start, count;
    std::string part;
  };
  const std::string ae = "\xC3\x84";  // one character, two bytes
  // First case: start 1 skips the leading blank, and 7 characters run from P through Z, which is 8
  // bytes because of the two-byte character.
  const std::vector<Case> cases = {
      {" P1 " + ae + "XYZ  1 2 3", 1, 7, "P1 " + ae + "XYZ"},
      {" P1 " + ae + "XYZ  1 2 3", 10, std::string::npos, "1 2 3"},
      {"abc", 1, 7, "bc"},
      {"abc", 5, 2, ""},
      {ae + ae + ae, 1, 1, ae},
      {"", 0, 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Mid(c.text, c.start, c.count), c.part) << c.text;
}

TEST(TextCodec, LineForMessageQuotesAtMost200Characters) {
  const std::string ae = "\xC3\x84";
  std::string long200, long201;
  for (int i = 0; i < 200; ++i) long200 += ae;
  long201 = long200 + "x";
  EXPECT_EQ(LineForMessage(""), "");
  EXPECT_EQ(LineForMessage(long200), long200);
  EXPECT_EQ(LineForMessage(long201), long200 + "...");
  EXPECT_EQ(LineForMessage(std::string(5'000'000, 'y')), std::string(200, 'y') + "...");
}
