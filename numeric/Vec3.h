#pragma once
// The one 3-vector of the computations: extended precision, with the
// operations the fits, flanges and transformations share. Points of a
// document (TPktXYZ, doubles) convert at the edge with Of / ToPoint.
#include <cmath>

#include "UPunkty.h"

struct TVec3 {
  long double X = 0, Y = 0, Z = 0;

  long double operator[](int k) const { return k == 0 ? X : (k == 1 ? Y : Z); }
  long double& operator[](int k) { return k == 0 ? X : (k == 1 ? Y : Z); }
  TVec3& operator+=(const TVec3& b) { X += b.X, Y += b.Y, Z += b.Z; return *this; }
  TVec3& operator-=(const TVec3& b) { X -= b.X, Y -= b.Y, Z -= b.Z; return *this; }
  TVec3& operator*=(long double f) { X *= f, Y *= f, Z *= f; return *this; }
  bool operator==(const TVec3&) const = default;
};

inline TVec3 operator+(TVec3 a, const TVec3& b) { return a += b; }
inline TVec3 operator-(TVec3 a, const TVec3& b) { return a -= b; }
inline TVec3 operator-(const TVec3& a) { return {-a.X, -a.Y, -a.Z}; }
inline TVec3 operator*(long double f, TVec3 a) { return a *= f; }
inline TVec3 operator*(TVec3 a, long double f) { return a *= f; }
inline TVec3 operator/(const TVec3& a, long double f) { return {a.X / f, a.Y / f, a.Z / f}; }

inline long double Dot(const TVec3& a, const TVec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline TVec3 Cross(const TVec3& a, const TVec3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline long double Len(const TVec3& a) { return std::sqrt(Dot(a, a)); }
inline long double Dist(const TVec3& a, const TVec3& b) { return Len(a - b); }
inline bool IsFinite(const TVec3& a) { return std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Z); }

// Unit vector of v; false (u untouched) for a zero or non-finite length.
inline bool Unit(const TVec3& v, TVec3& u) {
  const long double l = Len(v);
  if (!(l > 0) || !std::isfinite(l)) return false;
  u = v / l;
  return true;
}

inline TVec3 Of(const TPktXYZ& p) { return {p.X, p.Y, p.Z}; }
// Coordinates of v written into p (number, code and selection kept).
inline void SetXYZ(TPktXYZ& p, const TVec3& v) {
  p.X = static_cast<double>(v.X), p.Y = static_cast<double>(v.Y), p.Z = static_cast<double>(v.Z);
}
inline TPktXYZ ToPoint(const TVec3& v) {
  TPktXYZ p;
  SetXYZ(p, v);
  return p;
}
