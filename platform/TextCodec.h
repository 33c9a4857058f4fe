#pragma once
// Text files are written in UTF-8; files of older installations may hold
// Windows-1252 bytes, which are converted when the text is not valid UTF-8.
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view s);
std::string Cp1252ToUtf8(std::string_view s);
// The same, appended to out (a reader decoding line after line reuses one buffer).
void AppendCp1252AsUtf8(std::string& out, std::string_view s);
// UTF-8 text as it is, anything else read as Windows-1252. A UTF-8 byte order
// mark is dropped.
std::string DecodeLegacyText(std::string_view s);
// Number of characters (code points) of UTF-8 text; widths count these.
size_t Utf8Length(std::string_view s);
// Count characters of UTF-8 text from character Start (counted from 0); what
// lies past the end is not there. Fixed columns of a file are cut with it, so
// that their widths count the file's characters, not bytes.
std::string_view Utf8Mid(std::string_view s, size_t Start, size_t Count = std::string_view::npos);
// A line of a file as a message quotes it: its first 200 characters and "..."
// when it is longer, so that a file of one huge line gives a readable message.
std::string LineForMessage(std::string_view Line);
// ASCII letters a-z to A-Z, everything else unchanged.
std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Text of a one-line field (a settings value, a field of the log header):
// each CR and LF becomes a blank, as a one-line edit shows it, so that the
// value never splits a line of a settings file or of the log.
std::string SingleLine(std::string_view s);
