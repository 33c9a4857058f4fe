#pragma once
// Translate, rotate, scale and temperature scale of a document's points: each
// checks its typed input, then makes one undo step with its log report. Only
// point records move; flanges and the other objects keep their coordinates.
#include <string>

#include "UPlikPTS.h"

struct TOpResult {
  bool Done = false;
  std::string Message;  // the warning shown when not done
  int Count = 0;        // points changed
};

// A typed number: blanks around it are ignored; "." only, so "1,5" and
// "1,500" are refused.
bool ReadNumber(const std::string& text, double& out);

enum TTranslateMethod { tmVector = 0, tmPointToNewPos = 1, tmPointTo0 = 2 };
struct TTranslateRequest {
  int Method = tmPointTo0;
  std::string DX, DY, DZ;  // vector page
  TPktXYZ Point;           // point pages; an empty number means none found
  std::string X, Y, Z;     // new position page; empty keeps that coordinate
  bool SelectedOnly = false;
};
TOpResult TranslatePoints(TPlikPTS& Doc, const TTranslateRequest& R);

enum TRotatePage { rpXYZ = 0, rpTwoPoints = 1 };
enum TSecondOn { soNorth = 0, soSouth = 1, soEast = 2, soWest = 3, soAbove = 4 };
struct TRotateRequest {
  int Page = rpTwoPoints;
  std::string AngleZ, AngleY, AngleX;  // degrees, typed
  TPktXYZ Centre, Second;              // empty numbers: not chosen
  int SecondOn = soNorth;
  bool Level = false;
  bool SelectedOnly = false;
};
// The rotation angles (radians, about X, Y, Z) the request asks for, or a
// message; exposed for tests.
bool RotationAngles(const TRotateRequest& R, long double& AX, long double& AY, long double& AZ, std::string& Message);
TOpResult RotatePoints(TPlikPTS& Doc, const TRotateRequest& R);

enum TScaleChoice { scNone = -1, scMmToM = 0, scMToMm = 1, scCustom = 2 };
TOpResult ScalePoints(TPlikPTS& Doc, int Choice, const std::string& CustomFactor, bool SelectedOnly);

struct TTemperatureRequest {
  bool CustomCoefficient = false;
  std::string Coefficient;  // per degree Celsius
  std::string Temperature;  // on site, degrees Celsius
  bool SelectedOnly = false;
};
constexpr long double kCarbonSteel = 0.0000117L;
TOpResult TemperatureScale(TPlikPTS& Doc, const TTemperatureRequest& R);

// The point line of these reports: number /10, X, Y, Z with the sub-job's
// precision /12, the code, two blanks between fields.
std::string PointLine(const TPktXYZ& P);
