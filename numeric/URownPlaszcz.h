#pragma once
// Plane fits: the direct plane from the second moments, the iterative
// least-squares plane with accuracies, and two parallel planes.
// A plane is A*x + B*y + C*z + D = 0 with (A, B, C) of unit length.
#include "UPunkty.h"

// False for an empty list and for points that span no plane (one spot or
// one straight line, to round-off of their coordinates).
bool FitPlaneByMoments(const TLstPkt& Points, long double& A, long double& B, long double& C, long double& D,
                       long double& Xs, long double& Ys, long double& Zs);

bool FitPlaneIterative(const TLstPkt& Points, long double& A, long double& B, long double& C, long double& D,
                       long double& Xs, long double& Ys, long double& Zs, long double& mA, long double& mB,
                       long double& mC, long double& m0, long double AccuracyFactor);

// The orientation of the result follows the turn of the first three points of
// Points1. False when a solve fails or the input defines no start normal.
bool FitTwoParallelPlanes(const TLstPkt& Points1, const TLstPkt& Points2, long double& A, long double& B,
                          long double& C, long double& D1, long double& D2, long double& X1, long double& Y1,
                          long double& Z1, long double& X2, long double& Y2, long double& Z2);
