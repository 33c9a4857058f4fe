#pragma once
// Iterative least-squares circle fits: 2D (free or fixed radius) and a circle
// in space (its plane, then a 2D fit in that plane turned horizontal).
#include <vector>

#include "UPunkty.h"

using TArrayDbl = std::vector<double>;

// Azi: azimuth of each point seen from the centre (from +X towards +Y, -1 for
// a point on the centre); Dev: distance from the centre minus the radius.
bool FitCircle2D(const TLstPkt& Points, long double& Xc, long double& Yc, long double& R, TArrayDbl& Azi,
                 TArrayDbl& Dev);
bool FitCircle2DFixedRadius(const TLstPkt& Points, long double& Xc, long double& Yc, long double R, TArrayDbl& Azi,
                            TArrayDbl& Dev);
// Shows "ERROR - circle fit 3D (1)" when the points span no plane.
bool FitCircle3D(const TLstPkt& Points, long double& A, long double& B, long double& C, long double& D,
                 long double& Xc, long double& Yc, long double& Zc, long double& R, TArrayDbl& Azi, TArrayDbl& Dev,
                 bool FixedRadius, bool UseGivenNormal);
