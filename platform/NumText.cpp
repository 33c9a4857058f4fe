#include "NumText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <stdexcept>
#include <stdlib.h>
#include <type_traits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "extended precision (x86-64 80-bit long double) is required");

namespace {

constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <typename T>
bool ParseFloatT(std::string_view text, T& out) {
  std::string_view s = Trim(text);
  bool neg = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  // Only digits, ".", and an exponent are number text here.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return false;
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (p != s.data() + s.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Below the smallest normal number a value still has its own (subnormal)
    // representation, which the saved files must be able to hold; only text
    // that rounds to zero or past the largest value does not convert.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string z(s);
    if constexpr (std::is_same_v<T, long double>)
      v = strtold_l(z.c_str(), nullptr, cLocale);
    else
      v = strtod_l(z.c_str(), nullptr, cLocale);
    if (v == 0) return false;
  } else if (ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  out = neg ? -v : v;
  return true;
}

// N = round_half_even(M * 5^q * 2^sh) for the 128-bit fast path.
bool ScaledDigits(uint64_t mant, int e2, int q, uint64_t& n) {
  if (q < 0 || q > 27) return false;
  static const auto kPow5 = [] {
    std::array<uint64_t, 28> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
    return t;
  }();
  unsigned __int128 p = static_cast<unsigned __int128>(mant) * kPow5[static_cast<size_t>(q)];
  int sh = q + e2;  // x * 10^q = mant * 5^q * 2^(q + e2)
  if (sh >= 0) {
    if (sh > 60) return false;
    unsigned __int128 r = p << sh;
    if ((r >> sh) != p || r > static_cast<unsigned __int128>(UINT64_MAX)) return false;
    n = static_cast<uint64_t>(r);
    return true;
  }
  int rs = -sh;
  if (rs >= 127) return false;
  unsigned __int128 quo = p >> rs;
  unsigned __int128 rem = p - (quo << rs);
  unsigned __int128 half = static_cast<unsigned __int128>(1) << (rs - 1);
  if (rem > half || (rem == half && (quo & 1))) ++quo;
  if (quo > static_cast<unsigned __int128>(UINT64_MAX)) return false;
  n = static_cast<uint64_t>(quo);
  return true;
}

// Exact, through the C library, for the magnitudes outside the fast path.
Decimal18 SlowDecimalN(long double x, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Le", n - 1, x);  // d.ddd...e+XX
  uint64_t d = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d = d * 10 + static_cast<uint64_t>(*p - '0');
  int e = 0;
  if (*p == 'e') e = std::atoi(p + 1);
  return {d, e};
}

// The n (1..18) significant decimal digits of x (> 0, finite), correctly
// rounded: x ~= d1.d2..dn * 10^exp10.
Decimal18 ToDecimalN(long double x, int n) {
  int e2 = 0;
  long double m = std::frexp(x, &e2);  // x = m * 2^e2, m in [0.5, 1)
  uint64_t mant = static_cast<uint64_t>(std::ldexp(m, 64));
  e2 -= 64;
  // log2(x) lies in [e2 + 63, e2 + 64): a first guess of the power of ten,
  // corrected below when it is one off.
  int e10 = static_cast<int>(std::floor((e2 + 63) * 0.30102999566398119521));
  for (int attempt = 0; attempt < 4; ++attempt) {
    uint64_t d = 0;
    if (!ScaledDigits(mant, e2, n - 1 - e10, d)) return SlowDecimalN(x, n);
    if (d >= kPow10[n]) {
      if (d == kPow10[n]) return {kPow10[n - 1], e10 + 1};
      ++e10;
      continue;
    }
    if (d < kPow10[n - 1]) {
      --e10;
      continue;
    }
    return {d, e10};
  }
  return SlowDecimalN(x, n);
}

// The general form of the significant digits d1 d2 ... (d1 not 0) of a value
// d1.d2... * 10^exp10: fixed for exponents -4..14, otherwise mantissa "E" exponent.
void AppendGeneral(std::string& out, bool neg, std::string_view digits, int exp10) {
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  const char* d = digits.data();
  const int n = static_cast<int>(digits.size());
  if (neg) out += '-';
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exp10 - 1), '0');
      out.append(d, static_cast<size_t>(n));
    } else if (n <= exp10 + 1) {
      out.append(d, static_cast<size_t>(n));
      out.append(static_cast<size_t>(exp10 + 1 - n), '0');
    } else {
      out.append(d, static_cast<size_t>(exp10 + 1));
      out += '.';
      out.append(d + exp10 + 1, static_cast<size_t>(n - exp10 - 1));
    }
    return;
  }
  out += d[0];
  if (n > 1) {
    out += '.';
    out.append(d + 1, static_cast<size_t>(n - 1));
  }
  out += 'E';
  char e[8];
  auto re = std::to_chars(e, e + sizeof e, exp10);
  out.append(e, static_cast<size_t>(re.ptr - e));
}

