#pragma once
// Point, flange and fitted-object records, their lists, look-ups, copies,
// ordering and the fixed-width texts of the calculation log.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TPktXYZ {
  std::string No;
  double X = 0;
  double Y = 0;
  double Z = 0;
  std::string Code;
  bool Selected = false;
};

// Growable arrays indexed from 0; a new element starts zeroed.
struct TLstPkt : std::vector<TPktXYZ> {
  using std::vector<TPktXYZ>::vector;
};

struct TFlange {
  std::string Name;
  std::string No;
  TPktXYZ TP;
  TPktXYZ BP;  // reported as "OE"
  TPktXYZ SrFace;
  long double Dia = 0;
  long double DiaRF = 0;
  long double Thc = 0;
  long double ThcRF = 0;
  long double ThcLAP = 0;
  long double DiaBolt = 0;
  long double PCD = 0;
  int NoBolt = 0;
  std::string ScriptAs;
  long double HzDeflDl = 0;
  long double VDeflDl = 0;
  long double NDeflDl = 0;
  long double EDeflDl = 0;
  long double HzDefl = 0;
  long double VDefl = 0;
  long double NDefl = 0;
  long double EDefl = 0;
  bool ShowHzVDefl = false;
  bool ShowNEDefl = false;
  long double DesignedHzBrg = 0;
  long double DesignedVBrg = 0;
  long double MeanBHCorr = 0;
  long double OPCRCorr = 0;
  int BoltSquare = 0;
  std::string FlType;
  std::string FlClass;
  std::string FlFace;
  std::string FlEnd;
  std::string FlSize;
  bool Mirrored = false;
  long double Gap = 0;
  long double RadialOffset = 0;
  long double PlaneOffset = 0;
  long double PCDcalc = 0;
  TLstPkt Bolts;
};

struct TCircle {
  std::string Name;
  long double vX = 0, vY = 0, vZ = 0;  // normal of the circle's plane
  long double X = 0, Y = 0, Z = 0;     // centre
  long double R = 0;
};

struct TPlane {
  std::string Name;
  long double vX = 0, vY = 0, vZ = 0;  // normal
  long double X = 0, Y = 0, Z = 0;     // a point on the plane
  long double Limit = 0;               // largest distance between two fitted points
};

struct TCylinder {
  std::string Name;
  long double X1 = 0, Y1 = 0, Z1 = 0;
  long double X2 = 0, Y2 = 0, Z2 = 0;
  long double R = 0;
};

struct TLine {
  std::string Name;
  long double X1 = 0, Y1 = 0, Z1 = 0;
  long double X2 = 0, Y2 = 0, Z2 = 0;
};

struct TLstFlange : std::vector<TFlange> {
  using std::vector<TFlange>::vector;
};
struct TLstCircle : std::vector<TCircle> {
  using std::vector<TCircle>::vector;
};
struct TLstPlane : std::vector<TPlane> {
  using std::vector<TPlane>::vector;
};
struct TLstCylinder : std::vector<TCylinder> {
  using std::vector<TCylinder>::vector;
};
struct TLstLine : std::vector<TLine> {
  using std::vector<TLine>::vector;
};

// The six record lists of a point file.
struct TRecordLists {
  TLstPkt Points;
  TLstFlange Flanges;
  TLstPlane Planes;
  TLstCircle Circles;
  TLstCylinder Cylinders;
  TLstLine Lines;
};

// The six record lists with the calculation log (one text, lines ended by
// CR LF).
struct TPointFileRecords : TRecordLists {
  std::string Log;
};

// Record routines.
void ClearPoint(TPktXYZ& P);
void InitPoint(TPktXYZ& P);
void ClearFlange(TFlange& F);
bool SamePoint(const TPktXYZ& A, const TPktXYZ& B);  // Selected is not compared

// Look-ups: first match in list order, exact and case-sensitive; -1 when none.
int IndexOfPoint(const TLstPkt& Points, const std::string& No);
int IndexOfSamePoint(const TLstPkt& Points, const TPktXYZ& P);
int IndexOfMirrorPoint(const TLstPkt& Points, const std::string& No);
int IndexOfFlange(const TLstFlange& Flanges, const std::string& PointNo);
int IndexOfMirrorFlange(const TLstFlange& Flanges, const std::string& PointNo);
// The number of a mirrored counterpart: 12 <-> 12M (a trailing m counts as M).
std::string MirrorNumber(const std::string& No);

void CopyPoints(const TLstPkt& Src, TLstPkt& Dst, bool OnlySelected, bool Append);
void CopyPointsWithCode(const TLstPkt& Src, TLstPkt& Dst, const std::string& Code);
void AppendPoints(TLstPkt& Dst, const TLstPkt& Src);
// Method 0: unchanged; 1: byte-wise by number; 2: numeric order of numbers.
// Equal keys keep their relative order.
void SortPoints(TLstPkt& Points, int Method);

// Point number -> index of its first occurrence, and from each index the
// next one with the same number, for tools that look up many numbers in one
// list (a linear IndexOfPoint per number would be quadratic). Built once from
// a list; it does not follow later changes of the list.
class TPointIndex {
 public:
  explicit TPointIndex(const TLstPkt& Points);
  int Find(const std::string& No) const;  // same result as IndexOfPoint
  int Next(int Index) const { return next_[static_cast<size_t>(Index)]; }  // -1 after the last

 private:
  std::unordered_map<std::string_view, int> first_;
  std::vector<int> next_;
};

// Fixed-width texts of the calculation log. Multi-line reports separate
// their lines by a single carriage return.
void PointToText(const TPktXYZ& P, std::string& S);
void PointTableHeader(std::string& S);
void CoordsToText(const std::string& No, const std::string& Code, std::string& S, double X, double Y, double Z);
void FlangeToText(const TFlange& F, std::string& S);
void PlaneToText(const TPlane& P, std::string& S);
void CircleToText(const TCircle& C, std::string& S);
