#include "MrdxFile.h"

#include <pugixml.hpp>

#include <cstring>
#include <stdexcept>

#include "Dialogs.h"
#include "FileSys.h"
#include "NumText.h"
#include "TextCodec.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UOgolne.h"

const char* const kMrdxFileId = "MRDX-PTS-01";

namespace {

constexpr double kFileVersion = 1.02;

// ---- writing -------------------------------------------------------------

class XmlOut {
 public:
  explicit XmlOut(AtomicFileWriter& w) : w_(w) { buf_.reserve(1 << 16); }
  void Open(const char* element) {
    buf_ += '<';
    buf_ += element;
  }
  void Close() {
    buf_ += "/>\n";
    if (buf_.size() > (1 << 16)) FlushBuf();
  }
  void Attr(const std::string& name, std::string_view value) {
    buf_ += ' ';
    buf_ += name;
    buf_ += "=\"";
    Escape(value);
    buf_ += '"';
  }
  void Num(const std::string& name, long double v) { Attr(name, FormatGeneral15(v)); }
  void Int(const std::string& name, long long v) { Attr(name, std::to_string(v)); }
  void Bool(const std::string& name, bool v) { Attr(name, v ? "True" : "False"); }
  void Raw(std::string_view s) { buf_ += s; }
  void FlushBuf() {
    w_.Write(buf_);
    buf_.clear();
  }

