/*
 * Builds an AutoCAD command script as one text, with each command and each prompt answer on its
 * own CR LF line through TScriptLines. ScriptText writes the header, which saves the object snap
 * mode and switches to the world UCS and the SURVEY layer. It then writes one block per point, and
 * for each flange its body, data box and symbols, in that order, before the footer restores the
 * snap mode. The writers share the drawing's UCS state: the body leaves the UCS on the flange
 * axis, the data box resets it and leaves it in the box plane, and the bolt symbol is placed in
 * that plane, so the three calls must stay in that order. WriteScript wraps the text in an atomic
 * file write and turns any exception into a TScriptResult.
 */
#include "UACADScript.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FileSys.h"
#include "NumText.h"
#include "SurveyMath.h"
#include "UCompanySetup.h"
#include "UKonf.h"
#include "UObiekty.h"
#include "Vec3.h"

// The single shared script writer.
TACADScript ACADScript;

// Copies the global values once, so ScriptText itself reads no globals and can be called with any
// settings.
TScriptSettings ScriptSettingsFromGlobals() {
  TScriptSettings s;
  s.SolidInScript = MngOb.CurrentSubJob.SolidInScript;
  s.minNEHzVdefl = MngOb.CurrentSubJob.minNEHzVdefl;
  s.minBoltCorr = MngOb.CurrentSubJob.minBoltCorr;
  s.LengthUnit = Konf.LengthUnit;
  s.AddLogoToScript = CompanySetup.AddLogoToScript;
  return s;
}

std::string TACADScript::Fixed8(long double v) { return FormatFixed(v, 8, 12); }
std::string TACADScript::Fixed1(long double v) { return FormatFixed(v, 1, 12); }
std::string TACADScript::Fixed0(long double v) { return FormatFixed(v, 0, 12); }
std::string TACADScript::Angle2(long double v) { return FormatFixed(v, 2, 10); }
std::string TACADScript::Offset2(long double v) { return FormatFixed(v, 2, 9); }

namespace {

// The last character of a UTF-8 text (empty for an empty text).
std::string LastChar(const std::string& s) {
  if (s.empty()) return {};
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return s.substr(i);
}

long double Deg(long double rad) { return rad * 180 / kPi; }

using F = TACADScript;

// A script point is "x,y,z" with no blanks, because a blank would end the prompt.
std::string Pt8(long double x, long double y, long double z) { return F::Fixed8(x) + "," + F::Fixed8(y) + "," + F::Fixed8(z); }
std::string Pt8(const TPktXYZ& p) { return Pt8(p.X, p.Y, p.Z); }
std::string Pt8(const TVec3& p) { return Pt8(p.X, p.Y, p.Z); }
std::string Pt1(long double x, long double y, long double z) { return F::Fixed1(x) + "," + F::Fixed1(y) + "," + F::Fixed1(z); }
std::string Pt1(const TPktXYZ& p) { return Pt1(p.X, p.Y, p.Z); }

class TScriptLines {
 public:
  explicit TScriptLines(std::string& out) : out_(out) {}
  // Returns itself so that calls can be chained.
  TScriptLines& operator()(std::string_view line) {
    out_ += line;
    out_ += "\r\n";
    return *this;
  }
  template <class... T>
  void Lines(const T&... lines) {
    ((*this)(lines), ...);
  }
  void Empty(int n = 1) {
    for (int i = 0; i < n; ++i) (*this)("");
  }
  // An insertion at its defaults of scale and rotation.
  void Insert(std::string_view block, std::string_view at) {
    // Each empty line accepts the default of one later prompt, so the three empty lines end the
    // insertion without setting scale or rotation.
    Lines("-INSERT", block, at);
    Empty(3);
  }
  void Text(std::string_view justify, std::string_view at, std::string_view text) {
    // "J" opens the justification choice. After the point come height 15, an empty line that
    // accepts the default rotation, and then the text.
    Lines("TEXT", "J", justify, at, "15", "", text);
  }
  void Layer(std::string_view name) {
    // The final empty line ends the -LAYER command after Set.
    Lines("-LAYER", "Set", name, "");
  }

