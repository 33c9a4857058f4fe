#include "DkpFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#include "RecordFields.h"

#include "Dialogs.h"
#include "FileSys.h"
#include "LegacyTextLines.h"
#include "NumText.h"
#include "TextCodec.h"
#include "UOgolne.h"

namespace {

// A value: 8 decimals, right-aligned to 17 characters. Written from its own
// type, so that whatever the program holds reads back.
template <typename T>
std::string V(T v) {
  return PadLeft(FormatFixedForFile(v, 8, 17), 17);
}
std::string B(bool b) { return b ? "TRUE" : "FALSE"; }

struct DkpError : std::runtime_error {
  explicit DkpError(std::string line) : std::runtime_error("dkp"), lastLine(std::move(line)) {}
  std::string lastLine;
};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view TrimControl(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Line source over the file, read a block at a time and decoded as the whole
// file's bytes decide, so that the file is never whole in memory beside the
// records read from it.
class Lines {
 public:
  explicit Lines(const std::string& file) : text_(fs::path(file)) {}
  // whole: a point, marker or flag line; the error message names the last
  // of these (text items and value lines are not named).
  bool Next(std::string_view& line, bool whole = true) {
    if (!text_.Next(line)) return false;
    if (whole) last_.assign(line);  // the line itself lasts only until the next one is read
    return true;
  }
  // The next whole line; the end of the file inside a block is an error.
  std::string_view Whole() {
    std::string_view l;
    if (!Next(l)) throw DkpError(last_);
    return l;
  }
  // A number item: blank lines before it are skipped, the rest of its line too.
  std::string_view ValueWord() {
    std::string_view l;
    do {
      if (!Next(l, false)) throw DkpError(last_);
      l = TrimControl(l);
    } while (l.empty());
    size_t end = 0;
    while (end < l.size() && !IsBlank(l[end])) ++end;
    return l.substr(0, end);
  }
  // A text item: the next line, which a later error message does not name.
  std::string_view Text() {
    std::string_view l;
    if (!Next(l, false)) throw DkpError(last_);
    return l;
  }
  // At most as many points as the file has lines that are not blank, and
  // as the shortest point lines ("1 0 0 0" and a line end) fit into its size.
  size_t PointsAtMost(const std::string& file) const {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    uint64_t most = text_.NonBlankLines();
    if (!ec) most = std::min<uint64_t>(most, size / 8 + 1);
    return static_cast<size_t>(most);
  }
  const std::string& Last() const { return last_; }

 private:
  TLegacyTextLines text_;
  std::string last_;
};

// The end of a run of spaces and tabs from i. The columns of point lines are
// padded with long runs of spaces: these are passed eight at a time.
size_t SkipBlanks(std::string_view line, size_t i) {
  constexpr uint64_t kSpaces = 0x2020202020202020u;
  for (uint64_t w; i + 8 <= line.size(); i += 8) {
    std::memcpy(&w, line.data() + i, 8);
    if (w != kSpaces) break;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i;
}

// Words separated by runs of spaces and tabs.
size_t SplitWords(std::string_view line, std::string_view* words, size_t max) {
  size_t n = 0, i = 0;
  while (i < line.size() && n < max) {
    i = SkipBlanks(line, i);
    if (i >= line.size()) break;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words[n++] = line.substr(start, i - start);
  }
  return n;
}

TPktXYZ ParsePointLine(std::string_view line) {
  std::string_view w[5];
  size_t n = SplitWords(line, w, 5);
  TPktXYZ p;
  if (n < 4 || !ParseFloat(w[1], p.X) || !ParseFloat(w[2], p.Y) || !ParseFloat(w[3], p.Z))
    throw DkpError(std::string(line));
  p.No = UpperAscii(w[0]);
  if (n >= 5) p.Code = std::string(w[4]);
  return p;
}

long double Value(Lines& in) {
  long double v = 0;
  if (!ParseFloat(in.ValueWord(), v)) throw DkpError(in.Last());
  return v;
}

int IntValue(Lines& in) {
  int v = 0;
  if (!ParseInt(in.ValueWord(), v)) throw DkpError(in.Last());
  return v;
}

bool Flag(Lines& in) {
  std::string_view w[1];
  size_t n = SplitWords(in.Whole(), w, 1);
  return n == 1 && UpperAscii(TrimControl(w[0])) == "TRUE";
}

TFlange ReadBlock(Lines& in, int version) {
  TFlange f;
  ClearFlange(f);
  for (const TFlangeField& d : FlangeFields()) {
    if (!d.InDkp) continue;
    if (version < d.DkpSince) {
      f.*d.Number = d.OlderValue;
      continue;
    }
    switch (d.Kind) {
      case TFlangeFieldKind::Text: f.*d.Text = std::string(in.Text()); break;
      case TFlangeFieldKind::Point: f.*d.Point = ParsePointLine(in.Whole()); break;
      case TFlangeFieldKind::Number: f.*d.Number = Value(in); break;
      case TFlangeFieldKind::Integer: f.*d.Integer = IntValue(in); break;
      case TFlangeFieldKind::Flag: f.*d.Flag = Flag(in); break;
    }
  }
  return f;
}

// What the lines of the format cannot hold: a point number that is empty or
// holds a blank would read back as other words (the coordinates shifted into
// the number), and a line break inside a text would start a new line. Such a
// save fails rather than write a file that opens as other records.
// (A carriage return alone reads back: only a line feed ends a line.)
bool HasLineBreak(std::string_view s) { return s.find('\n') != std::string_view::npos; }

void CheckWritable(const TPktXYZ& p) {
  if (p.No.empty() || p.No.find_first_of(" \t\n") != std::string::npos || HasLineBreak(p.Code))
    throw EDkpRecordError("Point \"" + p.No + "\" cannot be written to a DKP file.");
}

void CheckWritable(const TFlange& f) {
  for (const TFlangeField& d : FlangeFields()) {
    if (!d.InDkp) continue;
    if (d.Kind == TFlangeFieldKind::Point) CheckWritable(f.*d.Point);
    if (d.Kind == TFlangeFieldKind::Text && HasLineBreak(f.*d.Text))
      throw EDkpRecordError("Flange \"" + f.Name + "\" cannot be written to a DKP file.");
  }
}

}  // namespace

bool ReadDkpPointLine(std::string_view Line, TPktXYZ& P) {
  try {
    P = ParsePointLine(Line);
    return true;
  } catch (const DkpError&) {
    return false;
  }
}

std::string DkpPointLine(const TPktXYZ& P) {
  return PadLeft(P.No, 16) + " " + V(P.X) + " " + V(P.Y) + " " + V(P.Z) + " " + P.Code;
}

bool ReadPointFileDkp(const std::string& FileName, TLstPkt& Points, TLstFlange& Flanges, bool Append) {
  auto fail = [&FileName](std::string_view line) {
    ShowMessage("ERROR reading from file " + FileName + "  LINE: " + LineForMessage(line));
    return false;
  };
  std::optional<Lines> in;
  try {
    in.emplace(FileName);  // reads the file once to learn its encoding
  } catch (const FileError&) {
    return fail("");
  }
  if (!Append) {
    Points.clear();
    Flanges.clear();
  }
  try {
    // Reserved at once: a list that grows while it fills holds two copies of
    // itself for a moment.
    Points.reserve(Points.size() + in->PointsAtMost(FileName));
  } catch (const std::bad_alloc&) {
    // Too large a guess (a file of short garbage lines): the list grows as it is read.
  }
  try {
    std::string_view line;
    while (in->Next(line)) {
      std::string_view t = TrimControl(line);
      if (t.empty()) continue;
      if (t == "##FLANGE##")
        Flanges.push_back(ReadBlock(*in, 1));
      else if (t == "##FLANGEv2##")
        Flanges.push_back(ReadBlock(*in, 2));
      else if (t == "##FLANGEv3##")
        Flanges.push_back(ReadBlock(*in, 3));
      else
        Points.push_back(ParsePointLine(line));
    }
  } catch (const DkpError& e) {
    return fail(e.lastLine);
  } catch (const FileError&) {
    return fail("");
  }
  return true;
}

bool ConfirmDkpDeprecated() {
  return MessageDlg(
             "DKP format is deprecated. Some informations (planes, circles, offsets and other) will not be saved "
             "properly.  \rWe suggest to use MRDX file instead.\rContinue?",
             TMsgDlgType::mtWarning, mbYesNoCancel) == mrYes;
}

void WriteDkpContent(AtomicFileWriter& out, const TLstPkt& Points, const TLstFlange& Flanges, bool OnlySelected,
                     bool WithFlanges) {
  std::string buf;
  buf.reserve(1 << 16);
  auto line = [&](const std::string& s) {
    buf += s;
    buf += "\r\n";
    if (buf.size() > (1 << 16)) {
      out.Write(buf);
      buf.clear();
    }
  };
  for (const auto& p : Points)
    if (!OnlySelected || p.Selected) {
      CheckWritable(p);
      line(DkpPointLine(p));
    }
  if (!OnlySelected || WithFlanges) {
    for (const auto& f : Flanges) {
      CheckWritable(f);
      line("##FLANGEv3##");
      for (const TFlangeField& d : FlangeFields()) {
        if (!d.InDkp) continue;
        switch (d.Kind) {
          case TFlangeFieldKind::Text: line(f.*d.Text); break;
          case TFlangeFieldKind::Point: line(DkpPointLine(f.*d.Point)); break;
          case TFlangeFieldKind::Number: line(V(f.*d.Number) + d.DkpLabel); break;
          case TFlangeFieldKind::Integer: line(std::to_string(f.*d.Integer) + d.DkpLabel); break;
          case TFlangeFieldKind::Flag: line(B(f.*d.Flag) + d.DkpLabel); break;
        }
      }
    }
  }
  out.Write(buf);
}

bool WritePointFileDkp(const std::string& FileName, const TLstPkt& Points, const TLstFlange& Flanges,
                       bool OnlySelected, bool WithFlanges) {
  if (!ConfirmDkpDeprecated()) return false;
  try {
    AtomicFileWriter out(FileName);
    WriteDkpContent(out, Points, Flanges, OnlySelected, WithFlanges);
    out.Commit();
  } catch (const std::exception& e) {
    ShowMessage(SaveErrorText(FileName, e));
    return false;
  }
  return true;
}

std::string SaveErrorText(const std::string& FileName, const std::exception& Cause) {
  std::string text = "ERROR saving a file " + FileName;
  // The user must learn which record keeps the file from being saved.
  if (const auto* record = dynamic_cast<const EDkpRecordError*>(&Cause)) text += "\n" + std::string(record->what());
  return text;
}
