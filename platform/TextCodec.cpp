/*
 * Validates UTF-8 and decodes Windows-1252 into it. DecodeLegacyText drops a UTF-8 byte order
 * mark, then keeps the whole text as it is when valid, else decodes all of it as Windows-1252. The
 * other helpers count and slice UTF-8 by code points, treating each byte that is not a
 * continuation byte as a character, and change case for ASCII letters only.
 */
#include "TextCodec.h"

#include <cstdint>
#include <cstring>

namespace {
// Windows-1252 0x80..0x9F; 0 marks the five unassigned codes (kept as U+0080.. controls).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only one- to three-byte forms are written: every value passed in this file is below U+10000.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    // Text is mostly ASCII: eight bytes at a time while no byte has its high bit.
    for (uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, s.data() + i, 8);
      if (w & 0x8080808080808080u) break;
    }
    if (i >= n) break;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    char32_t cp;
    // A continuation byte or 0xF8 and above cannot start a sequence. Leads 0xC0 and 0xC1 pass here
    // but fail the overlong check.
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + len > n) return false;
    // E2 82 AC: cp starts at 0x2, becomes 0x82, then 0x20AC.
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  // Guesses one extra byte per eight for characters that grow when encoded.
  out.reserve(s.size() + s.size() / 8);
  AppendCp1252AsUtf8(out, s);
  return out;
}

void AppendCp1252AsUtf8(std::string& out, std::string_view s) {
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    // 0x80 becomes U+20AC; the unassigned 0x81 becomes U+0081 (C2 81); 0xE9 becomes U+00E9 (C3
    // A9).
    if (c < 0x80)
      out += ch;
    else if (c < 0xA0)
      AppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c);
    else
      AppendUtf8(out, c);
  }
}

std::string DecodeLegacyText(std::string_view s) {
  // The mark is dropped before validation, so it is never decoded as Windows-1252.
  if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  if (IsValidUtf8(s)) return std::string(s);
  return Cp1252ToUtf8(s);
}

size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
// Byte offset of character n (counted from 0), or the size when there are fewer.
size_t Utf8Offset(std::string_view s, size_t n) {
  size_t i = 0;
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n-- == 0) break;
  return i;
}
}  // namespace

std::string_view Utf8Mid(std::string_view s, size_t Start, size_t Count) {
  s.remove_prefix(Utf8Offset(s, Start));
  // Count is measured from Start, in the already shortened view.
  return Count == std::string_view::npos ? s : s.substr(0, Utf8Offset(s, Count));
}

std::string LineForMessage(std::string_view Line) {
  constexpr size_t kShown = 200;
  // The cut falls on a character boundary, and "..." appears only when text was dropped.
  const size_t cut = Utf8Offset(Line, kShown);
  if (cut == Line.size()) return std::string(Line);
  return std::string(Line.substr(0, cut)) + "...";
}

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string SingleLine(std::string_view s) {
  std::string r(s);
  // A CR LF pair becomes two spaces.
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

std::string LowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Bytes outside A to Z must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
