#pragma once
#include <cmath>
#include <random>
#include <string>

#include "UPunkty.h"

inline TPktXYZ Pt(double x, double y, double z, std::string no = "") {
  TPktXYZ p;
  p.No = std::move(no);
  p.X = x, p.Y = y, p.Z = z;
  return p;
}

// Points on a circle of radius r about (cx, cy) at z, at the given azimuths (degrees from +X towards +Y).
inline TLstPkt CirclePoints(double cx, double cy, double z, double r, int n, double startDeg = 0, double stepDeg = -1) {
  if (stepDeg < 0) stepDeg = 360.0 / n;
  TLstPkt pts;
  for (int i = 0; i < n; ++i) {
    double a = (startDeg + i * stepDeg) * M_PI / 180;
    pts.push_back(Pt(cx + r * std::cos(a), cy + r * std::sin(a), z, std::to_string(i + 1)));
  }
  return pts;
}

// Row-major rotation by angles about X, then Y, then Z.
template <typename T>
void RotationXYZ(double ax, double ay, double az, T (&R)[9]) {
  const T values[9] = {std::cos(az) * std::cos(ay),
                       std::cos(az) * std::sin(ay) * std::sin(ax) - std::sin(az) * std::cos(ax),
                       std::cos(az) * std::sin(ay) * std::cos(ax) + std::sin(az) * std::sin(ax),
                       std::sin(az) * std::cos(ay),
                       std::sin(az) * std::sin(ay) * std::sin(ax) + std::cos(az) * std::cos(ax),
                       std::sin(az) * std::sin(ay) * std::cos(ax) - std::cos(az) * std::sin(ax),
                       -std::sin(ay),
                       std::cos(ay) * std::sin(ax),
                       std::cos(ay) * std::cos(ax)};
  for (int i = 0; i < 9; ++i) R[i] = values[i];
}
