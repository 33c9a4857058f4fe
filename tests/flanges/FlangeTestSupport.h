#pragma once
// Pieces the flange-fit tests share: the firm's usual code patterns (face
// levels ^21, ^22, ^23, bolts ^24) and a catalogue flange.
#include <cmath>

#include "CoreInit.h"
#include "UCompanySetup.h"
#include "UFlangeCatalogue.h"
#include "UKody.h"
#include "Vec3.h"

inline void InitFlangeCodePatterns() {
  InitCoreGlobals();
  CompanySetup.CodeFace1 = "^21", CompanySetup.CodeFace2 = "^22", CompanySetup.CodeFace3 = "^23";
  CompanySetup.CodeBlt = "^24", CompanySetup.CodeBltPlane = "^24CRC";
  InitCodePatterns();
}

// Face diameter 200, raised face 2, thickness 30, end 100, PCD 250.
inline TCatalogueDimensions TestFlangeDims(int noBolt = 8) {
  TCatalogueDimensions d;
  d.Dia = 300, d.DiaRF = 200, d.Thc = d.DesignThc = 30, d.ThcRF = d.DesignThcRF = 2, d.EndThc = 100;
  d.DiaBolt = 20, d.PCD = 250, d.NoBolt = noBolt, d.ScriptAs = "WN", d.Valid = true;
  return d;
}

// Two unit vectors square to u and to each other.
inline void Basis(const TVec3& u, TVec3& e1, TVec3& e2) {
  const TVec3 t = std::fabs(u.Z) < 0.9L ? TVec3{0, 0, 1} : TVec3{1, 0, 0};
  Unit(Cross(t, u), e1);
  e2 = Cross(u, e1);
}
