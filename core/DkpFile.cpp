#include "DkpFile.h"

#include <stdexcept>

#include "RecordFields.h"

#include "Dialogs.h"
#include "FileSys.h"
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

// Line source over the decoded text of the file.
class Lines {
 public:
  explicit Lines(std::string text) : text_(std::move(text)) {}
  // whole: a point, marker or flag line; the error message names the last
  // of these (text items and value lines are not named).
  bool Next(std::string_view& line, bool whole = true) {
    if (pos_ >= text_.size()) return false;
    size_t nl = text_.find('\n', pos_);
    if (nl == std::string::npos) nl = text_.size();
    line = std::string_view(text_).substr(pos_, nl - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = nl + 1;
    if (whole) last_ = line;
    return true;
  }
  // The next whole line; the end of the file inside a block is an error.
  std::string_view Whole() {
    std::string_view l;
    if (!Next(l)) throw DkpError(std::string(last_));
    return l;
  }
  // A number item: blank lines before it are skipped, the rest of its line too.
  std::string_view ValueWord() {
    std::string_view l;
    do {
      if (!Next(l, false)) throw DkpError(std::string(last_));
      l = TrimControl(l);
    } while (l.empty());
    size_t end = 0;
    while (end < l.size() && !IsBlank(l[end])) ++end;
    return l.substr(0, end);
  }
  // A text item: the next line, which a later error message does not name.
  std::string_view Text() {
    std::string_view l;
    if (!Next(l, false)) throw DkpError(std::string(last_));
    return l;
  }
  std::string_view Last() const { return last_; }

 private:
  std::string text_;
  size_t pos_ = 0;
  std::string_view last_;
};

// Words separated by runs of spaces and tabs.
size_t SplitWords(std::string_view line, std::string_view* words, size_t max) {
  size_t n = 0, i = 0;
  while (i < line.size() && n < max) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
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
  if (!ParseFloat(in.ValueWord(), v)) throw DkpError(std::string(in.Last()));
  return v;
}

int IntValue(Lines& in) {
  int v = 0;
  if (!ParseInt(in.ValueWord(), v)) throw DkpError(std::string(in.Last()));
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
    throw std::invalid_argument("Point \"" + p.No + "\" cannot be written to a DKP file.");
}

void CheckWritable(const TFlange& f) {
  for (const TFlangeField& d : FlangeFields()) {
    if (!d.InDkp) continue;
    if (d.Kind == TFlangeFieldKind::Point) CheckWritable(f.*d.Point);
    if (d.Kind == TFlangeFieldKind::Text && HasLineBreak(f.*d.Text))
      throw std::invalid_argument("Flange \"" + f.Name + "\" cannot be written to a DKP file.");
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
  std::string bytes;
  try {
    bytes = ReadFileBytes(FileName);
  } catch (const FileError&) {
    ShowMessage("ERROR reading from file " + FileName + "  LINE: ");
    return false;
  }
  if (!Append) {
    Points.clear();
    Flanges.clear();
  }
  Lines in(DecodeLegacyText(bytes));
  bytes.clear();
  try {
    std::string_view line;
    while (in.Next(line)) {
      std::string_view t = TrimControl(line);
      if (t.empty()) continue;
      if (t == "##FLANGE##")
        Flanges.push_back(ReadBlock(in, 1));
      else if (t == "##FLANGEv2##")
        Flanges.push_back(ReadBlock(in, 2));
      else if (t == "##FLANGEv3##")
        Flanges.push_back(ReadBlock(in, 3));
      else
        Points.push_back(ParsePointLine(line));
    }
  } catch (const DkpError& e) {
    ShowMessage("ERROR reading from file " + FileName + "  LINE: " + LineForMessage(e.lastLine));
    return false;
  }
  return true;
}

bool ConfirmDkpDeprecated() {
  return MessageDlg(
             "DKP format is deprecated. Some informations (planes, cirlces, offsets and other) will not be saved "
             "porperly.  \rWe suggest to use MRDX file instead.\rContinue?",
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
  } catch (const std::invalid_argument& e) {
    // The user must learn which record keeps the file from being saved.
    ShowMessage("ERROR saving a file " + FileName + "\n" + e.what());
    return false;
  } catch (const std::exception&) {
    ShowMessage("ERROR saving a file " + FileName);
    return false;
  }
  return true;
}
