#pragma once
// The flange fit as a computation: the points of one flange gathered from a
// document by their codes, the face circle and flange axis, the axis points,
// bearings and deflections against the design bearings, the bolt pattern,
// the mirrored (mating) flange and the checks before storing.
#include <optional>
#include <string>
#include <vector>

#include "UFlangeCatalogue.h"
#include "UPunkty.h"
#include "UTransFlange.h"
#include "Vec3.h"

// ---- Point collection -------------------------------------------------------

enum class TCollectStatus {
  Ok,
  EmptyCode,          // nothing to do
  FaceCodeNotCorrect,  // "Face code not correct."
  WrongMaxSpread,     // "Wrong Max spread"
  WrongMaxNumber,     // "Wrong Max number of points"
  NoPoints,           // "No points with code: " + code
  NoOrientationPoint,  // "No Orientation Point found (Code ..."
  HoleFitFailed,      // "Error: circle fit on bolt holes"
  BoltsOffCircle,     // "Error: bolts seem to be measured on circle but ..."
};

// Thinning of the face points, offered only with ExtensionTS: the texts of
// "Max spread:" (degrees) and "Max number of pts:"; empty means no limit.
struct TThinningTexts {
  std::string MaxSpread;
  std::string MaxNumber;
};

struct TFlangeCollection {
  TCollectStatus Status = TCollectStatus::EmptyCode;
  std::string Message;      // the message to show for a failure
  std::string StatusLabel;  // "Orientation Point:  ..." or "No Orientation Point found"
  TLstPkt FacePoints;       // ON flags set
  TLstPkt BoltPoints;       // measured bolts, or the centres of the fitted holes
  std::vector<TLstPkt> HolePointLists;
  int MeasuredBoltCount = 0;
  TPktXYZ OrientationPoint;
  int FacePattern = 0, OrientationPattern = 0;
  std::string NumberPart;  // the flange number inside the face code
  std::string BoltCode;
  bool Ok() const { return Status == TCollectStatus::Ok; }
};

// Code: the trimmed, upper-cased face code. SortMode: the point window's.
// Thinning: only when ExtensionTS is on. DiaBolt sets the hole clustering.
TFlangeCollection CollectFlangePoints(const TLstPkt& Document, const std::string& Code, int SortMode,
                                      long double DiaBolt, const TThinningTexts* Thinning);

// Bolt points within 1.5 bolt diameters of a seed form one hole, fitted as a
// circle. False (with the message in Status) when a hole cannot be fitted or
// points are left over beside holes; Bolts then holds the hole centres, or
// the measured points when no hole formed.
bool ClusterBoltHoles(const TLstPkt& Measured, long double DiaBolt, TLstPkt& Bolts, std::vector<TLstPkt>& Holes,
                      TCollectStatus& Status);

// ---- The fit ------------------------------------------------------------------

enum class TBearingMode { Auto, Horizontal, Vertical };

struct TFlangeFitInput {
  TLstPkt FacePoints;  // Selected = ON
  TLstPkt BoltPoints;  // Selected = ON
  TPktXYZ OrientationPoint;
  int FacePattern = 1, OrientationPattern = 2;
  TCatalogueDimensions Dims;
  long double Gap = 0, RadialOffset = 0, PlaneOffset = 0;
  bool Mirror = false;
  // Design bearings typed in degrees; none: proposed by the fit.
  std::optional<long double> DesignHzDeg, DesignVDeg;
  TBearingMode Mode = TBearingMode::Auto;
  int BoltSquare = 2;  // 1: one bolt square, 2: two bolts square
  bool OldBoltRotationMethod = false;
  std::string FlangeNumber;  // for the bolt mark names
};

struct TFaceResidual {
  double Azimuth = 0, Radial = 0, Plane = 0;
};

struct TBoltResult {
  long double Nominal = 0, Bearing = 0, Correction = 0, Radius = 0, RadiusDev = 0;
};

// Residuals of the points in use (On, at positions Index of the whole list)
// against a fitted circle, and their statistics.
struct TCircleStats {
  double MaxPlane = 0, RmsPlane = 0, MaxRad = 0, RmsRad = 0, Spread = 0;
};
TCircleStats CircleResiduals(const TLstPkt& On, const std::vector<int>& Index, const TVec3& Normal, long double D,
                             const std::vector<double>& Azi, const std::vector<double>& Dev,
                             std::vector<TFaceResidual>& Residuals);

