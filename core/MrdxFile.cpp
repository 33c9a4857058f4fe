#include "MrdxFile.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "Dialogs.h"
#include "FileSys.h"
#include "RecordFields.h"
#include "NumText.h"
#include "TextCodec.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UOgolne.h"

const char* const kMrdxFileId = "MRDX-PTS-01";

namespace {

constexpr double kFileVersion = 1.02;

// ---- writing -------------------------------------------------------------

// Text that needs no escaping and no conversion: printable ASCII without markup.
bool PlainAscii(std::string_view v) {
  for (char c : v) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"') return false;
  }
  return true;
}

class XmlOut {
 public:
  explicit XmlOut(AtomicFileWriter& w) : w_(w) { buf_.reserve(kFlushAt + 4096); }
  void Open(std::string_view element) {
    buf_ += '<';
    buf_ += element;
  }
  void Close() {
    buf_ += "/>\n";
    if (buf_.size() > kFlushAt) FlushBuf();
  }
  void Attr(std::string_view name, std::string_view value) {
    Name(name);
    if (PlainAscii(value))
      buf_ += value;
    else
      Escape(value);
    buf_ += '"';
  }
  template <typename T>
  void Num(std::string_view name, T v) {
    Name(name);
    AppendFileNumber(buf_, v);  // throws for a value that is not finite
    buf_ += '"';
  }
  void Int(std::string_view name, long long v) {
    Name(name);
    char t[24];
    auto r = std::to_chars(t, t + sizeof t, v);
    buf_.append(t, static_cast<size_t>(r.ptr - t));
    buf_ += '"';
  }
  void Bool(std::string_view name, bool v) { Attr(name, v ? "True" : "False"); }
  void Raw(std::string_view s) { buf_ += s; }
  void FlushBuf() {
    w_.Write(buf_);
    buf_.clear();
  }

 private:
  static constexpr size_t kFlushAt = 1 << 18;
  void Name(std::string_view name) {
    buf_ += ' ';
    buf_ += name;
    buf_ += "=\"";
  }
  void Escape(std::string_view v) {
    std::string converted;
    if (!IsValidUtf8(v)) {
      converted = Cp1252ToUtf8(v);
      v = converted;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const char c = v[i];
      // U+FFFE and U+FFFF are no XML characters either: a parser refuses the
      // whole file for one of them.
      if (c == '\xEF' && (v.substr(i + 1, 2) == "\xBF\xBE" || v.substr(i + 1, 2) == "\xBF\xBF")) {
        i += 2;
        continue;
      }
      switch (c) {
        case '&': buf_ += "&amp;"; break;
        case '<': buf_ += "&lt;"; break;
        case '>': buf_ += "&gt;"; break;
        case '"': buf_ += "&quot;"; break;
        // Line breaks and tabs as references, or the parser would turn them into spaces.
        case '\r': buf_ += "&#13;"; break;
        case '\n': buf_ += "&#10;"; break;
        case '\t': buf_ += "&#9;"; break;
        default:
          // Other control characters cannot stand in XML 1.0 at all.
          if (static_cast<unsigned char>(c) >= 0x20) buf_ += c;
      }
    }
  }
  AtomicFileWriter& w_;
  std::string buf_;
};

void PointAttrs(XmlOut& x, const std::string& prefix, const TPktXYZ& p) {
  x.Attr(prefix + ".No", p.No);
  x.Num(prefix + ".X", p.X);
  x.Num(prefix + ".Y", p.Y);
  x.Num(prefix + ".Z", p.Z);
  x.Attr(prefix + ".Code", p.Code);
}

std::string BoltPrefix(size_t i) { return "a" + std::to_string(i) + "BltBase"; }

void FlangeElement(XmlOut& x, const TFlange& f) {
  x.Open("FLANGE");
  for (const TFlangeField& d : FlangeFields()) {
    switch (d.Kind) {
      case TFlangeFieldKind::Text: x.Attr(d.Name, f.*d.Text); break;
      case TFlangeFieldKind::Point: PointAttrs(x, d.Name, f.*d.Point); break;
      case TFlangeFieldKind::Number: x.Num(d.Name, f.*d.Number); break;
      case TFlangeFieldKind::Integer: x.Int(d.Name, f.*d.Integer); break;
      case TFlangeFieldKind::Flag: x.Bool(d.Name, f.*d.Flag); break;
    }
  }
  x.Int("Bolts", static_cast<long long>(f.Bolts.size()));
  for (size_t i = 0; i < f.Bolts.size(); ++i) PointAttrs(x, BoltPrefix(i), f.Bolts[i]);
  x.Close();
}

// ---- the fitted objects ---------------------------------------------------

template <typename List, typename T>
void WriteObjects(XmlOut& x, const char* element, const List& list, std::span<const TObjectField<T>> fields) {
  for (const T& o : list) {
    x.Open(element);
    x.Attr("No", o.Name);
    for (const auto& f : fields) x.Num(f.attr, o.*f.member);
    x.Close();
  }
}

// ---- reading -------------------------------------------------------------

struct ReadError : std::runtime_error {
  ReadError() : std::runtime_error("read error") {}
};