 private:
  void Escape(std::string_view v) {
    std::string converted;
    if (!IsValidUtf8(v)) {
      converted = Cp1252ToUtf8(v);
      v = converted;
    }
    for (char c : v) {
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

void FlangeElement(XmlOut& x, const TFlange& f) {
  x.Open("FLANGE");
  x.Attr("Name", f.Name);
  x.Attr("No", f.No);
  PointAttrs(x, "TP", f.TP);
  PointAttrs(x, "BP", f.BP);
  PointAttrs(x, "SrFace", f.SrFace);
  x.Num("Dia", f.Dia);
  x.Num("DiaRF", f.DiaRF);
  x.Num("Thc", f.Thc);
  x.Num("ThcRF", f.ThcRF);
  x.Num("ThcLAP", f.ThcLAP);
  x.Num("DiaBolt", f.DiaBolt);
  x.Num("PCD", f.PCD);
  x.Num("PCDcalc", f.PCDcalc);
  x.Int("NoBolt", f.NoBolt);
  x.Attr("ScriptAs", f.ScriptAs);
  x.Num("HzDeflDl", f.HzDeflDl);
  x.Num("VDeflDl", f.VDeflDl);
  x.Num("NDeflDl", f.NDeflDl);
  x.Num("EDeflDl", f.EDeflDl);
  x.Num("HzDefl", f.HzDefl);
  x.Num("VDefl", f.VDefl);
  x.Num("NDefl", f.NDefl);
  x.Num("EDefl", f.EDefl);
  x.Bool("ShowHzVDefl", f.ShowHzVDefl);
  x.Bool("ShowNEDefl", f.ShowNEDefl);
  x.Num("DesignedHzBrg", f.DesignedHzBrg);
  x.Num("DesignedVBrg", f.DesignedVBrg);
  x.Num("MeanBHCorr", f.MeanBHCorr);
  x.Num("OPCRCorr", f.OPCRCorr);
  x.Int("BoltSquare", f.BoltSquare);
  x.Attr("FlType", f.FlType);
  x.Attr("FlClass", f.FlClass);
  x.Attr("FlFace", f.FlFace);
  x.Attr("FlEnd", f.FlEnd);
  x.Attr("FlSize", f.FlSize);
  x.Bool("Mirrored", f.Mirrored);
  x.Num("Gap", f.Gap);
  x.Num("RadialOffset", f.RadialOffset);
  x.Num("PlaneOffset", f.PlaneOffset);
  x.Int("Bolts", static_cast<long long>(f.Bolts.size()));
  for (size_t i = 0; i < f.Bolts.size(); ++i) PointAttrs(x, "a" + std::to_string(i) + "BltBase", f.Bolts[i]);
  x.Close();
}

// ---- reading -------------------------------------------------------------

struct ReadError : std::runtime_error {
  ReadError() : std::runtime_error("read error") {}
};

std::string Text(const pugi::xml_node& n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) throw ReadError();
  std::string_view v = a.value();
  return IsValidUtf8(v) ? std::string(v) : Cp1252ToUtf8(v);
}

std::string Text(const pugi::xml_node& n, const std::string& name) { return Text(n, name.c_str()); }

template <typename T>
T Number(const pugi::xml_node& n, const std::string& name) {
  T v{};
  if (!ParseFloat(Text(n, name), v)) throw ReadError();
  return v;
}

template <typename T>
T OptionalNumber(const pugi::xml_node& n, const char* name, T def) {
  return n.attribute(name) ? Number<T>(n, name) : def;
}

int Integer(const pugi::xml_node& n, const char* name) {
  int v = 0;
  if (!ParseInt(Text(n, name), v)) throw ReadError();
  return v;
}

bool Boolean(const pugi::xml_node& n, const char* name) {
  std::string t = Text(n, name);
  if (EqualsNoCase(t, "true")) return true;
  if (EqualsNoCase(t, "false")) return false;
  double v = 0;
  if (!ParseFloat(t, v)) throw ReadError();
  return v != 0;
}

TPktXYZ ReadPointAttrs(const pugi::xml_node& n, const std::string& prefix) {
  TPktXYZ p;
  p.No = Text(n, prefix + ".No");
  p.X = Number<double>(n, prefix + ".X");
  p.Y = Number<double>(n, prefix + ".Y");
  p.Z = Number<double>(n, prefix + ".Z");
  p.Code = Text(n, prefix + ".Code");
  return p;
}

TFlange ReadFlange(const pugi::xml_node& n) {
  using LD = long double;
  TFlange f;
  f.Name = Text(n, "Name");
  f.No = Text(n, "No");
  f.TP = ReadPointAttrs(n, "TP");
  f.BP = ReadPointAttrs(n, "BP");
  f.SrFace = ReadPointAttrs(n, "SrFace");
  f.Dia = Number<LD>(n, "Dia");
  f.DiaRF = Number<LD>(n, "DiaRF");
  f.Thc = Number<LD>(n, "Thc");
  f.ThcRF = Number<LD>(n, "ThcRF");
  f.ThcLAP = Number<LD>(n, "ThcLAP");
  f.DiaBolt = Number<LD>(n, "DiaBolt");
  f.PCD = Number<LD>(n, "PCD");
  f.PCDcalc = OptionalNumber<LD>(n, "PCDcalc", 0);
  f.NoBolt = Integer(n, "NoBolt");
  f.ScriptAs = Text(n, "ScriptAs");
  f.HzDeflDl = Number<LD>(n, "HzDeflDl");
  f.VDeflDl = Number<LD>(n, "VDeflDl");
  f.NDeflDl = Number<LD>(n, "NDeflDl");
  f.EDeflDl = Number<LD>(n, "EDeflDl");
  f.HzDefl = Number<LD>(n, "HzDefl");
  f.VDefl = Number<LD>(n, "VDefl");
  f.NDefl = Number<LD>(n, "NDefl");
  f.EDefl = Number<LD>(n, "EDefl");
  f.ShowHzVDefl = Boolean(n, "ShowHzVDefl");
  f.ShowNEDefl = Boolean(n, "ShowNEDefl");
  f.DesignedHzBrg = Number<LD>(n, "DesignedHzBrg");
  f.DesignedVBrg = Number<LD>(n, "DesignedVBrg");
  f.MeanBHCorr = Number<LD>(n, "MeanBHCorr");
  f.OPCRCorr = Number<LD>(n, "OPCRCorr");
  f.BoltSquare = n.attribute("BoltSquare") ? Integer(n, "BoltSquare") : 2;
  f.FlType = Text(n, "FlType");
  f.FlClass = Text(n, "FlClass");
  f.FlFace = Text(n, "FlFace");
  f.FlEnd = Text(n, "FlEnd");
  f.FlSize = Text(n, "FlSize");
  f.Mirrored = Boolean(n, "Mirrored");
  f.Gap = Number<LD>(n, "Gap");
  f.RadialOffset = OptionalNumber<LD>(n, "RadialOffset", 0);
  f.PlaneOffset = OptionalNumber<LD>(n, "PlaneOffset", 0);
  if (n.attribute("Bolts")) {
    // The count is only trusted as far as the bolt attributes are there.
    int count = Integer(n, "Bolts");
    if (count < 0) throw ReadError();
    for (int i = 0; i < count; ++i) f.Bolts.push_back(ReadPointAttrs(n, "a" + std::to_string(i) + "BltBase"));
  }
  return f;
}

// The fitted objects: their attributes after "No" (the name), in file order.
// One table serves the writer and the reader.
template <typename T>
struct TObjectField {
  const char* attr;
  long double T::*member;
};
const TObjectField<TCircle> kCircleFields[] = {{"X", &TCircle::X},   {"Y", &TCircle::Y},   {"Z", &TCircle::Z},
                                               {"vX", &TCircle::vX}, {"vY", &TCircle::vY}, {"vZ", &TCircle::vZ},
                                               {"R", &TCircle::R}};
const TObjectField<TPlane> kPlaneFields[] = {{"X", &TPlane::X},   {"Y", &TPlane::Y},   {"Z", &TPlane::Z},
                                             {"vX", &TPlane::vX}, {"vY", &TPlane::vY}, {"vZ", &TPlane::vZ},
                                             {"Limit", &TPlane::Limit}};
const TObjectField<TCylinder> kCylinderFields[] = {{"X1", &TCylinder::X1}, {"Y1", &TCylinder::Y1},
                                                   {"Z1", &TCylinder::Z1}, {"X2", &TCylinder::X2},
                                                   {"Y2", &TCylinder::Y2}, {"Z2", &TCylinder::Z2},
                                                   {"R", &TCylinder::R}};
const TObjectField<TLine> kLineFields[] = {{"X1", &TLine::X1}, {"Y1", &TLine::Y1}, {"Z1", &TLine::Z1},
                                           {"X2", &TLine::X2}, {"Y2", &TLine::Y2}, {"Z2", &TLine::Z2}};

template <typename List, typename T, size_t N>
void WriteObjects(XmlOut& x, const char* element, const List& list, const TObjectField<T> (&fields)[N]) {
  for (const T& o : list) {
    x.Open(element);
    x.Attr("No", o.Name);
    for (const auto& f : fields) x.Num(f.attr, o.*f.member);
    x.Close();
  }
}

template <typename T, size_t N>
T ReadObject(const pugi::xml_node& n, const TObjectField<T> (&fields)[N]) {
  T o;
  o.Name = Text(n, "No");  // kept as written, not upper-cased
  for (const auto& f : fields) o.*f.member = Number<long double>(n, f.attr);
  return o;
}

}  // namespace

std::string CompanionLogName(const std::string& FileName) { return SiblingName(FileName, ".log"); }

std::string SiblingName(const std::string& FileName, const std::string& Extension) {
  fs::path p(FileName);
  return (p.parent_path() / (ExtractFileNameNoExt(FileName) + Extension)).string();
}

void WriteMrdxContent(AtomicFileWriter& out, const TLstPkt& Points, const TLstFlange& Flanges,
                      const TLstPlane& Planes, const TLstCircle& Circles, const TLstCylinder& Cylinders,
                      const TLstLine& Lines, const std::string& LogText, bool OnlySelected, bool WithObjects) {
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
    WriteObjects(x, "CIRCLE", Circles, kCircleFields);
    WriteObjects(x, "PLANE", Planes, kPlaneFields);
    WriteObjects(x, "CYLINDER", Cylinders, kCylinderFields);
    WriteObjects(x, "LINE", Lines, kLineFields);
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
  try {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_file(FileName.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    if (!parsed) throw ReadError();
    pugi::xml_node root = doc.child("Meridex_Data");
    if (!root) throw ReadError();
    pugi::xml_attribute id = root.attribute("MeridexFileID");
    if (!id || std::strcmp(id.value(), kMrdxFileId) != 0) {
      ShowMessage("File " + FileName + " is not a proper MRDX file");
      return false;
    }
    double version = kFileVersion;
    if (root.attribute("FileVersion")) version = Number<double>(root, "FileVersion");
    if (version > kFileVersion) {
      const std::string q = "File " + fs::path(FileName).filename().string() + " was created by version " +
                            Text(root, "SoftwareVersion") + " of " + Text(root, "SoftwareName") + "\r" +
                            "Your version of software may not read this file properly. Some elements may be "
                            "missed or not interpreted properly." +
                            "\r" + "Open this file?";
      if (MessageDlg(q, TMsgDlgType::mtWarning, mbYesNoCancel) != mrYes) return false;
    }

    size_t pointCount = 0;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element && std::strcmp(n.name(), "Point") == 0) ++pointCount;
    Points.reserve(Points.size() + pointCount);

    int unknown = 0;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
      const char* name = n.type() == pugi::node_element ? n.name() : "";
      if (std::strcmp(name, "Point") == 0) {
        TPktXYZ p;
        p.No = UpperAscii(Text(n, "No"));
        p.X = Number<double>(n, "X");
        p.Y = Number<double>(n, "Y");
        p.Z = Number<double>(n, "Z");
        p.Code = Text(n, "Code");
        Points.push_back(std::move(p));
      } else if (std::strcmp(name, "Log") == 0) {
        if (!Append) LogText = Text(n, "LogText");
      } else if (std::strcmp(name, "FLANGE") == 0) {
        Flanges.push_back(ReadFlange(n));
      } else if (std::strcmp(name, "CIRCLE") == 0) {
        Circles.push_back(ReadObject<TCircle>(n, kCircleFields));
      } else if (std::strcmp(name, "PLANE") == 0) {
        Planes.push_back(ReadObject<TPlane>(n, kPlaneFields));
      } else if (std::strcmp(name, "CYLINDER") == 0) {
        Cylinders.push_back(ReadObject<TCylinder>(n, kCylinderFields));
      } else if (std::strcmp(name, "LINE") == 0) {
        Lines.push_back(ReadObject<TLine>(n, kLineFields));
      } else {
        ++unknown;
      }
    }
    if (unknown > 0) ShowMessage("Warning! " + std::to_string(unknown) + " elements was not recognized.");
    return true;
  } catch (const std::exception&) {
    ShowMessage("ERROR reading a file " + FileName);
    return false;
  }
}
