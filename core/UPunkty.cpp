/*
 * Helpers for point and flange records: clearing them, comparing points, searching lists by number
 * or mirror number, copying, appending and sorting point lists, a number-to-index map, and the
 * text the log shows for each record. Every search is linear and returns the first matching index,
 * or -1 when nothing matches. Point rows are built from fields padded to fixed widths, so
 * `PointTableHeader` and `PointToText` line up as one table. Flange, plane and circle texts run
 * over several lines, each ended by CR.
 */
#include "UPunkty.h"

#include <utility>

#include <algorithm>

#include "NumText.h"
#include "SurveyMath.h"
#include "UKonf.h"
#include "UOgolne.h"
#include "USortNR.h"

void ClearPoint(TPktXYZ& P) {
  P.No.clear();
  P.Code.clear();
  P.X = P.Y = P.Z = 0;
  P.Selected = false;
}

void InitPoint(TPktXYZ& P) { ClearPoint(P); }

void ClearFlange(TFlange& F) {
  F.Name.clear();
  F.No.clear();
  F.ScriptAs.clear();
  ClearPoint(F.TP);
  ClearPoint(F.BP);
  ClearPoint(F.SrFace);
  F.Dia = F.DiaRF = F.Thc = F.ThcRF = F.ThcLAP = F.DiaBolt = F.PCD = F.PCDcalc = 0;
  F.NoBolt = 0;
  F.HzDeflDl = F.VDeflDl = F.NDeflDl = F.EDeflDl = 0;
  F.HzDefl = F.VDefl = F.NDefl = F.EDefl = 0;
  F.ShowHzVDefl = F.ShowNEDefl = false;
  F.MeanBHCorr = F.OPCRCorr = 0;
  // A cleared flange gets `BoltSquare` 2, not 0, so `FlangeToText` writes no bolt-square line for
  // it; only the value 1 adds one.
  F.BoltSquare = 2;
}

// Compares with exact equality and ignores `Selected`, so a selected point and an unselected copy
// of it count as the same.
bool SamePoint(const TPktXYZ& A, const TPktXYZ& B) {
  return A.No == B.No && A.Code == B.Code && A.X == B.X && A.Y == B.Y && A.Z == B.Z;
}

int IndexOfPoint(const TLstPkt& Points, const std::string& No) {
  for (size_t i = 0; i < Points.size(); ++i)
    if (Points[i].No == No) return static_cast<int>(i);
  return -1;
}

int IndexOfSamePoint(const TLstPkt& Points, const TPktXYZ& P) {
  for (size_t i = 0; i < Points.size(); ++i)
    if (SamePoint(Points[i], P)) return static_cast<int>(i);
  return -1;
}

// For example, "P12M" gives "P12" and "P12" gives "P12M". Only one final M or m is stripped, so
// "P12m" gives "P12", whose mirror is "P12M".
std::string MirrorNumber(const std::string& No) {
  // An empty number names no mirrored point; its mirror is "M" (found only if
  // a point is numbered so).
  if (!No.empty() && (No.back() == 'M' || No.back() == 'm')) return No.substr(0, No.size() - 1);
  return No + "M";
}

int IndexOfMirrorPoint(const TLstPkt& Points, const std::string& No) { return IndexOfPoint(Points, MirrorNumber(No)); }

// A flange is found by the number of its `TP` point, not by its own `No` field.
int IndexOfFlange(const TLstFlange& Flanges, const std::string& PointNo) {
  for (size_t i = 0; i < Flanges.size(); ++i)
    if (Flanges[i].TP.No == PointNo) return static_cast<int>(i);
  return -1;
}

int IndexOfMirrorFlange(const TLstFlange& Flanges, const std::string& PointNo) {
  return IndexOfFlange(Flanges, MirrorNumber(PointNo));
}

void CopyPoints(const TLstPkt& Src, TLstPkt& Dst, bool OnlySelected, bool Append) {
  if (&Src == &Dst) {
    // Copying a list onto itself: the result is the list (appended: doubled).
    TLstPkt copy = Src;
    CopyPoints(copy, Dst, OnlySelected, Append);
    return;
  }
  // Without `Append`, `Dst` is emptied first. Copied points keep their `Selected` flag.
  if (!Append) Dst.clear();
  for (const auto& p : Src)
    if (!OnlySelected || p.Selected) Dst.push_back(p);
}

void CopyPointsWithCode(const TLstPkt& Src, TLstPkt& Dst, const std::string& Code) {
  // The result is built apart, so `Src` and `Dst` may be the same list. Codes must match exactly,
  // letter case included.
  TLstPkt out;
  for (const auto& p : Src)
    if (p.Code == Code) out.push_back(p);
  Dst = std::move(out);
}

void AppendPoints(TLstPkt& Dst, const TLstPkt& Src) {
  if (&Src == &Dst) {
    // The standard library does not allow a vector's own range as the source of `insert` into it,
    // so a copy is inserted instead.
    TLstPkt copy = Src;
    Dst.insert(Dst.end(), copy.begin(), copy.end());
    return;
  }
  Dst.insert(Dst.end(), Src.begin(), Src.end());
}

void SortPoints(TLstPkt& Points, int Method) {
  // A stable sort with the exchange rule of an adjacent-exchange sort gives
  // the same order.
  if (Method == 1) {
    // Plain string order: "10" comes before "9". Any method other than 1 or 2 leaves the list as
    // it is.
    std::stable_sort(Points.begin(), Points.end(), [](const TPktXYZ& a, const TPktXYZ& b) { return a.No < b.No; });
  } else if (Method == 2) {
    SortNR.StableSortBy(Points, [](const TPktXYZ& p) -> const std::string& { return p.No; });
  }
}