// The attributes of one element as the parser hands them (name, value, ...,
// null). Elements with many attributes (flanges with their bolts) get an index.
class Attrs {
 public:
  explicit Attrs(const XML_Char** atts) : atts_(atts) {
    size_t n = 0;
    while (atts_[n]) n += 2;
    if (n > 32) {
      index_ = std::make_unique<std::unordered_map<std::string_view, const char*>>();
      index_->reserve(n / 2);
      for (size_t i = 0; i < n; i += 2) index_->emplace(atts_[i], atts_[i + 1]);
    }
  }
  const char* Find(std::string_view name) const {
    if (index_) {
      auto it = index_->find(name);
      return it == index_->end() ? nullptr : it->second;
    }
    for (size_t i = 0; atts_[i]; i += 2)
      if (name == atts_[i]) return atts_[i + 1];
    return nullptr;
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // Values reach us as UTF-8 whatever the file's encoding.
  std::string_view Text(std::string_view name) const {
    const char* v = Find(name);
    if (!v) throw ReadError();
    return v;
  }
  template <typename T>
  T Number(std::string_view name) const {
    T v{};
    if (!ParseFloat(Text(name), v)) throw ReadError();
    return v;
  }
  int Integer(std::string_view name) const {
    int v = 0;
    if (!ParseInt(Text(name), v)) throw ReadError();
    return v;
  }
  bool Boolean(std::string_view name) const {
    std::string_view t = Text(name);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
    double v = 0;
    if (!ParseFloat(t, v)) throw ReadError();
    return v != 0;
  }
  TPktXYZ Point(const std::string& prefix) const {
    TPktXYZ p;
    p.No = Text(prefix + ".No");
    p.X = Number<double>(prefix + ".X");
    p.Y = Number<double>(prefix + ".Y");
    p.Z = Number<double>(prefix + ".Z");
    p.Code = Text(prefix + ".Code");
    return p;
  }

 private:
  const XML_Char** atts_;
  std::unique_ptr<std::unordered_map<std::string_view, const char*>> index_;
};

TFlange ReadFlange(const Attrs& a) {
  TFlange f;
  ClearFlange(f);
  for (const TFlangeField& d : FlangeFields()) {
    if (d.Optional && !a.Has(d.Name)) {
      if (d.Kind == TFlangeFieldKind::Integer)
        f.*d.Integer = static_cast<int>(d.Default);
      else
        f.*d.Number = d.Default;
      continue;
    }
    switch (d.Kind) {
      case TFlangeFieldKind::Text: f.*d.Text = a.Text(d.Name); break;
      case TFlangeFieldKind::Point: f.*d.Point = a.Point(d.Name); break;  // numbers keep their case
      case TFlangeFieldKind::Number: f.*d.Number = a.Number<long double>(d.Name); break;
      case TFlangeFieldKind::Integer: f.*d.Integer = a.Integer(d.Name); break;
      case TFlangeFieldKind::Flag: f.*d.Flag = a.Boolean(d.Name); break;
    }
  }
  if (a.Has("Bolts")) {
    // The count is only trusted as far as the bolt attributes are there.
    const int count = a.Integer("Bolts");
    if (count < 0) throw ReadError();
    for (int i = 0; i < count; ++i) f.Bolts.push_back(a.Point(BoltPrefix(static_cast<size_t>(i))));
  }
  return f;
}

template <typename T>
T ReadObject(const Attrs& a, std::span<const TObjectField<T>> fields) {
  T o;
  o.Name = a.Text("No");  // kept as written, not upper-cased
  for (const auto& f : fields) o.*f.member = a.Number<long double>(f.attr);
  return o;
}

// Passes valid UTF-8 through and reads every other byte as Windows-1252, as
// the values of files from older installations hold them. A sequence cut by
// the end of a chunk waits for the next one.
class Utf8Repair {
 public:
  // The repaired text of the pending bytes and chunk; last: no more follow.
  std::string_view Feed(std::string_view chunk, bool last) {
    std::string_view in = chunk;
    if (!pending_.empty()) {
      pending_.append(chunk);
      joined_.swap(pending_);
      pending_.clear();
      in = joined_;
    }
    out_.clear();
    size_t i = 0;
    const size_t n = in.size();
    size_t plainFrom = 0;
    while (i < n) {
      // Eight ASCII bytes at a time: the common case.
      if (i + 8 <= n) {
        uint64_t w;
        std::memcpy(&w, in.data() + i, 8);
        if ((w & 0x8080808080808080ull) == 0) {
          i += 8;
          continue;
        }
      }
      const auto c = static_cast<unsigned char>(in[i]);
      if (c < 0x80) {
        ++i;
        continue;
      }
      const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (i + len > n && !last && len > 1) {
        // Possibly a sequence cut by the chunk's end.
        out_.append(in.substr(plainFrom, i - plainFrom));
        pending_.assign(in.substr(i));
        return out_;
      }
      if (len > 1 && i + len <= n && IsValidUtf8(in.substr(i, len))) {
        i += len;
        continue;
      }
      out_.append(in.substr(plainFrom, i - plainFrom));
      out_ += Cp1252ToUtf8(in.substr(i, 1));
      ++i;
      plainFrom = i;
    }
    if (plainFrom == 0) return in;  // nothing to repair: the bytes as they are
    out_.append(in.substr(plainFrom));
    return out_;
  }

