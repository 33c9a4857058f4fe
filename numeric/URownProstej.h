#pragma once
// 3D line fit: a line through the centroid of the points with a unit
// direction, first estimated directly, then refined by least squares.
#include "UPunkty.h"

// False for fewer than 2 points and for points all in one spot.
bool ApproximateLine3D(const TLstPkt& Points, double& U, double& V, double& W, double& X0, double& Y0, double& Z0);

bool FitLine3D(const TLstPkt& Points, double& U, double& V, double& W, double& X0, double& Y0, double& Z0,
               long double& mU, long double& mV, long double& mW, long double& m0, long double AccuracyFactor);
