#pragma once
// Two lines in space: where they meet (or pass closest to each other) and the
// angles between them. IntersectLines3D also serves the hub fits, which rely
// on its point and deflection as they stand.
#include <array>
#include <string>
#include <vector>

#include "UMeasure.h"
#include "UPunkty.h"

// Line 1 runs through A1 and B1, line 2 through A2 and B2; both are
// unbounded. True: P.X, P.Y, P.Z are the midpoint of the feet of the common
// perpendicular and Deflection is half the shortest distance between the
// lines (P's number, code and selection are never touched). False (P at the
// origin, Deflection 0): a line given by two points at one place, lines with
// exactly equal or opposite unit directions, or nearly parallel lines that
// the least-squares solution refuses.
bool IntersectLines3D(const TPktXYZ& A1, const TPktXYZ& B1, const TPktXYZ& A2, const TPktXYZ& B2, TPktXYZ& P,
                      double& Deflection);

// The intersection of two lines as the line-intersection dialog shows and
// stores it. An angle between projections of zero length (a line
// perpendicular to that coordinate plane) has no value.
struct TLineIntersection {
  bool Valid = false;
  TPktXYZ Point;  // X, Y, Z only
  double Deflection = 0;
  TProjectedAngles Angles;
};

// Line 1 through P1 and P2, line 2 through P3 and P4.
TLineIntersection IntersectTwoLines(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3, const TPktXYZ& P4);

// The four result lines of the dialog (empty texts without a result).
std::array<std::string, 4> LineIntersectionLabels(const TLineIntersection& R);

// Report lines of a stored intersection; NewPoint carries number and code.
std::vector<std::string> LineIntersectionReport(const TPktXYZ& P1, const TPktXYZ& P2, const TPktXYZ& P3,
                                                const TPktXYZ& P4, const TPktXYZ& NewPoint,
                                                const TLineIntersection& R);