 private:
  std::string pending_, joined_, out_;
};

// The declared encoding of the document's first bytes, upper-cased; empty
// when none is declared. "UTF-16" for a UTF-16 byte order or layout.
std::string DeclaredEncoding(std::string_view head) {
  if (head.size() >= 2 && ((head[0] == '\xFE' && head[1] == '\xFF') || (head[0] == '\xFF' && head[1] == '\xFE')))
    return "UTF-16";
  if (head.size() >= 2 && (head[0] == '\0' || head[1] == '\0')) return "UTF-16";
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  // Only the declaration itself names the encoding: an instruction whose
  // target merely begins with "xml" declares nothing to the parser.
  if (head.substr(0, 5) != "<?xml" || head.size() < 6 ||
      std::string_view(" \t\r\n").find(head[5]) == std::string_view::npos)
    return "";
  head = head.substr(0, head.find("?>"));
  const size_t at = head.find("encoding");
  if (at == std::string_view::npos) return "";
  size_t q = head.find_first_of("\"'", at);
  if (q == std::string_view::npos) return "";
  const size_t end = head.find(head[q], q + 1);
  if (end == std::string_view::npos) return "";
  return UpperAscii(head.substr(q + 1, end - q - 1));
}

// Windows-1252 for files that declare it, and "latin1" (another name of
// ISO-8859-1): the parser knows only UTF-8, UTF-16, ISO-8859-1 and US-ASCII
// by those names itself.
int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  const std::string n = UpperAscii(name);
  const bool latin1 = n == "LATIN1";
  if (!latin1 && n != "WINDOWS-1252" && n != "CP1252") return XML_STATUS_ERROR;
  for (int b = 0; b < 256; ++b) {
    if (latin1) {
      info->map[b] = b;
      continue;
    }
    const std::string u = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
    int cp = static_cast<unsigned char>(u[0]);
    if (u.size() == 2) cp = ((cp & 0x1F) << 6) | (u[1] & 0x3F);
    if (u.size() == 3) cp = ((cp & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
    info->map[b] = cp;
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

enum class TReadOutcome { Read, Failed, NotMrdx, Declined };

// How the parsers take the file's bytes. Text declared (or taken) as UTF-8 is
// read as UTF-8 whatever its bytes, with the bytes that are not UTF-8
// repaired; other encodings go to the parser. `Piece` names the encoding for
// a parser that starts in the middle of the file; none for UTF-16, whose
// bytes cannot be split by looking at them.
struct TFileEncoding {
  bool AsUtf8 = true;
  const char* Piece = "UTF-8";
};

TFileEncoding EncodingOf(std::string_view head) {
  const std::string enc = DeclaredEncoding(head);
  if (enc == "UTF-16") return {false, nullptr};
  // The name as declared: "latin1" is mapped by our handler, whose name
  // characters differ from those of the parser's own ISO-8859-1.
  if (enc == "ISO-8859-1") return {false, "ISO-8859-1"};
  if (enc == "LATIN1") return {false, "latin1"};
  if (enc == "US-ASCII") return {false, "US-ASCII"};
  if (enc == "WINDOWS-1252" || enc == "CP1252") return {false, "windows-1252"};
  return {};
}

using TParser = std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)>;

TParser NewParser(const char* encoding) {
  TParser p(XML_ParserCreate(encoding), &XML_ParserFree);
  if (!p) throw std::bad_alloc();
  XML_SetUnknownEncodingHandler(p.get(), &UnknownEncoding, nullptr);
  return p;
}

// Feeds text to one parser in slices: the parser copies what it is given
// into a buffer of its own, which stays small this way. A token that a call
// leaves unfinished (a long log attribute) is read again from its start by
// the next call, so once a call finishes no token the next one brings all
// that is left: the token is then read twice at most, not once per slice,
// and the parser's buffer grows once.
class TFeeder {
 public:
  explicit TFeeder(XML_Parser p) : p_(p) {}

  bool Feed(std::string_view data, bool last) {
    do {
      const size_t n = std::min(data.size(), slice_);
      const bool final = last && n == data.size();
      if (!Parse([&] { return XML_Parse(p_, data.data(), static_cast<int>(n), final); })) return false;
      data.remove_prefix(n);
    } while (!data.empty());
    return true;
  }
  // Bytes the next call should bring, when its caller can choose.
  size_t Slice() const { return slice_; }
  // Room for that many bytes in the parser's own buffer, for text read
  // straight into it; null when there is no memory for it.
  char* Buffer(size_t n) { return static_cast<char*>(XML_GetBuffer(p_, static_cast<int>(n))); }
  // Parses the first n bytes put into the room of Buffer.
  bool FeedBuffer(size_t n, bool last) {
    return Parse([&] { return XML_ParseBuffer(p_, static_cast<int>(n), last); });
  }

 private:
  template <typename F>
  bool Parse(F&& parse) {
    // Outside the handlers this is the end of the last whole token read.
    const XML_Index before = XML_GetCurrentByteIndex(p_);
    if (parse() != XML_STATUS_OK) return false;
    slice_ = XML_GetCurrentByteIndex(p_) != before ? kSlice : kMaxSlice;
    return true;
  }

  static constexpr size_t kSlice = size_t{1} << 16;
  static constexpr size_t kMaxSlice = size_t{1} << 30;  // the parser takes an int
  XML_Parser p_;
  size_t slice_ = kSlice;
};

// The records of one parser: the document's own lists, or those of a piece
// of the file that are later added to them.
struct TRecordLists {
  TLstPkt& Points;
  TLstFlange& Flanges;
  TLstPlane& Planes;
  TLstCircle& Circles;
  TLstCylinder& Cylinders;
  TLstLine& Lines;
};

// Converts each element as it arrives, so that a large file never lives in
// memory as a tree beside its records. The element at depth 0 is the root;
// in a piece of the file it stands in for the root that is not there.
class ElementReader {
 public:
  // log: where the log text goes (none: the log is skipped); sizeHint: bytes
  // of the text this reader sees, to reserve the point list once.
  ElementReader(const TRecordLists& lists, std::string* log, size_t sizeHint)
      : to_(lists), log_(log), sizeHint_(sizeHint) {}
  virtual ~ElementReader() = default;

  void Attach(XML_Parser parser) {
    parser_ = parser;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &ElementReader::OnStart, &ElementReader::OnEnd);
    XML_SetCharacterDataHandler(parser_, &ElementReader::OnText);
    XML_SetCommentHandler(parser_, &ElementReader::OnComment);
    XML_SetProcessingInstructionHandler(parser_, &ElementReader::OnPi);
    XML_SetCdataSectionHandler(parser_, &ElementReader::OnCdata, &ElementReader::OnCdataEnd);
  }
  TReadOutcome Outcome() const { return outcome_; }
  int Unknown() const { return unknown_; }
  bool LogSeen() const { return logSeen_; }
  // The smallest point element takes about 40 bytes: room for every point
  // the text can hold, so the list never moves while it grows.
  void ReservePoints() {
    if (reserved_) return;
    to_.Points.reserve(to_.Points.size() + sizeHint_ / 40 + 1);
    reserved_ = true;
  }

 protected:
  virtual void Root(std::string_view, const Attrs&) {}
  void Stop(TReadOutcome why) {
    if (outcome_ == TReadOutcome::Read) outcome_ = why;
    XML_StopParser(parser_, XML_FALSE);
  }

 private:
  // Parser callbacks: a failure stops the parser (no exception crosses it).
  template <typename F>
  void Guard(F&& f) {
    try {
      f();
    } catch (const std::exception&) {
      Stop(TReadOutcome::Failed);
    }
  }
  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** atts) {
    auto* r = static_cast<ElementReader*>(self);
    r->Guard([&] { r->Start(name, atts); });
  }
  static void XMLCALL OnEnd(void* self, const XML_Char*) {
    auto* r = static_cast<ElementReader*>(self);
    r->EndText();
    --r->depth_;
  }
  static void XMLCALL OnText(void* self, const XML_Char* s, int len) {
    auto* r = static_cast<ElementReader*>(self);
    if (r->depth_ != 1 || r->inCdata_) return;
    r->inText_ = true;
    for (int i = 0; i < len && !r->textCounts_; ++i)
      if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') r->textCounts_ = true;
  }
  static void XMLCALL OnComment(void* self, const XML_Char*) { static_cast<ElementReader*>(self)->Other(); }
  static void XMLCALL OnPi(void* self, const XML_Char*, const XML_Char*) { static_cast<ElementReader*>(self)->Other(); }
  // A character-data section is one node, whatever text it holds.
  static void XMLCALL OnCdata(void* self) {
    auto* r = static_cast<ElementReader*>(self);
    r->Other();
    r->inCdata_ = true;
  }
  static void XMLCALL OnCdataEnd(void* self) { static_cast<ElementReader*>(self)->inCdata_ = false; }

  // A comment, processing instruction or character-data section among the
  // records is a node the reader does not know.
  void Other() {
    EndText();
    if (depth_ == 1) ++unknown_;
  }
  // A run of text among the records counts once, unless it is only blanks.
  void EndText() {
    if (inText_ && textCounts_) ++unknown_;
    inText_ = textCounts_ = false;
  }

  void Start(const XML_Char* name, const XML_Char** atts) {
    EndText();
    const int depth = depth_++;
    if (depth == 0) return Root(name, Attrs(atts));
    if (depth > 1) return;  // records have no children; anything inside them is not read
    const std::string_view n(name);
    if (n == "Point") {
      ReservePoints();
      TPktXYZ p;
      bool no = false, x = false, y = false, z = false, code = false;
      for (size_t i = 0; atts[i]; i += 2) {
        const std::string_view a(atts[i]);
        const char* v = atts[i + 1];
        if (a == "No") {
          p.No = UpperAscii(v), no = true;
        } else if (a == "X") {
          x = ParseFloat(v, p.X);
          if (!x) throw ReadError();
        } else if (a == "Y") {
          y = ParseFloat(v, p.Y);
          if (!y) throw ReadError();
        } else if (a == "Z") {
          z = ParseFloat(v, p.Z);
          if (!z) throw ReadError();
        } else if (a == "Code") {
          p.Code = v, code = true;
        }
      }
      if (!(no && x && y && z && code)) throw ReadError();
      to_.Points.push_back(std::move(p));
    } else if (n == "Log") {
      if (log_) {
        *log_ = Attrs(atts).Text("LogText");
        logSeen_ = true;
      }
    } else if (n == "FLANGE") {
      to_.Flanges.push_back(ReadFlange(Attrs(atts)));
    } else if (n == "CIRCLE") {
      to_.Circles.push_back(ReadObject<TCircle>(Attrs(atts), CircleFields()));
    } else if (n == "PLANE") {
      to_.Planes.push_back(ReadObject<TPlane>(Attrs(atts), PlaneFields()));
    } else if (n == "CYLINDER") {
      to_.Cylinders.push_back(ReadObject<TCylinder>(Attrs(atts), CylinderFields()));
    } else if (n == "LINE") {
      to_.Lines.push_back(ReadObject<TLine>(Attrs(atts), LineFields()));
    } else {
      ++unknown_;
    }
  }

  TRecordLists to_;
  std::string* log_;
  size_t sizeHint_;
  XML_Parser parser_ = nullptr;
  int depth_ = 0;
  int unknown_ = 0;
  bool reserved_ = false, logSeen_ = false;
  bool inText_ = false, textCounts_ = false, inCdata_ = false;
  TReadOutcome outcome_ = TReadOutcome::Read;
};

// The reader of the document itself: the identification and version are
// checked before any record is kept.
class DocumentReader : public ElementReader {
 public:
  DocumentReader(const std::string& fileName, const TRecordLists& lists, std::string* log, size_t sizeHint)
      : ElementReader(lists, log, sizeHint), fileName_(fileName) {}
  bool RootSeen() const { return rootSeen_; }

