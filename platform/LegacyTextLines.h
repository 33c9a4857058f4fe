#pragma once
// The lines of a text, as DecodeLegacyText and a split at LF read the whole
// text: a CR before the LF is dropped, a UTF-8 byte order mark is dropped,
// and when any byte of the text is not UTF-8 every line is read as
// Windows-1252. A file is read a block at a time (once to learn its encoding
// and count its lines, once for its lines), so it is never whole in memory.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FileSys.h"
#include "Progress.h"

class TLegacyTextLines {
 public:
  // The text must outlive the reader.
  explicit TLegacyTextLines(std::string_view text);
  explicit TLegacyTextLines(const std::string& text) : TLegacyTextLines(std::string_view(text)) {}
  // Throws FileError when the file cannot be opened or read. With a progress
  // text, the reading shows its progress under it until destroyed.
  explicit TLegacyTextLines(const fs::path& file, const std::string& progressText = {});
  ~TLegacyTextLines();
  TLegacyTextLines(const TLegacyTextLines&) = delete;
  TLegacyTextLines& operator=(const TLegacyTextLines&) = delete;

  // The next line, valid until the next call; false after the last one (a
  // text that ends with LF has no empty line after it).
  bool Next(std::string_view& line);

  // How many lines hold more than blanks and control characters (codes 0 to
  // 32), known before the first line is read: a reader reserves its records
  // with it.
  uint64_t NonBlankLines() const { return nonBlank_; }

 private:
  void ReadBlock();
  bool AllUtf8();
  void CountNonBlank(std::string_view piece);

  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  std::optional<TProgress> progress_;  // of the bytes read in both passes
  uint64_t read_ = 0;
  std::string block_;             // the file's unread bytes, from the start of the current line
  std::string_view text_;         // the bytes at hand: a given text, or the block
  size_t pos_ = 0, scanned_ = 0;  // start of the current line; how far it was searched for LF
  bool eof_ = true;
  bool legacy_ = false;
  std::string decoded_;
  uint64_t nonBlank_ = 0;
  bool lineHasText_ = false;  // the line counted so far holds more than blanks
};
