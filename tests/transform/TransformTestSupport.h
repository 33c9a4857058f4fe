#pragma once
// Point lists and known motions shared by the transformation tests.
#include <cmath>
#include <string>

#include "PointMaker.h"
#include "UObiekty.h"
#include "UPunkty.h"

// A rigid motion: rotation about Z by a, then about X by b, then a shift.
struct Motion {
  double a = 0.3, b = 0.0, tx = 1000, ty = 2000, tz = 50;
  TPktXYZ operator()(const TPktXYZ& p) const {
    const double x1 = std::cos(a) * p.X - std::sin(a) * p.Y, y1 = std::sin(a) * p.X + std::cos(a) * p.Y;
    const double y2 = std::cos(b) * y1 - std::sin(b) * p.Z, z2 = std::sin(b) * y1 + std::cos(b) * p.Z;
    TPktXYZ q = p;
    q.X = x1 + tx, q.Y = y2 + ty, q.Z = z2 + tz;
    return q;
  }
};

inline void SetPrecisions(int prec, int defl) {
  MngOb.CurrentSubJob.Precision = prec;
  MngOb.CurrentSubJob.PrecisionDefl = defl;
}