 private:
  void Root(std::string_view name, const Attrs& a) override {
    if (name != "Meridex_Data") throw ReadError();
    rootSeen_ = true;
    const char* id = a.Find("MeridexFileID");
    if (!id || std::strcmp(id, kMrdxFileId) != 0) {
      ShowMessage("File " + fileName_ + " is not a proper MRDX file");
      return Stop(TReadOutcome::NotMrdx);
    }
    double version = kFileVersion;
    if (a.Has("FileVersion")) version = a.Number<double>("FileVersion");
    if (version > kFileVersion) {
      const std::string q = "File " + fs::path(fileName_).filename().string() + " was created by version " +
                            std::string(a.Text("SoftwareVersion")) + " of " + std::string(a.Text("SoftwareName")) +
                            "\r" +
                            "Your version of software may not read this file properly. Some elements may be "
                            "missed or not interpreted properly." +
                            "\r" + "Open this file?";
      if (MessageDlg(q, TMsgDlgType::mtWarning, mbYesNoCancel) != mrYes) return Stop(TReadOutcome::Declined);
    }
  }

  const std::string& fileName_;
  bool rootSeen_ = false;
};

// Where a piece of the file may begin: a line that starts with an element's
// start tag.
bool IsCut(std::string_view text, size_t at) {
  return at > 0 && at + 1 < text.size() && text[at - 1] == '\n' && text[at] == '<' && text[at + 1] != '/' &&
         text[at + 1] != '!' && text[at + 1] != '?';
}

// The first cut at or after `from`, or npos.
size_t NextCut(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size();) {
    const void* nl = std::memchr(text.data() + i, '\n', text.size() - i);
    if (!nl) break;
    i = static_cast<size_t>(static_cast<const char*>(nl) - text.data()) + 1;
    if (IsCut(text, i)) return i;
  }
  return std::string_view::npos;
}

