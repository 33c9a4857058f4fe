/*
 * Keeps a turn about a centre as three per-axis matrices with their angles. Points are carried by
 * shifting them to the centre, turning about Z, then X, then Y, and shifting them back.
 * RotatePoint reads only what SetRotation last stored; with the zero defaults every turn is
 * skipped and points come back unchanged.
 */
#include "URotate.h"

#include <cmath>

void TRotate::SetRotation(double x0, double y0, double z0, long double ax, long double ay, long double az) {
  X0 = x0, Y0 = y0, Z0 = z0;
  AngleX = ax, AngleY = ay, AngleZ = az;
  SinX = std::sin(ax), CosX = std::cos(ax);
  SinY = std::sin(ay), CosY = std::cos(ay);
  SinZ = std::sin(az), CosZ = std::cos(az);
  // Rows are input and columns are output, so the Z turn gives x' = x·cos − y·sin and y' = x·sin +
  // y·cos.
  long double rx[3][3] = {{1, 0, 0}, {0, CosX, SinX}, {0, -SinX, CosX}};
  long double ry[3][3] = {{CosY, 0, -SinY}, {0, 1, 0}, {SinY, 0, CosY}};
  long double rz[3][3] = {{CosZ, SinZ, 0}, {-SinZ, CosZ, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) Rx[i][j] = rx[i][j], Ry[i][j] = ry[i][j], Rz[i][j] = rz[i][j];
}

void TRotate::RotatePoint(double X, double Y, double Z, double& XR, double& YR, double& ZR) const {
  double x = X - X0, y = Y - Y0, z = Z - Z0;
  // Each turn is rounded to double before the next one.
  if (AngleZ != 0) {
    double nx = static_cast<double>(x * Rz[0][0] + y * Rz[1][0]);
    double ny = static_cast<double>(x * Rz[0][1] + y * Rz[1][1]);
    x = nx, y = ny;
  }
  if (AngleX != 0) {
    double ny = static_cast<double>(y * Rx[1][1] + z * Rx[2][1]);
    double nz = static_cast<double>(y * Rx[1][2] + z * Rx[2][2]);
    y = ny, z = nz;
  }
  if (AngleY != 0) {
    double nx = static_cast<double>(x * Ry[0][0] + z * Ry[2][0]);
    double nz = static_cast<double>(x * Ry[0][2] + z * Ry[2][2]);
    x = nx, z = nz;
  }
  XR = x + X0;
  YR = y + Y0;
  ZR = z + Z0;
}
