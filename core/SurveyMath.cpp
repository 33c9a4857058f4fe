#include "SurveyMath.h"

#include <cmath>

double DegToRad(double D) { return static_cast<double>(kPi * D / 180); }
double RadToDeg(double R) { return static_cast<double>(R * 180 / kPi); }
double GradToRad(double G) { return static_cast<double>(kPi * G / 200); }

long double Distance2D(long double X1, long double Y1, long double X2, long double Y2) {
  long double dx = X2 - X1, dy = Y2 - Y1;
  return std::sqrt(dx * dx + dy * dy);
}

double Azimuth(double X1, double Y1, double X2, double Y2) {
  long double dX = static_cast<long double>(X2) - X1, dY = static_cast<long double>(Y2) - Y1;
  if (dX == 0 && dY == 0) return -1;
  if (dX == 0) return static_cast<double>(dY > 0 ? kPi / 2 : 3 * kPi / 2);
  long double a = std::fabs(std::atan(dY / dX));
  long double r;
  if (dX >= 0 && dY >= 0)
    r = a;
  else if (dX < 0 && dY >= 0)
    r = kPi - a;
  else if (dX < 0 && dY < 0)
    r = kPi + a;
  else
    r = kTwoPi - a;
  double d = static_cast<double>(r);
  // Rounding to double must not turn an azimuth just below a full turn into 2*pi.
  if (d >= static_cast<double>(kTwoPi)) d = std::nextafter(static_cast<double>(kTwoPi), 0.0);
  return d;
}

double AngleAtVertex(double X1, double Y1, double Xv, double Yv, double X2, double Y2) {
  double az1 = Azimuth(Xv, Yv, X1, Y1), az2 = Azimuth(Xv, Yv, X2, Y2);
  if (az1 == az2) return 0;
  if (az1 > az2) return static_cast<double>(kTwoPi - (static_cast<long double>(az1) - az2));
  return az2 - az1;
}

double AddAngles(double A, double B) {
  long double s = static_cast<long double>(A) + B;
  // Whole turns are taken off in one exact step, so a sum of any size is
  // reduced at once; less than a turn past the range, this is the same single
  // subtraction or addition of a turn.
  if (B >= 0) {
    if (s >= kTwoPi) s = std::fmod(s, kTwoPi);
  } else if (s < 0) {
    s = std::fmod(s, kTwoPi);
    if (s < 0) s += kTwoPi;
    if (s == 0) s = kTwoPi;
  }
  return static_cast<double>(s);
}

namespace {
// Cosine and sine of Az with the angle reduced to the first quadrant.
void PolarDeltas(double Az, long double L, long double& dx, long double& dy) {
  if (L < 0) throw EPolarLengthError();
  if (L == 0) {
    dx = dy = 0;
    return;
  }
  long double a = Az;
  if (a <= kPi / 2) {
    dx = L * std::cos(a), dy = L * std::sin(a);
  } else if (a <= kPi) {
    dx = -L * std::cos(kPi - a), dy = L * std::sin(kPi - a);
  } else if (a <= 3 * kPi / 2) {
    dx = -L * std::cos(a - kPi), dy = -L * std::sin(a - kPi);
  } else {
    dx = L * std::cos(kTwoPi - a), dy = -L * std::sin(kTwoPi - a);
  }
}
}  // namespace

double PolarDeltaX(double Az, long double L) {
  long double dx, dy;
  PolarDeltas(Az, L, dx, dy);
  return static_cast<double>(dx);
}

double PolarDeltaY(double Az, long double L) {
  long double dx, dy;
  PolarDeltas(Az, L, dx, dy);
  return static_cast<double>(dy);
}

double DoubledTriangleArea(long double X1, long double Y1, long double X2, long double Y2, long double X3,
                           long double Y3) {
  return static_cast<double>(X1 * Y2 + X2 * Y3 + X3 * Y1 - X3 * Y2 - X1 * Y3 - X2 * Y1);
}

namespace {
bool IsDelim(char c, std::string_view d) { return d.find(c) != std::string_view::npos; }

// Start of the N-th field (0-based index into Line) or npos.
size_t FieldStart(std::string_view Line, int N, std::string_view Delimiters) {
  if (N < 1 || Line.empty() || Delimiters.empty()) return std::string_view::npos;
  size_t i = 0;
  int count = 0;
  while (i < Line.size()) {
    while (i < Line.size() && IsDelim(Line[i], Delimiters)) ++i;
    if (i >= Line.size()) break;
    if (++count == N) return i;
    while (i < Line.size() && !IsDelim(Line[i], Delimiters)) ++i;
  }
  return std::string_view::npos;
}
}  // namespace

std::string ExtractField(std::string_view Line, int N, std::string_view Delimiters) {
  size_t start = FieldStart(Line, N, Delimiters);
  if (start == std::string_view::npos) return {};
  size_t end = start;
  while (end < Line.size() && !IsDelim(Line[end], Delimiters)) ++end;
  return std::string(Line.substr(start, end - start));
}

std::string ExtractRestFromField(std::string_view Line, int N, std::string_view Delimiters) {
  size_t start = FieldStart(Line, N, Delimiters);
  if (start == std::string_view::npos) return {};
  return std::string(Line.substr(start));
}
