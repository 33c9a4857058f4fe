#include "NumText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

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
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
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

Decimal18 SlowDecimal18(long double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", x);  // d.ddddddddddddddddde+XX
  uint64_t d = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d = d * 10 + static_cast<uint64_t>(*p - '0');
  int e = 0;
  if (*p == 'e') e = std::atoi(p + 1);
  return {d, e};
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
  if (base == 16) {
    // Hexadecimal text is a 32-bit pattern ($FFFFFFFF is -1).
    if (v > 0xFFFFFFFFull) return false;
    int32_t r = static_cast<int32_t>(static_cast<uint32_t>(v));
    out = neg ? -r : r;
    return true;
  }
  if (neg ? v > 2147483648ull : v > 2147483647ull) return false;
  out = neg ? static_cast<int>(-static_cast<int64_t>(v)) : static_cast<int>(v);
  return true;
}

bool ParseFloat(std::string_view text, long double& out) { return ParseFloatT(text, out); }
bool ParseFloat(std::string_view text, double& out) { return ParseFloatT(text, out); }

Decimal18 ToDecimal18(long double x) {
  int e2 = 0;
  long double m = std::frexp(x, &e2);  // x = m * 2^e2, m in [0.5, 1)
  uint64_t mant = static_cast<uint64_t>(std::ldexp(m, 64));
  e2 -= 64;
  // log2(x) lies in [e2 + 63, e2 + 64): a first guess of the power of ten,
  // corrected below when it is one off.
  int e10 = static_cast<int>(std::floor((e2 + 63) * 0.30102999566398119521));
  for (int attempt = 0; attempt < 4; ++attempt) {
    uint64_t n = 0;
    if (!ScaledDigits(mant, e2, 17 - e10, n)) return SlowDecimal18(x);
    if (n >= kPow10[18]) {
      if (n == kPow10[18]) return {kPow10[17], e10 + 1};
      ++e10;
      continue;
    }
    if (n < kPow10[17]) {
      --e10;
      continue;
    }
    return {n, e10};
  }
  return SlowDecimal18(x);
}

std::string FormatGeneral15(long double value) {
  double v = static_cast<double>(value);
  if (v == 0) return "0";
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));  // [-]d.dddddddddddddde[+-]XX
  bool neg = sci.front() == '-';
  if (neg) sci.remove_prefix(1);
  size_t epos = sci.find('e');
  int exp10 = 0;
  std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
  std::string digits;
  for (char c : sci.substr(0, epos))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = neg ? "-" : "";
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exp10 - 1), '0');
      out += digits;
    } else if (static_cast<int>(digits.size()) <= exp10 + 1) {
      out += digits;
      out.append(static_cast<size_t>(exp10 + 1) - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exp10 + 1));
      out += '.';
      out += digits.substr(static_cast<size_t>(exp10 + 1));
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exp10);
  }
  return out;
}

std::string FormatFixed(long double value, int decimals, int sigDigits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  if (sigDigits < 1) sigDigits = 1;
  if (sigDigits > 17) sigDigits = 17;

  bool neg = value < 0;
  uint64_t units = 0;  // the result in units of 10^-keep
  int keep = 0;        // decimals that carry digits of the value
  if (value != 0) {
    Decimal18 d = ToDecimal18(neg ? -value : value);
    if (d.exp10 + 1 > sigDigits) {
      // Too many integer digits for fixed notation: mantissa and exponent.
      uint64_t q = d.digits / kPow10[18 - sigDigits];
      if ((d.digits / kPow10[17 - sigDigits]) % 10 >= 5) ++q;
      int e = d.exp10;
      if (q == kPow10[sigDigits]) {
        q /= 10;
        ++e;
      }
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
      units = d.digits / kPow10[18 - n];
      if ((d.digits / kPow10[17 - n]) % 10 >= 5) ++units;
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
