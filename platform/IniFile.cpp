/*
 * Keeps an INI file as its list of text lines and answers every read and write by scanning that
 * list, where a section runs from its header line to the next header. Writes edit the list and set
 * modified_, and UpdateFile joins the lines with the file's own line ending and writes them
 * atomically. Comment and unrecognised lines are kept unchanged.
 */
#include "IniFile.h"

#include <cmath>

#include "FileSys.h"
#include "NumText.h"
#include "TextCodec.h"

namespace {

// Blanks are space, tab and CR, so a CR left at the end of a line or value is dropped too.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "[name]" -> name; false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
  std::string_view t = TrimView(line);
  // Text after the first ']' is ignored, so "[a] x" names a; "[]" is still a header, with an empty
  // name.
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = TrimView(t.substr(1, close - 1));
  return true;
}

// "key=value" -> key, value (both trimmed); false for comments and other lines.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = TrimView(line);
  // A '[' line without ']' is still never a key; only the first '=' splits, so "a=b=c" gives key a
  // and value "b=c", and "=x" is skipped for its empty key.
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = TrimView(t.substr(0, eq));
  value = TrimView(t.substr(eq + 1));
  return !key.empty();
}

}  // namespace

TIniFile::TIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {
  if (!FileExists(fileName_)) return;
  std::string text;
  try {
    text = DecodeLegacyText(ReadFileBytes(fileName_));
  } catch (const FileError&) {
    return;  // an unreadable file reads as empty, as a missing one does
  }
  // One CRLF anywhere makes every line written back end in CRLF.
  if (text.find("\r\n") != std::string::npos) eol_ = "\r\n";
  size_t start = 0;
  // A final newline adds no empty line: "a\n\nb" gives three lines, "a", "" and "b".
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = nl + 1;
  }
}

long TIniFile::FindSection(const std::string& section) const {
  std::string_view name;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (SectionName(lines_[i], name) && EqualsNoCase(name, section)) return static_cast<long>(i);
  return -1;
}

long TIniFile::FindKey(long h, const std::string& key) const {
  std::string_view name, k, v;
  for (size_t i = static_cast<size_t>(h) + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i], name)) break;
    if (KeyValue(lines_[i], k, v) && EqualsNoCase(k, key)) return static_cast<long>(i);
  }
  return -1;
}

long TIniFile::SectionEnd(long h) const {
  std::string_view name;
  size_t last = static_cast<size_t>(h);
  // Blank lines are passed over, so a new key lands after the last entry and before the blank
  // lines that separate sections. With a header at 2, a key at 3, a blank at 4 and a header at 5,
  // it returns 4.
  for (size_t i = static_cast<size_t>(h) + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i], name)) break;
    if (!TrimView(lines_[i]).empty()) last = i;
  }
  return static_cast<long>(last + 1);
}

bool TIniFile::SectionExists(const std::string& section) const { return FindSection(section) >= 0; }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  long h = FindSection(section);
  return h >= 0 && FindKey(h, key) >= 0;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  long h = FindSection(section);
  if (h < 0) return keys;
  std::string_view name, k, v;
  for (size_t i = static_cast<size_t>(h) + 1; i < lines_.size(); ++i) {
    if (SectionName(lines_[i], name)) break;
    if (KeyValue(lines_[i], k, v)) keys.emplace_back(k);
  }
  return keys;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  long h = FindSection(section);
  if (h < 0) return def;
  long i = FindKey(h, key);
  if (i < 0) return def;
  std::string_view k, v;
  KeyValue(lines_[static_cast<size_t>(i)], k, v);
  // A value is one line: a lone CR left inside it by another editor reads
  // as the blank this class would have written.
  return SingleLine(v);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  int v = def;
  // ReadString gives "" for a missing key, and any text that ParseInt rejects gives def.
  return ParseInt(ReadString(section, key, ""), v) ? v : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
  double v = def;
  return ParseFloat(ReadString(section, key, ""), v) ? v : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // This is set even when the value is unchanged, so UpdateFile will rewrite the file.
  modified_ = true;
  // A line break inside a value would split it into two lines of the file.
  const std::string line = key + "=" + SingleLine(value);
  long h = FindSection(section);
  if (h < 0) {
    // A new section goes at the end, after one blank line when the last line holds text.
    if (!lines_.empty() && !TrimView(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    lines_.push_back(line);
    return;
  }
  long i = FindKey(h, key);
  if (i >= 0) {
    lines_[static_cast<size_t>(i)] = line;
    return;
  }
  lines_.insert(lines_.begin() + SectionEnd(h), line);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  // Text that reads back; a value that is not finite is written as such and
  // reads as the key's default.
  if (!std::isfinite(value)) return WriteString(section, key, FormatGeneral15(value));
  std::string text;
  AppendFileNumber(text, value);
  WriteString(section, key, text);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
  long h = FindSection(section);
  if (h < 0) return;
  long i = FindKey(h, key);
  if (i < 0) return;
  // Only the first matching key line is removed; a later duplicate then becomes the one that is
  // found.
  lines_.erase(lines_.begin() + i);
  modified_ = true;
}

void TIniFile::EraseSection(const std::string& section) {
  long h = FindSection(section);
  if (h < 0) return;
  std::string_view name;
  size_t end = static_cast<size_t>(h) + 1;
  while (end < lines_.size() && !SectionName(lines_[end], name)) ++end;
  // This removes the header and every line up to the next header, including comments and blank
  // lines.
  lines_.erase(lines_.begin() + h, lines_.begin() + static_cast<long>(end));
  modified_ = true;
}

void TIniFile::UpdateFile() {
  if (!modified_) return;
  std::string text;
  for (const auto& l : lines_) {
    text += l;
    text += eol_;
  }
  try {
    // A FileError becomes an EIniFileException, and modified_ stays true, so a later call tries
    // again.
    WriteFileAtomic(fileName_, text);
  } catch (const FileError&) {
    throw EIniFileException("Unable to write to " + fileName_.string());
  }
  modified_ = false;
}