TPointIndex::TPointIndex(const TLstPkt& Points) : next_(Points.size(), -1) {
  first_.reserve(Points.size());
  // From the end, so that each number ends up at its first occurrence with
  // the later ones chained behind it.
  for (size_t i = Points.size(); i-- > 0;) {
    // For example, numbers A, B, A at 0, 1, 2: i=2 maps A to 2; i=1 maps B to 1; i=0 finds A
    // taken, sets `next_[0]` to 2 and maps A to 0. The chain 0 to 2 then ends at -1.
    auto [it, added] = first_.try_emplace(Points[i].No, static_cast<int>(i));
    if (!added) next_[i] = std::exchange(it->second, static_cast<int>(i));
  }
}

// Gives the first index of a number, or -1 when no point has it.
int TPointIndex::Find(const std::string& No) const {
  auto it = first_.find(No);
  return it == first_.end() ? -1 : it->second;
}

namespace {
std::string Row(const std::string& no, const std::string& x, const std::string& y, const std::string& z,
                const std::string& code) {
  // Columns: number 10 wide, each coordinate 12, code 4, with two spaces between columns.
  return PadLeft(no, 10) + "  " + PadLeft(x, 12) + "  " + PadLeft(y, 12) + "  " + PadLeft(z, 12) + "  " +
         PadLeft(code, 4);
}

// Degrees with 4 decimals.
std::string Deg(long double a) { return FormatFixed(RadToDeg(static_cast<double>(a)), 4, 10); }

const char* const kDegree = "\xC2\xB0";
}  // namespace

void PointToText(const TPktXYZ& P, std::string& S) {
  S = Row(P.No, FloatToStrPrec(P.X), FloatToStrPrec(P.Y), FloatToStrPrec(P.Z), P.Code);
}

void PointTableHeader(std::string& S) { S = Row("No", "X", "Y", "Z", "Code"); }

// Formats bare coordinates through a temporary point, so they come out in the same row layout as
// `PointToText`.
void CoordsToText(const std::string& No, const std::string& Code, std::string& S, double X, double Y, double Z) {
  TPktXYZ p;
  p.No = No;
  p.Code = Code;
  p.X = X;
  p.Y = Y;
  p.Z = Z;
  PointToText(p, S);
}

void FlangeToText(const TFlange& F, std::string& S) {
  const std::string L = Konf.LengthUnit;
  const std::string degLabel = std::string("Defl. [") + kDegree + "] ";
  // "AFF" only when `Dia` and `DiaRF` are exactly equal as doubles; any difference gives "ARF".
  const std::string K = F.Dia == F.DiaRF ? "Defl. AFF " : "Defl. ARF ";
  auto row = [](const std::string& label, const std::string& a, const std::string& b) {
    return PadLeft(label, 16) + PadLeft(a, 11) + "   " + PadLeft(b, 11) + "\r";
  };
  std::string tp, bp;
  PointToText(F.TP, tp);
  PointToText(F.BP, bp);
  S = "FLANGE: " + F.Name + "\r";
  S += "Flange number: " + F.No + "\r";
  S += "TP: " + tp + "\r";
  S += "OE: " + bp + "\r";
  S += "\r";
  // `ShowNEDefl` picks North/East deflections over the horizontal/vertical rows with design
  // bearings. `ShowHzVDefl` is not read here.
  if (F.ShowNEDefl) {
    S += row(" ", "North", "East");
    S += row(degLabel, Deg(F.NDefl), Deg(F.EDefl));
    S += row(K + L + " ", FloatToStrPrecDefl(F.NDeflDl), FloatToStrPrecDefl(F.EDeflDl));
  } else {
    S += row(" ", "Horizontal", "Vertical");
    S += row("Design Brg ", Deg(F.DesignedHzBrg), Deg(F.DesignedVBrg));
    S += row(degLabel, Deg(F.HzDefl), Deg(F.VDefl));
    S += row(K + L + " ", FloatToStrPrecDefl(F.HzDeflDl), FloatToStrPrecDefl(F.VDeflDl));
  }
  if (F.BoltSquare == 1) S += "\rOne Bolt Square\r";
  S += "\r";
  // `MeanBHCorr` is turned from radians to degrees here; `OPCRCorr` is printed as it stands, in
  // the configured length unit.
  S += "Mean Brg Corr: " + FloatToStrPrecDefl(RadToDeg(static_cast<double>(F.MeanBHCorr))) + kDegree + "  " +
       FloatToStrPrecDefl(F.OPCRCorr) + " " + L + " arc length";
}

void PlaneToText(const TPlane& P, std::string& S) {
  S = "PLANE: " + P.Name + "\r";
  S += "Point on plane: " + FloatToStrPrec(P.X) + " " + FloatToStrPrec(P.Y) + " " + FloatToStrPrec(P.Z) + "\r";
  S += "Vector normal to the plane: " + FloatToStrPrec4(P.vX) + " " + FloatToStrPrec4(P.vY) + " " +
       FloatToStrPrec4(P.vZ) + "\r";
}

void CircleToText(const TCircle& C, std::string& S) {
  S = "CIRCLE: " + C.Name + "\r";
  S += "Circle center: " + FloatToStrPrec(C.X) + " " + FloatToStrPrec(C.Y) + " " + FloatToStrPrec(C.Z) + "\r";
  S += "Radius: " + FloatToStrPrec(C.R) + "\r";
  S += "Vector normal to the plane:" + FloatToStrPrec4(C.vX) + " " + FloatToStrPrec4(C.vY) + " " +
       FloatToStrPrec4(C.vZ) + "\r";
}
