#pragma once
// Pieces the flange-fit tests share: the firm's usual code patterns (face
// levels ^21, ^22, ^23, bolts ^24) and a catalogue flange.
#include <gtest/gtest.h>

#include <cmath>

#include "CoreInit.h"
#include "UCompanySetup.h"
#include "UFlangeCatalogue.h"
#include "SurveyMath.h"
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

// The partner computed back from a mirrored record against the record a fit
// of the measured side itself gives: design bearings, bearing correction,
// axis points and bolt marks in their order.
inline void ExpectSameAsDirectFit(const TFlange& partner, const TFlange& direct) {
  auto angle = [](long double a, long double b) { return static_cast<double>(std::remainder(a - b, 2 * kPi)); };
  EXPECT_NEAR(angle(partner.DesignedHzBrg, direct.DesignedHzBrg), 0, 1e-9);
  EXPECT_NEAR(angle(partner.DesignedVBrg, direct.DesignedVBrg), 0, 1e-9);
  EXPECT_NEAR(angle(partner.MeanBHCorr, direct.MeanBHCorr), 0, 1e-9);
  EXPECT_EQ(partner.ShowHzVDefl, direct.ShowHzVDefl);
  EXPECT_NEAR(Dist(Of(partner.TP), Of(direct.TP)), 0, 1e-6);
  EXPECT_NEAR(Dist(Of(partner.BP), Of(direct.BP)), 0, 1e-6);
  ASSERT_EQ(partner.Bolts.size(), direct.Bolts.size());
  for (size_t k = 0; k < partner.Bolts.size(); ++k) {
    EXPECT_EQ(partner.Bolts[k].No, direct.Bolts[k].No);
    EXPECT_NEAR(Dist(Of(partner.Bolts[k]), Of(direct.Bolts[k])), 0, 1e-6) << partner.Bolts[k].No;
  }
}