 private:
  std::string& out_;
};

void WriteHeader(TScriptLines& L) {
  // The snap mode is kept in the Lisp variable a, which WriteFooter reads back, so the footer must
  // come after this in the same script.
  L.Lines("(setq a (getvar \"osmode\"))", "-OSNAP", "OFF", "UCS", "W");
  L.Layer("SURVEY");
}

void WriteFooter(TScriptLines& L) {
  // Locks the Survey layer, returns to the world UCS, zooms to extents, makes layer 0 current and
  // restores the saved snap mode.
  L.Lines("LAYER", "LO", "Survey", "", "UCS", "W", "ZOOM", "E");
  L.Layer("0");
  L("(setvar \"osmode\" a)");
}

void WritePoints(TScriptLines& L, const TLstPkt& points) {
  for (const TPktXYZ& p : points) {
    const std::string block = F::PointBlockName(p.Code);
    // A point with an empty block name (see PointBlockName) gets neither a block nor its number
    // text.
    if (block.empty()) continue;
    const std::string at = Pt1(p);
    L.Insert(block, at);
    // The number is middle-justified at the block's own point, with height 6 and rotation 0.
    L.Lines("-TEXT", "JUSTIFY", "Middle", at, "6", "0", F::CleanText(p.No));
  }
}

// Reference markers, lines to the face centre and the flange body.
// Points by their code without its last character (codes of two characters
// or more), in list order: the measured points of each flange number.
class TCodePrefixIndex {
 public:
  // With needed false the map stays empty and every Find returns nullptr; ScriptText passes false
  // when there are no flanges.
  TCodePrefixIndex(const TLstPkt& points, bool needed) {
    if (!needed) return;
    for (size_t i = 0; i < points.size(); ++i) {
      const std::string& code = points[i].Code;
      // n is the byte length of the code without its last character: "F14" gives n = 2 and the key
      // "F1". A one-character code gives n = 0 and is skipped.
      const size_t n = code.size() - LastChar(code).size();
      if (code.empty() || n == 0) continue;
      // Keys are views into the points' Code strings, so the index is valid only while that point
      // list lives unchanged.
      map_[std::string_view(code).substr(0, n)].push_back(static_cast<int>(i));
    }
  }
  // Returns a pointer into the map, valid for as long as the index lives.
  const std::vector<int>* Find(const std::string& prefix) const {
    auto it = map_.find(prefix);
    return it == map_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string_view, std::vector<int>> map_;
};

void WriteFlangeBody(TScriptLines& L, const TFlange& f, const TLstPkt& points, const TCodePrefixIndex& byPrefix,
                     const TScriptSettings& s) {
  L.Layer("SURVEY");
  L.Lines("UCS", "W");
  // The C1 and C5 markers are inserted at TP and BP in the world UCS set just above.
  L.Insert("C1", Pt8(f.TP));
  L.Insert("C5", Pt8(f.BP));
  // A face code the block name cannot carry (a blank would end the prompt and
  // run the rest as commands) leaves the marker out, as for ScriptAs.
  const std::string faceBlock = "C" + f.SrFace.Code;
  if (F::IsValidBlockName(faceBlock)) L.Insert(faceBlock, Pt8(f.SrFace));

  const std::string centre = Pt8(f.SrFace);
  // With flange number "12", a point coded "121" has prefix "12" and last character "1", so a line
  // to the face centre is drawn if the face code is "1" (or always for "4").
  if (const auto* measured = byPrefix.Find(f.No)) {
    for (int i : *measured) {
      const TPktXYZ& p = points[static_cast<size_t>(i)];
      const std::string last = LastChar(p.Code);
      if (last == f.SrFace.Code || last == "4") L.Lines("LINE", Pt8(p), centre, "");
    }
  }

  // The new origin is TP and the Z axis points toward BP, so the body below is drawn at heights
  // 0..Thc along the flange axis.
  L.Lines("UCS", "ZAxis", Pt8(f.TP), Pt8(f.BP));
  L.Layer("TPFLANGES");

  const long double r = f.Dia / 2, rRF = f.DiaRF / 2;
  // An empty or all-blank ScriptAs falls through to the solid or wireframe body.
  const bool blank = f.ScriptAs.find_first_not_of(' ') == std::string::npos;
  if (!blank && F::IsValidBlockName(f.ScriptAs)) {
    // Rotates about Y before the insertion and returns to the world UCS after it.
    L.Lines("UCS", "Y", "90");
    L.Insert(f.ScriptAs, "0,0,0");
    L.Lines("UCS", "W");
  } else if (s.SolidInScript) {
    // The raised-face cylinder (radius rRF, from 0 to ThcRF) appears only when ThcRF is non-zero.
    // The main cylinder then runs from ThcRF to Thc.
    if (f.ThcRF != 0) L.Lines("CYLINDER", "0,0,0", F::Fixed8(rRF), F::Fixed8(f.ThcRF));
    L.Lines("CYLINDER", "0,0," + F::Fixed8(f.ThcRF), F::Fixed8(r), F::Fixed8(f.Thc - f.ThcRF));
    // The cone has base radius 0.6r at Thc; the "T" option gives it top radius 0.4r, with height
    // ThcLAP - Thc.
    if (f.Thc < f.ThcLAP)
      L.Lines("CONE", "0,0," + F::Fixed8(f.Thc), F::Fixed8(r * 0.6L), "T", F::Fixed8(r * 0.4L),
              F::Fixed8(f.ThcLAP - f.Thc));
  } else {
    // Eight lines at k * 45 degrees from start radius/height to end radius/height.
    auto eightLines = [&](long double r0, const std::string& z0, long double r1, const std::string& z1) {
      for (int k = 0; k < 8; ++k) {
        // For k = 2, a = 90°, cos 0 and sin 1, so the line runs from (0, r0, z0) to (0, r1, z1).
        const long double a = k * 45 * kPi / 180;
        const long double c = std::cos(a), sn = std::sin(a);
        L.Lines("LINE", F::Fixed8(r0 * c) + "," + F::Fixed8(r0 * sn) + "," + z0,
                F::Fixed8(r1 * c) + "," + F::Fixed8(r1 * sn) + "," + z1, "");
      }
    };
    if (f.ThcRF != 0) {
      L.Lines("CIRCLE", "0,0,0", F::Fixed8(rRF));
      L.Lines("CIRCLE", "0,0," + F::Fixed8(f.ThcRF), F::Fixed8(rRF));
      eightLines(rRF, "0", rRF, F::Fixed8(f.ThcRF));
    }
    L.Lines("CIRCLE", "0,0," + F::Fixed8(f.ThcRF), F::Fixed8(r));
    L.Lines("CIRCLE", "0,0," + F::Fixed8(f.Thc), F::Fixed8(r));
    eightLines(r, F::Fixed8(f.Thc), r, F::Fixed8(f.ThcRF));
    if (f.Thc < f.ThcLAP) {
      L.Lines("CIRCLE", "0,0," + F::Fixed8(f.Thc), F::Fixed8(r * 0.6L));
      L.Lines("CIRCLE", "0,0," + F::Fixed8(f.ThcLAP), F::Fixed8(r * 0.4L));
      // f.Dia * 0.6 / 2 equals r * 0.6, matching the circles above.
      eightLines(f.Dia * 0.6L / 2, F::Fixed8(f.Thc), f.Dia * 0.4L / 2, F::Fixed8(f.ThcLAP));
    }
  }
}

// Where the data box puts its leader end and the bolt symbol.
struct TBoxGeometry {
  long double Lx = 0, Lz = 0;  // leader offset in the box plane
  long double Bx = 0, By = 0;  // bolt-symbol point in the box plane
};

// Compares the absolute length, so a threshold of 0 shows every value, zero included.
bool Shown(long double length, const TScriptSettings& s) { return std::fabs(length) >= s.minNEHzVdefl; }

bool NearStandardBearing(long double brg) {
  // Within 1e-6 of 0, π or 3π/2, or within 1e-5 of π/2; such a design bearing is not written after
  // the horizontal deflection.
  return std::fabs(brg) < 1e-6L || std::fabs(brg - kPi) < 1e-6L || std::fabs(brg - 3 * kPi / 2) < 1e-6L ||
         std::fabs(brg - kPi / 2) < 1e-5L;
}

TBoxGeometry WriteDataBox(TScriptLines& L, const TFlange& f, const TScriptSettings& s) {
  const double az = Azimuth(f.TP.Y, f.TP.X, f.BP.Y, f.BP.X);
  // Azimuths above π put the box on the west side, which mirrors the bolt point and shifts the box
  // origin.
  const bool west = az > kPi;
  TBoxGeometry g;
  if (f.ShowHzVDefl) {
    // With Hz/V deflections the leader rises 700 and the bolt point sits 1060 to the side.
    // Otherwise the leader runs 700 along X.
    g.Lz = 700, g.Bx = west ? -1060 : 1060, g.By = 700;
  } else {
    g.Lx = 700, g.Bx = 1760, g.By = 0;
  }

  L.Layer("TPDATA");
  L.Lines("UCS", "W");
  L.Lines("LINE", Pt8(f.TP), Pt8(f.TP.X + g.Lx, f.TP.Y, f.TP.Z + g.Lz), "");

  // Axis arrow: horizontal along TP->BP, or vertical when that has no
  // horizontal direction or the deflections are north and east.
  const TVec3 tp = Of(f.TP);
  TVec3 u{0, 0, f.BP.Z > f.TP.Z ? 1.0L : -1.0L};
  TVec3 w{17.06L, 0, 0};
  if (f.ShowHzVDefl && Unit(TVec3{f.BP.X - tp.X, f.BP.Y - tp.Y, 0}, u)) w = {0, 0, 17.06L};
  const TVec3 p0{tp.X + g.Lx * 2 / 3, tp.Y, tp.Z + g.Lz * 2 / 3};
  const TVec3 p1 = p0 + 90.6L * u;
  const TVec3 tip = p0 + (90.6L + 64.36L) * u;
  // Each LINE continues through every point listed and stops at the empty line: first the shaft,
  // then the two halves of the head from p1 via p1 ± w to the tip.
  L.Lines("LINE", Pt8(p0), Pt8(p1), Pt8(p1), "");
  L.Lines("LINE", Pt8(p1), Pt8(p1 + w), Pt8(tip), "");
  L.Lines("LINE", Pt8(p1), Pt8(p1 - w), Pt8(tip), "");

  // Origin at TP, then a 90° turn about X, so the box stands upright; later coordinates are in
  // that plane.
  L.Lines("UCS", Pt8(f.TP), "");
  L.Lines("UCS", "X", "90");
  if (f.ShowNEDefl) L.Lines("UCS", "o", "700,-700,0");
  // The optional origin shifts are undone by "UCS p" at the end, in reverse order, so the UCS
  // returns to this box plane for WriteSymbols.
  if (west) L.Lines("UCS", "o", F::Offset2(f.ShowHzVDefl ? -530.31L : 0) + "," + F::Offset2(0) + ",0");
  L.Insert("TPBOX2", "138.75,700,0");
  if (s.AddLogoToScript) L.Insert("LOGO", "0,850,0");

  // Heights and northings get "+" when ≥ 0, eastings only when > 0.
  L.Text("TR", "509.31,726.25,0", (f.TP.Z >= 0 ? "+" : "") + F::Fixed0(f.TP.Z));
  L.Text("TR", "509.31,763.75,0", (f.TP.Y >= 0 ? "+" : "") + F::Fixed0(f.TP.Y));
  L.Text("TR", "509.31,801.25,0", (f.TP.X > 0 ? "+" : "") + F::Fixed0(f.TP.X));
  L.Text("TL", "6.75,838.7,0", F::CleanText(f.Name));

  // AFF when there is no raised-face thickness, ARF otherwise.
  const std::string face = f.ThcRF == 0 ? "AFF" : "ARF";
  auto body = [&](long double a, long double d) {
    // "%%D" is AutoCAD's degree sign; the angle is converted from radians.
    return F::Angle2(Deg(a)) + "%%D (" + F::Fixed1(d) + s.LengthUnit + ") " + face;
  };
  auto bearing = [](const char* lead, long double brg) { return lead + F::Angle2(Deg(brg)) + "%%D"; };
  if (f.ShowHzVDefl) {
    if (Shown(f.HzDeflDl, s))
      L.Text("TL", "6.75,688,0",
             "Horizontal defl. " + body(f.HzDefl, f.HzDeflDl) +
                 (NearStandardBearing(f.DesignedHzBrg) ? "" : bearing(" from design brg. ", f.DesignedHzBrg)));
    if (Shown(f.VDeflDl, s))
      L.Text("TL", "6.75,650.5,0",
             "Vertical  defl. " + body(f.VDefl, f.VDeflDl) +
                 (f.DesignedVBrg != 0 ? bearing(" from design brg. ", f.DesignedVBrg) : ""));
  } else {
    if (Shown(f.NDeflDl, s))
      L.Text("TL", "6.75,688,0",
             "North defl. " + body(f.NDefl, f.NDeflDl) +
                 (f.DesignedHzBrg != 0 ? bearing(" Design Hz brg. ", f.DesignedHzBrg) : ""));
    if (Shown(f.EDeflDl, s)) L.Text("TL", "6.75,650.5,0", "East defl. " + body(f.EDefl, f.EDeflDl));
  }

  if (west) L.Lines("UCS", "p");
  if (f.ShowNEDefl) L.Lines("UCS", "p");
  return g;
}

void WriteSymbols(TScriptLines& L, const TFlange& f, const TBoxGeometry& g, const TScriptSettings& s) {
  // The bolt symbol is written only when the absolute correction reaches minBoltCorr. Its leader
  // starts at the box's leader end, in the box plane left by WriteDataBox.
  if (std::fabs(f.OPCRCorr) >= s.minBoltCorr) {
    const std::string bolt = F::Offset2(g.Bx) + "," + F::Offset2(g.By) + ",0";
    L.Lines("LINE", F::Offset2(g.Lx) + "," + F::Offset2(g.Lz) + ",0", bolt, "");
    L.Lines("UCS", bolt, "");
    L.Lines("UCS", "X", "-90");
    const bool plus = f.OPCRCorr > 0;
    // BoltSquare 2 selects BHEP or BHEN by sign; any other value selects the "O" variants.
    L.Insert(f.BoltSquare == 2 ? (plus ? "BHEP" : "BHEN") : (plus ? "BHEPO" : "BHENO"), "0,0,0");
    L.Text("MC", "0,170,0",
           "F" + F::CleanText(f.No) + " " + F::Angle2(Deg(f.MeanBHCorr)) + "%%D (" + F::Fixed1(f.OPCRCorr) +
               s.LengthUnit + ")");
    L.Text("MC", "0,-160,0", "View on TP Arrow");
    if (f.BoltSquare == 1) L.Text("MC", "0,200,0", "ONE BOLT SQUARE");
  }

  const std::string R = F::Fixed1(f.DiaRF / 2);
  const std::string tp1 = Pt1(f.TP);
  if (f.ShowHzVDefl) {
    // Each symbol resets to the world UCS, aligns the UCS with TP toward BP, turns it 180° about
    // Z, then turns it ±90° about X by the sign of the deflection.
    auto symbol = [&](long double angle, const char* block, const std::string& at) {
      L.Lines("UCS", "W");
      L.Lines("UCS", tp1, Pt1(f.BP.X - f.TP.X, f.BP.Y - f.TP.Y, f.BP.Z - f.TP.Z), "");
      L.Lines("UCS", "Z", "180");
      L.Lines("UCS", "X", angle > 0 ? "-90" : "90");
      L.Insert(block, at);
    };
    if (Shown(f.HzDeflDl, s)) symbol(f.HzDefl, "HSet", "0,0,-" + R);
    if (Shown(f.VDeflDl, s)) symbol(f.VDefl, "VSet", "0,-" + R + ",0");
  } else {
    if (Shown(f.EDeflDl, s)) {
      L.Lines("UCS", "W");
      L.Lines("UCS", tp1, "");
      // For EDefl = 0.5°, the turn about Y is -90.5°; a positive deflection also flips the UCS
      // about X.
      L.Lines("UCS", "Y", F::Angle2(-90 - Deg(f.EDefl)));
      if (f.EDefl > 0) L.Lines("UCS", "X", "180");
      L.Insert("HSet", "0,0,-" + R);
    }
    if (Shown(f.NDeflDl, s)) {
      L.Lines("UCS", "W");
      L.Lines("UCS", tp1, "");
      L.Lines("UCS", "Y", "-90");
      L.Lines("UCS", "X", "90");
      L.Lines("UCS", "Y", F::Angle2(-Deg(f.NDefl)));
      if (f.NDefl > 0) L.Lines("UCS", "X", "180");
      L.Insert("HSet", "0,0,-" + R);
    }
  }
}

}  // namespace

std::string TACADScript::PointBlockName(const std::string& Code) {
  const std::string last = Code.empty() ? "#" : LastChar(Code);
  // Last character 0 or 5 gives block "6", and 1–4 give the same digit. A 4-byte code ending in P
  // whose first three characters parse as an integer (e.g. "123P") gives an empty name and is left
  // out. Anything else, an empty code included (read as "#"), gives "5".
  if (last == "0" || last == "5") return "6";
  if (last == "1" || last == "2" || last == "3" || last == "4") return last;
  if (last == "P" && Code.size() == 4) {
    int n = 0;
    if (ParseInt(std::string_view(Code).substr(0, 3), n)) return {};
  }
  return "5";
}

bool TACADScript::IsValidBlockName(const std::string& Name) {
  if (Name.empty()) return false;
  for (unsigned char c : Name) {
    // Bytes ≥ 0x80 pass, so UTF-8 letters are allowed in names.
    if (c < 0x20 || c == 0x7F || c == ' ') return false;
    if (std::string_view("<>/\\\":;?*|,=`").find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

std::string TACADScript::CleanText(const std::string& Text) {
  std::string out = Text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

std::string TACADScript::ScriptText(const TPlikPTS& Doc, const TScriptSettings& S) const {
  std::string out;
  // A size estimate only: about 110 bytes per point and 4000 per flange.
  out.reserve(Doc.Points.size() * 110 + Doc.Flanges.size() * 4000 + 512);
  TScriptLines L(out);
  WriteHeader(L);
  WritePoints(L, Doc.Points);
  // Built once for all flanges, over Doc.Points, which stays unchanged during the loop.
  const TCodePrefixIndex byPrefix(Doc.Points, !Doc.Flanges.empty());
  for (const TFlange& f : Doc.Flanges) {
    WriteFlangeBody(L, f, Doc.Points, byPrefix, S);
    const TBoxGeometry g = WriteDataBox(L, f, S);
    WriteSymbols(L, f, g, S);
  }
  WriteFooter(L);
  return out;
}

TScriptResult TACADScript::WriteScript(const std::string& FileName, const TPlikPTS& Doc,
                                       const TScriptSettings& S) const {
  TScriptResult r;
  try {
    // The text is built fully before the write; an exception from either step leaves Ok false and
    // fills Error.
    WriteFileAtomic(FileName, ScriptText(Doc, S));
    r.Ok = true;
  } catch (const std::exception& e) {
    r.Error = e.what();
  }
  return r;
}
