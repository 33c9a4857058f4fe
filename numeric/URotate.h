#pragma once
// Turns points about a centre: first about Z, then X, then Y. Each turn is
// right-handed; an angle of exactly 0 is skipped so it cannot touch a point.
// To undo, set the negated angles one axis at a time in the order Y, X, Z.
class TRotate {
 public:
  void SetRotation(double X0, double Y0, double Z0, long double AngleX, long double AngleY, long double AngleZ);
  void RotatePoint(double X, double Y, double Z, double& XR, double& YR, double& ZR) const;

  // Row i is the input coordinate, column j the output coordinate.
  long double Rx[3][3] = {};
  long double Ry[3][3] = {};
  long double Rz[3][3] = {};
  long double SinX = 0, CosX = 0, SinY = 0, CosY = 0, SinZ = 0, CosZ = 0;
  double X0 = 0, Y0 = 0, Z0 = 0;
  long double AngleX = 0, AngleY = 0, AngleZ = 0;
};