// The last cut of the text, or npos.
size_t LastCut(std::string_view text) {
  for (size_t end = text.size(); end > 0;) {
    const size_t nl = text.rfind('\n', end - 1);
    if (nl == std::string_view::npos) break;
    if (IsCut(text, nl + 1)) return nl + 1;
    end = nl;
  }
  return std::string_view::npos;
}

// One piece of the file, read by its own parser inside a stand-in root.
struct TPiece {
  std::string_view Text;
  TPointFileRecords Records;
  bool LogSeen = false;
  int Unknown = 0;
  bool Ok = false;

  void Read(const TFileEncoding& enc, bool withLog) {
    try {
      TParser parser = NewParser(enc.Piece);
      TPointFileRecords& o = Records;
      ElementReader r({o.Points, o.Flanges, o.Planes, o.Circles, o.Cylinders, o.Lines}, withLog ? &o.Log : nullptr,
                      Text.size());
      r.Attach(parser.get());
      Utf8Repair repair;
      const std::string_view body = enc.AsUtf8 ? repair.Feed(Text, true) : Text;
      TFeeder feed(parser.get());
      Ok = feed.Feed("<m>", false) && feed.Feed(body, false) && feed.Feed("</m>", true) &&
           r.Outcome() == TReadOutcome::Read;
      Unknown = r.Unknown();
      LogSeen = r.LogSeen();
    } catch (const std::exception&) {
      Ok = false;
    }
  }
};

