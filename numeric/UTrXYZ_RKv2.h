#pragma once
// Spatial transformation of source points onto target points with the same
// numbers, by least squares: P' = R (P - Cs) + t + Ct, with R a rotation
// (6 parameters) or a rotation times one scale (7 parameters). Each
// coordinate of each pair can be used or not and held or not.
#include <string>
#include <vector>

#include "UPunkty.h"
#include "UTrXY.h"
#include "Vec3.h"

struct TResidualXYZ {
  long double dX = 0, dY = 0, dZ = 0, d = 0;
};

class TTrXYZ {
 public:
  static constexpr int Capacity = 100000;  // pairs

  TTrXYZ() { Clear(); }

  TLstPkt Source;
  TLstPkt Target;
  std::vector<TCoordFlags> UseFlags;
  std::vector<TCoordFlags> FixFlags;
  std::vector<TResidualXYZ> Residuals;
  long double Matrix[3][3] = {};
  long double SourceCentroid[3] = {};
  long double TargetCentroid[3] = {};
  long double ResidualShift[3] = {};
  double RMS = 0;
  double MaxDev = 0;
  int Count = 0;
  int NParams = 6;

  // Empties the pair lists and the residuals, zeroes centroids and shift.
  void Clear();
  // Every pair of a Src point and a Tgt point with equal numbers, in Src order
  // and within it Tgt order; all coordinates used, none held.
  void PairCommonPoints(const TLstPkt& Src, const TLstPkt& Tgt);
  bool Compute() { return ComputeParams(true); }
  // False when the adjustment fails or the pairs exceed Capacity.
  bool ComputeParams(bool NoScale);
  void TransformPoint(double X, double Y, double Z, double& XT, double& YT, double& ZT) const;

  // 0 success, 1 no scale can be estimated, 3 singular normal equations.
  int Adjust();

 private:
  double shift_[3] = {};  // the shift as applied to points
  // Work storage, refilled from the lists by every computation.
  struct WorkPair {
    TVec3 s;  // source, reduced by Cs during the adjustment
    TVec3 t;  // target
    bool use[3], fix[3];
  };
  std::vector<WorkPair> work_;
  std::vector<const std::string*> numbers_;
};

extern TTrXYZ TrXYZ;
