#pragma once
// A measured hub set placed anywhere: two circles of points about a common
// axis, one on each side of the joint, and two or four bolt points around
// the joint, as a document holds them (codes C1, C2 and 12BLT).
#include <cmath>
#include <string>

#include "FlangeTestSupport.h"
#include "SurveyMath.h"
#include "HubFit.h"

inline TPktXYZ HubPt(const std::string& no, const TVec3& v, const std::string& code) {
  TPktXYZ p = ToPoint(v);
  p.No = no, p.Code = code, p.Selected = true;
  return p;
}

// Unit axis of a bearing (degrees from north towards east) and an elevation.
inline TVec3 AxisOf(long double hzDeg, long double vDeg) {
  const long double h = hzDeg * kPi / 180, v = vDeg * kPi / 180;
  return {std::sin(h) * std::cos(v), std::cos(h) * std::cos(v), std::sin(v)};
}

struct THubGeometry {
  TVec3 Joint{1000, 2000, 50};
  TVec3 U{1, 0, 0};            // from circle 1 towards circle 2
  long double Offset = 40;     // of each circle from the joint
  long double Radius = 60;
  int PerCircle = 12;
  int Bolts = 4;
  long double BoltRadius = 90;
};

// Circle points carry the codes C1 and C2, bolts 12BLT; numbers 1.., 101.., 201...
inline THubFitInput MakeHub(const THubGeometry& g) {
  THubFitInput in;
  TVec3 e1, e2;
  Basis(g.U, e1, e2);
  for (int k = 0; k < g.PerCircle; ++k) {
    const long double a = 2 * kPi * k / g.PerCircle;
    const TVec3 r = g.Radius * std::cos(a) * e1 + g.Radius * std::sin(a) * e2;
    in.Circle1.push_back(HubPt(std::to_string(1 + k), g.Joint - g.Offset * g.U + r, "C1"));
    in.Circle2.push_back(HubPt(std::to_string(101 + k), g.Joint + g.Offset * g.U + r, "C2"));
  }
  for (int k = 0; k < g.Bolts; ++k) {
    const long double a = 2 * kPi * k / g.Bolts + 0.3L;
    in.Bolts.push_back(HubPt(std::to_string(201 + k),
                             g.Joint + g.BoltRadius * std::cos(a) * e1 + g.BoltRadius * std::sin(a) * e2, "12BLT"));
  }
  in.Dims.Dia = in.Dims.DiaRF = 150;
  in.Dims.HubLength = 80;
  in.Dims.Thc = 20;
  in.Dims.PipeDia = 114.3L;
  in.Dims.ScriptAs = "HUB4";
  in.Dims.Valid = true;
  return in;
}
