#pragma once
// Plane-survey arithmetic. A plane point is (X, Y) with X the reference
// (north) axis; azimuths run from +X towards +Y, 0 up to but excluding 2*pi.
// Callers holding program points (north = Y) pass the north coordinate first.
#include <stdexcept>
#include <string>
#include <string_view>

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;

double DegToRad(double D);
double RadToDeg(double R);
double GradToRad(double G);
long double Distance2D(long double X1, long double Y1, long double X2, long double Y2);
// Azimuth from point 1 to point 2, or -1 when the points coincide.
double Azimuth(double X1, double Y1, double X2, double Y2);
double AngleAtVertex(double X1, double Y1, double Xv, double Yv, double X2, double Y2);
double AddAngles(double A, double B);

// A negative length in a polar observation is bad data: it raises
// EPolarLengthError ("Dlugosc mniejsza od zera"), which the operation that
// read the observation catches and reports.
class EPolarLengthError : public std::runtime_error {
 public:
  EPolarLengthError() : std::runtime_error("Dlugosc mniejsza od zera") {}
};
double PolarDeltaX(double Az, long double L);
double PolarDeltaY(double Az, long double L);

double DoubledTriangleArea(long double X1, long double Y1, long double X2, long double Y2, long double X3,
                           long double Y3);

// Fields are runs of characters not in Delimiters (which must not be empty).
std::string ExtractField(std::string_view Line, int N, std::string_view Delimiters);
std::string ExtractRestFromField(std::string_view Line, int N, std::string_view Delimiters);
