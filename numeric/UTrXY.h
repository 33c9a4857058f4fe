#pragma once
// Plane transformation of source points onto target points of the same
// pairs: a rotation about the source centroid and a shift, scale 1, by least
// squares on X and Y. Per pair, X and Y can each be used or not and held
// (weighted very heavily) or not.
#include <array>
#include <vector>

#include "UPunkty.h"

using TCoordFlags = std::array<bool, 3>;  // X, Y, Z

struct TResidualXY {
  long double dX = 0, dY = 0, dXY = 0;
};

class TTrXY {
 public:
  TLstPkt Source;
  TLstPkt Target;
  std::vector<TCoordFlags> UseFlags;
  std::vector<TCoordFlags> FixFlags;
  std::vector<TResidualXY> Residuals;
  long double SourceCentroid[2] = {};
  long double TargetCentroid[2] = {};
  long double Cos = 0;
  long double Sin = 0;
  long double ShiftX = 0;
  long double ShiftY = 0;
  double RMS = 0;
  double MaxDev = 0;
  int Count = 0;

  // False (after the message "Error") when the pairs do not determine a rotation.
  bool Compute(bool UseCoordFlags);
  bool ComputeAllCoords();
  bool ComputeFlaggedCoords();
  void TransformPoint(double X, double Y, double& XT, double& YT) const;

 private:
  bool Start(bool needFlags);
  void FillResiduals(bool useFlags);
  std::vector<long double> sx_, sy_, tx_, ty_;  // centroid-reduced pairs
};

extern TTrXY TrXY;