// Moves the records over; the emptied list keeps its room for the next piece.
template <typename List>
void MoveAppend(List& to, List& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

// A window of the file's text and its pieces.
struct TWindow {
  std::string Text;
  std::vector<TPiece> Pieces;
};

// Threads that are joined however the scope is left.
class TThreads {
 public:
  TThreads() = default;
  TThreads(const TThreads&) = delete;
  TThreads& operator=(const TThreads&) = delete;
  ~TThreads() {
    for (std::thread& t : threads_) t.join();
  }
  // Runs f on a new thread, or here when no thread can be started.
  template <typename F>
  void Start(F f) {
    try {
      threads_.emplace_back(f);
    } catch (const std::system_error&) {
      f();
    }
  }

 private:
  std::vector<std::thread> threads_;
};

class MrdxReader {
 public:
  MrdxReader(const std::string& fileName, const TRecordLists& lists, std::string& logText, bool append,
             const TMrdxReadSplit& split)
      : fileName_(fileName), lists_(lists), logText_(logText), append_(append), split_(split) {}

  TReadOutcome Run() {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(fileName_.c_str(), "rb"), &std::fclose);
    if (!f) return TReadOutcome::Failed;
    std::fseek(f.get(), 0, SEEK_END);
    const long size = std::ftell(f.get());
    if (size < 0) return TReadOutcome::Failed;
    fileSize_ = static_cast<size_t>(size);
    std::fseek(f.get(), 0, SEEK_SET);

    if (split_.PiecesRead) *split_.PiecesRead = 0;
    std::optional<TReadOutcome> outcome;
    if (Threads() > 1 && fileSize_ > WindowBytes()) {
      outcome = ReadInPieces(f.get());
      if (!outcome) {
        // Not to be split (nothing is read or asked yet): the whole file
        // through one parser, which also says what is wrong with it exactly as ever.
        std::clearerr(f.get());
        std::fseek(f.get(), 0, SEEK_SET);
      }
    }
    if (!outcome) outcome = ReadWhole(f.get());
    if (*outcome == TReadOutcome::Read && unknown_ > 0)
      ShowMessage("Warning! " + std::to_string(unknown_) + " elements was not recognized.");
    return *outcome;
  }

 private:
  static constexpr size_t kChunk = 1 << 18;

  unsigned Threads() const {
    if (split_.Threads > 0) return split_.Threads;
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  }
  // Two windows are in memory at a time, each with the records of its
  // pieces: a thirty-second of the file keeps that small beside the file's
  // own records.
  size_t WindowBytes() const {
    if (split_.WindowBytes > 0) return split_.WindowBytes;
    return std::clamp<size_t>(fileSize_ / 32, size_t{1} << 20, size_t{8} << 20);
  }

  DocumentReader NewDocumentReader() {
    return DocumentReader(fileName_, lists_, append_ ? nullptr : &logText_, fileSize_);
  }

  // Feeds `first` and then the rest of the file to the parser in chunks (the
  // rest in one when the feeder asks for it), read straight into the
  // parser's buffer unless they need repair.
  bool FeedRest(FILE* f, TFeeder& feed, const TFileEncoding& enc, Utf8Repair& repair, std::string_view first,
                       bool eof) {
    if (!feed.Feed(enc.AsUtf8 ? repair.Feed(first, eof) : first, eof)) return false;
    while (!eof) {
      // A token longer than a slice takes the rest of the file in one read.
      const long at = std::ftell(f);
      const size_t left = at >= 0 && fileSize_ > static_cast<size_t>(at) ? fileSize_ - static_cast<size_t>(at) : 0;
      const size_t want = std::max(kChunk, std::min(feed.Slice(), left));
      char* buffer = feed.Buffer(want);
      if (!buffer) return false;
      const size_t got = std::fread(buffer, 1, want, f);
      if (std::ferror(f)) throw ReadError();
      eof = got < want && std::feof(f);
      const std::string_view data(buffer, got);
      const std::string_view text = enc.AsUtf8 ? repair.Feed(data, eof) : data;
      const bool read = text.data() == data.data() && text.size() == got ? feed.FeedBuffer(got, eof)
                                                                          : feed.Feed(text, eof);
      if (!read) return false;
    }
    return true;
  }

  TReadOutcome ReadWhole(FILE* f) {
    std::string first(kChunk, '\0');
    const size_t got = std::fread(first.data(), 1, kChunk, f);
    first.resize(got);
    const bool eof = got < kChunk && std::feof(f);
    const TFileEncoding enc = EncodingOf(first);
    TParser parser = NewParser(enc.AsUtf8 ? "UTF-8" : nullptr);
    DocumentReader doc = NewDocumentReader();
    doc.Attach(parser.get());
    Utf8Repair repair;
    TFeeder feed(parser.get());
    if (!FeedRest(f, feed, enc, repair, first, eof))
      return doc.Outcome() == TReadOutcome::Read ? TReadOutcome::Failed : doc.Outcome();
    if (!doc.RootSeen()) return TReadOutcome::Failed;
    unknown_ = doc.Unknown();
    return TReadOutcome::Read;
  }

  // The file in pieces, each read by its own parser on its own thread. A
  // piece begins where a line starts with a start tag and must read as
  // complete elements on its own; so each piece begins where the one before
  // left the document. The document's parser reads what is around them: the
  // beginning up to the root's start tag, and the end from the last piece
  // on; from a window whose pieces do not all read (a cut inside a comment,
  // say, or a fault), it reads the rest of the file itself. Nothing in the
  // pieces can be declared elsewhere: a file with a document type is not
  // split. No result: the file is not to be split, and nothing is read or
  // asked; once the root is read there is always a result.
  std::optional<TReadOutcome> ReadInPieces(FILE* f) {
    const size_t threads = Threads();
    const size_t window = WindowBytes();
    bool eof = false;
    // Fills the text up to a window from the file.
    auto readMore = [&](std::string& text) {
      const size_t had = text.size();
      const size_t want = std::max(window > had ? window - had : 0, kChunk);
      text.resize(had + want);
      const size_t got = std::fread(text.data() + had, 1, want, f);
      text.resize(had + got);
      if (std::ferror(f)) throw ReadError();
      eof = got < want && std::feof(f);
    };
    // Two windows: the pieces of one are read while those of the other are
    // added to the document and the next text is read.
    TWindow windows[2];
    readMore(windows[0].Text);

    // The encoding from the same bytes as a whole read takes it from.
    const TFileEncoding enc = EncodingOf(std::string_view(windows[0].Text).substr(0, kChunk));
    if (!enc.Piece) return std::nullopt;
    const size_t head = RootTagEnd(windows[0].Text);
    if (head == 0) return std::nullopt;

    TParser parser = NewParser(enc.AsUtf8 ? "UTF-8" : nullptr);
    DocumentReader doc = NewDocumentReader();
    doc.Attach(parser.get());
    Utf8Repair repair;
    const std::string_view headText = std::string_view(windows[0].Text).substr(0, head);
    // The head ends with the tag's '>', so no character goes on past it: the
    // repair holds nothing back that would keep the root from being read.
    TFeeder feed(parser.get());
    if (!feed.Feed(enc.AsUtf8 ? repair.Feed(headText, true) : headText, false)) {
      if (doc.Outcome() == TReadOutcome::NotMrdx || doc.Outcome() == TReadOutcome::Declined) return doc.Outcome();
      return std::nullopt;
    }
    if (!doc.RootSeen()) return std::nullopt;  // a parser that keeps back a token it could read
    windows[0].Text.erase(0, head);

    int unknown = 0;
    TWindow* now = &windows[0];
    TWindow* other = &windows[1];
    bool waiting = false;   // the other window's pieces are read but not yet added
    bool failed = false;    // a window's pieces did not all read
    std::string_view rest;  // what the document's parser reads itself, before the rest of the file
    for (;;) {
      // The window's pieces end at its last cut; what follows goes to the
      // next window. A window without a cut, and the end of the file, go to
      // the document's parser.
      const std::string_view text = now->Text;
      const size_t last = LastCut(text);
      if (last == std::string_view::npos) {
        rest = text;
        break;
      }
      std::vector<size_t> cuts{0};
      for (size_t k = 1; k < threads; ++k) {
        const size_t at = NextCut(text, std::max(cuts.back() + 1, k * (last / threads)));
        if (at == std::string_view::npos || at >= last) break;
        cuts.push_back(at);
      }
      cuts.push_back(last);
      now->Pieces.resize(cuts.size() - 1);
      for (size_t i = 0; i + 1 < cuts.size(); ++i) now->Pieces[i].Text = text.substr(cuts[i], cuts[i + 1] - cuts[i]);
      {
        TThreads readers;
        for (TPiece& piece : now->Pieces) readers.Start([&piece, &enc, this] { piece.Read(enc, !append_); });
        if (waiting) AddPieces(*other, doc, unknown);
        other->Text.assign(text.substr(last));
        if (!eof) readMore(other->Text);
      }
      waiting = false;
      if (!std::all_of(now->Pieces.begin(), now->Pieces.end(), [](const TPiece& p) { return p.Ok; })) {
        // A cut inside markup, or a fault: from this window on the document's
        // parser reads the file itself, exactly as it reads a whole file.
        rest = text.substr(0, last);
        failed = true;
        break;
      }
      waiting = true;
      std::swap(now, other);
    }
    if (waiting) AddPieces(*other, doc, unknown);

    // What the pieces did not read: after a failed window that window and
    // the text read after it, then the rest of the file.
    const bool read = failed ? feed.Feed(enc.AsUtf8 ? repair.Feed(rest, false) : rest, false) &&
                                   FeedRest(f, feed, enc, repair, other->Text, eof)
                             : FeedRest(f, feed, enc, repair, rest, eof);
    if (!read) return doc.Outcome() == TReadOutcome::Read ? TReadOutcome::Failed : doc.Outcome();
    if (!doc.RootSeen()) return TReadOutcome::Failed;
    unknown_ = unknown + doc.Unknown();
    return TReadOutcome::Read;
  }

  // Adds the window's records to the document in the file's order.
  void AddPieces(TWindow& w, DocumentReader& doc, int& unknown) {
    if (split_.PiecesRead) *split_.PiecesRead += w.Pieces.size();
    for (TPiece& p : w.Pieces) {
      TPointFileRecords& r = p.Records;
      if (!r.Points.empty()) doc.ReservePoints();
      MoveAppend(lists_.Points, r.Points);
      MoveAppend(lists_.Flanges, r.Flanges);
      MoveAppend(lists_.Planes, r.Planes);
      MoveAppend(lists_.Circles, r.Circles);
      MoveAppend(lists_.Cylinders, r.Cylinders);
      MoveAppend(lists_.Lines, r.Lines);
      if (p.LogSeen) logText_ = std::move(r.Log);
      unknown += p.Unknown;
    }
  }

  // Bytes up to and with the root's start tag, when the document can be read
  // in pieces after it; 0 when not (no root in the first bytes, a document
  // type, an empty root element, or bytes the parser refuses before it).
  static size_t RootTagEnd(std::string_view text) {
    struct Probe {
      XML_Parser parser;
      size_t end = 0;
      bool doctype = false;
    };
    // Every byte is a character in ISO-8859-1: byte positions whatever the encoding.
    TParser parser = NewParser("ISO-8859-1");
    Probe probe{parser.get()};
    XML_SetUserData(parser.get(), &probe);
    XML_SetStartDoctypeDeclHandler(parser.get(),
                                   [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                                     auto* p = static_cast<Probe*>(self);
                                     p->doctype = true;
                                     XML_StopParser(p->parser, XML_FALSE);
                                   });
    XML_SetStartElementHandler(parser.get(), [](void* self, const XML_Char*, const XML_Char**) {
      auto* p = static_cast<Probe*>(self);
      p->end = static_cast<size_t>(XML_GetCurrentByteIndex(p->parser) + XML_GetCurrentByteCount(p->parser));
      XML_StopParser(p->parser, XML_FALSE);
    });
    TFeeder(parser.get()).Feed(text, false);
    if (probe.doctype || probe.end < 2 || probe.end > text.size() || text[probe.end - 1] != '>' ||
        text[probe.end - 2] == '/')
      return 0;
    return probe.end;
  }

  const std::string& fileName_;
  TRecordLists lists_;
  std::string& logText_;
  const bool append_;
  const TMrdxReadSplit split_;
  size_t fileSize_ = 0;
  int unknown_ = 0;
};

}  // namespace

