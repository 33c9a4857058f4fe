#pragma once
// Locale-free number text: "." is the decimal separator whatever the system's
// regional settings, and halves are rounded away from zero where the program
// writes a fixed number of decimals.
#include <cstdint>
#include <string>
#include <string_view>

// Decimal integer with optional sign; "0x" or "$" introduces hexadecimal.
// Surrounding blanks are ignored. False when the text is not a 32-bit integer.
bool ParseInt(std::string_view text, int& out);

// Decimal number with "." and an optional exponent ("1.5", "-2E-3", "+4").
// Surrounding blanks are ignored. False for anything else, including a decimal
// comma, "inf" and "nan".
bool ParseFloat(std::string_view text, long double& out);
bool ParseFloat(std::string_view text, double& out);

// The value (in its own precision) written with at most 15 significant
// digits: fixed notation for 0 and for magnitudes in [1e-4, 1e15), otherwise
// mantissa, "E" and exponent ("-" only when negative, no leading zeros).
// Trailing zeros and a trailing point are dropped. "NAN", "INF" for display.
// At the ends of the types, where rounding the last digit up would pass the
// largest value of the type the text is read back into (a double where the
// value fits one, else an extended value), the digits are cut instead, so the
// text always reads back ("1.79769313486231E308" for the largest double).
std::string FormatGeneral15(long double value);

// The number form of the XML files handed to the external converters:
// FormatGeneral15, but fixed notation also for magnitudes in [1e-5, 1e-4)
// ("0.00005"); exponent notation only below 0.00001 or beyond 15 integer digits.
std::string FormatConverterNumber(long double value);

// Numbers of saved files, appended to out: the FormatGeneral15 text of the
// value in its own type, except that a value whose 15-digit text would not
// read back into that type (it rounds past the largest one) gets the shortest
// text that does. NaN and infinities throw std::domain_error: a file never
// holds them.
void AppendFileNumber(std::string& out, double value);
void AppendFileNumber(std::string& out, long double value);

// The value rounded, halves away from zero, to at most `sigDigits` (1..18) significant
// digits and at most `decimals` decimals, then written with exactly `decimals`
// decimals (padded with "0"). A value with more than `sigDigits` integer
// digits is written in exponent notation, cut at the ends of the types as
// FormatGeneral15 is. No "." when decimals is 0.
std::string FormatFixed(long double value, int decimals, int sigDigits = 12);

// FormatFixed for saved files, with the rules of AppendFileNumber: text that
// would not read back into the value's type is replaced by the shortest that
// does; NaN and infinities throw std::domain_error.
std::string FormatFixedForFile(double value, int decimals, int sigDigits);
std::string FormatFixedForFile(long double value, int decimals, int sigDigits);

// The 18 significant decimal digits of |value| (> 0, finite), correctly
// rounded: value ~= 0.d1d2..d18 * 10^(exp10 + 1). Exposed for tests.
struct Decimal18 {
  uint64_t digits;  // 10^17 <= digits < 10^18
  int exp10;        // power of ten of the first digit
};
Decimal18 ToDecimal18(long double absValue);