// The largest finite value of a type and its first 18 decimal digits, cut
// (not rounded), exact through the C library.
struct TLimit {
  long double value;
  Decimal18 cut;
};

TLimit MakeLimit(long double max) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.30Le", max);
  TLimit l{max, {0, 0}};
  int n = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && n < 18) {
      l.cut.digits = l.cut.digits * 10 + static_cast<uint64_t>(*p - '0');
      ++n;
    }
  }
  if (*p == 'e') l.cut.exp10 = std::atoi(p + 1);
  return l;
}

// Text of n (1..18) significant digits rounded from |value| can pass the
// largest value of the type it is read back into (a double where the value
// fits one, as settings are, otherwise an extended value); then it reads back
// as no number at all. At that edge the digits are cut instead: the text is
// the largest n-digit number below the limit, a valid number for any reader.
void CutAtTheLimit(long double absValue, int n, uint64_t& digits, int& exp10) {
  static const TLimit kDouble = MakeLimit(std::numeric_limits<double>::max()),
                      kExtended = MakeLimit(std::numeric_limits<long double>::max());
  const TLimit& limit = absValue <= kDouble.value ? kDouble : kExtended;
  const bool past = exp10 > limit.cut.exp10 ||
                    (exp10 == limit.cut.exp10 && digits * kPow10[18 - n] > limit.cut.digits);
  if (!past) return;
  // The rounding went up: one unit less is the value's digits cut.
  if (--digits < kPow10[n - 1]) {
    digits = kPow10[n] - 1;
    --exp10;
  }
}

// cutAtTheLimit: see CutAtTheLimit. Saved files keep their own rule instead
// (the exact shortest text where 15 digits do not read back).
void AppendGeneral15(std::string& out, long double value, bool cutAtTheLimit) {
  if (value == 0) {
    out += '0';
    return;
  }
  const bool neg = value < 0;
  Decimal18 d = ToDecimalN(neg ? -value : value, 15);
  if (cutAtTheLimit) CutAtTheLimit(neg ? -value : value, 15, d.digits, d.exp10);
  char t[24];
  auto r = std::to_chars(t, t + sizeof t, d.digits);
  AppendGeneral(out, neg, std::string_view(t, static_cast<size_t>(r.ptr - t)), d.exp10);
}

// The shortest text that reads back as exactly this value, in the general form.
template <typename T>
void AppendShortest(std::string& out, T value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));  // [-]d[.ddd]e[+-]XX
  const bool neg = sci.front() == '-';
  if (neg) sci.remove_prefix(1);
  const size_t epos = sci.find('e');
  // Up to 21 digits for an extended value: more than a 64-bit integer holds.
  std::string digits;
  for (char c : sci.substr(0, epos))
    if (c != '.') digits += c;
  int exp10 = 0;
  std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
  AppendGeneral(out, neg, digits, exp10);
}

// Only numbers this close to the ends of their type can round to text that does not read back.
template <typename T>
bool NearTheLimits(T value) {
  const T a = value < 0 ? -value : value;
  return a > std::numeric_limits<T>::max() / 2 || a < std::numeric_limits<T>::min();
}

