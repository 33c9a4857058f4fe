#include "LegacyTextLines.h"

#include <cstring>

#include "TextCodec.h"

namespace {

constexpr size_t kBlock = size_t{1} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void DropByteOrderMark(std::string_view& text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
}

// Where a check of UTF-8 can end in bytes that go on: before the last
// character when the end cuts its sequence.
size_t WholeCharactersEnd(std::string_view s) {
  for (size_t i = s.size(); i > 0 && s.size() - i < 4; --i) {
    const auto c = static_cast<unsigned char>(s[i - 1]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: the character began before it
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return s.size() - (i - 1) < length ? i - 1 : s.size();
  }
  return s.size();
}

}  // namespace

TLegacyTextLines::TLegacyTextLines(std::string_view text) : text_(text) {
  DropByteOrderMark(text_);
  legacy_ = !IsValidUtf8(text_);
  CountNonBlank(text_);
  nonBlank_ += lineHasText_;
}

TLegacyTextLines::TLegacyTextLines(const fs::path& file, const std::string& progressText) : path_(file.string()) {
  if (!FileExists(file)) throw FileError("Cannot open " + path_);
  file_.reset(std::fopen(path_.c_str(), "rb"));
  if (!file_) throw FileError("Cannot open " + path_);
  if (!progressText.empty()) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    progress_.emplace(progressText, ec ? 0 : 2 * static_cast<uint64_t>(size));
  }
  legacy_ = !AllUtf8();
  std::rewind(file_.get());
  block_.clear();
  eof_ = false;
  ReadBlock();
  text_ = block_;
  DropByteOrderMark(text_);
}

TLegacyTextLines::~TLegacyTextLines() = default;

// Appends the file's next block to the block.
void TLegacyTextLines::ReadBlock() {
  const size_t had = block_.size();
  block_.resize(had + kBlock);
  const size_t got = std::fread(block_.data() + had, 1, kBlock, file_.get());
  block_.resize(had + got);
  if (std::ferror(file_.get())) throw FileError("Cannot read " + path_);
  eof_ = got < kBlock;
  read_ += got;
  if (progress_) progress_->Advance(read_);
}

// The first pass: whether every byte of the file is UTF-8; the lines are
// counted to its end.
bool TLegacyTextLines::AllUtf8() {
  bool utf8 = true, first = true;
  eof_ = false;
  while (!eof_) {
    ReadBlock();
    // A character cut by the block's end is checked whole with the next block.
    const size_t end = eof_ || !utf8 ? block_.size() : WholeCharactersEnd(block_);
    std::string_view checked = std::string_view(block_).substr(0, end);
    utf8 = utf8 && IsValidUtf8(checked);
    if (first) DropByteOrderMark(checked);
    first = false;
    CountNonBlank(checked);
    block_.erase(0, end);
  }
  nonBlank_ += lineHasText_;
  return utf8;
}

// Counts the lines a piece ends that hold more than blanks; the last line
// may go on in the next piece.
void TLegacyTextLines::CountNonBlank(std::string_view piece) {
  const char* p = piece.data();
  const char* const end = p + piece.size();
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* lineEnd = lf ? lf : end;
    for (; !lineHasText_ && p < lineEnd; ++p) lineHasText_ = static_cast<unsigned char>(*p) > 32;
    if (!lf) break;
    nonBlank_ += lineHasText_;
    lineHasText_ = false;
    p = lf + 1;
  }
}

bool TLegacyTextLines::Next(std::string_view& line) {
  std::string_view raw;
  for (;;) {
    const void* lf = std::memchr(text_.data() + scanned_, '\n', text_.size() - scanned_);
    if (lf) {
      const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - text_.data());
      raw = text_.substr(pos_, at - pos_);
      pos_ = scanned_ = at + 1;
      break;
    }
    scanned_ = text_.size();
    if (!eof_) {
      // The line goes on in the next block: keep its beginning only.
      const size_t consumed = static_cast<size_t>(text_.data() - block_.data()) + pos_;
      block_.erase(0, consumed);
      scanned_ -= pos_;
      pos_ = 0;
      ReadBlock();
      text_ = block_;
      continue;
    }
    if (pos_ >= text_.size()) return false;
    raw = text_.substr(pos_);
    pos_ = scanned_ = text_.size();
    break;
  }
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  if (!legacy_) {
    line = raw;
    return true;
  }
  decoded_.clear();
  AppendCp1252AsUtf8(decoded_, raw);
  line = decoded_;
  return true;
}
