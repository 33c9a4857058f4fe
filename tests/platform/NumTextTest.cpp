#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <cstdio>
#include <random>

#include "NumText.h"

struct FixedCase {
  long double value;
  int decimals;
  const char* text;
};

TEST(NumTextFixed, RoundsHalvesAwayFromZeroWithTwelveSignificantDigits) {
  const FixedCase cases[] = {
      {2.5L, 3, "2.500"},
      {2.5L, 7, "2.5000000"},
      {0.125L, 2, "0.13"},          // exact half: away from zero
      {-0.125L, 2, "-0.13"},
      {0.5L, 0, "1"},
      {-0.5L, 0, "-1"},
      {1.5L, 0, "2"},
      {2.5L, 0, "3"},               // not to even
      {-0.0001L, 2, "0.00"},        // no negative zero
      {0.0L, 3, "0.000"},
      {0.0L, 0, "0"},
      {0.004L, 2, "0.00"},
      {0.005L, 2, "0.01"},
      {999.9996L, 3, "1000.000"},   // carry into a new digit
      {123456789.123456L, 4, "123456789.1230"},   // nine integer digits: three own decimals
      {1234567.123456L, 4, "1234567.1235"},       // seven integer digits: all four
      {123456789012.6L, 2, "123456789013.00"},    // twelve integer digits: none of its own
      {-12.3456L, 1, "-12.3"},
      {1e-20L, 3, "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << (double)c.value;
}

TEST(NumTextFixed, ExponentFormPastTwelveIntegerDigits) {
  EXPECT_EQ(FormatFixed(1234567890123.0L, 3), "1.23456789012E12");
  EXPECT_EQ(FormatFixed(-1e20L, 2), "-1E20");
  EXPECT_EQ(FormatFixed(999999999999.6L, 0), "1000000000000");  // rounding carry stays fixed
}

TEST(NumTextFixed, EighteenSignificantDigits) {
  // The double nearest 1234567.891 is 1234567.89100000006146...
  EXPECT_EQ(FormatFixed(1234567.891, 12, 18), "1234567.891000000060");
  EXPECT_EQ(FormatFixed(1234567.891, 12, 17), "1234567.891000000100");
  EXPECT_EQ(FormatFixed(-98765432.125L, 12, 18), "-98765432.125000000000");
  EXPECT_EQ(FormatFixed(1234567890123456789.0L, 0, 18), "1.23456789012345679E18");
  EXPECT_EQ(FormatFixed(123456789012345678.0L, 2, 18), "123456789012345678.00");
  EXPECT_EQ(FormatFixed(0.1, 20, 18), "0.10000000000000000600");
  EXPECT_EQ(FormatFixed(1.5L, 2, 30), "1.50");  // more digits than a long double holds: 18
}

TEST(NumTextFixed, DecimalDigitsAreExact) {
  // 0.1 as a double lies below 0.1: eighteen digits show it, rounding goes down.
  Decimal18 d = ToDecimal18(0.1);
  EXPECT_EQ(d.digits, 100000000000000006ull);
  EXPECT_EQ(d.exp10, -1);
  d = ToDecimal18(1.0L);
  EXPECT_EQ(d.digits, 100000000000000000ull);
  EXPECT_EQ(d.exp10, 0);
  d = ToDecimal18(1e300L);  // beyond the fast path
  EXPECT_EQ(d.exp10, 300);
  EXPECT_EQ(d.digits / 1000, 100000000000000ull);
}

TEST(NumTextGeneral, FifteenDigitsFixedOrExponent) {
  const std::pair<long double, const char*> cases[] = {
      {1.0L, "1"},        {0.4L, "0.4"},          {0.0L, "0"},          {-2.5L, "-2.5"},
      {0.0001L, "0.0001"}, {0.00001L, "1E-5"},    {1e15L, "1E15"},      {123456789012345.0L, "123456789012345"},
      {1.0L / 3, "0.333333333333333"},            {-1.25e-7L, "-1.25E-7"}, {100.0L, "100"},
  };
  for (const auto& [v, t] : cases) EXPECT_EQ(FormatGeneral15(v), t);
}

TEST(NumTextGeneral, ConverterNumbersAreFixedDownToOneHundredThousandth) {
  const std::pair<long double, const char*> cases[] = {
      {0.00005L, "0.00005"}, {-0.00005L, "-0.00005"}, {0.00001L, "0.00001"}, {0.0000123456789L, "0.0000123456789"},
      {0.000009L, "9E-6"},   {0.0001L, "0.0001"},     {1.0L, "1"},           {0.5L, "0.5"},
      {0.0L, "0"},           {1e15L, "1E15"},
  };
  for (const auto& [v, t] : cases) EXPECT_EQ(FormatConverterNumber(v), t);
}

TEST(NumTextParse, FloatsUseTheDecimalPointOnly) {
  double v = 0;
  EXPECT_TRUE(ParseFloat("1.5", v));
  EXPECT_EQ(v, 1.5);
  EXPECT_TRUE(ParseFloat("  -2E-3 ", v));
  EXPECT_EQ(v, -2e-3);
  EXPECT_TRUE(ParseFloat("+4", v));
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(ParseFloat(".5", v));
  EXPECT_EQ(v, 0.5);
  for (const char* bad : {"1,5", "", "abc", "1.5x", "inf", "nan", "-", "1e400", "0x10"})
    EXPECT_FALSE(ParseFloat(bad, v)) << bad;
  long double e = 0;
  EXPECT_TRUE(ParseFloat("0.1", e));
  EXPECT_EQ(e, 0.1L);  // read at full extended precision
}

TEST(NumTextParse, Integers) {
  int v = 0;
  const std::pair<const char*, int> good[] = {{"42", 42}, {" -7 ", -7}, {"0x1F", 31}, {"$10", 16}, {"+3", 3},
                                              {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& [t, want] : good) {
    EXPECT_TRUE(ParseInt(t, v)) << t;
    EXPECT_EQ(v, want) << t;
  }
  for (const char* bad : {"", "1.0", "2147483648", "12a", "0x", "one"}) EXPECT_FALSE(ParseInt(bad, v)) << bad;
}

TEST(NumTextFixed, DecimalDigitsMatchCorrectRoundingAcrossMagnitudes) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<long double> mant(1.0L, 10.0L);
  std::uniform_int_distribution<int> exp(-30, 30);
  for (int i = 0; i < 100000; ++i) {
    long double x = mant(rng) * std::pow(10.0L, exp(rng));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", x);
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits += *p;  // the point may be a comma here
    Decimal18 d = ToDecimal18(x);
    ASSERT_EQ(std::to_string(d.digits), digits) << buf;
    ASSERT_EQ(d.exp10, std::atoi(p + 1)) << buf;
  }
}

// Integers are worked out wider than 32 bits: negating the most negative
// value does not convert instead of overflowing.
TEST(NumTextParse, IntegersAtTheLimits) {
  int v = 0;
  const std::pair<const char*, int> good[] = {{"$80000000", -2147483647 - 1}, {"0x7FFFFFFF", 2147483647},
                                              {"-$7FFFFFFF", -2147483647},    {"-$FFFFFFFF", 1},
                                              {"-0x1", -1},                   {"$FFFFFFFF", -1}};
  for (const auto& [t, want] : good) {
    EXPECT_TRUE(ParseInt(t, v)) << t;
    EXPECT_EQ(v, want) << t;
  }
  for (const char* bad : {"-0x80000000", "-$80000000", "-2147483649", "0x100000000", "99999999999999999999"})
    EXPECT_FALSE(ParseInt(bad, v)) << bad;
}

// The number text of saved files reads back into the value's own type.
TEST(NumTextFile, EverySavedNumberReadsBack) {
  auto text = [](auto v) {
    std::string s;
    AppendFileNumber(s, v);
    return s;
  };
  EXPECT_EQ(text(1234.5), "1234.5");
  EXPECT_EQ(text(0.00001), "1E-5");
  EXPECT_EQ(text(0.1), "0.1");
  EXPECT_EQ(text(DBL_MAX), "1.7976931348623157E308") << "15 digits would round past the largest double";
  EXPECT_EQ(text(-DBL_MAX), "-1.7976931348623157E308");
  EXPECT_EQ(text(1e400L), "1E400") << "extended values are written from their own type";
  EXPECT_EQ(text(0.1L), "0.1");
  const long double extended[] = {LDBL_MAX, -LDBL_MAX, LDBL_MIN, std::numeric_limits<long double>::denorm_min(),
                                  1e-4940L, 1.0L / 3};
  for (long double v : extended) {
    long double back = 0;
    ASSERT_TRUE(ParseFloat(text(v), back)) << text(v);
    EXPECT_NEAR(static_cast<double>(back / v), 1.0, 1e-14) << text(v);
  }
  const double doubles[] = {DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 1.7976931348623e308};
  for (double v : doubles) {
    double back = 0;
    ASSERT_TRUE(ParseFloat(text(v), back)) << text(v);
    EXPECT_NEAR(back / v, 1.0, 1e-14) << text(v);
  }
  long double fixedBack = 0;
  EXPECT_TRUE(ParseFloat(FormatFixedForFile(LDBL_MAX, 8, 17), fixedBack)) << FormatFixedForFile(LDBL_MAX, 8, 17);
  EXPECT_EQ(fixedBack, LDBL_MAX);
  // Just below the largest value the shortest exact text takes 20 or 21
  // digits, more than a 64-bit integer holds.
  long double nearMax = LDBL_MAX;
  for (int i = 0; i < 300; ++i) {
    nearMax = std::nextafter(nearMax, 0.0L);
    const std::string t = FormatFixedForFile(-nearMax, 8, 17);
    ASSERT_TRUE(ParseFloat(t, fixedBack)) << t;
    ASSERT_EQ(fixedBack, -nearMax) << t;
  }
  EXPECT_EQ(FormatFixedForFile(1234.5, 8, 17), "1234.50000000");

  std::string s;
  for (long double bad : {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity(),
                          -std::numeric_limits<long double>::infinity()}) {
    EXPECT_THROW(AppendFileNumber(s, bad), std::domain_error);
    EXPECT_THROW(AppendFileNumber(s, static_cast<double>(bad)), std::domain_error);
    EXPECT_THROW(FormatFixedForFile(bad, 8, 17), std::domain_error);
  }
  EXPECT_TRUE(s.empty());
  double d = 0;
  EXPECT_FALSE(ParseFloat("1e-400", d)) << "underflow to zero does not convert";
}

// The number fixtures (also fuzz seeds): each one either does not convert or
// is written so that it reads back, the same text at a second save; the
// fixed form of DKP files reads back as well.
TEST(NumTextFile, NumberFixturesReadBackOrAreRefused) {
  const std::filesystem::path dir = std::filesystem::path(TEST_DATA_DIR) / "core/data/numbers";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long double v = 0, back = 0;
    if (!ParseFloat(text, v)) continue;
    ++read;
    std::string once, twice;
    AppendFileNumber(once, v);
    ASSERT_TRUE(ParseFloat(once, back)) << text << " -> " << once;
    AppendFileNumber(twice, back);
    EXPECT_EQ(twice, once) << text;
    const std::string fixed = FormatFixedForFile(v, 8, 17);
    EXPECT_TRUE(ParseFloat(fixed, back)) << text << " -> " << fixed;
  }
  EXPECT_GE(read, 8);
}

// Every number text the program writes for display, settings and converter
// files reads back, with the program's own reader, into the type that holds
// the value (a double where it fits one, else an extended value) as a finite
// number within the rounding of its digits; at the ends of the types too,
// where rounding the last digit up would pass the largest value.
TEST(NumTextLimits, EveryWrittenTextReadsBack) {
  struct Writer {
    const char* name;
    int sigDigits;
    std::string (*write)(long double);
  };
  const Writer writers[] = {
      {"general, 15 digits", 15, [](long double v) { return FormatGeneral15(v); }},
      {"converter", 15, [](long double v) { return FormatConverterNumber(v); }},
      {"fixed, 12 digits", 12, [](long double v) { return FormatFixed(v, 3); }},
      {"fixed, 15 digits", 15, [](long double v) { return FormatFixed(v, 8, 15); }},
      {"fixed, 17 digits", 17, [](long double v) { return FormatFixed(v, 8, 17); }},
      {"fixed, 18 digits", 18, [](long double v) { return FormatFixed(v, 8, 18); }},
      {"fixed, 1 digit", 1, [](long double v) { return FormatFixed(v, 2, 1); }},
  };
  const long double values[] = {DBL_MAX, -DBL_MAX, std::nextafter(static_cast<long double>(DBL_MAX), 0.0L),
                                LDBL_MAX, -LDBL_MAX, std::nextafter(LDBL_MAX, 0.0L), 1.797693134862316e308L,
                                1.5e308L, 1e4932L, -123.456L};
  for (const Writer& w : writers) {
    for (const long double v : values) {
      const std::string text = w.write(v);
      SCOPED_TRACE(std::string(w.name) + ": " + text);
      long double back = 0, within = std::pow(10.0L, 1 - w.sigDigits);
      if (std::fabs(v) <= DBL_MAX) {
        double d = 0;
        ASSERT_TRUE(ParseFloat(text, d));
        back = d;
        within = std::max(within, static_cast<long double>(DBL_EPSILON));  // what a double holds
      } else {
        ASSERT_TRUE(ParseFloat(text, back));
      }
      ASSERT_TRUE(std::isfinite(back));
      EXPECT_LE(std::fabs((back - v) / v), within);
    }
  }
}

// Only the text that would pass the limit changes: it is cut to the largest
// number of its digits below the limit. Every other text stays as it was, an
// extended value beyond the largest double included.
TEST(NumTextLimits, OnlyTextPastTheLimitIsCut) {
  EXPECT_EQ(FormatGeneral15(DBL_MAX), "1.79769313486231E308");
  EXPECT_EQ(FormatGeneral15(-DBL_MAX), "-1.79769313486231E308");
  EXPECT_EQ(FormatConverterNumber(DBL_MAX), "1.79769313486231E308");
  EXPECT_EQ(FormatFixed(LDBL_MAX, 3), "1.18973149535E4932");
  EXPECT_EQ(FormatFixed(-LDBL_MAX, 8, 17), "-1.1897314953572317E4932");
  EXPECT_EQ(FormatFixed(DBL_MAX, 0, 18), "1.7976931348623157E308");

  EXPECT_EQ(FormatGeneral15(1.797693134862316e308L), "1.79769313486232E308") << "an extended value";
  EXPECT_EQ(FormatGeneral15(LDBL_MAX), "1.18973149535723E4932");
  EXPECT_EQ(FormatGeneral15(1.5e308L), "1.5E308");
  EXPECT_EQ(FormatFixed(DBL_MAX, 3, 17), "1.7976931348623157E308");
  EXPECT_EQ(FormatFixed(-1e300L, 2), "-1E300");
  // The files keep their exact text.
  std::string file;
  AppendFileNumber(file, DBL_MAX);
  EXPECT_EQ(file, "1.7976931348623157E308");
  EXPECT_EQ(FormatFixedForFile(LDBL_MAX, 8, 17), "1.189731495357231765E4932");
}