template <typename T>
void AppendFileNumberT(std::string& out, T value) {
  if (!std::isfinite(value)) throw std::domain_error("a number that is not finite cannot be saved");
  const size_t start = out.size();
  AppendGeneral15(out, value, false);
  // Rounding to 15 digits can pass the largest value of the type (or land on
  // text the reader cannot hold): then the shortest exact text is written.
  if (NearTheLimits(value)) {
    T back{};
    if (!ParseFloat(std::string_view(out).substr(start), back)) {
      out.resize(start);
      AppendShortest(out, value);
    }
  }
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool neg = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (s.size() > 1 && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  // Worked out in 64 bits and range-checked, so that negating the most
  // negative value ("-$80000000") does not overflow: it does not convert.
  int64_t r = 0;
  if (base == 16) {
    // Hexadecimal text is a 32-bit pattern ($FFFFFFFF is -1).
    if (v > 0xFFFFFFFFull) return false;
    r = static_cast<int32_t>(static_cast<uint32_t>(v));
  } else {
    if (v > 2147483648ull) return false;
    r = static_cast<int64_t>(v);
  }
  if (neg) r = -r;
  if (r < INT32_MIN || r > INT32_MAX) return false;
  out = static_cast<int>(r);
  return true;
}

bool ParseFloat(std::string_view text, long double& out) { return ParseFloatT(text, out); }
bool ParseFloat(std::string_view text, double& out) { return ParseFloatT(text, out); }

Decimal18 ToDecimal18(long double x) { return ToDecimalN(x, 18); }

std::string FormatGeneral15(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  std::string out;
  AppendGeneral15(out, value, true);
  return out;
}

std::string FormatConverterNumber(long double value) {
  const long double a = std::fabs(value);
  if (a >= 1e-5L && a < 1e-4L) {
    std::string s = FormatFixed(value, 19, 15);
    while (s.back() == '0') s.pop_back();
    return s;
  }
  return FormatGeneral15(value);
}

void AppendFileNumber(std::string& out, double value) { AppendFileNumberT(out, value); }
void AppendFileNumber(std::string& out, long double value) { AppendFileNumberT(out, value); }

namespace {

std::string FormatFixedT(long double value, int decimals, int sigDigits, bool cutAtTheLimit) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  if (sigDigits < 1) sigDigits = 1;
  if (sigDigits > 18) sigDigits = 18;

  bool neg = value < 0;
  uint64_t units = 0;  // the result in units of 10^-keep
  int keep = 0;        // decimals that carry digits of the value
  if (value != 0) {
    const Decimal18 d = ToDecimal18(neg ? -value : value);
    // The first n (1..18) of its digits, halves rounded up; all 18 are
    // already correctly rounded.
    auto leading = [&d](int n) {
      if (n == 18) return d.digits;
      uint64_t q = d.digits / kPow10[18 - n];
      if ((d.digits / kPow10[17 - n]) % 10 >= 5) ++q;
      return q;
    };
    if (d.exp10 + 1 > sigDigits) {
      // Too many integer digits for fixed notation: mantissa and exponent.
      uint64_t q = leading(sigDigits);
      int e = d.exp10;
      if (q == kPow10[sigDigits]) {
        q /= 10;
        ++e;
      }
      if (cutAtTheLimit) CutAtTheLimit(neg ? -value : value, sigDigits, q, e);
      std::string m = std::to_string(q);
      while (m.size() > 1 && m.back() == '0') m.pop_back();
      std::string out = neg ? "-" : "";
      out += m[0];
      if (m.size() > 1) out += "." + m.substr(1);
      return out + "E" + std::to_string(e);
    }
    keep = std::min(decimals, sigDigits - 1 - d.exp10);
    int n = d.exp10 + 1 + keep;  // digits retained, at most sigDigits
    if (n > 0) {
      units = leading(n);
    } else if (n == 0) {
      units = d.digits >= 5 * kPow10[17] ? 1 : 0;
    }
  }

  std::string digits = std::to_string(units);
  if (static_cast<int>(digits.size()) <= keep) digits.insert(0, static_cast<size_t>(keep + 1) - digits.size(), '0');
  std::string out;
  out.reserve(digits.size() + static_cast<size_t>(decimals) + 3);
  if (neg && units != 0) out += '-';
  out.append(digits, 0, digits.size() - static_cast<size_t>(keep));
  if (decimals > 0) {
    out += '.';
    out.append(digits, digits.size() - static_cast<size_t>(keep), std::string::npos);
    out.append(static_cast<size_t>(decimals - keep), '0');
  }
  return out;
}

template <typename T>
std::string FormatFixedForFileT(T value, int decimals, int sigDigits) {
  if (!std::isfinite(value)) throw std::domain_error("a number that is not finite cannot be saved");
  std::string text = FormatFixedT(value, decimals, sigDigits, false);
  T back{};
  if (NearTheLimits(value) && !ParseFloat(text, back)) {
    text.clear();
    AppendShortest(text, value);
  }
  return text;
}

}  // namespace

std::string FormatFixed(long double value, int decimals, int sigDigits) {
  return FormatFixedT(value, decimals, sigDigits, true);
}

std::string FormatFixedForFile(double value, int decimals, int sigDigits) {
  return FormatFixedForFileT(value, decimals, sigDigits);
}
std::string FormatFixedForFile(long double value, int decimals, int sigDigits) {
  return FormatFixedForFileT(value, decimals, sigDigits);
}