std::string CompanionLogName(const std::string& FileName) { return SiblingName(FileName, ".log"); }

std::string SiblingName(const std::string& FileName, const std::string& Extension) {
  fs::path p(FileName);
  return (p.parent_path() / (ExtractFileNameNoExt(FileName) + Extension)).string();
}

void WriteMrdxContent(AtomicFileWriter& out, const TLstPkt& Points, const TLstFlange& Flanges, const TLstPlane& Planes,
                      const TLstCircle& Circles, const TLstCylinder& Cylinders, const TLstLine& Lines,
                      const std::string& LogText, bool OnlySelected, bool WithObjects) {
  XmlOut x(out);
  x.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  x.Open("Meridex_Data");
  x.Attr("MeridexFileID", kMrdxFileId);
  x.Attr("FileVersion", "1.02");
  x.Attr("SoftwareName", "MERIDEX");
  x.Attr("SoftwareVersion", ProgramVersion);
  x.Attr("CustomizedFor", CompanySetup.CompanyName);
  x.Attr("CustomizedVer", CompanySetup.Version);
  x.Raw(">\n");
  for (size_t i = 0; i < Points.size(); ++i) {
    const TPktXYZ& p = Points[i];
    if (OnlySelected && !p.Selected) continue;
    x.Open("Point");
    x.Int("Id", static_cast<long long>(i));
    x.Attr("No", p.No);
    x.Num("X", p.X);
    x.Num("Y", p.Y);
    x.Num("Z", p.Z);
    x.Attr("Code", p.Code);
    x.Close();
  }
  if (!OnlySelected || WithObjects) {
    for (const auto& f : Flanges) FlangeElement(x, f);
    WriteObjects<TLstCircle, TCircle>(x, "CIRCLE", Circles, CircleFields());
    WriteObjects<TLstPlane, TPlane>(x, "PLANE", Planes, PlaneFields());
    WriteObjects<TLstCylinder, TCylinder>(x, "CYLINDER", Cylinders, CylinderFields());
    WriteObjects<TLstLine, TLine>(x, "LINE", Lines, LineFields());
  }
  x.Open("Log");
  x.Attr("LogText", LogText);
  x.Close();
  x.Raw("</Meridex_Data>\n");
  x.FlushBuf();
}

