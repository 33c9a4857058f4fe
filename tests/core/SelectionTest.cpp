/*
 * Tests the point-selection functions on short point lists: selecting by number or code mask, by
 * flange face, bolt and circle codes, and by parity of the number, plus copying and clearing the
 * selection. A call with true adds matching points to the selection and a call with false removes
 * them, so calls in a row build on each other. Selected turns each outcome into a comma-joined
 * string of numbers for comparison. SetUp loads the company code defaults before any selection
 * runs, and msgs records every message shown, so refused patterns can be counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreInit.h"
#include "Dialogs.h"
#include "PointSelection.h"
#include "TestSupport.h"
#include "UCompanySetup.h"
#include "UKody.h"

namespace {
// Builds points in the given order with only No and Code set; every other field keeps its default,
// so nothing starts selected.
TLstPkt Points(std::initializer_list<std::pair<const char*, const char*>> nos) {
  TLstPkt l;
  for (auto [no, code] : nos) {
    TPktXYZ p;
    p.No = no;
    p.Code = code;
    l.push_back(p);
  }
  return l;
}
// Joins the numbers of the selected points with commas in list order and returns "" when none is
// selected; points 1 and 3 selected give "1,3".
std::string Selected(const TLstPkt& l) {
  std::string s;
  for (const auto& p : l)
    if (p.Selected) s += (s.empty() ? "" : ",") + p.No;
  return s;
}

class Selection : public ::testing::Test {
 protected:
  // Runs before each test in this order: globals first, then the company setup, then the code
  // patterns.
  void SetUp() override {
    InitCoreGlobals();
    CompanySetup.Load();  // defaults: faces ^21 ^22 ^23, bolts ^24, circles ^20
    InitCodePatterns();
  }
  TempProgramFolder prog;
  ScopedMessageUI msgs;
};
}  // namespace

// The expected results show the mask semantics. "1*" takes every number starting with 1 but not
// 21. "12?" takes 1 and 12, so the character before ? is optional and the whole number must match,
// since 123 is left out. "." stands for any one character, so AB1 matches "A.1". "*" takes every
// number except the empty one.
TEST_F(Selection, PatternsOnNumbersAndCodes) {
  struct Case {
    const char* mask;
    const char* selected;
  } cases[] = {{"1*", "1,10,1A,12,123"}, {"12?", "1,12"}, {"A.1", "A.1,AB1"}, {"*", "1,10,1A,21,12,123,A.1,AB1"}};
  for (const auto& c : cases) {
    // The list is rebuilt for each mask so one case's selection never carries into the next.
    auto l = Points({{"1", ""}, {"10", ""}, {"1A", ""}, {"21", ""}, {"12", ""}, {"123", ""}, {"A.1", ""},
                     {"AB1", ""}, {"", ""}});
    SelectPointsByNumber(l, c.mask, true);
    EXPECT_EQ(Selected(l), c.selected) << c.mask;
  }
  auto l = Points({{"1", "21"}, {"2", ""}, {"3", "X"}});
  SelectPointsByCode(l, "*", true);
  EXPECT_EQ(Selected(l), "1,3") << "an empty code never matches";
  // A deselecting call removes only its matches: code 21 falls under "2*" and point 1 is dropped,
  // while point 3 with code X stays selected.
  SelectPointsByCode(l, "2*", false);
  EXPECT_EQ(Selected(l), "3");
}

// Each unparsable mask, "(1" and "[C", shows one "Wrong regular expression" message and leaves the
// earlier selection of point 1 as it was.
TEST_F(Selection, BadPatternChangesNothing) {
  auto l = Points({{"1", "C"}});
  l[0].Selected = true;
  SelectPointsByNumber(l, "(1", false);
  SelectPointsByCode(l, "[C", false);
  EXPECT_EQ(Selected(l), "1");
  EXPECT_EQ(msgs.ui.Texts(), (std::vector<std::string>{"Wrong regular expression", "Wrong regular expression"}));
  TLstPkt empty;
  SelectPointsByNumber(empty, "(", true);
  EXPECT_EQ(msgs.ui.shown.size(), 2u) << "an empty list compiles nothing";
}

// With flange 03, a code is the flange number followed by one digit. 031, 032 and 034 count as
// faces and bolts, and 030 counts as a circle. 041 belongs to another number, and the bare 03
// matches neither.
TEST_F(Selection, FlangeCircleAndParity) {
  auto l = Points({{"1", "031"}, {"2", "032"}, {"3", "034"}, {"4", "030"}, {"5", "041"}, {"6", "03"}});
  SelectFlangePoints(l, "03", true);
  EXPECT_EQ(Selected(l), "1,2,3") << "faces and bolts, not circles";
  SelectCirclePoints(l, "03", true);
  EXPECT_EQ(Selected(l), "1,2,3,4");
  SelectFlangePoints(l, "03", false);
  EXPECT_EQ(Selected(l), "4");

  // The first call selects the even numbers 12, -4 and 8. It skips 12A, which is not a plain
  // number, and 7.
  auto n = Points({{"12", ""}, {"12A", ""}, {"-4", ""}, {"7", ""}, {"8", ""}});
  SelectPointsByParity(n, true, true, false);
  EXPECT_EQ(Selected(n), "12,-4,8");
  n[3].Selected = true;  // 7
  // With its last two flags swapped, this call drops the even numbers and leaves 7, which was
  // selected by hand.
  SelectPointsByParity(n, true, false, true);
  EXPECT_EQ(Selected(n), "7");

  TLstPkt out;
  // out gets copies of the selected points with Selected cleared on each copy, and out is replaced
  // rather than appended to: after DeselectAllPoints it comes back empty.
  GetSelectedPoints(n, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].Selected);
  DeselectAllPoints(n);
  GetSelectedPoints(n, out);
  EXPECT_TRUE(out.empty());
}

// The pattern fixtures (also fuzz seeds): a pattern deselects exactly what it
// selected, or is refused with its message and changes nothing.
TEST_F(Selection, PatternFixturesSelectAndDeselectAlike) {
  // Each file's whole content is one mask, read in binary so its bytes reach SelectPointsByNumber
  // unchanged.
  const std::filesystem::path dir = std::filesystem::path(TEST_DATA_DIR) / "core/data/patterns";
  int refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string mask((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TLstPkt l = Points({{"1", "21"}, {"12", "STN"}, {"A1", "22"}, {"12M", ""}, {"\xC3\x84\xC3\x96" "7", "C1"}});
    // Clearing the messages for each file makes Saw report only this mask's refusal.
    msgs.ui.Clear();
    SelectPointsByNumber(l, mask, true);
    if (msgs.ui.Saw("Wrong regular expression")) ++refused;
    // Deselecting with the same mask must bring the list back to empty, whether the mask was
    // refused or not.
    SelectPointsByNumber(l, mask, false);
    EXPECT_EQ(Selected(l), "") << mask;
  }
  EXPECT_GE(refused, 1) << "\"((((\" does not compile";
}

// A pattern found by fuzzing: every point ran into the backtracking limit,
// about a third of a second each, so a large file hung the program. It is
// refused at the first point that reaches the limit, changing nothing.
TEST_F(Selection, APathologicalPatternIsRefusedAtOnce) {
  std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / "core/data/patterns/backtracking-timeout", std::ios::binary);
  const std::string mask((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TLstPkt l;
  // Every even point starts selected, so any point changed before the refusal would move the count
  // away from 50000.
  for (int i = 0; i < 100000; ++i) {
    TPktXYZ p;
    p.No = std::to_string(i) + "A";
    p.Selected = i % 2 == 0;
    l.push_back(p);
  }
  SelectPointsByNumber(l, mask, true);
  EXPECT_TRUE(msgs.ui.Saw("Wrong regular expression"));
  size_t selected = 0;
  for (const auto& p : l) selected += p.Selected;
  EXPECT_EQ(selected, 50000u) << "nothing changed";
}
