#pragma once
// Point, flange and fitted-object records, their lists, look-ups, copies,
// ordering and the fixed-width texts of the calculation log.
#include <string>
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