bool WritePointFileMrdx(const std::string& FileName, const TLstPkt& Points, const TLstFlange& Flanges,
                        const TLstPlane& Planes, const TLstCircle& Circles, const TLstCylinder& Cylinders,
                        const TLstLine& Lines, const std::string& LogText, bool OnlySelected, bool WithObjects) {
  try {
    AtomicFileWriter out(FileName);
    WriteMrdxContent(out, Points, Flanges, Planes, Circles, Cylinders, Lines, LogText, OnlySelected, WithObjects);
    out.Commit();
  } catch (const std::exception&) {
    ShowMessage("ERROR saving a file " + FileName);
    return false;
  }
  if (Konf.SaveAdditionalLog) {
    const std::string logName = CompanionLogName(FileName);
    try {
      WriteFileAtomic(logName, LogText + "\r\n");
    } catch (const std::exception&) {
      ShowMessage("ERROR saving additional log file " + logName);
    }
  }
  return true;
}

bool ReadPointFileMrdx(const std::string& FileName, TLstPkt& Points, TLstFlange& Flanges, TLstPlane& Planes,
                       TLstCircle& Circles, TLstCylinder& Cylinders, TLstLine& Lines, std::string& LogText,
                       bool Append) {
  return ReadPointFileMrdx(FileName, Points, Flanges, Planes, Circles, Cylinders, Lines, LogText, Append,
                           TMrdxReadSplit{});
}

bool ReadPointFileMrdx(const std::string& FileName, TLstPkt& Points, TLstFlange& Flanges, TLstPlane& Planes,
                       TLstCircle& Circles, TLstCylinder& Cylinders, TLstLine& Lines, std::string& LogText, bool Append,
                       const TMrdxReadSplit& Split) {
  if (!FileExists(FileName)) {
    ShowMessage("File do not exists " + FileName);
    return false;
  }
  if (!Append) {
    Points.clear();
    Flanges.clear();
    Planes.clear();
    Circles.clear();
    Cylinders.clear();
    Lines.clear();
  }
  TReadOutcome outcome = TReadOutcome::Failed;
  try {
    outcome = MrdxReader(FileName, {Points, Flanges, Planes, Circles, Cylinders, Lines}, LogText, Append, Split).Run();
  } catch (const std::exception&) {
    outcome = TReadOutcome::Failed;
  }
  if (outcome == TReadOutcome::Failed) ShowMessage("ERROR reading a file " + FileName);
  return outcome == TReadOutcome::Read;
}
