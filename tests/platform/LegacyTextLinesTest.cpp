// The lines of a text, from memory and from a file read a block at a time,
// are those of the whole text decoded and then split at LF.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LegacyTextLines.h"
#include "ProgressDoubles.h"
#include "TestSupport.h"
#include "TextCodec.h"

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(TLegacyTextLines& reader) {
  Lines lines;
  for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
  return lines;
}

// The lines that hold more than codes 0 to 32.
uint64_t NonBlank(const Lines& lines) {
  return static_cast<uint64_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return std::any_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
  }));
}

// The lines of the text written to a file, read back; the reader's count of
// non-blank lines, known before the first line, must agree with them.
Lines FileLines(const TempDir& dir, const std::string& text) {
  WriteText(dir / "t.txt", text);
  TLegacyTextLines reader(dir / "t.txt");
  const uint64_t counted = reader.NonBlankLines();
  Lines lines = LinesOf(reader);
  EXPECT_EQ(counted, NonBlank(lines));
  return lines;
}

// The whole text decoded, then split at LF without the CR before it.
Lines WholeTextLines(const std::string& text) {
  const std::string decoded = DecodeLegacyText(text);
  Lines lines;
  for (size_t start = 0; start < decoded.size();) {
    size_t end = decoded.find('\n', start);
    if (end == std::string::npos) end = decoded.size();
    lines.push_back(decoded.substr(start, end - start));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    start = end + 1;
  }
  return lines;
}

}  // namespace

TEST(LegacyTextLines, SplitsAndDecodesAsTheWholeText) {
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"no line end", "a", {"a"}},
      {"line ends", "a\r\nb\n", {"a", "b"}},
      {"empty lines", "\na\n\n", {"", "a", ""}},
      {"lone CR", "a\rb\r\n", {"a\rb"}},
      {"byte order mark", "\xEF\xBB\xBFx\r\n", {"x"}},
      {"utf-8", "\xE2\x82\xAC 1\n\xC3\x84", {"\xE2\x82\xAC 1", "\xC3\x84"}},
      {"windows-1252", "\xC4pfel\r\n\x80", {"\xC3\x84pfel", "\xE2\x82\xAC"}},
      {"mark and windows-1252", "\xEF\xBB\xBF\xC4\n", {"\xC3\x84"}},
      // One byte that is not UTF-8 makes every line Windows-1252.
      {"late bad byte", "caf\xC3\xA9\n\xE9", {"caf\xC3\x83\xC2\xA9", "\xC3\xA9"}},
      {"blank lines", " \t\r\n\x01\n\xEF\xBB\xBF\n x\x7F\n \xA0", {" \t", "\x01", "\xC3\xAF\xC2\xBB\xC2\xBF", " x\x7F", " \xC2\xA0"}},
      {"only a byte order mark", "\xEF\xBB\xBF", {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLegacyTextLines text(c.text);
    EXPECT_EQ(text.NonBlankLines(), NonBlank(c.lines));
    EXPECT_EQ(LinesOf(text), c.lines);
    EXPECT_EQ(FileLines(dir, c.text), c.lines);
  }
}

// Texts longer than the blocks a file is read in: characters cut at every
// byte of their sequence by a block's end, a line longer than two blocks, a
// byte that is not UTF-8 only in the last block.
TEST(LegacyTextLines, BlocksOfAFileReadAsTheWholeText) {
  std::string body;
  while (body.size() < (3u << 20) / 2) body += "12\t\xF0\x9F\x98\x80\xC3\x84\xE2\x82\xAC x\r\n";
  const std::string longLine = std::string((5u << 20) / 2, 'q') + "\xC3\x84";
  TempDir dir;
  for (const std::string lead : {"", "a", "ab", "abc"}) {
    for (const std::string& text :
         {lead + body, "\xEF\xBB\xBF" + lead + body + longLine, lead + body + longLine + "\n" + body + "\x9D end"}) {
      SCOPED_TRACE(std::to_string(lead.size()) + " bytes before, " + std::to_string(text.size()) + " in all");
      const Lines expected = WholeTextLines(text);
      ASSERT_EQ(FileLines(dir, text), expected);
    }
  }
}

TEST(LegacyTextLines, AFileShowsItsProgressAndAMissingOneThrows) {
  TempDir dir;
  std::string text;
  while (text.size() < (3u << 20)) text += "1 2 3\r\n";
  WriteText(dir / "p.txt", text);
  ScopedProgressUI progress;
  {
    TLegacyTextLines reader(dir / "p.txt", "Reading p.txt");
    EXPECT_EQ(LinesOf(reader), WholeTextLines(text));
    ASSERT_EQ(progress.ui.operations.size(), 1u);
    EXPECT_FALSE(progress.ui.operations[0].ended);
  }
  const auto& op = progress.ui.operations[0];
  EXPECT_EQ(op.text, "Reading p.txt");
  EXPECT_TRUE(op.ended);
  ASSERT_GT(op.steps.size(), 2u);
  EXPECT_EQ(op.steps.front(), 0);
  EXPECT_EQ(op.steps.back(), 100);
  EXPECT_TRUE(std::is_sorted(op.steps.begin(), op.steps.end()));

  EXPECT_THROW(TLegacyTextLines(dir / "none.txt"), FileError);
  TLegacyTextLines quiet(dir / "p.txt");
  EXPECT_EQ(progress.ui.operations.size(), 1u) << "no progress without its text";
}