// Bearings and deflections of an axis against its design bearings.
struct TAxisDeflections {
  // False: the design or the axis gives no direction (the north and east
  // deflections are still set when the axis has one).
  bool Valid = false;
  long double HzAngle = 0, VAngle = 0;
  long double DesignHzBrg = 0, DesignVBrg = 0;
  bool HorizontalMode = false;
  long double HzDefl2D = 0, HzDeflPlane = 0;
  long double HzDefl = 0, VDefl = 0, NDefl = 0, EDefl = 0;
  long double HzDeflDl = 0, VDeflDl = 0, NDeflDl = 0, EDeflDl = 0;
  TVec3 DesignDir, AxisDir;
};

struct TFlangeFitResult {
  bool ResultValid = false;
  int FacePattern = 0;
  std::string Warning;  // a warning box the fit asks for ("At least 3 points needed.")
  int FitCount = 0;
  std::vector<TFaceResidual> FaceResiduals;  // one per face point; OFF points zero
  // The face circle: oriented normal, plane constant as fitted, offset centre and radius.
  TVec3 Normal;
  long double D = 0;
  TVec3 Centre;
  long double R = 0;
  double MaxPlane = 0, RmsPlane = 0, MaxRad = 0, RmsRad = 0;
  double BearingSpread = 0;
  TPktXYZ TPPoint, OEPoint, F2Point;
  TAxisDeflections Axis;
  bool DesignHzProposed = false, DesignVProposed = false;
  // Bolt pattern.
  long double BoltStep = 0, BoltOffsetAngle = 0;
  std::vector<TBoltResult> BoltResults;  // one per bolt point; OFF bolts zero
  std::vector<bool> BoltOn;              // the ON flags the fit used
  int BoltsOn = 0;
  long double MeanBoltRadius = 0, MeanBHCorr = 0, OPCRCorr = 0;
  TVec3 BoltCircleCentre, CentreDiff;
  long double CentreDiffProjected = 0;
  TPktXYZ BoltReference;
  TLstPkt BoltPointsOut;
};

TFlangeFitResult FitFlange(const TFlangeFitInput& In);

// Bearings and deflections of the axis OE -> TP. Design bearings in radians
// (none: proposed); DiaRF turns angles into lengths.
TAxisDeflections AxisDeflections(const TPktXYZ& TP, const TPktXYZ& OE, std::optional<long double> DesignHz,
                                 std::optional<long double> DesignV, TBearingMode Mode, long double DiaRF);

// Theoretical bolt marks on the circle of radius R about the axis u through
// F2, turned by the mean correction, named "F<number>_<k>_BLT".
struct TBoltFrame {
  TVec3 U, F2, TP;
  long double R = 0;
  bool HorizontalMode = false;
  long double DesignHzBrg = 0, HzDeflPlane = 0;
  bool OldBoltRotationMethod = false;
  int NoBolt = 0, BoltSquare = 2;
};
// The point from which bolt bearings are measured; false when the frame
// gives no direction for it.
bool BoltReferencePoint(const TBoltFrame& Frame, TVec3& Reference);
bool MakeBoltMarks(const TBoltFrame& Frame, long double MeanBHCorr, const std::string& FlangeNumber, TLstPkt& Marks);

// ---- Mirrored flange ------------------------------------------------------------

// The flange fit's own mirror transformer.
extern TMirrorFlange FitMirrorFlange;

// The measured flange computed back from a mirrored record: reflected through
// the mirrored TP and shifted by Gap, its angle values derived again and its
// bolt marks made anew in the moved frame (R: the fitted face radius).
// False when the transformation fails.
bool MirrorPartner(const TFlange& Mirrored, long double R, bool OldBoltRotationMethod, TFlange& Partner);

// ---- Checks -----------------------------------------------------------------------

struct TFlangeCheckInput {
  const TFlangeFitResult* Fit = nullptr;
  TCatalogueDimensions Dims;  // Thc and ThcRF may be the measured values
  const TLstPkt* DocPoints = nullptr;  // null: no active point window
  const TLstFlange* DocFlanges = nullptr;
};

// Decides whether the fitted flange may be stored and writes the warnings
// into Memo. Interactive: hard failures are shown and each doubtful finding
// is asked (any answer but Yes ends with false). The TP and OE numbers are
// upper-cased in place.
bool CheckFlangeFit(const TFlangeCheckInput& In, std::string& TPNumber, std::string& OENumber, bool Interactive,
                    std::vector<std::string>& Memo);
