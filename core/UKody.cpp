/*
 * Turns the firm's nine point-code patterns into masks and wildcard-run positions held in global
 * tables, then matches codes against them and builds codes from them. InitCodePatterns must run
 * after CompanySetup.Load and before any classification; until then each run position is -1 and
 * each mask empty. ClassifyPointCode is the one matcher behind GetCodePattern, GetCodeNumber and
 * the Is...Code tests, each of which classifies the code afresh, and MakePointCode works the other
 * way. Matching goes by byte for ASCII text and by UTF-8 character otherwise, so a multibyte
 * character fills one wildcard position.
 */
#include "UKody.h"

#include <string_view>
#include <vector>

#include "Dialogs.h"
#include "TextCodec.h"
#include "UCompanySetup.h"

std::array<std::string, kCodePatternCount + 1> CodePatterns;
std::array<std::string, kCodePatternCount + 1> CodeMasks;
namespace {

constexpr std::array<int, kCodePatternCount + 1> NoRuns() {
  std::array<int, kCodePatternCount + 1> a{};
  for (auto& v : a) v = -1;
  return a;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// The characters of UTF-8 text; a byte that does not begin a valid sequence
// counts as one character, so any text splits without loss.
std::vector<std::string_view> SplitChars(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; a byte below 0xC0 or from 0xF8 up stands alone, and
    // a sequence cut short by the end of the text, or whose following byte lacks the 10xxxxxx
    // form, shrinks to its lead byte.
    size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        n = 1;
        break;
      }
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

bool IsX(char c) { return c == 'X'; }
bool IsX(std::string_view c) { return c == "X"; }

// Seq is a sequence of characters: bytes of ASCII text, or split UTF-8.
template <class Seq>
bool MatchesMask(const Seq& code, const Seq& mask, int start, int end) {
  // With a run, both its positions must fall inside the code, else there is no match.
  if (start >= 0 && (static_cast<long>(code.size()) <= start || static_cast<long>(code.size()) <= end)) return false;
  if (code.size() != mask.size()) return false;
  for (size_t p = 0; p < code.size(); ++p) {
    // Inside the run the mask holds X and any code character passes; elsewhere, including an X
    // written literally in the pattern, characters must be equal.
    bool wild = start >= 0 && static_cast<long>(p) >= start && static_cast<long>(p) <= end;
    if (wild ? !IsX(mask[p]) : !(code[p] == mask[p])) return false;
  }
  return true;
}

}  // namespace

std::array<int, kCodePatternCount + 1> CodeNumberStart = NoRuns();
std::array<int, kCodePatternCount + 1> CodeNumberEnd = NoRuns();

void ResetCodePatterns() {
  CodePatterns.fill("");
  CodeMasks.fill("");
  CodeNumberStart.fill(-1);
  CodeNumberEnd.fill(-1);
}

void InitCodePatterns() {
  ResetCodePatterns();
  const TCompanySetup& c = CompanySetup;
  CodePatterns = {"",          c.CodeFace1, c.CodeFace2, c.CodeFace3, c.CodeBlt,
                  c.CodeCr,    c.CodeCtrl,  c.CodeSetUp, c.CodePlane, c.CodeBltPlane};
  for (int k = 1; k <= kCodePatternCount; ++k)
    ParseCodePattern(CodePatterns[k], CodeMasks[k], CodeNumberStart[k], CodeNumberEnd[k]);
}

void ParseCodePattern(const std::string& Pattern, std::string& Mask, int& NumStart, int& NumEnd) {
  // Worked on characters with positions from 1 as the syntax is defined, the
  // run is handed out from 0 at the end.
  std::vector<std::string_view> pat = SplitChars(Pattern);
  std::vector<std::string> mask;
  int start1 = -1, end1 = -1;
  bool bad = false;
  // i walks the pattern and j the mask, since "^d" takes two pattern characters but d mask
  // positions. Tracing "^21": at i=1 the run gets start 1, end 2 and mask XX, then j and i both
  // reach 3; "1" is appended at j=3, giving mask XX1 and, from 0, run 0 to 1.
  long i = 1, j = 1;
  const long n = static_cast<long>(pat.size());
  while (i <= n) {
    std::string_view c = pat[static_cast<size_t>(i - 1)];
    if (c != "^") {
      if (j - 1 < static_cast<long>(mask.size())) {
        mask[static_cast<size_t>(j - 1)] = std::string(c);
      } else {
        mask.resize(static_cast<size_t>(j - 1), "X");
        mask.emplace_back(c);
      }
    } else {
      if (i + 1 > n || pat[static_cast<size_t>(i)].size() != 1 || pat[static_cast<size_t>(i)][0] < '0' ||
          pat[static_cast<size_t>(i)][0] > '9') {
        bad = true;
        break;
      }
      long d = pat[static_cast<size_t>(i)][0] - '0';
      start1 = static_cast<int>(i);
      end1 = static_cast<int>(i + d - 1);
      mask.resize(static_cast<size_t>(i + d - 1), "X");
      for (long p = i; p <= i + d - 1; ++p) mask[static_cast<size_t>(p - 1)].assign(1, 'X');
      j = j + d - 1;
      i = i + 1;
    }
    i = i + 1;
    j = j + 1;
  }
  Mask.clear();
  for (const auto& m : mask) Mask += m;
  NumStart = start1 < 0 ? -1 : start1 - 1;
  NumEnd = start1 < 0 ? -1 : end1 - 1;
  // The message comes after the outputs are written, so callers hold the partial mask in either
  // case.
  if (bad) ShowMessage("Wrong CODE definition: " + Pattern);
}

int ClassifyPointCode(const std::string& Code, std::string& NumberPart) {
  NumberPart.clear();
  const bool asciiCode = IsAscii(Code);
  std::vector<std::string_view> codeChars;
  if (!asciiCode) codeChars = SplitChars(Code);
  // Patterns are tried from 1 up and the first match wins: with the defaults, code "071" fits mask
  // XX1 of pattern 1 and gives NumberPart "07".
  for (int k = 1; k <= kCodePatternCount; ++k) {
    const int s = CodeNumberStart[k], e = CodeNumberEnd[k];
    if (asciiCode && IsAscii(CodeMasks[k])) {
      std::string_view code(Code), mask(CodeMasks[k]);
      if (!MatchesMask(code, mask, s, e)) continue;
      // The check e >= s leaves NumberPart empty for a "^0" run, whose end lies one before its
      // start.
      if (s >= 0 && e >= s) NumberPart = Code.substr(static_cast<size_t>(s), static_cast<size_t>(e - s + 1));
      return k;
    }
    // An ASCII code tested against a non-ASCII mask is split only once, on the first pattern that
    // needs it.
    if (asciiCode && codeChars.empty()) codeChars = SplitChars(Code);
    std::vector<std::string_view> maskChars = SplitChars(CodeMasks[k]);
    if (!MatchesMask(codeChars, maskChars, s, e)) continue;
    if (s >= 0)
      for (int p = s; p <= e; ++p) NumberPart += codeChars[static_cast<size_t>(p)];
    return k;
  }
  return -1;
}

int GetCodePattern(const std::string& Code) {
  std::string number;
  return ClassifyPointCode(Code, number);
}

std::string GetCodeNumber(const std::string& Code) {
  std::string number;
  ClassifyPointCode(Code, number);
  return number;
}

bool IsFaceCode(const std::string& Code) {
  int k = GetCodePattern(Code);
  return k == cpFace1 || k == cpFace2 || k == cpFace3;
}
bool IsBoltCode(const std::string& Code) { return GetCodePattern(Code) == cpBolt; }
bool IsCircleCode(const std::string& Code) { return GetCodePattern(Code) == cpCircle; }
bool IsPlaneCode(const std::string& Code) { return GetCodePattern(Code) == cpPlane; }

std::string MakePointCode(int PatternIndex, const std::string& Number) {
  if (PatternIndex < 1 || PatternIndex > kCodePatternCount) return "";
  const std::string& mask = CodeMasks[PatternIndex];
  const int s = CodeNumberStart[PatternIndex], e = CodeNumberEnd[PatternIndex];
  if (s < 0) return mask;
  std::vector<std::string_view> m = SplitChars(mask);
  // With the default bolt pattern "^24" (mask XX4, run 0 to 1, width 2), number "7" becomes "074"
  // and "123" becomes "1234".
  const size_t w = static_cast<size_t>(e - s + 1);
  std::string number = Number;
  size_t len = Utf8Length(number);
  if (len < w) number = std::string(w - len, '0') + number;
  std::string out;
  for (size_t p = 0; p < static_cast<size_t>(s) && p < m.size(); ++p) out += m[p];
  out += number;
  for (size_t p = static_cast<size_t>(s) + w; p < m.size(); ++p) out += m[p];
  return out;
}
