#pragma once
// Circular cylinder of free radius fitted by least squares on the points'
// distances from the axis; the start axis comes from a line fit, from the
// caller, or from two circle fits. Results stay until the next successful fit.
#include <vector>

#include "UPunkty.h"

class TCylinderFit {
 public:
  bool FitToPoints(const TLstPkt& Points, bool UseStartAxis);
  bool FitToTwoCircles(const TLstPkt& Points1, const TLstPkt& Points2);

  long double StartDir[3] = {};
  long double StartPoint[3] = {};
  double Radius = 0;
  double AxisPoint[3] = {};
  double AxisDir[3] = {};
  std::vector<double> Deviations;
  std::vector<double> Deviations1;
  std::vector<double> Deviations2;

 private:
  bool Adjust(const TLstPkt& Points, const double P0[3], const double d[3], int passes);
};

extern TCylinderFit CylinderFit;
